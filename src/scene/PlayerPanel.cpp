// The player panel's template "Prefabs/HMIAll/PlayerInfo": the portrait and the name field with its
// confirm button, the stats and settings tabs, and the owned upgrades, which open the shop's
// upgrades tab. The player-level bar creates it at its start.
#include "core/GameManager.h"
#include "platform/scene/Resources.h"
#include "progression/LanguageButton.h"
#include "progression/PlayerLevel.h"
#include "progression/PlayerInfo.h"
#include "scene/MainScreen.h"
#include "scene/PanelKit.h"
#include "scene/SceneKit.h"
#include "shops/ShopPanel.h"
#include "shops/ShopButton.h"

namespace sky {

namespace {

using panelkit::kInk;
using panelkit::kTitleInk;

// The shop panel, once the shop button has loaded it.
ShopPanel* Shop(const Scene& scene) {
    // Shop and ShopButton are looked up afresh on each call and nothing is cached, because the
    // shop's panel may not exist yet when this panel is built. Both the missing button and the
    // button without a loaded panel give null, so each caller has to test the result.
    GameManager& gm = scene.Require<GameManager>("the player panel");
    if (!gm.scene().Service<ShopButton>() || !gm.scene().Service<ShopButton>()->shopPanel) return nullptr;
    return gm.scene().Service<ShopButton>()->shopPanel->GetComponent<ShopPanel>();
}

// Each entry is a callback, not a pointer, so the player panel can be built before the shop is
// loaded and still reach it later. The callbacks hold the scene by reference, so the scene has to
// outlive the tabs returned here.
PlayerInfo::ShopTabs ShopTabsOfTheScene(const Scene& scene) {
    PlayerInfo::ShopTabs tabs;
    tabs.panel = [&scene] { ShopPanel* shop = Shop(scene); return shop != nullptr ? &shop->object() : nullptr; };
    tabs.upgradeRows = [&scene] { ShopPanel* shop = Shop(scene); return shop != nullptr ? shop->upgradeRowsRoot.get() : nullptr; };
    tabs.others = [&scene](bool flag) {
        // With no shop loaded the call does nothing, and the caller gets no sign of it. The field
        // `others` leads to the upgrades tab, not the airplanes one.
        if (ShopPanel* shop = Shop(scene)) shop->OnUpgradesTab(flag);
    };
    tabs.airplanes = [&scene](bool flag) {
        if (ShopPanel* shop = Shop(scene)) shop->OnAirplanesTab(flag);
    };
    return tabs;
}

// Both tabs share one height and differ only in x. At -140 and 140 with a width of 250 they span
// -265 to -15 and 15 to 265, a gap of 30. The triangle is 16 high and centred at -54, so it starts
// 6 below the tab's lower edge at -40.
Button& TabButton(Scene& scene, Object& box, std::string name, TextId label, float x) {
    Object& tab = kit::Place(scene, box, std::move(name), {x, 196}, {250, 80});
    kit::Picture(tab, "ui/tab_off", Color::White(), true);
    kit::Caption(kit::Stretch(scene, tab, "Text"), label, 30).bold = true;
    kit::Picture(kit::Place(scene, tab, "sanjiao", {0, -54}, {32, 16}), "ui/triangle");
    return tab.AddComponent<Button>();
}

// A line of a tab: a caption on the left, something on the right.
Object& Line(Scene& scene, Object& content, const std::string& name, TextId caption, float y) {
    // Lines are 70 high and the callers place them at 80, -10 and -100, which leaves 20 between
    // neighbours. A fourth at the same step would leave the 300-high content, whose lower edge is
    // at -150.
    Object& line = kit::Place(scene, content, name, {0, y}, {540, 70});
    kit::Picture(line, "", Color::Bytes(240, 232, 210));
    // The caption covers -260 to 20 in the line, so what goes on the right must start beyond 20.
    // The figure's coin starts at 50 and the switch at 130.
    kit::Caption(kit::Place(scene, line, name + "Caption", {-120, 0}, {280, 60}), caption, 28, kInk, Text::Align::Left);
    return line;
}

// The coin covers 50 to 90 and the number 90 to 250, the same right edge as the switches. The "0"
// is only what shows until the balance or the lifetime total is written through the returned
// reference.
Text& Figure(Scene& scene, Object& line, const std::string& name) {
    kit::Picture(kit::Place(scene, line, name + "Coin", {70, 0}, {40, 40}), "ui/coin");
    Text& t = kit::Label(kit::Place(scene, line, name, {170, 0}, {160, 60}), "0", 30, Color::Bytes(200, 120, 20),
                         Text::Align::Left);
    t.bold = true;
    t.shrinkToFit = true;  // the largest balance stays on one line, clear of the line's edge
    return t;
}

Button& Switch(Scene& scene, Object& line, const std::string& name) {
    Object& o = kit::Place(scene, line, name, {190, 0}, {120, 60});
    kit::Picture(o, "ui/switch_on", Color::White(), true);
    return o.AddComponent<Button>();
}

// An owned-upgrade button: child 0 the icon (hidden while nothing is owned), its child 0 the text.
Button& OwnedUpgrade(Scene& scene, Object& box, const std::string& name, TextId caption, float x) {
    // The caption belongs to the box, not to the button. As a child of the button created before
    // the icon, it would take the place of child 0.
    kit::Caption(kit::Place(scene, box, name + "Caption", {x, -262}, {270, 40}), caption, 26, kInk).bold = true;
    Object& o = kit::Place(scene, box, name, {x, -350}, {280, 130});
    kit::Picture(o, "ui/popup", Color::White(), true);
    Object& icon = kit::Place(scene, o, name + "Icon", {-88, 0}, {90, 90});
    kit::Picture(icon, "");
    // Being a child of the icon, the text is hidden and shown together with it. Its offset counts
    // from the icon's centre: -88 + 138 puts it at 50 in the button, covering -35 to 135 of a half
    // width of 140.
    kit::Label(kit::Place(scene, icon, name + "Text", {138, 0}, {170, 120}), "", 22, Color::White(), Text::Align::Left)
        .bold = true;
    icon.SetActive(false);
    return o.AddComponent<Button>();
}

void RegisterPlayerInfo(Scene& scene) {
    // The builder captures the scene by reference, so the registration must not be used after the
    // scene is gone.
    scene.resources().RegisterTemplate(PlayerLevel::kPlayerInfoTemplate, [&scene](Object& root) {
        panelkit::DimScreen(root);
        PlayerInfo& info = root.AddComponent<PlayerInfo>();
        info.openImage = "ui/button";
        info.offImage = "ui/tab_off";
        info.onSprite = "ui/switch_on";
        info.offSprite = "ui/switch_off";
        info.shopTabs = ShopTabsOfTheScene(root.scene());

        Object& box = kit::Place(scene, root, "PlayerInfoBox", {0, 0}, {620, 980});
        kit::Picture(box, "ui/panel", Color::White(), true);
        kit::Caption(kit::Place(scene, box, "PlayerInfoTitle", {0, 426}, {440, 60}), TextId::PlayerTitle, 42, kTitleInk).bold = true;
        // The close button reaches 308 to the right and 488 upwards, just inside the box's edges
        // at 310 and 490. A larger one has to move inwards to stay within the box.
        Object& close = kit::Place(scene, box, "PlayerInfoClose", {272, 452}, {72, 72});
        kit::Picture(close, "ui/close", Color::White(), true);
        info.closeButton = &close.AddComponent<Button>();

        // The name: the field and its confirm button.
        kit::Picture(kit::Place(scene, box, "PlayerInfoPortrait", {-226, 326}, {104, 104}), "ui/portrait");
        info.inputField = &panelkit::TextField(scene, box, "PlayerInfoName", {16, 326}, {300, 64}, 28, Text::Align::Left);
        Object& ok = kit::Place(scene, box, "PlayerInfoNameOk", {226, 326}, {110, 64});
        kit::Picture(ok, "ui/button_green", Color::White(), true);
        kit::Caption(kit::Stretch(scene, ok, "PlayerInfoNameOkText"), TextId::PlayerOk, 30).bold = true;
        info.nameConfirmButton = &ok.AddComponent<Button>();

        // The tabs.
        info.statsTabButton = &TabButton(scene, box, "PlayerInfoStatsTab", TextId::PlayerStatsTab, -140);
        info.settingsTabButton = &TabButton(scene, box, "PlayerInfoSettingsTab", TextId::PlayerSettingsTab, 140);
        // Stats and settings fill the same rect, so only one may show at a time. Both are still
        // active at this point; the choice is left to OnStatsTabClicked at the end of the builder.
        Object& stats = kit::Place(scene, box, "PlayerInfoStats", {0, 0}, {560, 300});
        info.stats = &stats;
        info.balanceText = &Figure(scene, Line(scene, stats, "PlayerInfoMoney", TextId::PlayerMoney, 80), "PlayerInfoMoneyText");
        info.lifetimeMoneyText = &Figure(scene, Line(scene, stats, "PlayerInfoEarned", TextId::PlayerEarned, -10), "PlayerInfoEarnedText");
        Object& settings = kit::Place(scene, box, "PlayerInfoSettings", {0, 0}, {560, 300});
        info.settings = &settings;
        info.sound = &Switch(scene, Line(scene, settings, "PlayerInfoSoundLine", TextId::PlayerSound, 80), "PlayerInfoSound");
        info.music = &Switch(scene, Line(scene, settings, "PlayerInfoMusicLine", TextId::PlayerMusic, -10), "PlayerInfoMusic");
        // The language: a button that names the one spoken, in its own words.
        Object& language = kit::Place(scene, Line(scene, settings, "PlayerInfoLanguageLine", TextId::PlayerLanguage, -100),
                                      "PlayerInfoLanguage", {170, 0}, {160, 60});
        kit::Picture(language, "ui/button_blue", Color::White(), true);
        language.AddComponent<Button>();
        // No field of `info` points at this button, unlike the two switches. LanguageButton, on
        // the same object as the Button, is what ties it to its behaviour.
        language.AddComponent<LanguageButton>();
        kit::Caption(kit::Stretch(scene, language, "PlayerInfoLanguageText"), TextId::PlayerLanguageName, 26).bold = true;

        // The owned upgrades.
        kit::Caption(kit::Place(scene, box, "PlayerInfoUpgrades", {0, -196}, {440, 50}), TextId::PlayerUpgrades, 32, kTitleInk).bold =
            true;
        info.earningsUpgradeButton = &OwnedUpgrade(scene, box, "PlayerInfoUpOne", TextId::PlayerUpgradeEarnings, -148);
        info.discountUpgradeButton = &OwnedUpgrade(scene, box, "PlayerInfoUpTwo", TextId::PlayerUpgradeDiscount, 148);

        // It first opens on the stats tab.
        info.OnStatsTabClicked();
        root.SetActive(false);  // the level badge shows it
    });
}

}  // namespace

// RegisterPlayerInfo has internal linkage, so this is the way in for other source files.
void RegisterPlayerPanel(Scene& scene) { RegisterPlayerInfo(scene); }

}  // namespace sky
