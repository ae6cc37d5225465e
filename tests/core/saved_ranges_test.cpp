// What the game writes reads back: every saved number at the top of what the game can write is taken
// at the next start (nothing logged, nothing replaced), and where a count could outgrow what its
// reader takes, the game stops it at the top instead of saving a value the next start refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <variant>

#include "boosts/SpeedBoost.h"
#include "core/SavedValues.h"
#include "progression/PlayerLevel.h"
#include "progression/ObtainedAirplanes.h"
#include "shops/ShopFixture.h"

namespace {

using testshops::ShopGame;

int LinesWith(const sky::DebugLog& log, std::string_view part) {
    int n = 0;
    for (const auto& l : log.Lines()) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
}

void Save(sky::Store& store, const std::string& key, const sky::StoreValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) store.SetInt(key, v);
            else if constexpr (std::is_same_v<T, float>) store.SetFloat(key, v);
            else store.SetString(key, v);
        },
        value);
}

SpeedBoost& Speed(ShopGame& game) { return game.scene().Require<SpeedBoost>("the speed button"); }
ObtainedAirplanes& Tasks(ShopGame& game) { return game.scene().Require<ObtainedAirplanes>("the task counts"); }

}  // namespace

TEST(SavedRanges, EveryNumberTheGameCanWriteReadsBackAtTheNextStart) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* key;
        sky::StoreValue value;
        // What the started game holds of it (empty: the value is only checked as saved and not refused).
        std::function<double(ShopGame&)> held;
        std::int32_t level = 5;  // the player level saved with it
    };
    const auto boost = [](ShopGame& g) { return static_cast<double>(Speed(g).slidertime); };
    const Case cases[] = {
        // A day of boost bought on top of the 499 s left: the reproducer of the lost boost.
        {"slidertime", std::int32_t{86899}, boost},
        {"slidertime", std::int32_t{3 * 86400}, boost},
        {"slidertime", kMax, boost},
        {"jewel", kMax, [](ShopGame& g) { return static_cast<double>(g.wallet().DiamondCount().count()); }},
        {"level", saved::kPlayerLevelRange.max, [](ShopGame& g) { return static_cast<double>(g.player().Level()); }},
        // Progress beyond the requirement is only ever saved at the top level (below it, it levels up).
        {"leveltempo", saved::kLevelProgressRange.max, [](ShopGame& g) { return static_cast<double>(g.player().Points()); },
         saved::kPlayerLevelRange.max},
        {"maxAirplaneLevel", std::int32_t{46}, [](ShopGame& g) { return static_cast<double>(g.player().BestAirplane()); }},
        // Every wheel prize of earnings adds 0.5 to both, for as long as the game is played.
        {"zhuanpanEarinings", 2.5e6f, [](ShopGame& g) { return static_cast<double>(g.wallet().WheelEarnings()); }},
        {"airplaneEarnings", 2.5e6f + 1.5f, [](ShopGame& g) { return static_cast<double>(g.wallet().EarningsMultiplier()); }},
        {"airplaneDepreciate", 1e-6f, [](ShopGame& g) { return static_cast<double>(g.wallet().Discount()); }},
        {"ShopAirplane1", saved::kShopCountRange.max, [](ShopGame& g) { return static_cast<double>(g.Row(1).purchases); }},
        {"taskAirlpaneNumber7", kMax, [](ShopGame& g) { return static_cast<double>(Tasks(g).ObtainedCount(7)); }},
    };
    for (const Case& c : cases) {
        const double expected = std::visit(
            [](const auto& v) -> double {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return 0;
                else return static_cast<double>(v);
            },
            c.value);
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(expected));
        ShopGame game;
        game.Seed({{1, "3/False"}}, c.level, 8);
        Save(game.store(), c.key, c.value);
        game.Settle();
        const double held = c.held(game);
        if (std::string(c.key) == "slidertime") {
            // The countdown has run for the second and more since the start.
            EXPECT_LE(held, expected);
            EXPECT_GE(held, expected - 3);
            EXPECT_TRUE(game.wallet().Boosted());
        } else {
            EXPECT_DOUBLE_EQ(held, expected);
        }
        EXPECT_EQ(LinesWith(*game.services().debugLog, "saved value " + std::string(c.key) + " ="), 0);
    }
}

// The case played through: 499 s left, a day added, a restart: the boost goes on.
TEST(SavedRanges, ADayOfBoostAddedOnTopOfWhatIsLeftSurvivesARestart) {
    ShopGame game;
    game.Seed({{1, "3/True"}}, 5, 3);
    game.store().SetInt("slidertime", 499);
    game.Settle();
    Speed(game).AddBoostTime(24 * 60 * 60);
    game.Wait(2);
    const auto saved = game.store().GetInt("slidertime");
    EXPECT_GT(saved, 86400);
    game.Restart();
    game.Wait(1.2);
    EXPECT_TRUE(game.wallet().Boosted());
    EXPECT_GE(Speed(game).slidertime, saved - 2);
    game.Wait(3);
    EXPECT_LT(game.store().GetInt("slidertime"), saved) << "the saved time counts down";
    EXPECT_EQ(LinesWith(*game.services().debugLog, "saved value slidertime"), 0);
}

// Counts at the top of their ranges stop there: what is saved is what the next start reads.
TEST(SavedRanges, CountsAtTheTopStopThereAndReadBack) {
    ShopGame game;
    game.Seed({{1, "3/False"}}, saved::kPlayerLevelRange.max, 8);
    game.store().SetInt("leveltempo", saved::kLevelProgressRange.max - 10);
    game.store().SetInt("ShopAirplane1", saved::kShopCountRange.max);
    game.store().SetInt("taskAirlpaneNumber3", std::numeric_limits<std::int32_t>::max());
    game.Settle();

    // Progress beyond the top level: no level above it, the progress stops at its top.
    game.gm().AddLevelProgress(46);
    EXPECT_EQ(game.store().GetInt("level"), saved::kPlayerLevelRange.max);
    EXPECT_EQ(game.store().GetInt("leveltempo"), saved::kLevelProgressRange.max);
    // Another purchase of the row: the count stays, the price still rises.
    const std::string price = game.Row(1).price.Display();
    game.Row(1).RaisePrice();
    EXPECT_EQ(game.store().GetInt("ShopAirplane1"), saved::kShopCountRange.max);
    EXPECT_NE(game.Row(1).price.Display(), price);
    // One more airplane of a level counted to the top.
    Tasks(game).AddObtained(3, 1);
    EXPECT_EQ(game.store().GetInt("taskAirlpaneNumber3"), std::numeric_limits<std::int32_t>::max());

    game.Restart();
    game.Wait(1.2);
    EXPECT_EQ(game.player().Level(), saved::kPlayerLevelRange.max);
    EXPECT_EQ(game.player().Points(), saved::kLevelProgressRange.max);
    EXPECT_EQ(game.Row(1).purchases, saved::kShopCountRange.max);
    EXPECT_EQ(Tasks(game).ObtainedCount(3), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(LinesWith(*game.services().debugLog, "saved value"), 0);
    EXPECT_EQ(LinesWith(*game.services().debugLog, "exception in"), 0);
}
