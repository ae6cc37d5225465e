// The player level on the main screen (its badge and bar under the top bar) and the templates of the
// gift boxes: the box itself, its opening burst, the level-up reward panel and the advertisement box
// panel.
#include "progression/AdBoxPanel.h"
#include "core/GameManager.h"
#include "platform/scene/Effects.h"
#include "platform/scene/Resources.h"
#include "progression/HangarGiftBox.h"
#include "progression/PlayerLevel.h"
#include "progression/LevelUpReward.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"

namespace sky {

namespace {

constexpr Color kTitleInk = Color::Bytes(210, 110, 20);
constexpr Color kBodyInk = Color::Bytes(60, 60, 80);
constexpr Color kDim = Color::Bytes(0, 0, 0, 170);
// Just a size: the box template sets no position, which is left to whoever creates the box.
constexpr Vec2 kBoxSize{96, 96};

// A full-screen dim that keeps touches off the screen behind, hidden until its owner shows it.
Object& PanelRoot(Object& root) {
    // Corner anchors with a zero size delta stretch the root over its parent. The function does
    // not hide anything itself: a template that uses it has to end with SetActive(false), as the
    // two panels below do.
    root.anchorMin = {0, 0};
    root.anchorMax = {1, 1};
    root.sizeDelta = {0, 0};
    kit::Picture(root, "", kDim, true);
    return root;
}

// y is measured from the panel's centre. The width of 480 leaves 30 units on either side of the
// 540-wide panels used here.
Text& Title(Scene& scene, Object& panel, std::string name, TextId text, float y) {
    Text& t = kit::Caption(kit::Place(scene, panel, std::move(name), {0, y}, {480, 64}), text, 44, kTitleInk);
    t.bold = true;
    return t;
}

Button& GreenButton(Scene& scene, Object& panel, std::string name, TextId text, Vec2 at) {
    // The name is passed as a copy, not moved as in Title, because the label's name is still to be
    // made from it: "BoxAdsWatch" gives "BoxAdsWatchText".
    Object& o = kit::Place(scene, panel, name, at, {240, 84});
    kit::Picture(o, "ui/button_green", Color::White(), true);
    Text& label = kit::Caption(kit::Stretch(scene, o, name + "Text"), text, 34);
    label.bold = true;
    return o.AddComponent<Button>();
}

// One reward: an icon and its amount, "+3" (the panel says it when it shows).
Text& RewardLine(Scene& scene, Object& panel, std::string name, std::string_view icon, Vec2 at) {
    // The bare name goes to the amount label, which is also what the function returns; the row and
    // the icon get suffixes. The label starts empty, so a row that is never filled shows its icon
    // alone.
    Object& row = kit::Place(scene, panel, name + "Row", at, {200, 70});
    kit::Picture(row, "ui/popup");
    kit::Picture(kit::Place(scene, row, name + "Icon", {-60, 0}, {52, 52}), icon);
    return kit::Label(kit::Place(scene, row, name, {22, 0}, {130, 56}), "", 32);
}

void RegisterBox(Scene& scene) {
    // Needs no scene in the capture, unlike the panels below, because the box is a single object
    // without children.
    scene.resources().RegisterTemplate(PlayerLevel::kBoxTemplate, [](Object& root) {
        root.sizeDelta = kBoxSize;
        kit::Picture(root, "ui/box", Color::White(), true);
        root.AddComponent<Button>();
        HangarGiftBox& box = root.AddComponent<HangarGiftBox>();
        // Both sprite names are handed to the box, while the picture above starts as the level
        // one. If the level sprite changes, change it in both places.
        box.levelBoxSprite = "ui/box";
        box.shopBoxSprite = "ui/shop_box";
    });
    scene.resources().RegisterTemplate(HangarGiftBox::kOpenEffectTemplate, [](Object& root) {
        root.sizeDelta = {0, 0};
        ParticleSystem& burst = root.AddComponent<ParticleSystem>();
        burst.startColor = Color::Bytes(255, 214, 90);
        burst.count = 24;
        burst.speed = 280;
        burst.startSize = 16;
        // Read from the component after it is added, so the removal time keeps up with the burst's
        // duration; the extra 0.1 s keeps the object from going in the very moment the burst ends.
        root.AddComponent<kit::RemoveAfter>().seconds = burst.duration + 0.1;
    });
}

void RegisterLevelup(Scene& scene) {
    scene.resources().RegisterTemplate("Prefabs/HMIAll/levelupUser", [&scene](Object& root) {
        // Comes first so that the dim sits on the root itself, behind the panel, which is a child.
        PanelRoot(root);
        LevelUpReward& levelup = root.AddComponent<LevelUpReward>();
        Object& panel = kit::Place(scene, root, "LevelupPanel", {0, 40}, {540, 660});
        kit::Picture(panel, "ui/panel");
        Title(scene, panel, "LevelupTitle", TextId::LevelUpTitle, 270);

        // Rays, glow and badge share one centre and are stacked in creation order; moving the
        // badge up would put it behind the glow.
        AddRays(scene, panel, "LevelupRays", {0, 120});
        kit::Picture(kit::Place(scene, panel, "LevelupGlow", {0, 120}, {280, 280}), "ui/glow");
        Object& badge = kit::Place(scene, panel, "LevelupBadge", {0, 120}, {170, 170});
        kit::Picture(badge, "ui/level_badge");
        Text& number = kit::Label(kit::Stretch(scene, badge, "LevelupLevel"), "1", 64);
        number.bold = true;
        levelup.level = &number;

        // The icon and its text hang under one object, and that object is what the reward panel
        // receives, so the whole line can be shown or hidden in one step.
        Object& sign = kit::Place(scene, panel, "LevelupNewGrid", {0, -20}, {380, 60});
        kit::Picture(kit::Place(scene, sign, "LevelupNewGridIcon", {-150, 0}, {52, 52}), "ui/slot");
        kit::Caption(kit::Place(scene, sign, "LevelupNewGridText", {30, 0}, {300, 50}), TextId::LevelUpNewSlot, 28,
                   Color::Bytes(40, 150, 60))
            .bold = true;
        levelup.newSlot = &sign;

        kit::Caption(kit::Place(scene, panel, "LevelupRewardText", {0, -80}, {400, 40}), TextId::LevelUpReward, 28, kBodyInk);
        // Rows are 200 wide and centred at -110 and 110, so they cover -210 to -10 and 10 to 210,
        // with a gap of 20 between them.
        levelup.jewel = &RewardLine(scene, panel, "LevelupJewel", "ui/diamond", {-110, -140});
        levelup.money = &RewardLine(scene, panel, "LevelupMoney", "ui/coin", {110, -140});
        // Collect is wired as the close button: this panel has no separate way to dismiss it.
        levelup.closeButton = &GreenButton(scene, panel, "LevelupTurnoff", TextId::Collect, {0, -250});
        root.SetActive(false);  // shown from the celebration queue
    });
}

void RegisterBoxAds(Scene& scene) {
    scene.resources().RegisterTemplate("Prefabs/HMIAll/BoxAds", [&scene](Object& root) {
        PanelRoot(root);
        AdBoxPanel& ads = root.AddComponent<AdBoxPanel>();
        Object& panel = kit::Place(scene, root, "BoxAdsPanel", {0, 40}, {540, 620});
        kit::Picture(panel, "ui/panel");
        Title(scene, panel, "BoxAdsTitle", TextId::GiftBoxTitle, 250);
        kit::Picture(kit::Place(scene, panel, "BoxAdsGlow", {0, 90}, {300, 300}), "ui/glow");
        kit::Picture(kit::Place(scene, panel, "BoxAdsBox", {0, 90}, {190, 190}), "ui/box");
        kit::Caption(kit::Place(scene, panel, "BoxAdsText", {0, -60}, {480, 44}), TextId::GiftBoxOffer, 26,
                   kBodyInk);
        // Covers -202 to -118 in height and the refusal below it -278 to -222, which leaves 20
        // units between the two touch areas.
        Button& watch = GreenButton(scene, panel, "BoxAdsWatch", TextId::Watch, {0, -160});
        ads.adButton = &watch;
        Object& close = kit::Place(scene, panel, "BoxAdsClose", {0, -250}, {260, 56});
        kit::Caption(close, TextId::NoThanks, 28, Color::Bytes(120, 120, 140));
        // The picture is invisible but catches the pointer, so the whole 260 by 56 area reacts and
        // not just the letters.
        kit::Picture(close, "", Color::Clear(), true);
        ads.closeButton = &close.AddComponent<Button>();
        root.SetActive(false);  // shown when an advertisement box opens
    });
}

}  // namespace

// The four paths registered here differ from one another, so the order of these calls does not
// matter.
void RegisterLevelTemplates(Scene& scene) {
    RegisterBox(scene);
    RegisterLevelup(scene);
    RegisterBoxAds(scene);
}

void BuildLevelBar(Scene& scene, Object& bg, GameManager& /*gm*/) {
    RegisterLevelTemplates(scene);
    // Under the player's name, on the right of the top bar.
    Object& holder = kit::Place(scene, bg, "PlayerLevel", {190, 462}, {300, 64});
    // Added before its slider, labels and button exist. That works because BuildMainScene holds
    // the lifecycle back until the tree is complete; called without that pause, the component
    // could wake with these fields still unset.
    PlayerLevel& playerLevel = holder.AddComponent<PlayerLevel>();

    // Runs from -80 to 140 inside the holder, while the badge below reaches from -142 to -78. The
    // badge is made later and so covers the first two units of the bar, which makes them look
    // joined.
    Object& bar = kit::Place(scene, holder, "LevelBar", {30, 0}, {220, 24});
    Slider& slider = bar.AddComponent<Slider>();
    slider.fillColor = Color::Bytes(120, 220, 90);
    playerLevel.progressSlider = &slider;
    // The progress in numbers, on the bar, and what the bar is, below it.
    playerLevel.tempotext = &kit::Label(kit::Stretch(scene, bar, "LevelBarText"), "", 16);
    // Keeps the small white figures readable on the green fill as well as on the unfilled part.
    playerLevel.tempotext->outline = Text::Outline{};
    kit::Caption(kit::Place(scene, holder, "LevelCaption", {30, -26}, {220, 22}), TextId::LevelCaption, 16, Color::White(),
                 Text::Align::Left)
        .outline = Text::Outline{};

    Object& badge = kit::Place(scene, holder, "LevelBadge", {-110, 0}, {64, 64});
    // The picture catches the pointer, as the badge doubles as the button for the player's
    // information.
    kit::Picture(badge, "ui/level_badge", Color::White(), true);
    playerLevel.playerInfoButton = &badge.AddComponent<Button>();
    Text& level = kit::Label(kit::Stretch(scene, badge, "LevelText"), "1", 28);
    level.bold = true;
    playerLevel.levelText = &level;
    // From here on other parts can look the level up through the scene instead of being handed a
    // pointer.
    scene.Provide(playerLevel);
}

}  // namespace sky
