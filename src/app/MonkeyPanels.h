#pragma once
// The monkey's part for the panels of the boosts, the shops and the progression (the speed panel,
// the wheel, the diamond packs with their purchases, the diamond shop, the star exchange, the
// upgrades, the tasks, the ranking, the player panel): the steps that reach them, and the rules
// they must keep from frame to frame and across restarts:
//   - a paid purchase is credited once: every purchase the store took is credited (with its pack's
//     diamonds) or held for the next handler, never lost and never credited twice;
//   - a spin is charged once and paid once: a spin starts charged (6 diamonds) unless one paid for
//     is owed, and every spin charged is paid by exactly one stop;
//   - the boost time only counts down (a second a second) or grows by what its sources add (a buy
//     or an advertisement, the wheel, the daily pack), and a restarted game has what was saved.
// Both halves keep their state apart from the monkey's, for the monkey to hold and call.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sky {
class GameHost;
class SeededRandom;
struct Services;
}  // namespace sky

namespace sky::app::monkey {

class PanelRules;

// The steps over the panels. `touchable`: the paths a finger could touch now.
class PanelSteps {
public:
    // A step for the panels now (opening one, typing into a field shown, answering or completing
    // a purchase), or nothing when none fits; told to `rules` when it pays for a purchase.
    std::optional<std::string> Next(sky::GameHost& host, sky::Services& services, sky::SeededRandom& roll,
                                    const std::vector<std::string>& touchable, PanelRules& rules);
};

class PanelRules {
public:
    // A game starts (the first, or after a restart) on the save as the last one left it.
    void OnBoot(sky::GameHost& host);
    // After every frame; `settled`: the game has restored its slots (the boot's first frames are
    // only watched, not judged). The first broken rule, if any.
    std::optional<std::string> OnFrame(sky::GameHost& host, sky::Services& services, bool settled);
    // The store took a purchase of `product` the monkey completed (to credit now or to hold).
    void Paid(const std::string& product) { ++paid_, lastPaid_ = product; }
    // A step was played: what it reached.
    void Played(const std::string& command);

    // The panels (and the typing, the purchases) reached so far, in a line.
    std::string Reached() const;
    std::size_t ReachedCount() const { return reached_.size(); }
    static std::size_t PanelCount();
    // Restarts that lost a boost of more than a day (the boost-range fault, being fixed apart).

private:
    std::optional<std::string> Purchases(sky::GameHost& host, sky::Services& services, bool settled);
    std::optional<std::string> Spins(sky::GameHost& host, bool settled);
    std::optional<std::string> Boost(sky::GameHost& host, bool settled);

    // Purchases.
    long paid_ = 0, credited_ = 0;
    std::string lastPaid_;
    std::size_t eventCursor_ = 0;
    // Diamonds: the last frame's, and what this frame's credits and charges explainText.
    std::int64_t diamonds_ = -1;
    std::int64_t explained_ = 0;
    bool diamondsKnown_ = false;
    // Spins.
    long charged_ = 0, spinsPaid_ = 0;
    bool ledgerStarted_ = false, spinning_ = false;
    // Boost.
    std::int64_t boost_ = -1;          // last frame's, -1: not read yet in this game
    std::int64_t savedBoost_ = 0;      // what the save held when this game started
    std::optional<std::int64_t> lastSavedBoost_;  // what the last frame committed

    std::set<std::string> reached_;
};

}  // namespace sky::app::monkey
