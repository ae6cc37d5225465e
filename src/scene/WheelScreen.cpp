// The lucky wheel: its wobbling button on the main screen (inside the track's loop, on the right)
// and its panel "Prefabs/HMIAll/BigDialBG": the wheel of eight prize cells, the fixed pointer above
// it, the GO button in the hub and the price button below.
#include <cmath>
#include <string>

#include "boosts/WheelPrizeCell.h"
#include "boosts/WheelIconWobble.h"
#include "boosts/WheelPanel.h"
#include "boosts/WheelButton.h"
#include "boosts/WheelPrizeCard.h"
#include "boosts/WheelPointer.h"
#include "core/GameManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Resources.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"
#include "shops/DiamondButtonPress.h"

namespace sky {

namespace {

constexpr Color kDim = Color::Bytes(0, 0, 0, 170);
constexpr Color kTitleInk = Color::Bytes(210, 110, 20);
constexpr Color kBodyInk = Color::Bytes(60, 60, 80);
constexpr Color kCardBack = Color::Bytes(34, 38, 64, 240);
constexpr Color kCardTitleInk = Color::Bytes(255, 220, 110);

// The wheel: ui/wheel at 444 units, whose coloured cells reach 180 from the hub; each cell is a
// ui/dial_cell of radius 180 with its point on the hub. The pointer's tip lies kPointerRadius above
// the hub, over the cells' colliders: boxes that meet exactly at the cells' borders on that circle,
// so the tip always touches one cell and touches two only within a degree of a border.
constexpr float kWheelSize = 444;
constexpr float kWheelY = 70;
constexpr Vec2 kCellSize{140, 184};
constexpr float kCellCentre = kCellSize.y / 2 - 2;  // from the hub to a cell's centre
constexpr int kCells = 8;
constexpr float kPointerRadius = 170;

struct Prize {
    WheelPrizeKind type;
    const char* icon;
    const char* label;
};
// Clockwise from the top, evenly round the wheel: every kind at least once.
constexpr Prize kPrizes[kCells] = {
    {WheelPrizeKind::money, "ui/coin", "150K"},       {WheelPrizeKind::jewel, "ui/diamond", "20"},
    {WheelPrizeKind::airplane, "ui/box", "x4"},       {WheelPrizeKind::starCount, "ui/star", "x5"},
    {WheelPrizeKind::money, "ui/coin", "150K"},       {WheelPrizeKind::boostTime, "ui/speed", "24h"},
    {WheelPrizeKind::jewel, "ui/diamond", "20"},      {WheelPrizeKind::earnings, "ui/upgrade_earnings", "+0.5"},
};

void Cell(Scene& scene, Object& wheel, int index) {
    const std::string name = "BigDiaGird" + std::to_string(index + 1);
    const float degrees = 45.0f * static_cast<float>(index);
    const float a = Radians(degrees);
    Object& cell = kit::Place(scene, wheel, name, {kCellCentre * std::sin(a), kCellCentre * std::cos(a)}, kCellSize);
    cell.localRotation = -degrees;
    kit::Picture(cell, "ui/dial_cell");
    WheelPrizeCell& grid = cell.AddComponent<WheelPrizeCell>();
    grid.prizeKind = kPrizes[index].type;
    grid.unlitSprite = "ui/dial_cell";
    grid.litSprite = "ui/dial_cell_lit";
    grid.icon = kPrizes[index].icon;
    kit::Picture(kit::Place(scene, cell, name + "Icon", {0, 48}, {56, 56}), kPrizes[index].icon);
    Text& label = kit::Label(kit::Place(scene, cell, name + "Text", {0, 6}, {110, 32}), kPrizes[index].label, 24);
    label.bold = true;
    const float halfWidth = kPointerRadius * std::sin(Radians(22.5f));
    Object& hit = kit::Place(scene, cell, name + "Hit", {0, kPointerRadius - kCellCentre}, {2 * halfWidth, 40});
    hit.SetTag(WheelPointer::kCellTag);
    hit.AddComponent<BoxCollider2D>(Vec2{2 * halfWidth, 40});
}

// The result card over the lower half of the wheel, clear of the toast above it and of the price
// button below: a heading, the prize's picture on a glow and what it pays, on a dark plate that
// reads over the wheel's colours. It takes the taps over it (a tap puts it away).
WheelPrizeCard& PrizeCard(Scene& scene, Object& panel) {
    Object& card = kit::Place(scene, panel, "BigDialResult", {0, -98}, {440, 232});
    kit::Picture(card, "ui/square", kCardBack, true);
    WheelPrizeCard& result = card.AddComponent<WheelPrizeCard>();
    card.AddComponent<Button>().onClick.AddListener(result, [&result] { result.Hide(); });
    Text& title = kit::Caption(kit::Place(scene, card, "BigDialResultTitle", {0, 80}, {400, 46}), TextId::WheelPrizeTitle, 34,
                               kCardTitleInk);
    title.bold = true;
    kit::Picture(kit::Place(scene, card, "BigDialResultGlow", {0, 4}, {170, 170}), "ui/glow", Color::Bytes(255, 200, 90, 150));
    result.icon = &kit::Picture(kit::Place(scene, card, "BigDialResultIcon", {0, 4}, {88, 88}), "ui/coin");
    Text& prize = kit::Label(kit::Place(scene, card, "BigDialResultText", {0, -78}, {410, 46}), "", 30);
    prize.bold = true;
    prize.shrinkToFit = true;
    result.prize = &prize;
    card.SetActive(false);  // the wheel shows it when it stops
    return result;
}

Button& SpinButton(Scene& scene, Object& panel, std::string name, Vec2 at, Vec2 size, std::string_view sprite) {
    Object& o = kit::Place(scene, panel, std::move(name), at, size);
    kit::Picture(o, sprite, Color::White(), true);
    o.AddComponent<DiamondButtonPress>();
    return o.AddComponent<Button>();
}

void RegisterWheelPanel(Scene& scene) {
    scene.resources().RegisterTemplate(WheelButton::kPanelTemplate, [&scene](Object& root) {
        root.anchorMin = {0, 0};
        root.anchorMax = {1, 1};
        root.sizeDelta = {0, 0};
        kit::Picture(root, "", kDim, true);  // keeps touches off the screen behind
        WheelPanel& dial = root.AddComponent<WheelPanel>();

        Object& panel = kit::Place(scene, root, "BigDialPanel", {0, 10}, {640, 940});
        kit::Picture(panel, "ui/panel", Color::White(), true);
        Text& title = kit::Caption(kit::Place(scene, panel, "BigDialTitle", {0, 404}, {480, 60}), TextId::WheelTitle, 46, kTitleInk);
        title.bold = true;
        Object& close = kit::Place(scene, panel, "BigDialClose", {282, 432}, {76, 76});
        kit::Picture(close, "ui/close", Color::White(), true);
        dial.closeButton = &close.AddComponent<Button>();

        Object& wheel = kit::Place(scene, panel, "BigDialZhuanpan", {0, kWheelY}, {kWheelSize, kWheelSize});
        kit::Picture(wheel, "ui/wheel");
        for (int i = 0; i < kCells; ++i) Cell(scene, wheel, i);
        dial.wheelDisc = &wheel;
        dial.blur = &kit::Picture(kit::Stretch(scene, wheel, "BigDialBlur"), "ui/wheel_blur", Color::Bytes(255, 255, 255, 0));

        // The pointer's collider is a point at its tip; the arrow above it swings about its top.
        Object& pointer = kit::Place(scene, panel, "BigDialPointer", {0, kWheelY + kPointerRadius}, {8, 8});
        pointer.AddComponent<CircleCollider2D>(2.0f);
        WheelPointer& pointerObject = pointer.AddComponent<WheelPointer>();
        Object& pivot = kit::Place(scene, pointer, "BigDialPointerPivot", {0, 70}, {0, 0});
        kit::Picture(kit::Place(scene, pivot, "BigDialPointerArrow", {0, -26}, {64, 96}), "ui/wheel_pointer");
        pointerObject.arrow = &pivot;
        dial.pointerObject = &pointerObject;

        dial.go = &SpinButton(scene, panel, "BigDialGo", {0, kWheelY}, {100, 100}, "ui/button_red");
        kit::Caption(kit::Stretch(scene, dial.go->object(), "BigDialGoText"), TextId::WheelGo, 36).bold = true;

        Button& price = SpinButton(scene, panel, "BigDialSpin", {0, -282}, {300, 104}, "ui/button_green");
        kit::Caption(kit::Place(scene, price.object(), "BigDialSpinText", {-40, 4}, {150, 50}), TextId::WheelSpin, 38).bold = true;
        kit::Picture(kit::Place(scene, price.object(), "BigDialSpinIcon", {58, 4}, {44, 44}), "ui/diamond");
        kit::Label(kit::Place(scene, price.object(), "BigDialSpinPrice", {100, 4}, {50, 50}), "6", 36).bold = true;
        dial.spinPrice = &price;
        dial.prizeCard = &PrizeCard(scene, panel);
        kit::Caption(kit::Place(scene, panel, "BigDialHint", {0, -380}, {560, 34}), TextId::WheelHint, 22,
                   kBodyInk);
        root.SetActive(false);  // the wheel button shows it
    });
}

}  // namespace

void RegisterWheelTemplates(Scene& scene) { RegisterWheelPanel(scene); }

void BuildWheelButton(Scene& scene, Object& bg, GameManager& /*gm*/) {
    RegisterWheelTemplates(scene);
    Object& button = kit::Place(scene, bg, "BigDialButton", {190, 332}, {84, 84});
    kit::Picture(button, "", Color::Clear(), true);
    button.AddComponent<Button>();
    Object& icon = kit::Place(scene, button, "BigDialIcon", {0, 0}, {84, 84});
    kit::Picture(icon, "ui/wheel");
    icon.AddComponent<WheelIconWobble>();
    kit::Caption(kit::Place(scene, button, "BigDialButtonText", {0, -50}, {120, 28}), TextId::WheelButton, 22).bold = true;
    scene.Provide(button.AddComponent<WheelButton>());
}

}  // namespace sky
