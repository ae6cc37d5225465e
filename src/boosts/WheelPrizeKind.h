#pragma once
// The prize kind of a cell of the lucky wheel; the values are fixed.
enum class WheelPrizeKind {
    Null = 0,         // nothing (NULL is a name C++ keeps for itself)
    money = 1,        // 150000 money
    starCount = 2,    // the stars times 5
    jewel = 3,        // 20 diamonds
    boostTime = 4,  // 24 hours of speed boost
    airplane = 5,     // four gift boxes, each with an airplane five levels below the best (at least 1)
    earnings = 6,     // +0.5 to the earnings multiplier, for good
};
