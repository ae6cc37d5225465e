// The rolling money counter on the main screen: which positions show, how each digit rolls (always
// upward, 0.1 s a step), and what a second value does to a roll under way.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameFormatError.h"
#include "game/GameFixture.h"
#include "presentation/RollingMoneyCounter.h"

namespace {

class RollingMoneyCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Frames(1);
        money = &game.scene().Require<RollingMoneyCounter>("the money counter");
        ASSERT_NE(money, nullptr);
    }

    sky::Text& Label(int position) {
        const sky::Ref<sky::Text>* labels[] = {&money->onesText, &money->tensText, &money->hundredsText,
                                               &money->thousandsText, &money->tenThousandsText, &money->hundredThousandsText};
        return **labels[position];
    }

    // What each position showed, frame by frame for `seconds`, with repeats collapsed, plus how many
    // frames each shown value lasted. Starts with what shows right after the call.
    struct Roll {
        std::vector<std::string> values;
        std::vector<int> frames;
    };
    std::vector<Roll> Watch(double seconds) {
        std::vector<Roll> rolls(RollingMoneyCounter::kPositions);
        auto note = [&] {
            for (int p = 0; p < RollingMoneyCounter::kPositions; ++p) {
                Roll& r = rolls[p];
                const std::string& now = Label(p).text;
                if (r.values.empty() || r.values.back() != now) {
                    r.values.push_back(now);
                    r.frames.push_back(0);
                }
                ++r.frames.back();
            }
        };
        note();
        for (long f = std::lround(seconds * 60); f > 0; --f) {
            game.Frames(1);
            note();
        }
        return rolls;
    }

    std::string Shown() {
        // Left to right as the player reads it.
        std::string out;
        for (const sky::Ref<sky::Text>* l : {&money->hundredThousandsText, &money->tenThousandsText, &money->thousandsText, &money->commaLabel,
                                              &money->hundredsText, &money->tensText, &money->onesText, &money->unitLabel})
            if ((*l)->object().activeSelf()) out += (*l)->text;
        return out;
    }

    testgame::GameFixture game;
    RollingMoneyCounter* money = nullptr;
};

using Values = std::vector<std::string>;

}  // namespace

TEST_F(RollingMoneyCounterTest, ShowsThePositionsTheCommaAndTheUnitOfTheValue) {
    EXPECT_EQ(Shown(), "500");  // the first-run balance, at start
    EXPECT_EQ(money->commaLabel->text, ",");
    const std::pair<const char*, const char*> cases[] = {
        {"12,345K", "12,345K"}, {"123", "123"}, {"0", "0"}, {"999,999cc", "999,999cc"}, {"7", "7"}, {"100,000", "100,000"},
    };
    for (const auto& [input, shown] : cases) {
        money->ShowAtOnce(Money::Display(input));
        EXPECT_EQ(Shown(), shown) << input;
    }
    money->ShowAtOnce(Money::Display("12,345K"));
    EXPECT_FALSE(money->hundredThousandsText->object().activeSelf());
    EXPECT_TRUE(money->tenThousandsText->object().activeSelf());
    EXPECT_EQ(money->shownNumber, 12345);
}

TEST_F(RollingMoneyCounterTest, DigitsRollUpwardOneStepATenthOfASecond) {
    money->ShowAtOnce(Money::Display("1,234"));
    money->RollTo(Money::Display("1,240"));
    auto rolls = Watch(1.0);
    EXPECT_EQ(rolls[0].values, (Values{"5", "6", "7", "8", "9", "0"}));
    for (std::size_t i = 0; i + 1 < rolls[0].frames.size(); ++i) EXPECT_NEAR(rolls[0].frames[i], 6, 1);
    EXPECT_EQ(rolls[1].values, (Values{"4"}));
    EXPECT_EQ(rolls[2].values, (Values{"2"}));
    EXPECT_EQ(rolls[3].values, (Values{"1"}));
    EXPECT_EQ(Shown(), "1,240");

    // 999 to 1,000: the comma and the thousands appear at once, the thousands holds 0 for a step.
    money->ShowAtOnce(Money::Display("999"));
    money->RollTo(Money::Display("1,000"));
    EXPECT_TRUE(money->commaLabel->object().activeSelf());
    EXPECT_TRUE(money->thousandsText->object().activeSelf());
    rolls = Watch(0.5);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(rolls[p].values, (Values{"0"})) << p;
    EXPECT_EQ(rolls[3].values, (Values{"0", "1"}));
    EXPECT_NEAR(rolls[3].frames[0], 6, 1);
}

TEST_F(RollingMoneyCounterTest, ZeroShowsAtOnceAndASecondValueGoesOnFromTheDigitsReached) {
    money->ShowAtOnce(Money::Display("1,234"));
    money->RollTo(Money::Display("0"));
    EXPECT_EQ(Shown(), "0");
    auto rolls = Watch(0.3);
    EXPECT_EQ(rolls[0].values, (Values{"0"}));

    money->ShowAtOnce(Money::Display("100"));
    money->RollTo(Money::Display("109"));
    game.Wait(0.55);
    const int reached = money->ones;
    ASSERT_GT(reached, 3);
    ASSERT_LT(reached, 9);
    money->RollTo(Money::Display("103"));  // below the digit reached: forward through 9 and 0, never back
    rolls = Watch(1.5);
    Values expected;
    for (int d = reached + 1; d <= 9; ++d) expected.push_back(std::to_string(d));
    for (int d = 0; d <= 3; ++d) expected.push_back(std::to_string(d));
    EXPECT_EQ(rolls[0].values, expected);
    EXPECT_EQ(Shown(), "103");
}

TEST_F(RollingMoneyCounterTest, PositionsRollSideBySideOnTheSameFramesEachToItsOwnDigit) {
    money->ShowAtOnce(Money::Display("1,234"));
    money->RollTo(Money::Display("2,041"));
    const auto rolls = Watch(1.2);
    EXPECT_EQ(rolls[0].values, (Values{"5", "6", "7", "8", "9", "0", "1"}));       // through 9 and 0
    EXPECT_EQ(rolls[1].values, (Values{"4"}));                                     // one step up
    EXPECT_EQ(rolls[2].values, (Values{"3", "4", "5", "6", "7", "8", "9", "0"}));  // through 9 to 0
    EXPECT_EQ(rolls[3].values, (Values{"2"}));
    // The ones and the hundreds change on the same frames for as long as both roll.
    for (std::size_t i = 0; i + 1 < rolls[0].values.size(); ++i) EXPECT_EQ(rolls[0].frames[i], rolls[2].frames[i]) << i;
    EXPECT_EQ(Shown(), "2,041");
    for (int p = 0; p < 4; ++p) EXPECT_EQ(money->Digit(p), money->Target(p)) << p;

    // A roll asked of a hidden display moves no digit and says, for each position, that it could not start.
    money->object().SetActive(false);
    const std::size_t cursor = game.services().debugLog->Cursor();
    money->RollTo(Money::Display("2,052"));
    game.Frames(30);
    EXPECT_EQ(money->Digit(0), 1);
    EXPECT_EQ(game.services().debugLog->LinesSince(cursor).size(), static_cast<std::size_t>(RollingMoneyCounter::kPositions));
}

TEST_F(RollingMoneyCounterTest, FollowsTheWalletsEveryEarningAndPayment) {
    Wallet& wallet = game.wallet();
    wallet.EarnMoney(Money::Of(1234567), Wallet::Earning::WithTotal, Wallet::Showing::AtOnce);
    EXPECT_EQ(Shown(), "1,235K");  // 500 + 1,234,567 at once
    wallet.EarnMoney(Money::Of(1000));  // a lap: the digits roll to it
    game.Wait(1.5);
    EXPECT_EQ(Shown(), "1,236K");
    ASSERT_TRUE(wallet.TryPay(Price::InMoney(Money::Of(1236000))));
    EXPECT_EQ(Shown(), "67");  // a payment shows at once
    EXPECT_FALSE(wallet.TryPay(Price::InMoney(Money::Of(68))));
    EXPECT_EQ(Shown(), "67");
}
