// The wallet through its doors: what it loads from a save written by earlier versions of the game,
// what it writes (in the forms those versions read back), the diamond count that stops at the top,
// and the displays that follow every change.
#include <gtest/gtest.h>

#include <limits>

#include "core/SavedKeys.h"
#include "core/SavedValues.h"
#include "core/Wallet.h"
#include "game/GameFixture.h"

using testgame::GameFixture;

namespace {

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// Reads the wallet's keys exactly as the game read them before the wallet (digits for money, the
// shown form or digits for stars, an int for diamonds, floats in their ranges), logging refusals.
struct OldReading {
    std::vector<std::string> refused;
    std::string money, total, stars;
    std::int32_t diamonds = -1, earningsStep = -1, discountStep = -1;
    float earnings = -1, discount = -1, wheel = -1;
};

OldReading ReadAsBefore(const sky::Store& store) {
    OldReading r;
    saved::SavedReader read(store, [&r](std::string_view line) { r.refused.emplace_back(line); });
    r.money = read.DigitMoney(saved::kMoney, "<none>");
    r.total = read.DigitMoney(saved::kMoneyAll, "<none>");
    r.stars = read.DisplayMoney(saved::kStars, "<none>");
    r.diamonds = read.Int(saved::kDiamonds, -1, 0, kMaxInt);
    r.earnings = read.Float(saved::kEarnings, -1, 0, 1e6f);
    r.earningsStep = read.Int(saved::kEarningsLevel, -1, 0, 100000);
    r.discount = read.Float(saved::kDepreciate, -1, 1e-6f, 1);
    r.discountStep = read.Int(saved::kDepreciateLevel, -1, 0, 100000);
    r.wheel = read.Float(saved::kWheelEarnings, -1, 0, 1e6f);
    return r;
}

}  // namespace

TEST(Wallet, LoadsAnOlderSaveAndWritesWhatOlderVersionsReadBack) {
    GameFixture game;
    // As the game before the wallet wrote them: digits, the stars in the shown form, an int, floats.
    sky::Store& store = game.store();
    store.SetString("curmoney", "123456789");
    store.SetString("curmoneyAll", "987654321");
    store.SetString("starCount", "12,345K");
    store.SetInt("jewel", 42);
    store.SetFloat("airplaneEarnings", 1.75f);
    store.SetInt("airplaneEarningsLevel", 3);
    store.SetFloat("airplaneDepreciate", 0.8f);
    store.SetInt("airplaneDepreciateLevel", 2);
    store.SetFloat("zhuanpanEarinings", 0.25f);
    Wallet& wallet = game.wallet();
    EXPECT_EQ(wallet.Balance().digits(), "123456789");
    EXPECT_EQ(wallet.LifetimeMoney().digits(), "987654321");
    EXPECT_EQ(wallet.Stars().digits(), "12345000");
    EXPECT_EQ(wallet.DiamondCount().count(), 42);
    EXPECT_FLOAT_EQ(wallet.EarningsMultiplier(), 1.75f);
    EXPECT_EQ(wallet.EarningsStep(), 3);
    EXPECT_FLOAT_EQ(wallet.Discount(), 0.8f);
    EXPECT_EQ(wallet.DiscountStep(), 2);
    EXPECT_FLOAT_EQ(wallet.WheelEarnings(), 0.25f);

    // Play on: every door writes.
    wallet.EarnMoney(Money::Of(11));
    ASSERT_TRUE(wallet.TryPay(Price::InMoney(Money::Of(100))));
    wallet.EarnStars(Money::Of(1234567));
    ASSERT_TRUE(wallet.TryPay(Price::InStars(Money::Of(5000))));
    wallet.EarnDiamonds(Diamonds::Of(8));
    ASSERT_TRUE(wallet.TryPay(Price::InDiamonds(Diamonds::Of(20))));
    wallet.BuyEarningsStep(4, 0.5f);
    wallet.BuyDiscountStep(5, 0.25f);
    wallet.AddWheelEarnings(0.5f);
    game.Frames(1);

    const OldReading old = ReadAsBefore(store);
    EXPECT_TRUE(old.refused.empty()) << old.refused.front();
    EXPECT_EQ(old.money, "123456700");
    EXPECT_EQ(old.total, "987654332");
    EXPECT_EQ(old.stars, "13,574K");  // 12,345K + 1,234,567 kept as shown, less 5,000
    EXPECT_EQ(old.diamonds, 30);
    EXPECT_FLOAT_EQ(old.earnings, 2.25f);  // 1 + 0.5 + the wheel's 0.25, then the wheel's 0.5 more
    EXPECT_EQ(old.earningsStep, 4);
    EXPECT_FLOAT_EQ(old.discount, 0.75f);
    EXPECT_EQ(old.discountStep, 5);
    EXPECT_FLOAT_EQ(old.wheel, 0.75f);

    // And the game itself reads its own save back to the same wallet.
    game.Restart();
    const Wallet& again = game.wallet();
    EXPECT_EQ(again.Balance().digits(), "123456700");
    EXPECT_EQ(again.Stars().Display(), "13,574K");
    EXPECT_EQ(again.DiamondCount().count(), 30);
    EXPECT_FLOAT_EQ(again.EarningsMultiplier(), 2.25f);
}

TEST(Wallet, DiamondsStopAtTheLargestCountTheSaveHoldsAndReadBack) {
    GameFixture game;
    game.store().SetInt("jewel", kMaxInt - 1000);
    Wallet& wallet = game.wallet();
    wallet.EarnDiamonds(Diamonds::Of(5000));  // a pack bought near the top
    EXPECT_EQ(wallet.DiamondCount().count(), kMaxInt);
    EXPECT_EQ(game.store().GetInt("jewel"), kMaxInt);
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/JewelCounter/JewelText"), Money::Of(kMaxInt).Display());
    game.Frames(1);
    EXPECT_TRUE(ReadAsBefore(game.store()).refused.empty());
    game.Restart();
    EXPECT_EQ(game.wallet().DiamondCount().count(), kMaxInt);
    // A count is never negative.
    EXPECT_THROW(Diamonds::Of(-1), std::invalid_argument);
    EXPECT_EQ((Diamonds::Of(3) - Diamonds::Of(5)).count(), 0);
}

TEST(Wallet, TheCountersFollowEveryChangeOfTheirCurrency) {
    GameFixture game;
    game.Frames(2);
    Wallet& wallet = game.wallet();
    wallet.EarnStars(Money::Of(2500));
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/StarCounter/StarText"), "2,500");
    wallet.EarnDiamonds(Diamonds::Of(12));
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/JewelCounter/JewelText"), "12");
    wallet.AddIncome(Money::Of(40));
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/MoneySecText"), "40/s");
    wallet.SetBoosted(true);
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/MoneySecText"), "80/s");
    wallet.AddWheelEarnings(0.5f);
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/EarningsText"), "x1.5");
}
