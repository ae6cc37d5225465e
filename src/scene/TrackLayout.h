#pragma once
// Where the track lies on the canvas: a stadium between the top bar (from y 520) and the hangar (up
// to y 8), centred on the max-level progress bar at (0, 230). Its bottom straight is the runway; its
// top straight carries the finish line.
#include "platform/scene/Math.h"

namespace sky::track {

inline constexpr Vec2 kCentre{0, 230};
inline constexpr float kHalfStraight = 150;
inline constexpr float kTurnRadius = 160;
// The first node: the middle of the runway, where every flight starts.
inline constexpr Vec2 kStart{0, kCentre.y - kTurnRadius};
// The finish line: on the top straight, left of the middle, so that the lap labels rising from it
// stay clear of the player-level display on the right of the top bar.
inline constexpr Vec2 kFinish{-90, kCentre.y + kTurnRadius};
// The road under the loop: this wide, its middle on the loop. Its pieces (two straights, two half
// rings) are painted at one pixel a unit; a straight reaches this far into the turns at both ends so
// that the pieces meet without a seam.
inline constexpr float kRoadWidth = 48;
inline constexpr float kRoadJoin = 2;
inline constexpr int kRoadStraightPixels = static_cast<int>(2 * (kHalfStraight + kRoadJoin));
inline constexpr int kRoadTurnPixels = static_cast<int>(kTurnRadius + kRoadWidth / 2);  // across; twice that high

}  // namespace sky::track
