#pragma once
// Random play with invariant checks: `skyhangar monkey --events N --seed S [--data DIR]`.
//
// The monkey plays N random steps over whatever the player could touch at that moment (taps, drags
// between slots, onto the runway and into the recycle bin, holds, waits, pauses and returns, time
// away of any length, clock set-backs, advertisements and restarts) through the scenario runner's
// own commands, and after every frame checks what a player must be able to rely on (see
// scene/GameInvariants.h): the save holds the hangar's airplanes and the balances as the game
// shows them, slot records and money texts have their forms, the runway's allowance holds, the money
// per second matches the flying airplanes, the open-panel list matches the panels shown, a merge
// gives one airplane of the next level, a recycle removes one, no step of the game fails. Its steps
// also reach every panel of the boosts, the shops and the progression, answer and complete the
// store's purchases and type into the fields, and it checks those panels' rules (app/MonkeyPanels.h:
// a paid purchase credited once, a spin charged once and paid once, the boost time counting down or
// growing by its sources); a clean run says which it reached.
//
// Every command goes to a replay script as it is played, so that even a crash leaves the steps that
// led to it. A broken rule stops the run with the seed and the step; the script then replays it with
// `skyhangar run SCRIPT --seed S`. A clean run deletes the script.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace sky::app {

struct MonkeyOptions {
    long events = 1000;
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;  // the save and the replay script; none: memory and the working folder
};

// 0: every step kept every rule; 1: a rule broke (reported on err, the replay script kept); 2: the
// monkey itself could not run.
int RunMonkey(const MonkeyOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sky::app
