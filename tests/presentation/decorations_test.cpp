// The popup and the small decorations: the message popup's 2.5 s and its replacement, the money
// label sizes, the frame-rate readout, the text gradient and the badge placement.
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "presentation/TextGradient.h"
#include "presentation/MarkerBadge.h"
#include "presentation/MoneyFontSize.h"
#include "presentation/PopupText.h"
#include "core/Popups.h"
#include "presentation/FpsReadout.h"
#include "scene/MainScene.h"

using testgame::GameFixture;

TEST(PopupText, AMessageShowsForTwoAndAHalfSecondsAndFadesOut) {
    GameFixture game;
    game.Frames(1);
    // With no message up the host reports nullopt, not an empty string, and the same value marks
    // the end of the message below.
    EXPECT_EQ(game.host().popupText(), std::nullopt);
    Popups& popups = game.scene().Require<Popups>("the popups");
    popups.ShowText("The parking apron is full!");
    // This plain reference is still read after the message has ended, so expiry must only
    // deactivate the popup object, not destroy it.
    sky::Object& popup = *popups.current();
    EXPECT_EQ(popup.parent(), game.scene().Find("Canvas/BG"));
    EXPECT_EQ(game.host().popupText(), "The parking apron is full!");
    // Over the track, clear of the hangar's top row it would be about.
    const float shownAt = popup.LocalPosition().y;
    const sky::Object& topRow = game.Find("Canvas/BG/HangarArea/Grid1");
    // The popup's height is local to Canvas/BG and the row's is in world space, so the comparison
    // needs both spaces to share their vertical origin and scale.
    EXPECT_GT(shownAt - 36.0f, topRow.WorldPosition().y + topRow.Size().y / 2);
    game.Wait(1.0);
    EXPECT_NEAR(popup.LocalPosition().y, shownAt + 10.0f, 0.01f);  // drifted up
    // 1.4 s after showing the text is still opaque, and at 2.0 s it is partly faded, so the fade
    // starts between those two points.
    game.Wait(0.4);
    EXPECT_FLOAT_EQ(popup.GetComponent<PopupText>()->popupText->color.a, 1.0f);
    game.Wait(0.6);
    const float midFade = popup.GetComponent<PopupText>()->popupText->color.a;
    EXPECT_GT(midFade, 0.0f);
    EXPECT_LT(midFade, 1.0f);
    // The waits now add up to 2.45 s, just short of the end, and the next one takes them to 2.55
    // s, just past it.
    game.Wait(0.45);
    EXPECT_EQ(game.host().popupText(), "The parking apron is full!");
    game.Wait(0.1);
    EXPECT_EQ(game.host().popupText(), std::nullopt);
    EXPECT_FALSE(popup.activeSelf());
}

TEST(PopupText, ANewMessageReplacesTheShownOneAtOnceAndRunsItsFullTime) {
    GameFixture game;
    game.Frames(1);
    Popups& shown = game.scene().Require<Popups>("the popups");
    shown.ShowText("Buy success!");
    // A Ref can be tested after its object is destroyed, which a plain reference could not, and
    // the replaced popup does get destroyed.
    const sky::Ref<sky::Object> first = shown.current();
    game.Wait(1.0);
    shown.ShowText("The parking apron is full!");
    EXPECT_EQ(game.host().popupText(), "The parking apron is full!");
    game.Frames(1);
    EXPECT_FALSE(first);  // gone at the end of the frame
    std::size_t popups = 0;
    for (sky::Object* child : game.Find("Canvas/BG").children()) popups += child->GetComponent<PopupText>() ? 1 : 0;
    EXPECT_EQ(popups, 1u);
    // The first message would have ended 1.5 s after the second was shown, so text still up at 2.4
    // s proves the new one runs on its own clock.
    game.Wait(2.4);
    EXPECT_EQ(game.host().popupText(), "The parking apron is full!");
    game.Wait(0.15);
    EXPECT_EQ(game.host().popupText(), std::nullopt);
}

TEST(MoneyFontSize, PicksTheFontSizeFromTheLengthOncePerShowing) {
    // The lengths sit on both sides of each change of size: 5 and 6, 8 and 9, 9 and 10, 10 and 11,
    // 12 and 13.
    const std::pair<std::size_t, int> table[] = {{0, 18}, {5, 18}, {6, 16}, {8, 16}, {9, 13},
                                                 {10, 12}, {11, 11}, {12, 11}, {13, 9}, {40, 9}};
    for (const auto& [length, size] : table) EXPECT_EQ(MoneyFontSize::FontSizeFor(length), size) << length;

    GameFixture game;
    game.Frames(1);
    sky::Object& label = game.scene().CreateObject("SizedLabel", &game.background());
    // Built inactive, so the text is already in place when the label is first shown and its size
    // is picked. "12,345K" has 7 characters, which gives 16.
    label.SetActive(false);
    auto& text = label.AddComponent<sky::Text>();
    label.AddComponent<MoneyFontSize>();
    text.text = "12,345K";
    label.SetActive(true);
    game.Frames(1);
    EXPECT_EQ(text.fontSize, 16);
    text.text = "123";
    game.Frames(2);
    EXPECT_EQ(text.fontSize, 16);  // kept until shown again
    // Off and on again counts as a new showing even with no frame in between. "123" has 3
    // characters, so the size goes back to 18.
    label.SetActive(false);
    label.SetActive(true);
    game.Frames(1);
    EXPECT_EQ(text.fontSize, 18);
}

// The top bar's counters show the table's sizes scaled up to the money's (the text shrinks to its
// box when drawn, when it must).
TEST(MoneyFontSize, AScaledLabelShowsTheTableTimesItsScale) {
    GameFixture game;
    game.Frames(1);
    sky::Object& label = game.scene().CreateObject("ScaledLabel", &game.background());
    label.SetActive(false);
    auto& text = label.AddComponent<sky::Text>();
    // "1,234" has 5 characters: 18 * 34 / 18 = 34. "999,999aa" has 9: 13 * 34 / 18 = 24.56,
    // rounded to 25.
    label.AddComponent<MoneyFontSize>().scale = 34.0f / 18.0f;
    for (const auto& [shown, size] : {std::pair{"1,234", 34}, std::pair{"999,999aa", 25}}) {
        text.text = shown;
        label.SetActive(false);
        label.SetActive(true);
        game.Frames(1);
        EXPECT_EQ(text.fontSize, size) << shown;
    }
}

TEST(FpsReadout, ThirtyFramesInHalfASecondReadSixty) {
    GameFixture game;
    game.Frames(1);
    sky::Object& readout = game.scene().CreateObject("FPS", &game.background());
    auto& fps = readout.AddComponent<FpsReadout>();
    game.Wait(2.0);
    EXPECT_NEAR(fps.fps, 60.0f, 0.01f);
    ASSERT_NE(fps.box(), nullptr);
    EXPECT_EQ(fps.box()->text, "60.00");
}

// The scene's readout: behind the debug button, in a 100 x 30 box at (0, 50) from the screen's
// top-left corner, drawn above the panels.
TEST(FpsReadout, TheDebugButtonShowsTheReadoutInItsBoxAtTheTopLeft) {
    GameFixture game;
    game.Wait(1.5);  // the start page has gone
    sky::Object& readout = game.Find("Canvas/BG/ShowFPS");
    EXPECT_FALSE(readout.ActiveInHierarchy());
    sky::ShowDebugTools(game.scene());
    sky::Object& button = game.Find("Canvas/BG/DebugButton");
    game.Tap(button);
    EXPECT_TRUE(game.scene().Require<Popups>("the popups").debugPanel->activeSelf());
    EXPECT_TRUE(readout.ActiveInHierarchy());
    game.Wait(1);
    sky::Object& box = game.Find("Canvas/BG/ShowFPS/FPSBox");
    EXPECT_EQ(box.sizeDelta, (sky::Vec2{100, 30}));
    // The box's centre lies 50 right of the corner and 50 + 15 = 65 below it, which puts the
    // screen's top-left corner at (-360, 640).
    EXPECT_NEAR(box.WorldPosition().x, -310, 0.01);
    EXPECT_NEAR(box.WorldPosition().y, 575, 0.01);
    EXPECT_EQ(box.GetComponent<sky::Canvas>()->sortingOrder, FpsReadout::kSortingOrder);
    EXPECT_EQ(box.Find("FPSText")->GetComponent<sky::Text>()->text, "60.00");
    // The same button closes both again, the panel and the readout.
    game.Tap(button);
    EXPECT_FALSE(game.scene().Require<Popups>("the popups").debugPanel->activeSelf());
    EXPECT_FALSE(readout.activeSelf());
}

TEST(TextGradient, BlendsFromTheBottomColourToTheTopColourOverTheWholeBlock) {
    GameFixture game;
    game.Frames(1);
    sky::Object& title = game.scene().CreateObject("Title", &game.background());
    auto& text = title.AddComponent<sky::Text>();
    text.text = "two\nlines";
    auto& gradient = title.AddComponent<TextGradient>();
    EXPECT_EQ(gradient.topColor, sky::Color::White());
    gradient.topColor = sky::Color::Bytes(255, 0, 0);
    gradient.bottomColor = sky::Color::Bytes(0, 0, 255);
    game.Frames(1);
    EXPECT_EQ(gradient.ColorAt(40, -40, 40), sky::Color::Bytes(255, 0, 0));  // highest vertex
    EXPECT_EQ(gradient.ColorAt(-40, -40, 40), sky::Color::Bytes(0, 0, 255));  // lowest
    // Half of 255 is 127.5, and the fraction is dropped in red and blue alike.
    EXPECT_EQ(gradient.ColorAt(0, -40, 40), sky::Color::Bytes(127, 0, 127));  // halfway, in 8-bit steps
    ASSERT_TRUE(text.verticalGradient.has_value());
    EXPECT_EQ(text.verticalGradient->first, sky::Color::Bytes(255, 0, 0));
    EXPECT_EQ(text.verticalGradient->second, sky::Color::Bytes(0, 0, 255));
    // No frame runs before the check, so disabling must clear the gradient from the text itself at
    // once.
    gradient.SetEnabled(false);
    EXPECT_FALSE(text.verticalGradient.has_value());  // the text's own colour again
}

TEST(MarkerBadge, MovesOntoItsMarkerWhenItStarts) {
    GameFixture game;
    game.Frames(1);
    sky::Object& marker = game.scene().CreateObject("Marker", &game.background());
    marker.anchoredPosition = {120, -300};
    sky::Object& badge = game.scene().CreateObject("Badge", game.gm().panelRoot.get());
    // The marker is assigned before the next frame because the badge reads it when it starts. The
    // two objects have different parents, so their world positions are compared.
    badge.AddComponent<MarkerBadge>().badgeMarker = &marker;
    game.Frames(1);
    EXPECT_EQ(badge.WorldPosition(), marker.WorldPosition());
}
