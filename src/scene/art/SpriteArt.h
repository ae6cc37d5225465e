#pragma once
// Every sprite of the game, painted by code on request.
//
// Airplanes (128 x 128, seen from above, nose up towards the top row), for each level N in 1..46:
//   "qietu/Airplanes/N-1"  parked            "qietu/Airplanes/N"    flying (props spinning, engines lit)
//   "qietu/Airplanes/N-2"  shadow left in the slot while the airplane flies (dark, translucent)
//   "qietu/Airplanes/N-3"  dark silhouette of a level not yet discovered (also the fallback "24-3")
// There is no level 47, so "qietu/Airplanes/47-3" is unknown and the showcase falls back to "24-3".
//
// Interface sprites, drawn in one palette (size in pixels):
//   items      ui/box (gift box, 112)  ui/shop_box (bought box, 112)  ui/coin  ui/diamond  ui/star (64)
//   runway     ui/lamp_on  ui/lamp_off  ui/lamp_chase_head  ui/lamp_chase_mid  ui/lamp_chase_tail (32)
//              ui/runway (64 x 256, tiles vertically)  ui/finish_line (128 x 32, checkered)  ui/flash (128)
//   buttons    ui/button (white)  ui/button_green  ui/button_yellow  ui/button_blue  ui/button_red
//              ui/button_grey (192 x 80)  ui/close (64)  ui/switch_on  ui/switch_off (96 x 48)
//              ui/tab_on  ui/tab_off (160 x 64, open at the bottom)  ui/triangle (32 x 16, points down)
//   panels     ui/panel (256, rounded with border)  ui/popup (256 x 72, dark translucent)
//              ui/background (64 x 256 sky gradient)  ui/cloud (128 x 64)  ui/card (256 x 56, a list
//              row's rounded card, white to be tinted)
//   hangar     ui/slot (112, slot tile)  ui/alikebox (112, glowing same-level frame)  ui/lock (64)
//              ui/recycle (96, recycle bin)  ui/hangar_floor (360 x 286, opaque, shown at twice that)
//              ui/floor_edge (720 x 11, the floor's hazard-striped top edge)  ui/dock (360 x 58, the
//              bottom tray, rounded at the top, shown at twice that)
//   icons      ui/speed  ui/level_badge  ui/check (done mark)  ui/portrait  ui/upgrade_earnings
//              ui/upgrade_discount (64)  ui/badge_dot (32, red notification dot)
//   wheel      ui/wheel (384, eight cells, the first centred at the top)  ui/wheel_cell  ui/wheel_cell_lit
//              (96 x 160, one 45-degree cell, point at the bottom centre)  ui/wheel_pointer (64 x 96,
//              points down)  ui/needle (96, pivot at the centre, points up)
//   boost      ui/speedometer (320 x 200, a half dial whose hub, for ui/needle, lies 50 below the centre)
//              ui/dial_cell  ui/dial_cell_lit (140 x 184, one 45-degree wheel cell of radius 180, its
//              point at the bottom centre)  ui/wheel_blur (384, motion streaks laid over a fast wheel)
//   ranking    ui/medal_gold  ui/medal_silver  ui/medal_bronze (64)
//   effects    ui/glow  ui/ring (128)  ui/sparkle (32)  ui/finger (96, fingertip at the top centre)
//              ui/spotlight (192, the tutorial's pool of light with a bright rim)
//              ui/rays (360, twelve soft rays; shown at this size, so never scaled on a 720 x 1280 screen)
//   plain      ui/square (4 x 4 white, for tinted rectangles)
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"

namespace sky::art {

// Paints the sprite named by key into out; false (and out untouched) for a key this art set does not
// know: the game then shows nothing, as it does for any missing sprite.
bool MakeSprite(std::string_view key, Bitmap& out);

// Every key MakeSprite knows, airplanes first.
std::vector<std::string> SpriteKeys();

// The level's paint colour, the same as its trail colour in the airplane catalogue; (1, 1, 1) outside 1..46.
Rgba LevelColour(int level);

}  // namespace sky::art
