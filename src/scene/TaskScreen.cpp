// The tasks: the task button with its badge in the bottom-left corner of the track, and the task
// panel's template "Prefabs/HMIAll/TaskBG" (the daily task above a scrolling list of achievement
// rows, one for every airplane level).
#include <string>

#include "core/GameManager.h"
#include "core/Tuning.h"
#include "hangar/AirplaneCatalogue.h"
#include "platform/scene/Resources.h"
#include "platform/scene/ScrollView.h"
#include "platform/tween/TweenSystem.h"
#include "presentation/MarkerBadge.h"
#include "platform/store/Store.h"
#include "progression/ObtainedAirplanes.h"
#include "progression/TaskPanel.h"
#include "progression/AchievementRow.h"
#include "progression/TaskButton.h"
#include "progression/DailyTask.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"

namespace sky {

namespace {

constexpr Color kDim = Color::Bytes(0, 0, 0, 170);
constexpr Color kTitleInk = Color::Bytes(210, 110, 20);
constexpr Color kInk = Color::Bytes(60, 60, 80);
constexpr Color kRowCard = Color::Bytes(252, 238, 206);
constexpr Color kPictureWell = Color::Bytes(120, 190, 235);
constexpr Color kBarFill = Color::Bytes(255, 190, 50);
constexpr Color kBarBack = Color::Bytes(80, 80, 110, 200);

constexpr Vec2 kPanelSize{680, 1090};
constexpr Vec2 kRowSize{620, 124};
constexpr float kRowStep = 132;
// The list ends above the panel's rounded bottom corners, so a row cut at its bottom edge stays
// inside the frame.
constexpr Vec2 kViewportSize{640, 632};
constexpr float kViewportY = -151;
constexpr float kListPadding = 6;

std::string RowName(int level) { return "TaskGird" + std::to_string(level); }

Button& CollectButton(Scene& scene, Object& parent, std::string name, Vec2 at) {
    Object& o = kit::Place(scene, parent, name, at, {136, 58});
    kit::Picture(o, "ui/button_green", Color::White(), true);
    kit::Caption(kit::Stretch(scene, o, name + "Text"), TextId::TaskCollect, 24).bold = true;
    return o.AddComponent<Button>();
}

// A progress bar with its "3/5" on it.
Slider& Bar(Scene& scene, Object& parent, std::string name, Vec2 at, Vec2 size, Text*& label) {
    Object& bar = kit::Place(scene, parent, name, at, size);
    Slider& slider = bar.AddComponent<Slider>();
    slider.fillColor = kBarFill;
    slider.backColor = kBarBack;
    label = &kit::Label(kit::Stretch(scene, bar, name + "Text"), "", 18);
    label->bold = true;
    return slider;
}

// A diamond and the count it pays, "+1": the row's "zuanshi/Text" (an achievement row says its
// count when it starts).
Text& Reward(Scene& scene, Object& parent, Vec2 at) {
    Object& diamond = kit::Place(scene, parent, "zuanshi", at, {38, 38});
    kit::Picture(diamond, "ui/diamond");
    Text& amount = kit::Label(kit::Place(scene, diamond, "Text", {46, 0}, {56, 38}), "", 24, kInk, Text::Align::Left);
    amount.bold = true;
    return amount;
}

void BuildDailyRow(Scene& scene, Object& panel, TaskPanel& bg) {
    Object& row = kit::Place(scene, panel, "TaskToday", {0, 330}, kRowSize);
    DailyTask& today = row.AddComponent<DailyTask>();
    kit::RowCard(scene, row, "TaskTodayCard", kRowCard).raycastTarget = false;
    Object& well = kit::PictureWell(scene, row, "TaskTodayWell", {-250, 0}, {100, 100}, kPictureWell);
    kit::Picture(kit::Place(scene, well, "TaskTodayIcon", {0, 0}, {76, 76}), "ui/video");
    kit::Caption(kit::Place(scene, row, "TaskTodayTitle", {-25, 26}, {330, 52}), TextId::TaskDailyWatch, 20, kInk,
               Text::Align::Left)
        .bold = true;
    Text* label = nullptr;
    Slider& bar = Bar(scene, row, "TaskTodayBar", {-55, -28}, {270, 28}, label);
    today.slider = &bar;
    today.description = label;
    label->text = "0/1";
    kit::Translate(Reward(scene, row, {190, 30}), TextId::Amount, {std::to_string(TuningOf(scene).dailyTaskDiamonds)});
    Button& collect = CollectButton(scene, row, "TaskTodayGet", {230, -26});
    collect.object().SetActive(false);
    today.collectButton = &collect;
    Object& done = kit::Place(scene, row, "TaskTodayDone", {230, -26}, {56, 56});
    kit::Picture(done, "ui/check");
    done.SetActive(false);
    today.collectedMark = &done;
    bg.dailyTask = &today;
}

// One achievement row. What the player sees sits in its "RowView", which the list hides while the
// row is scrolled out; the row itself stays shown and keeps counting.
void BuildRow(Scene& scene, Object& list, int level) {
    const std::string name = RowName(level);
    Object& row = kit::Place(scene, list, name, {0, 0}, kRowSize);
    AchievementRow& grid = row.AddComponent<AchievementRow>();
    grid.airplaneLevelOfRow = level;
    Object& view = kit::Stretch(scene, row, "RowView");
    kit::RowCard(scene, view, name + "Card", kRowCard);
    Object& well = kit::PictureWell(scene, view, name + "Well", {-250, 0}, {100, 100}, kPictureWell);
    kit::Picture(kit::Place(scene, well, name + "Image", {0, 0}, {90, 90}),
                 std::string(AirplaneCatalogue::kSpritePath) + std::to_string(level) + "-1");
    Object& tag = kit::Place(scene, well, name + "LevelTag", {-34, 38}, {46, 28});
    kit::Picture(tag, "ui/level_badge");
    kit::Label(tag, std::to_string(level), 17).bold = true;
    grid.description = &kit::Label(kit::Place(scene, view, name + "Text", {-25, 26}, {330, 52}),
                               "", 20, kInk, Text::Align::Left);
    grid.description->bold = true;
    Text* label = nullptr;
    grid.slider = &Bar(scene, view, name + "Bar", {-55, -28}, {270, 28}, label);
    grid.slider->maxValue = 5;
    grid.progressText = label;
    label->text = "0/5";
    Reward(scene, view, {190, 30});
    Button& collect = CollectButton(scene, view, name + "Get", {230, -26});
    collect.object().SetActive(false);
    grid.collectButton = &collect;
}

void RegisterTaskPanel(Scene& scene) {
    scene.resources().RegisterTemplate(TaskPanel::kTemplate, [&scene](Object& root) {
        root.sizeDelta = {kCanvasWidth, kCanvasHeight};
        kit::Picture(root, "", kDim, true);  // keeps touches off the screen behind while in view
        TaskPanel& bg = root.AddComponent<TaskPanel>();

        Object& panel = kit::Place(scene, root, "TaskPanel", {0, -30}, kPanelSize);
        kit::Picture(panel, "ui/panel", Color::White(), true);
        Text& title = kit::Caption(kit::Place(scene, panel, "TaskTitle", {0, 480}, {400, 70}), TextId::TasksTitle, 48, kTitleInk);
        title.bold = true;
        Object& close = kit::Place(scene, panel, "TaskClose", {296, 486}, {76, 76});
        kit::Picture(close, "ui/close", Color::White(), true);
        bg.closeButton = &close.AddComponent<Button>();

        kit::Caption(kit::Place(scene, panel, "TaskTodayHeader", {0, 410}, {600, 40}), TextId::TaskDailyHeader, 28, kInk).bold = true;
        BuildDailyRow(scene, panel, bg);
        kit::Caption(kit::Place(scene, panel, "TaskAchievementsHeader", {0, 200}, {600, 40}), TextId::TaskAchievementsHeader, 28, kInk)
            .bold = true;

        Object& list = *kit::ScrollList(scene, panel, "TaskAchievementsViewport", "ACHIEVEMENTStask", {0, kViewportY},
                                        kViewportSize, kRowStep, kListPadding)
                             .content;
        for (int level = 1; level <= AirplaneCatalogue::kMaxLevel; ++level) BuildRow(scene, list, level);
        bg.achievementRows = &list;
    });
}

}  // namespace

void RegisterTaskTemplates(Scene& scene) { RegisterTaskPanel(scene); }

void BuildTaskButton(Scene& scene, Object& bg, GameManager& gm) {
    RegisterTaskTemplates(scene);
    // The counts are read before anything can be obtained; every way of obtaining an airplane
    // (merge, gift box, quick buy, shop, the wheel's boxes) tells the game manager.
    Object& button = kit::Place(scene, bg, "TaskButton", {-296, 52}, {92, 92});
    ObtainedAirplanes& counts = button.AddComponent<ObtainedAirplanes>();
    scene.Provide(counts);
    counts.LoadCounts(scene.Require<Store>("store"));
    gm.airplaneObtained.AddListener(counts, [&counts](std::int32_t type) { counts.AddObtained(type, 1); });

    kit::Picture(button, "ui/button_yellow", Color::White(), true);
    TaskButton& taskButton = button.AddComponent<TaskButton>();
    taskButton.taskPanelButton = &button.AddComponent<Button>();
    kit::Picture(kit::Place(scene, button, "TaskButtonIcon", {0, 10}, {56, 56}), "ui/task");
    kit::Caption(kit::Place(scene, button, "TaskButtonText", {0, -30}, {92, 26}), TextId::TasksButton, 20).bold = true;
    Object& corner = kit::Place(scene, button, "TaskBadgePoint", {36, 36}, {0, 0});

    // The badge sits on the button's corner, throbbing, while a reward is ready.
    Object& badge = kit::Place(scene, button, "TaskIconthrob", {0, 0}, {34, 34});
    kit::Picture(badge, "ui/badge_dot");
    badge.AddComponent<MarkerBadge>().badgeMarker = &corner;
    Tweens(scene).Scale(badge, 1.25f, 0.45).SetEase(Ease::InOutSine).SetLoops(kLoopForever, LoopType::Yoyo);
    badge.SetActive(false);
    taskButton.taskBadge = &badge;
    scene.Provide(taskButton);
}

}  // namespace sky
