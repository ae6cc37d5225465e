#pragma once
// What the running game and its save must hold after every frame: the checks of random play
// (`skyhangar monkey`) and of the tests that watch every frame's commit.
//
// The save side reads the store's values, which are what the last frame committed (the host commits
// at the end of every frame). The live side reads the scene. Each check returns the broken rules,
// one sentence each; an empty list is a sound frame.
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/store/StoreValue.h"

namespace sky {
class GameHost;
}

namespace invariants {

// Airplanes by level, counted once each.
using Levels = std::map<int, int>;

// Every slot record is "null/False" or "L/True" / "L/False" with 1 <= L <= 46; the money texts are
// digit strings. `values`: the store's values after a commit.
std::vector<std::string> CheckSave(const sky::StoreValues& values);

// The airplanes the save holds (its slot records).
Levels SavedAirplanes(const sky::StoreValues& values);
// The airplanes the game holds: every airplane in a slot that is not on its way out, gift-boxed ones
// included.
Levels LiveAirplanes(sky::GameHost& host);

// The live game against its save (a kill now loses nothing and doubles nothing: the same airplanes
// and the same balances), the flying count against the runway's allowance, the money per second
// against the flying airplanes' incomes (exactly), and the open-panel list against the panels shown. It keeps
// what the money per second did across frames, so one checker watches one game from its start.
class FrameChecker {
public:
    std::vector<std::string> Check(sky::GameHost& host);

private:
    static constexpr long kPanelScanFrames = 30;
    long frame_ = 0;
    std::vector<sky::Ref<sky::Object>> panels_;
};

// "3 x level 7, 1 x level 8"
std::string Describe(const Levels& levels);

}  // namespace invariants
