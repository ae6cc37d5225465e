#pragma once
// Every sound of the game, synthesised on request: 44100 Hz mono 16-bit, peaks normalised below full
// scale so nothing clips, the same samples every time.
//
//   music/button         soft pop of a button that opens a panel
//   music/turnoffbutton  low "tock" of a close button (the game plays it at pitch 3)
//   music/flyaway        rising whoosh of an airplane leaving for the runway (pitch 3)
//   music/Trash          crunch of an airplane going into the recycle bin
//   music/exchange       quick two-note swap of two airplanes
//   music/landfall       falling whoosh and bump of an airplane called back (pitch 2)
//   music/speedup        rising zip of a tap boost (pitch 3)
//   music/synthesis      bright chime of a merge or an opened box
//   music/boxdown        thud of a box landing in a slot
//   music/boxwobble      wooden rattle of a box about to open
//   music/endpointmoney  two-note coin of lap income
//   music/bgmusic        an eight-second cheerful loop (loop = true), seamless at the wrap
// The clips meant for a raised pitch are written an octave or more low and long, so they sound right
// at the pitch the game plays them at.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"

namespace sky::art {

// Synthesises the clip at path into out; false (and out untouched) for a path this sound set does not know.
bool MakeClip(std::string_view path, PcmClip& out);

std::vector<std::string> ClipPaths();

}  // namespace sky::art
