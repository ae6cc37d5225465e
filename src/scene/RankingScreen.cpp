// The ranking: on the main screen, the ranking button with the player's place under it (left, below
// the top bar); the panel's template "Prefabs/HMIAll/RankingListBG", which lists the top places in a
// scrolling list and pins the player's own row under it.
#include <string>

#include "core/GameManager.h"
#include "platform/scene/Resources.h"
#include "progression/RankingRow.h"
#include "progression/RankingPanel.h"
#include "progression/RankingButton.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"

namespace sky {

namespace {

constexpr Color kDim = Color::Bytes(0, 0, 0, 170);
constexpr Color kTitleInk = Color::Bytes(210, 110, 20);
constexpr Color kInk = Color::Bytes(60, 60, 80);
constexpr Color kSoftInk = Color::Bytes(110, 110, 130);
constexpr Color kRowCard = Color::Bytes(255, 248, 230);
constexpr Color kOwnCard = Color::Bytes(200, 232, 255);
constexpr Color kPlaceInk = Color::Bytes(90, 90, 120);

constexpr Vec2 kPanelSize{660, 1060};
constexpr Vec2 kViewportSize{620, 756};
constexpr float kViewportY = 0;
constexpr Vec2 kRowSize{600, 100};
constexpr float kRowStep = 108;
constexpr float kListPadding = 4;

// One row: the place (medal or number), the portrait, the name and the level. Everything the player
// sees sits in `view`, which the list hides while the row is scrolled out.
RankingRow& BuildRow(Scene& scene, Object& row, Object& view, const std::string& name, Color card) {
    RankingRow& attribute = row.AddComponent<RankingRow>();
    // The card catches the pointer, so a drag on a row scrolls the list.
    kit::RowCard(scene, view, name + "Card", card);
    Object& medal = kit::Place(scene, view, name + "Medal", {-248, 0}, {68, 68});
    attribute.medalImage = &kit::Picture(medal, "ui/medal_gold");
    Text& place = kit::Label(kit::Place(scene, view, name + "Place", {-248, 0}, {90, 50}), "", 32, kPlaceInk);
    place.bold = true;
    attribute.rank = &place;
    attribute.portrait = &kit::Picture(kit::Place(scene, view, name + "Portrait", {-158, 0}, {72, 72}), "ui/portrait");
    Text& who = kit::Label(kit::Place(scene, view, name + "Name", {22, 0}, {270, 44}), "", 26, kInk, Text::Align::Left);
    who.bold = true;
    who.overflow = Text::Overflow::Ellipsis;  // one line, a long name ending in "…"
    attribute.displayName = &who;
    attribute.levelText = &kit::Label(kit::Place(scene, view, name + "Level", {226, 0}, {130, 44}), "", 26, kSoftInk);
    return attribute;
}

void RegisterRankingPanel(Scene& scene) {
    scene.resources().RegisterTemplate(RankingButton::kTemplate, [&scene](Object& root) {
        root.anchorMin = {0, 0};
        root.anchorMax = {1, 1};
        root.sizeDelta = {0, 0};
        kit::Picture(root, "", kDim, true);  // keeps touches off the screen behind
        RankingPanel& ranking = root.AddComponent<RankingPanel>();
        ranking.goldMedal = "ui/medal_gold";
        ranking.silverMedal = "ui/medal_silver";
        ranking.bronzeMedal = "ui/medal_bronze";

        Object& panel = kit::Place(scene, root, "RankingPanel", {0, -20}, kPanelSize);
        kit::Picture(panel, "ui/panel", Color::White(), true);
        kit::Picture(kit::Place(scene, panel, "RankingTitleMedal", {-130, 468}, {60, 60}), "ui/medal_gold");
        kit::Caption(kit::Place(scene, panel, "RankingTitle", {20, 468}, {300, 64}), TextId::RankingTitle, 44, kTitleInk).bold = true;
        Object& close = kit::Place(scene, panel, "RankingClose", {290, 490}, {76, 76});
        kit::Picture(close, "ui/close", Color::White(), true);
        ranking.closeButton = &close.AddComponent<Button>();
        Object& heading = kit::Place(scene, panel, "RankingHeading", {0, 410}, {600, 36});
        kit::Caption(kit::Place(scene, heading, "RankingHeadingPlace", {-248, 0}, {100, 36}), TextId::RankingPlace, 22, kSoftInk);
        kit::Caption(kit::Place(scene, heading, "RankingHeadingName", {-4, 0}, {300, 36}), TextId::RankingPlayer, 22, kSoftInk,
                   Text::Align::Left);
        kit::Caption(kit::Place(scene, heading, "RankingHeadingLevel", {226, 0}, {130, 36}), TextId::RankingLevel, 22, kSoftInk);

        Object& list = *kit::ScrollList(scene, panel, "RankingViewport", "RankingCount", {0, kViewportY}, kViewportSize,
                                        kRowStep, kListPadding)
                            .content;
        ranking.count = &list;
        for (int place = 1; place <= kRankingRows; ++place) {
            const std::string name = "RankingRow" + std::to_string(place);
            Object& row = kit::Place(scene, list, name, {0, 0}, kRowSize);
            BuildRow(scene, row, kit::Stretch(scene, row, "RowView"), name, kRowCard);
        }

        // The player's own row, pinned under the list whatever it shows.
        Object& own = kit::Place(scene, panel, "RankingOwnRow", {0, -436}, kRowSize);  // clear of the panel's rounded bottom corners
        ranking.playerRow = &BuildRow(scene, own, own, "RankingOwn", kOwnCard);

        root.SetActive(false);  // the ranking button shows it
    });
}

}  // namespace

void BuildRankingButton(Scene& scene, Object& bg, GameManager& /*gm*/) {
    RegisterRankingPanel(scene);
    Object& button = kit::Place(scene, bg, "RankingButton", {-296, 456}, {88, 88});
    kit::Picture(button, "ui/button_yellow", Color::White(), true);
    RankingButton& rankingButton = button.AddComponent<RankingButton>();
    rankingButton.rankingPanelButton = &button.AddComponent<Button>();
    kit::Picture(kit::Place(scene, button, "RankingButtonIcon", {0, 2}, {60, 60}), "ui/medal_gold");
    Object& place = kit::Place(scene, bg, "RankingPlace", {-296, 394}, {112, 36});
    kit::Picture(place, "ui/popup");
    Text& number = kit::Label(kit::Stretch(scene, place, "RankingPlaceText"), "", 24);
    number.bold = true;
    rankingButton.ranking = &number;
    scene.Provide(rankingButton);
}

}  // namespace sky
