#pragma once
// The numbers a designer tunes the economy with, in one table: the gift-box interval, the
// catalogue's incomes and first prices, the shop's price growth, the boost's multiplier, the offline
// cap, the wheel's prizes and the tasks' thresholds and rewards. The game reads them where it uses
// them; the defaults are the game's own numbers, so a game that sets nothing plays exactly as
// shipped.
//
// Each game has its own table, given to its host when it boots and found through its scene
// (TuningOf). Only the tools give another than the standard one (`skyhangar balance --set
// NAME=VALUE`, `simulate --set`), and only to a game on a save in memory: a tuning experiment never
// reaches a player's save. Every name is listed by TuningNames() and in the README.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sky {
class Scene;
}

struct Tuning {
    static constexpr int kAirplaneLevels = 46;
    static constexpr int kTaskTiers = 4;

    // Seconds without a panel open and without a drag before a gift box drops.
    float giftBoxSeconds = 30;
    // Seconds away that count for the offline earnings at most.
    std::int64_t offlineCapSeconds = 4 * 60 * 60;
    // How many times as fast the airplanes fly while boosted (the tap boost and the game-wide boost).
    float boostMultiplier = 2;
    // Each purchase of a shop row adds this percentage of its current price times the purchases so far.
    double shopPriceGrowthPercent = 1;
    // Level N is index N - 1; empty: the catalogue's own. Incomes per second and first prices, in
    // display form.
    std::array<std::string, kAirplaneLevels> airplaneIncome{};
    std::array<std::string, kAirplaneLevels> airplanePrice{};
    // The lucky wheel's prizes.
    std::string wheelMoney = "150000";        // digit form
    std::int32_t wheelStarTimes = 5;          // the stars become this many times as many
    std::int32_t wheelDiamonds = 20;
    std::int64_t wheelBoostSeconds = 24 * 60 * 60;
    std::int32_t wheelBoxes = 4;
    float wheelEarnings = 0.5f;               // added to the earnings multiplier
    // The airplane tasks: how many of a level each tier asks for, and the diamonds it pays.
    std::array<std::int32_t, kTaskTiers> taskThresholds{5, 10, 20, 50};
    std::array<std::int32_t, kTaskTiers> taskRewards{1, 2, 3, 4};
    std::int32_t dailyTaskDiamonds = 5;
};

// The game's own numbers, as shipped.
const Tuning& StandardTuning();
// The table of the scene's game: the one its host was given, or the standard one for a scene that
// was given none.
const Tuning& TuningOf(const sky::Scene& scene);

// Sets one number by its name; false with `error` naming the name and the reason when the name is
// unknown or the value is not a number of its kind (money texts in display or digit form).
bool SetTuningValue(Tuning& tuning, std::string_view name, std::string_view value, std::string& error);

struct TuningName {
    std::string name;     // "gift_box.interval", "airplane.N.income"
    std::string meaning;  // what it sets, with its unit
    std::string standard; // the game's own value
};
// Every name SetTuningValue takes (the per-level names once, with N).
std::vector<TuningName> TuningNames();
