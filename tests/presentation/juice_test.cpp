// The flourishes around the game's moments: a panel's opening, a gift box's flash and pop, a new
// slot's sparkle, the quick buy's pop and its dimmed look. Each must end exactly where the scene was
// (what a script dumps after them, where a finger finds a button) and must go when it is over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Money.h"
#include "hangar/HangarSlots.h"
#include "presentation/Flash.h"
#include "presentation/PanelPop.h"
#include "shops/ShopFixture.h"

namespace {

using testshops::ShopGame;

// The objects named `name` among the slot's children that are not on their way out.
int Count(sky::Object& slot, const std::string& name) {
    int n = 0;
    for (sky::Object* child : slot.children()) n += child->name() == name && !child->destroyPending() ? 1 : 0;
    return n;
}

sky::Object* AirplaneIn(sky::Object& slot) {
    for (sky::Object* child : slot.children())
        if (child->name() == "airplane(Clone)" && !child->destroyPending()) return child;
    return nullptr;
}

TEST(PanelPop, APanelRisesIntoPlaceWhileItsBackdropFadesInAndEndsExactlyAsItWasEvenWhenShownAgainMidway) {
    ShopGame game;
    game.Seed({}, 3);
    game.Settle();
    sky::Object& panel = game.Levelup().object();
    sky::Object& box = *panel.FindChild("LevelupPanel");
    sky::Image& backdrop = *panel.GetComponent<sky::Image>();
    const float restAlpha = backdrop.color.a;
    const sky::Vec2 restAt = box.anchoredPosition;

    panel.SetActive(true);
    EXPECT_EQ(backdrop.color.a, 0.0f);
    EXPECT_EQ(box.anchoredPosition.y, restAt.y - PanelPop::kRise);
    game.Wait(PanelPop::kSeconds / 2);
    EXPECT_GT(backdrop.color.a, 0.0f);
    EXPECT_LT(backdrop.color.a, restAlpha);
    EXPECT_GT(box.anchoredPosition.y, restAt.y - PanelPop::kRise);

    // Closed and opened again before it came to rest: it starts again from the values at rest, not
    // from where the first opening had got to.
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(backdrop.color.a, 0.0f);
    EXPECT_EQ(box.anchoredPosition.y, restAt.y - PanelPop::kRise);
    game.Wait(PanelPop::kSeconds + 0.05);
    EXPECT_EQ(backdrop.color.a, restAlpha);
    EXPECT_EQ(box.anchoredPosition, restAt);
    EXPECT_FALSE(panel.GetComponent<PanelPop>()->playing());
}

TEST(PanelPop, AButtonPressedWhileItsPanelRisesIsClickedWhereTheFingerStayed) {
    ShopGame game;
    game.Seed({}, 3);
    game.store().SetString("curmoney", "1000");
    game.Settle();
    game.Levelup().ShowLevel(false, 3);
    game.Levelup().object().SetActive(true);
    sky::Object& collect = game.Find("Canvas/HMIALL/levelupUser(Clone)/LevelupPanel/LevelupTurnoff");
    const sky::Vec2 finger = collect.WorldPosition();  // the button's place at the rise's start
    game.host().input().PointerDown(finger);
    game.Wait(PanelPop::kSeconds + 0.05);
    game.host().input().PointerUp(finger);
    game.Frames(1);
    EXPECT_FALSE(game.Levelup().object().activeSelf());
    EXPECT_EQ(game.wallet().DiamondCount().count(), 3);
}

TEST(BoxOpening, TheAirplanePopsOutOfAFlashBackToItsOwnScaleAndTheFlashGoes) {
    ShopGame game;
    game.Seed({}, 3);
    game.Settle();
    game.Levels().DropAirplaneBox(2, 1.0f);
    game.Wait(1.1);  // fallen onto the first slot
    ASSERT_NE(game.BoxOn(1), nullptr);
    sky::Object& slot = game.Slot(1);
    sky::Object& airplane = *game.BoxOn(1)->hiddenAirplane;
    const sky::Vec2 rest = airplane.localScale;

    game.Tap(game.BoxOn(1)->object());
    game.Wait(HangarGiftBox::kShakeSeconds + 0.05);
    ASSERT_EQ(game.BoxOn(1), nullptr);
    EXPECT_TRUE(airplane.activeSelf());
    EXPECT_LT(airplane.localScale.x, rest.x);
    EXPECT_EQ(Count(slot, "BoxFlash(Clone)"), 1);
    game.Wait(0.4);
    EXPECT_EQ(airplane.localScale, rest);
    EXPECT_EQ(Count(slot, "BoxFlash(Clone)"), 0);
}

TEST(NewSlotSparkle, SparklesOnTheSlotTheLevelOpenedOnceItsPanelClosesAndIsGoneWithinHalfASecond) {
    struct Case {
        int from;      // the player level before the level-up
        bool sparkles; // the new level opens a slot
    };
    for (const Case c : {Case{1, true}, Case{3, false}}) {
        ShopGame game;
        game.Seed({}, c.from);
        game.Settle();
        GameManager& gm = game.gm();
        testgame::SetPoints(testgame::PlayerOf(gm), PlayerLevel::Requirement(testgame::PlayerOf(gm).Level()));
        game.Levels().ProgressText();
        const int newest = HangarSlots::OpenSlots(testgame::PlayerOf(gm).Level());
        game.Levelup().object().SetActive(true);
        game.Wait(0.5);
        EXPECT_EQ(Count(game.Slot(newest), "NewSlotSparkle(Clone)"), 0) << c.from;  // not behind the panel
        game.Tap(game.Find("Canvas/HMIALL/levelupUser(Clone)/LevelupPanel/LevelupTurnoff"));
        int sparkles = 0;
        for (int slot = 1; slot <= 20; ++slot) sparkles += Count(game.Slot(slot), "NewSlotSparkle(Clone)");
        EXPECT_EQ(sparkles, c.sparkles ? 1 : 0) << c.from;
        EXPECT_EQ(Count(game.Slot(newest), "NewSlotSparkle(Clone)"), c.sparkles ? 1 : 0) << c.from;
        game.Wait(0.48);
        EXPECT_EQ(Count(game.Slot(newest), "NewSlotSparkle(Clone)"), 0) << c.from;
    }
}

// The quick buy's colours, in order, and whether they are its colours at rest.
std::vector<sky::Color> Look(QuickBuyButton& quick) {
    std::vector<sky::Color> out;
    for (sky::Graphic* g : quick.object().GetComponentsInChildren<sky::Graphic>(true)) out.push_back(g->color);
    return out;
}

TEST(QuickBuyLook, DimmedWhileTheBalanceCannotPayThePriceBrightAgainAsSoonAsItCanAlphaUntouched) {
    ShopGame game;
    game.Seed({{1, "3/False"}}, 2, 10);
    game.store().SetString("curmoney", "0");
    game.Settle();
    QuickBuyButton& quick = game.Quick();
    const Money price = Money::Display(quick.priceText->text);
    ASSERT_TRUE(price.Exceeds(Money::Of(1)));
    const std::vector<sky::Color> dimmed = Look(quick);

    game.wallet().EarnMoney(price, Wallet::Earning::BalanceOnly, Wallet::Showing::AtOnce);  // exactly the price
    const std::vector<sky::Color> bright = Look(quick);
    ASSERT_EQ(dimmed.size(), bright.size());
    bool darker = false;
    for (std::size_t i = 0; i < bright.size(); ++i) {
        EXPECT_EQ(dimmed[i].a, bright[i].a) << i;
        EXPECT_LE(dimmed[i].r + dimmed[i].g + dimmed[i].b, bright[i].r + bright[i].g + bright[i].b) << i;
        darker = darker || dimmed[i].r + dimmed[i].g + dimmed[i].b < bright[i].r + bright[i].g + bright[i].b;
    }
    EXPECT_TRUE(darker);
    EXPECT_EQ(quick.airplaneImage->color, sky::Color::White());  // the picture at rest, as built

    // Bought: the airplane pops into its slot, and the money left no longer pays the next price.
    game.QuickBuy();
    sky::Object* bought = AirplaneIn(game.Slot(2));
    ASSERT_NE(bought, nullptr);
    EXPECT_LT(bought->localScale.x, 1.0f);
    EXPECT_EQ(Look(quick), dimmed);
    game.Wait(pop::kItemSeconds + 0.05);
    EXPECT_EQ(bought->localScale, game.Slot(2).localScale);
}

}  // namespace
