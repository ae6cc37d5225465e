#pragma once
// One palette for every made-by-code picture, so boxes, buttons, icons and airplanes look like one game:
// saturated friendly colours, a deep navy ink for outlines, warm white for panels.
#include "scene/art/Raster.h"

namespace sky::art::palette {

inline const Colour kInk = Rgb(38, 44, 78);          // outlines
inline const Colour kPanel = Rgb(255, 250, 240);     // panel fill
inline const Colour kPanelEdge = Rgb(96, 120, 196);  // panel border
inline const Colour kSlot = Rgb(196, 214, 236);      // hangar slot tile
inline const Colour kSlotEdge = Rgb(120, 146, 186);
inline const Colour kGreen = Rgb(92, 204, 92);
inline const Colour kYellow = Rgb(255, 198, 46);
inline const Colour kBlue = Rgb(66, 150, 250);
inline const Colour kRed = Rgb(240, 82, 82);
inline const Colour kOrange = Rgb(255, 146, 48);
inline const Colour kPurple = Rgb(150, 96, 230);
inline const Colour kPink = Rgb(255, 120, 170);
inline const Colour kCyan = Rgb(70, 214, 240);
inline const Colour kWhite = Rgb(255, 255, 255);
inline const Colour kGrey = Rgb(176, 184, 198);
inline const Colour kGold = Rgb(255, 200, 40);
inline const Colour kSilver = Rgb(200, 210, 222);
inline const Colour kBronze = Rgb(214, 136, 72);
inline const Colour kTarmac = Rgb(84, 92, 110);
inline const Colour kGlass = Rgb(120, 210, 255);
inline const Colour kSilhouette = Rgb(34, 38, 58);

}  // namespace sky::art::palette
