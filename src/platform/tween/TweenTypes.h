#pragma once
// The small option types of tweens.
namespace sky {

// What a looping tween does at the end of each run.
enum class LoopType {
    Restart,      // jump back to the start values and run again
    Yoyo,         // run backwards to the start, then forwards again
    Incremental,  // run again from the end values, adding the same change each time
};

// Loop count that never ends.
inline constexpr int kLoopForever = -1;

// How a rotation tween reads its end angle (degrees about z).
enum class RotateMode {
    Shortest,   // the end angle as an orientation, reached the shorter way round (at most 180°)
    Beyond360,  // the end angle as a number: from 90 to -90 sweeps through 0, to 360 is a full turn
    Additive,   // the end angle is added to the angle at the start: +360 is one full turn
};

}  // namespace sky
