#pragma once
// What one lap pays: income per second x catalogue lap seconds x earnings multiplier, worked the way
// the game always has: the lap figure in single precision, written as decimal text with at most
// seven significant digits, multiplied as a money string and cut by its last three digits.
#include <string>
#include <string_view>

#include "core/Money.h"

namespace LapIncome {

// A single-precision number as the game writes one by default: at most 7 significant digits, never
// an exponent, no trailing zeros after the point and no trailing point. 4050.0002f reads "4050",
// 6.25f reads "6.25", 1.5e7f reads "15000000". Not-a-number and infinities read "0".
std::string SingleText(float value);

// The lap figure F: originalLapSeconds x earnings x 1000 in single precision, as text.
std::string LapFigure(float originalLapSeconds, float earningsMultiplier);

// The lap's pay: `income` (per second) x F, last three digits dropped.
// A figure with a fractional part (the game's own multipliers never make one) counts its whole part.
Money Amount(const Money& income, float originalLapSeconds, float earningsMultiplier);

}  // namespace LapIncome
