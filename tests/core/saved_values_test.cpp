// Saved values checked where they are read: a bad value is logged once, its default is used, and
// the game plays on without a failing step. Also the parsers' own rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "core/SaveFormat.h"
#include "core/SavedKeys.h"
#include "core/SavedValues.h"
#include "hangar/HangarFixture.h"
#include "platform/store/Store.h"

using testhangar::HangarGame;

namespace {

// Counts lines, not occurrences: a line that holds the part twice still adds one.
int LinesWith(const sky::DebugLog& log, std::string_view part) {
    int n = 0;
    for (const auto& l : log.Lines()) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace

// Each case runs in a game of its own, through loading, ten seconds of play and a restart, so one
// bad value cannot affect the next case.
TEST(SavedValues, ABadValueIsLoggedOnceAndItsDefaultUsedWhileTheGamePlaysOn) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* key;
        // The stored type can itself be the error: curmoney is kept as text, so the integer 99 is
        // refused although it is a plausible amount.
        sky::StoreValue bad;
        // What the game holds after loading, as text.
        std::string (*field)(GameManager&);
        const char* expected;
    };
    // The plus turns each captureless lambda into a plain function pointer, the type of the field
    // member. Numbers are compared as text, so floats appear with the six decimals of
    // std::to_string, as in "1.000000".
    auto level = +[](GameManager& gm) { return std::to_string(testgame::PlayerOf(gm).Level()); };
    auto best = +[](GameManager& gm) { return std::to_string(testgame::PlayerOf(gm).BestAirplane()); };
    auto money = +[](GameManager& gm) { return testgame::WalletOf(gm).Balance().digits(); };
    auto jewel = +[](GameManager& gm) { return std::to_string(testgame::WalletOf(gm).DiamondCount().count()); };
    auto stars = +[](GameManager& gm) { return testgame::WalletOf(gm).Stars().Display(); };
    auto earnings = +[](GameManager& gm) { return std::to_string(testgame::WalletOf(gm).EarningsMultiplier()); };
    auto wheel = +[](GameManager& gm) { return std::to_string(testgame::WalletOf(gm).WheelEarnings()); };
    const Case cases[] = {
        {"level", kMax, level, "1"},
        {"level", -kMax, level, "1"},
        {"maxAirplaneLevel", kMax, best, "1"},
        {"maxAirplaneLevel", std::int32_t{47}, best, "1"},
        {"curmoney", std::string("12a"), money, "500"},
        {"curmoney", std::string(""), money, "500"},
        {"curmoney", std::int32_t{99}, money, "500"},
        {"jewel", std::int32_t{-5}, jewel, "0"},
        {"starCount", std::string("12x"), stars, "0"},
        {"airplaneEarnings", kNaN, earnings, "1.000000"},
        {"airplaneEarnings", kInf, earnings, "1.000000"},
        {"zhuanpanEarinings", -kInf, wheel, "0.000000"},
    };
    for (const Case& c : cases) {
        // The index is that of the type held in the variant, which tells curmoney saved as an
        // integer from curmoney saved as text.
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.bad.index()));
        HangarGame game;
        // Seeding comes before the bad value is written, otherwise the seeded number would replace
        // it. The seeded player level is 5, so an expected level of 1 can only come from the
        // default.
        game.Seed({{1, "12/True"}}, 5, 12);
        std::visit([&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The setter has to follow the held type, so that a value of the wrong type reaches
            // the store as that type.
            if constexpr (std::is_same_v<T, std::int32_t>) game.store().SetInt(c.key, v);
            else if constexpr (std::is_same_v<T, float>) game.store().SetFloat(c.key, v);
            else game.store().SetString(c.key, v);
        }, c.bad);
        game.Boot();  // the saved game is read as the scene wakes
        EXPECT_EQ(c.field(game.gm()), c.expected);
        game.Wait(1.2);
        // The closing " =" ends the key, so a longer key that begins the same way is not counted.
        const std::string said = "saved value " + std::string(c.key) + " =";
        EXPECT_EQ(LinesWith(*game.services().debugLog, said), 1);
        const std::string before = game.wallet().Balance().digits();
        game.Wait(10);  // laps pay as on any day
        EXPECT_NE(game.wallet().Balance().digits(), before);
        // After play the store holds the running balance again, so a refused curmoney text has
        // been overwritten by a valid one.
        EXPECT_EQ(game.store().GetString("curmoney"), game.wallet().Balance().digits());
        game.Restart();
        game.Wait(1);
        const sky::DebugLog& log = *game.services().debugLog;
        // One line was logged in the first run, and the second may add one more if the bad value
        // is still stored. A value saved over in the meantime adds none, hence at most two rather
        // than exactly two.
        EXPECT_LE(LinesWith(log, said), 2) << "once a run at most";
        EXPECT_EQ(LinesWith(log, "exception in"), 0);
    }
}

// The count and its price are separate keys, and each must be reported by its own line.
// "ShopAirplane1 =" does not match the line for "ShopAirplane1price =", so the two counts stay
// independent.
TEST(SavedValues, ABadShopCountOrPriceKeepsTheComputedOne) {
    HangarGame game;
    game.Seed({{1, "3/False"}}, 5, 8);
    game.store().SetInt("ShopAirplane1", std::numeric_limits<std::int32_t>::max());
    game.store().SetString("ShopAirplane1price", "1,2,3");
    game.BootAndSettle();
    EXPECT_EQ(LinesWith(*game.services().debugLog, "saved value ShopAirplane1 ="), 1);
    EXPECT_EQ(LinesWith(*game.services().debugLog, "saved value ShopAirplane1price ="), 1);
    EXPECT_EQ(LinesWith(*game.services().debugLog, "exception in"), 0);
}

TEST(SavedValues, MoneyAndTheOtherTextsHaveTheFormsTheGameWrites) {
    EXPECT_TRUE(saved::IsDigitMoney("0"));
    // The limit is on length: 25 digits are accepted and 26 refused, even though every character
    // is a digit.
    EXPECT_TRUE(saved::IsDigitMoney(std::string(25, '9')));
    EXPECT_FALSE(saved::IsDigitMoney(std::string(26, '9')));
    for (const char* bad : {"", "12a", "-5", "1,234", " 1", "1.5"}) EXPECT_FALSE(saved::IsDigitMoney(bad)) << bad;
    // Display money has groups of three after a comma, with an optional unit: "999" needs no
    // comma, while "1234" is refused for lacking one and "12,34" for its short group.
    for (const char* good : {"0", "999", "1,234K", "12,345K", "999,999cc", "1,000M"})
        EXPECT_TRUE(saved::IsDisplayMoney(good)) << good;
    for (const char* bad : {"", "1234", "12,34", "12a", "K", "1,234KK", "nan"}) EXPECT_FALSE(saved::IsDisplayMoney(bad)) << bad;
    // The part before the slash is the step, and the flag after it must be 1 for underway or 0 for
    // not. An unknown step, another flag or a trailing slash gives an empty result.
    EXPECT_EQ(saved::ParseGuidanceRecord("GuidanceTwo/1")->step, "GuidanceTwo");
    EXPECT_TRUE(saved::ParseGuidanceRecord("GuidanceTwo/1")->underway);
    EXPECT_FALSE(saved::ParseGuidanceRecord("GuidanceFour/0")->underway);
    for (const char* bad : {"", "GuidanceFive/1", "GuidanceTwo/2", "GuidanceTwo", "GuidanceTwo/1/"})
        EXPECT_FALSE(saved::ParseGuidanceRecord(bad)) << bad;
    EXPECT_EQ(saved::ParseDayStamp("20240305"), 20240305);
    // Extra digits make the whole stamp invalid; it is not cut down to its first eight.
    EXPECT_FALSE(saved::ParseDayStamp("2024030599999"));
    EXPECT_FALSE(saved::ParseDayStamp("2024a"));
}

TEST(SaveFormat, AnOldSaveIsRecordedAtTheCurrentVersionAndANewerOneIsLeftAlone) {
    // A store with a saved level but no format version counts as version 0, and migrating must
    // raise the version without touching the level.
    auto store = sky::Store::InMemory();
    store->SetInt("level", 3);
    EXPECT_EQ(SaveFormat::VersionOf(*store), 0);
    SaveFormat::Migrate(*store, nullptr);
    EXPECT_EQ(SaveFormat::VersionOf(*store), SaveFormat::kCurrent);
    EXPECT_EQ(store->GetInt("level"), 3);

    store->SetInt(saved::kFormatVersion, SaveFormat::kCurrent + 1);
    std::string said;
    // Each reported line replaces the one before, so the check for "newer" looks at the last line
    // Migrate reports.
    SaveFormat::Migrate(*store, [&](std::string_view line) { said = line; });
    EXPECT_EQ(SaveFormat::VersionOf(*store), SaveFormat::kCurrent + 1);
    EXPECT_NE(said.find("newer"), std::string::npos);
}
