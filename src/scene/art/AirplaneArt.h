#pragma once
// The airplane of every level, drawn from its design: the shape grows and modernises with the level
// (small propeller planes, propeller liners, early jets, twin-jet liners, jumbos, fighters, supersonic
// planes, flying wings), painted in the level's colour with an accent colour of its own.
//
// Orientation: every form is seen from above with the nose pointing up in the picture (towards row 0),
// the airplane's local up axis. The flight code turns the airplane so that its up axis follows the path.
#include "platform/Bitmap.h"

namespace sky::art {

inline constexpr int kAirplaneLevels = 46;
inline constexpr int kAirplaneSize = 128;  // pixels, square, for every airplane form

enum class AirplaneForm {
    Parked,      // "N-1": standing in a slot, propellers still
    Flying,      // "N": spinning propellers, engine glow, navigation lights
    Shadow,      // "N-2": flat dark translucent print of the parked form, left in the slot during flight
    Silhouette,  // "N-3": dark unknown-airplane look, same outline as the parked form
};

// The level's paint colour (also its trail colour), straight from the airplane catalogue.
// Levels outside 1..46 give (1, 1, 1), like the catalogue.
Rgba LevelColour(int level);

// Paints the airplane of `level` (1..46) in `form`; an empty bitmap for any other level.
Bitmap MakeAirplane(int level, AirplaneForm form);

}  // namespace sky::art
