// The shop's list scrolls under a finger: the viewport clips the rows, a row shows while any part of
// it is in sight and only that part takes a tap, the list stops at both ends, and a fling carries on.
#include <gtest/gtest.h>

#include "shops/ShopFixture.h"

namespace {

using testshops::ShopGame;

bool RowShown(ShopGame& game, int level) { return game.Row(level).object().FindChild("RowView")->activeSelf(); }

// A finger drag on the viewport's centre line, 12 moves of one frame each, as the runner drags.
void Drag(ShopGame& game, float fromY, float toY, bool holdBeforeRelease = false) {
    auto& input = game.host().input();
    input.PointerDown({0, fromY});
    game.Frames(1);
    for (int i = 1; i <= 12; ++i) {
        input.PointerMove({0, fromY + (toY - fromY) * static_cast<float>(i) / 12.0f});
        game.Frames(1);
    }
    if (holdBeforeRelease) game.Frames(30);
    input.PointerUp({0, toY});
    game.Frames(1);
}

TEST(ShopScroll, RowsShowWhileAnyPartIsInSightAndADragMovesTheList) {
    ShopGame game;
    game.Seed({}, 5, 46);
    game.Settle();
    game.OpenShop();
    sky::ScrollView& list = game.List();
    EXPECT_EQ(list.offset(), 0.0f);
    for (int level = 1; level <= 6; ++level) EXPECT_TRUE(RowShown(game, level)) << level;  // the sixth cut
    for (int level = 7; level <= 46; ++level) EXPECT_FALSE(RowShown(game, level)) << level;
    // Rows out of sight still keep their prices current.
    EXPECT_EQ(game.Row(45).priceText->text, "5");

    // A slow drag up by two rows, held still before the release: no fling.
    Drag(game, -200, -200 + 2 * list.itemHeight, /*holdBeforeRelease=*/true);
    EXPECT_FLOAT_EQ(list.offset(), 2 * list.itemHeight);
    game.Frames(30);
    EXPECT_FLOAT_EQ(list.offset(), 2 * list.itemHeight);
    // The top two rows have gone by but for the bottom edge of the second; the eighth has come in.
    EXPECT_FALSE(RowShown(game, 1));
    EXPECT_TRUE(RowShown(game, 2));
    EXPECT_TRUE(RowShown(game, 8));
    EXPECT_FALSE(RowShown(game, 9));
    // A drag never buys what it started on.
    EXPECT_EQ(game.Row(4).purchases, 0);
    // Dragging down past the top stops at the first row.
    Drag(game, 0, -600, true);
    EXPECT_EQ(list.offset(), 0.0f);
}

// A row cut by an edge of the list takes a tap on the part in sight only: a press on its hidden part
// lands on the panel around the list and buys nothing, at the top edge and at the bottom one.
TEST(ShopScroll, ARowCutByTheEdgeTakesATapOnlyOnThePartInSight) {
    ShopGame game;
    game.Seed({}, 5, 46);
    game.store().SetString("curmoney", "99999999999999999999");
    game.Settle();
    game.OpenShop();
    sky::ScrollView& list = game.List();
    const float viewport = list.object().Size().y;
    auto tapAt = [&](sky::Vec2 p) {
        game.host().input().PointerDown(p);
        game.Frames(1);
        game.host().input().PointerUp(p);
        game.Frames(1);
    };
    struct Edge {
        int level;
        bool top;  // cut by the top edge, else by the bottom one
    };
    for (const Edge edge : {Edge{2, true}, Edge{12, false}}) {
        SCOPED_TRACE(edge.level);
        // The row's buy button centred on the edge: half of it in sight.
        const float centre = list.topPadding + list.itemHeight * (static_cast<float>(edge.level) - 0.5f);
        list.ScrollTo(edge.top ? centre : centre - viewport);
        game.Frames(1);
        ASSERT_TRUE(RowShown(game, edge.level));
        const sky::Vec2 button = game.BuyButton(edge.level).WorldPosition();
        const float outward = edge.top ? 1.0f : -1.0f;
        tapAt(button + sky::Vec2{0, 20 * outward});
        EXPECT_EQ(game.Row(edge.level).purchases, 0) << "the hidden half bought";
        tapAt(button - sky::Vec2{0, 20 * outward});
        EXPECT_EQ(game.Row(edge.level).purchases, 1) << "the half in sight did not buy";
    }
}

TEST(ShopScroll, AFlingCarriesTheListOnAndTheLastRowCanBeReached) {
    ShopGame game;
    game.Seed({}, 5, 46);
    game.store().SetInt("jewel", 5);
    game.Settle();
    game.OpenShop();
    sky::ScrollView& list = game.List();
    Drag(game, -300, 300);
    game.Frames(1);
    EXPECT_GT(list.offset(), 600.0f);
    EXPECT_GT(list.velocity(), 0.0f);
    game.Wait(3);
    EXPECT_EQ(list.velocity(), 0.0f);
    const float afterOne = list.offset();
    EXPECT_GT(afterOne, 1200.0f);  // well beyond the finger's own 600
    for (int i = 0; i < 4; ++i) {
        Drag(game, -300, 300);
        game.Wait(3);
    }
    EXPECT_EQ(list.offset(), list.maxOffset());
    EXPECT_TRUE(RowShown(game, 46));
    EXPECT_TRUE(RowShown(game, 41));
    EXPECT_FALSE(RowShown(game, 40));
    // Row 45 costs 5 diamonds and 5 are held: it can be bought from here.
    game.Tap(game.BuyButton(45));
    EXPECT_EQ(game.wallet().DiamondCount().count(), 0);
    EXPECT_EQ(game.Row(45).purchases, 1);
}

}  // namespace

namespace {

TEST(ShopScroll, AMouseWheelOverTheListScrollsItARowANotchAndNothingElse) {
    ShopGame game;
    game.Seed({}, 5, 46);
    game.Settle();
    game.OpenShop();
    sky::ScrollView& list = game.List();
    auto& input = game.host().input();
    input.Wheel({0, -200}, -3);  // three notches down, over a row of the list
    game.Frames(1);
    EXPECT_FLOAT_EQ(list.offset(), 3 * list.itemHeight);
    EXPECT_FALSE(RowShown(game, 2));
    EXPECT_TRUE(RowShown(game, 3));
    input.Wheel({0, -200}, 1.5f);  // a smooth wheel's half notch counts as half a row
    game.Frames(1);
    EXPECT_FLOAT_EQ(list.offset(), 1.5f * list.itemHeight);
    input.Wheel({0, -200}, 10);  // past the top: the first row
    game.Frames(1);
    EXPECT_EQ(list.offset(), 0.0f);
    input.Wheel({0, 600}, -3);  // above the list, outside it
    game.Frames(1);
    EXPECT_EQ(list.offset(), 0.0f);
    EXPECT_EQ(game.Row(1).purchases, 0) << "a wheel buys nothing";
}

}  // namespace
