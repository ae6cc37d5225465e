// The lucky wheel: the paid spin and its refusals, the spin itself (ending in time on the cell under
// the pointer, whatever the seed), each prize's payment, closing, and a spin cut short by a kill.
#include <gtest/gtest.h>

#include <cmath>

#include "boosts/BoostFixture.h"
#include "boosts/WheelPointer.h"
#include "core/ActionLog.h"
#include "core/Strings.h"
#include "presentation/DiamondFlight.h"
#include "presentation/CoinFlight.h"

namespace {

using testboosts::BoostGame;

std::vector<std::string> WheelActions(BoostGame& game) { return game.Actions("android5_BigDial"); }

// The cell whose middle the pointer (at the top) is nearest, from the wheel's turn alone.
int CellAtTop(BoostGame& game, double* offBorder = nullptr) {
    const double turned = std::fmod(std::fmod(game.Wheel().wheelDisc->localRotation, 360.0) + 360.0, 360.0);
    const double cells = turned / 45.0;
    if (offBorder != nullptr) *offBorder = std::abs(cells - std::floor(cells) - 0.5) * 45.0;  // degrees from a border
    return static_cast<int>(std::lround(cells)) % 8 + 1;
}

struct PriceCase {
    int jewel;
    bool spins;
};

class WheelPrice : public testing::TestWithParam<PriceCase> {};

TEST_P(WheelPrice, SixDiamondsSpinAndFewerSpinNothing) {
    const PriceCase c = GetParam();
    BoostGame game;
    game.Seed({});
    game.store().SetInt("jewel", c.jewel);
    game.BootAndSettle();
    game.OpenWheel();
    EXPECT_TRUE(game.gm().celebrationQueue.Contains(game.Wheel().object()));
    game.Tap(game.WheelPart("BigDialSpin"));
    EXPECT_EQ(game.Wheel().turning, c.spins);
    EXPECT_EQ(game.wallet().DiamondCount().count(), c.spins ? c.jewel - 6 : c.jewel);
    EXPECT_EQ(game.store().GetInt("jewel"), game.wallet().DiamondCount().count());
    // The spin button is greyed and keeps still below six diamonds.
    const sky::Image& look = *game.WheelPart("BigDialSpin").GetComponent<sky::Image>();
    EXPECT_EQ(look.color == sky::Color::White(), game.wallet().DiamondCount().count() > 5);
    if (c.spins)
        EXPECT_EQ(WheelActions(game), (std::vector<std::string>{"bigDial=Open", "buybutton=yes"}));
    else
        EXPECT_EQ(WheelActions(game), (std::vector<std::string>{"bigDial=Open"}));
}

INSTANTIATE_TEST_SUITE_P(Diamonds, WheelPrice, testing::Values(PriceCase{6, true}, PriceCase{5, false}, PriceCase{13, true}));

class WheelSpin : public testing::TestWithParam<std::uint64_t> {};

TEST_P(WheelSpin, TurnsFastThenSlowsAndStopsWithin15SecondsOnTheCellUnderThePointer) {
    BoostGame game(GetParam());
    game.Seed({});
    game.store().SetInt("jewel", 6);
    game.BootAndSettle();
    game.OpenWheel();
    game.Tap(game.WheelPart("BigDialGo"));
    ASSERT_TRUE(game.Wheel().turning);
    float fastest = 0, turned = 0, last = game.Wheel().wheelDisc->localRotation;
    double spun = 0;
    bool flicked = false;
    const sky::Object& arrow = game.WheelPart("BigDialPointer/BigDialPointerPivot");
    while (game.Wheel().turning && spun < 20) {
        game.Frames(1);
        spun += BoostGame::kFrame;
        fastest = std::max(fastest, game.Wheel().speed);
        const float now = game.Wheel().wheelDisc->localRotation;
        turned += std::fmod(last - now + 360.0f, 360.0f);  // clockwise: the rotation falls
        last = now;
        flicked = flicked || arrow.localRotation > 1;
    }
    EXPECT_LE(spun, 15.0);
    EXPECT_GE(spun, 7.0);
    EXPECT_GT(fastest, 400.0f);
    EXPECT_GT(turned, 5 * 360.0f);
    EXPECT_TRUE(flicked);
    EXPECT_EQ(game.Wheel().speed, 0.0f);
    EXPECT_EQ(game.Wheel().time, 0.0f);
    double offBorder = 0;
    const int top = CellAtTop(game, &offBorder);
    ASSERT_TRUE(game.Wheel().cellUnderPointer);
    const WheelPrizeCell& paid = *game.Wheel().cellUnderPointer;
    if (offBorder > 1.0) {
        EXPECT_EQ(&paid, &game.Cell(top));
    }
    // Paid in the frame it stopped, and lit.
    EXPECT_NE(game.Popup(), std::nullopt);
    EXPECT_EQ(game.Wheel().object().GetComponent<WheelPanel>()->SpinOwed(), false);
    EXPECT_EQ(paid.object().GetComponent<sky::Image>()->sprite, "ui/dial_cell_lit");
}

INSTANTIATE_TEST_SUITE_P(Seeds, WheelSpin, testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));

// Each prize straight from its cell, on a hangar of level 1 (three open slots, the first taken).
struct PrizeCase {
    WheelPrizeKind type;
    const char* popup;
};

class WheelPrize : public testing::TestWithParam<PrizeCase> {};

TEST_P(WheelPrize, PaysExactlyItsAmount) {
    const PrizeCase c = GetParam();
    BoostGame game;
    game.Seed({{1, "3/False"}}, 1, 10);
    game.store().SetString("starCount", "12");
    game.store().SetInt("jewel", 4);
    game.BootAndSettle();
    game.CellOf(c.type).PayPrize();
    EXPECT_EQ(game.Popup(), std::optional<std::string>(c.popup));
    GameManager& gm = game.gm();
    const bool money = c.type == WheelPrizeKind::money;
    EXPECT_EQ(testgame::WalletOf(gm).Balance().digits(), money ? "150500" : "500");
    EXPECT_EQ(game.store().GetString("curmoneyAll"), money ? "150500" : "500");
    EXPECT_EQ(game.store().GetString("starCount"), c.type == WheelPrizeKind::starCount ? "60" : "12");
    EXPECT_EQ(game.store().GetInt("jewel"), c.type == WheelPrizeKind::jewel ? 24 : 4);
    EXPECT_EQ(game.store().GetInt("slidertime"), c.type == WheelPrizeKind::boostTime ? 86400 : 0);
    const bool earnings = c.type == WheelPrizeKind::earnings;
    EXPECT_FLOAT_EQ(game.store().GetFloat("airplaneEarnings", 1), earnings ? 1.5f : 1.0f);
    EXPECT_FLOAT_EQ(game.store().GetFloat("zhuanpanEarinings"), earnings ? 0.5f : 0.0f);
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/EarningsText"), earnings ? "x1.5" : "x1.0");
    // Four boxes of level 10 - 5, of which the two free slots take two.
    const bool boxes = c.type == WheelPrizeKind::airplane;
    EXPECT_EQ(game.BoxCount(), boxes ? 2 : 0);
    if (boxes) {
        EXPECT_EQ(game.BoxedLevel(2), 5);
        EXPECT_EQ(game.BoxedLevel(3), 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WheelPrize,
                         testing::Values(PrizeCase{WheelPrizeKind::money, "You won money!"},
                                         PrizeCase{WheelPrizeKind::starCount, "You won stars!"},
                                         PrizeCase{WheelPrizeKind::jewel, "You won diamonds!"},
                                         PrizeCase{WheelPrizeKind::boostTime, "You won a day of speed boost!"},
                                         PrizeCase{WheelPrizeKind::airplane, "You won gift boxes of airplanes!"},
                                         PrizeCase{WheelPrizeKind::earnings, "Your earnings went up!"}));

TEST(WheelPrizes, EdgesOfTheStarAirplaneAndSpeedPrizes) {
    EXPECT_EQ(WheelPrizeCell::AirplaneLevel(10), 5);
    EXPECT_EQ(WheelPrizeCell::AirplaneLevel(6), 1);
    EXPECT_EQ(WheelPrizeCell::AirplaneLevel(2), 1);

    BoostGame game;
    game.Seed({}, 1, 3);
    game.BootAndSettle();
    // Five times no stars is no stars.
    game.CellOf(WheelPrizeKind::starCount).PayPrize();
    EXPECT_EQ(game.wallet().Stars().Display(), "0");
    // A day of boost on an empty stock: the flag within a frame, a day on the speed panel.
    game.CellOf(WheelPrizeKind::boostTime).PayPrize();
    game.Frames(1);
    EXPECT_TRUE(game.wallet().Boosted());
    game.OpenPanel();
    EXPECT_EQ(game.TimeLabel(), "01:00:00:00");
    // A cell with no prize pays nothing and says so only to the debug log.
    WheelPrizeCell& cell = game.Cell(1);
    cell.prizeKind = WheelPrizeKind::Null;
    const std::string money = game.wallet().Balance().digits();
    cell.PayPrize();
    EXPECT_TRUE(game.Logged("Be rewarded"));
    EXPECT_EQ(game.wallet().Balance().digits(), money);
}

TEST(WheelPanel, WhileItTurnsNeitherAnotherSpinNorClosingIsTaken) {
    BoostGame game;
    game.Seed({});
    game.store().SetInt("jewel", 20);
    game.BootAndSettle();
    game.OpenWheel();
    EXPECT_EQ(game.InterfaceSound(), "music/button");
    game.Tap(game.WheelPart("BigDialSpin"));
    game.Wait(1);
    game.Tap(game.WheelPart("BigDialGo"));
    EXPECT_EQ(game.wallet().DiamondCount().count(), 14);
    game.Tap(game.WheelPart("BigDialClose"));
    EXPECT_EQ(game.Popup(), std::optional<std::string>("The wheel is still turning"));
    EXPECT_TRUE(game.Wheel().object().activeSelf());
    EXPECT_EQ(WheelActions(game), (std::vector<std::string>{"bigDial=Open", "buybutton=yes", "buybutton=Is the rotation",
                                                             "turnoff=Is the rotation"}));
    game.SpinToRest();
    game.Tap(game.WheelPart("BigDialClose"));
    EXPECT_FALSE(game.Wheel().object().activeSelf());
    EXPECT_FALSE(game.gm().celebrationQueue.Contains(game.Wheel().object()));
    EXPECT_EQ(game.InterfaceSound(), "music/turnoffbutton");
    EXPECT_EQ(WheelActions(game).back(), "turnoff=now");
}

TEST(WheelPanel, TheCellUnderThePointerIsKnownAndLitBeforeTheFirstSpin) {
    BoostGame game;
    game.Seed({});
    game.BootAndSettle();
    game.OpenWheel();
    ASSERT_TRUE(game.Wheel().cellUnderPointer);
    EXPECT_EQ(game.Wheel().cellUnderPointer.get(), &game.Cell(1));
    EXPECT_EQ(game.Cell(1).object().GetComponent<sky::Image>()->sprite, "ui/dial_cell_lit");
    EXPECT_EQ(game.Cell(2).object().GetComponent<sky::Image>()->sprite, "ui/dial_cell");
    // Turned a cell clockwise, the wheel brings the last cell under the pointer.
    game.Wheel().wheelDisc->localRotation = -45.0f;
    game.Frames(1);
    EXPECT_EQ(game.Cell(1).object().GetComponent<sky::Image>()->sprite, "ui/dial_cell");
    EXPECT_EQ(game.Cell(8).object().GetComponent<sky::Image>()->sprite, "ui/dial_cell_lit");
    EXPECT_EQ(game.Wheel().cellUnderPointer.get(), &game.Cell(8));
}

TEST(WheelPanel, ASpinCutShortByAKillIsOwedAndSpinsForNothingAfterTheRestart) {
    BoostGame game;
    game.Seed({});
    game.store().SetInt("jewel", 6);
    game.BootAndSettle();
    game.OpenWheel();
    game.Tap(game.WheelPart("BigDialSpin"));
    game.Wait(3);
    EXPECT_EQ(game.store().GetInt("jewel"), 0);
    EXPECT_EQ(game.store().GetInt(WheelPanel::kOwedKey), 1);
    game.Restart();
    game.BootAndSettle();
    game.OpenWheel();
    // Owed, the spin buttons are bright with no diamonds at all.
    EXPECT_EQ(game.WheelPart("BigDialSpin").GetComponent<sky::Image>()->color, sky::Color::White());
    game.Tap(game.WheelPart("BigDialSpin"));
    EXPECT_TRUE(game.Wheel().turning);
    EXPECT_EQ(game.wallet().DiamondCount().count(), 0);
    game.SpinToRest();
    EXPECT_EQ(game.store().GetInt(WheelPanel::kOwedKey), 0);
    EXPECT_NE(game.Popup(), std::nullopt);
    // Paid out, the next spin costs again: with no diamonds (unless the prize was 20) it is refused.
    game.Wait(0.5);
    const int jewel = game.wallet().DiamondCount().count();
    game.Tap(game.WheelPart("BigDialSpin"));
    EXPECT_EQ(game.Wheel().turning, jewel >= 6);
    EXPECT_EQ(game.wallet().DiamondCount().count(), jewel >= 6 ? jewel - 6 : jewel);
}

}  // namespace

namespace {

// The result card of each kind of prize, after a real spin on a wheel whose every cell pays that
// kind: what it says in both languages, its picture, how long it stays, and the flight that the
// diamonds and the money take to their counters once the panel closes.
struct CardCase {
    WheelPrizeKind type;
    const char* english;
    const char* chinese;
    const char* icon;
};

class WheelResultCard : public testing::TestWithParam<CardCase> {};

TEST_P(WheelResultCard, NamesThePrizeForTwoSecondsAndTheWinningsFlyToTheirCounterOnClosing) {
    const CardCase c = GetParam();
    BoostGame game;
    game.Seed({}, 5, 10);  // six free slots: every box of the airplane prize has one
    game.store().SetInt("jewel", 6);
    game.BootAndSettle();
    std::string icon;
    for (int n = 1; n <= 8; ++n) {
        if (game.Cell(n).prizeKind == c.type) icon = game.Cell(n).icon;
    }
    for (int n = 1; n <= 8; ++n) {
        game.Cell(n).prizeKind = c.type;
        game.Cell(n).icon = icon;
    }
    EXPECT_EQ(icon, c.icon);
    game.OpenWheel();
    sky::Object& card = game.WheelPart("BigDialResult");
    EXPECT_FALSE(card.activeSelf());
    game.Tap(game.WheelPart("BigDialGo"));
    game.SpinToRest();
    ASSERT_FALSE(game.Wheel().turning);
    ASSERT_TRUE(card.ActiveInHierarchy()) << "shown in the frame the prize is paid";
    EXPECT_EQ(game.WheelPart("BigDialResult/BigDialResultText").GetComponent<sky::Text>()->text, c.english);
    EXPECT_EQ(game.WheelPart("BigDialResult/BigDialResultTitle").GetComponent<sky::Text>()->text, "You won!");
    EXPECT_EQ(game.WheelPart("BigDialResult/BigDialResultIcon").GetComponent<sky::Image>()->sprite, c.icon);
    StringsOf(game.gm()).Choose(Language::Chinese);
    EXPECT_EQ(game.Wheel().cellUnderPointer->PrizeText(), c.chinese);
    EXPECT_EQ(game.WheelPart("BigDialResult/BigDialResultTitle").GetComponent<sky::Text>()->text, "恭喜获得！");
    StringsOf(game.gm()).Choose(Language::English);
    game.Wait(2.0);
    EXPECT_TRUE(card.activeSelf()) << "two seconds on";
    game.Wait(0.3);
    EXPECT_FALSE(card.activeSelf()) << "gone by itself";

    const auto flying = [&]<typename Flight>() {
        int shown = 0;
        for (sky::Object* child : game.Find("Canvas").children())
            if (child->GetComponent<Flight>() != nullptr && child->activeSelf() && !child->destroyPending()) ++shown;
        return shown;
    };
    EXPECT_EQ(flying.operator()<DiamondFlight>(), 0) << "nothing flies under the panel";
    EXPECT_EQ(flying.operator()<CoinFlight>(), 0);
    game.Tap(game.WheelPart("BigDialClose"));
    game.Frames(1);
    EXPECT_EQ(flying.operator()<DiamondFlight>(), c.type == WheelPrizeKind::jewel ? 1 : 0);
    EXPECT_EQ(flying.operator()<CoinFlight>(), c.type == WheelPrizeKind::money ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WheelResultCard,
    testing::Values(CardCase{WheelPrizeKind::money, "+150,000", "+150,000", "ui/coin"},
                    CardCase{WheelPrizeKind::starCount, "Stars ×5", "星星 ×5", "ui/star"},
                    CardCase{WheelPrizeKind::jewel, "+20 diamonds", "+20 钻石", "ui/diamond"},
                    CardCase{WheelPrizeKind::boostTime, "24 hours of speed boost", "24 小时加速", "ui/speed"},
                    CardCase{WheelPrizeKind::airplane, "4 gift boxes with Lv. 5 airplanes", "4 个礼盒，内含 5 级飞机", "ui/box"},
                    CardCase{WheelPrizeKind::earnings, "Earnings +0.5 for good", "收益倍数永久 +0.5", "ui/upgrade_earnings"}));

// The airplane prize's card counts the boxes the hangar took: the rest had no free slot.
TEST(WheelResultCard, TheAirplanePrizeNamesOnlyTheBoxesThatFoundASlot) {
    BoostGame game;
    game.Seed({{1, "3/False"}, {2, "3/False"}}, 1, 10);  // three open slots, one free
    game.BootAndSettle();
    WheelPrizeCell& cell = game.CellOf(WheelPrizeKind::airplane);
    cell.PayPrize();
    EXPECT_EQ(game.BoxCount(), 1);
    EXPECT_EQ(cell.PrizeText(), "A gift box with a Lv. 5 airplane");
    StringsOf(game.gm()).Choose(Language::Chinese);
    EXPECT_EQ(cell.PrizeText(), "1 个礼盒，内含一架 5 级飞机");
    StringsOf(game.gm()).Choose(Language::English);
    cell.PayPrize();
    EXPECT_EQ(cell.PrizeText(), "The hangar is full!");
}

// A tap on the card puts it away at once, and the next spin starts with no card over the wheel.
TEST(WheelResultCard, ATapOrTheNextSpinPutsTheCardAway) {
    BoostGame game;
    game.Seed({});
    game.store().SetInt("jewel", 12);
    game.BootAndSettle();
    game.OpenWheel();
    sky::Object& card = game.WheelPart("BigDialResult");
    game.Tap(game.WheelPart("BigDialSpin"));
    game.SpinToRest();
    ASSERT_TRUE(card.activeSelf());
    game.Tap(card);
    EXPECT_FALSE(card.activeSelf());
    game.Tap(game.WheelPart("BigDialSpin"));
    game.SpinToRest();
    ASSERT_TRUE(card.activeSelf());
    game.Wait(0.5);
    game.Tap(game.WheelPart("BigDialSpin"));
    EXPECT_TRUE(game.Wheel().turning);
    EXPECT_FALSE(card.activeSelf());
}

}  // namespace
