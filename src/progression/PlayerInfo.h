#pragma once
// The player panel, opened from the player-level badge: the name (typed in its field and confirmed),
// a stats tab with the money and the money earned in total, a settings tab with the sound and music
// switches, and the owned earnings and discount upgrades, whose buttons open the shop's upgrades tab.
//
// The switches live in memory only: both are on after every start. At its first showing the panel
// shows the shop panel's upgrades tab for a moment, so that the upgrade rows start and have their
// attributes when the icons are filled 0.02 s later.
//
// The shop panel lies above this panel's part of the game: the scene hands it over through
// `shopTabs`, and the upgrade rows are read through UpgradeRowView.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class UpgradeRowView;

class PlayerInfo : public sky::Component {
public:
    // What the panel needs of the shop panel, wired by the scene.
    struct ShopTabs {
        std::function<sky::Object*()> panel;         // the shop panel, once loaded
        std::function<sky::Object*()> upgradeRows;   // its upgrade rows' container
        std::function<void(bool)> others;            // select its upgrades tab (the flag changes nothing)
        std::function<void(bool)> airplanes;         // select its airplanes tab
    };

    sky::Ref<sky::Button> closeButton;
    sky::Ref<sky::InputField> inputField;
    sky::Ref<sky::Button> nameConfirmButton;
    sky::Ref<sky::Button> statsTabButton;
    sky::Ref<sky::Button> settingsTabButton;
    sky::Ref<sky::Object> stats;
    sky::Ref<sky::Object> settings;
    std::string openImage;
    std::string offImage;
    sky::Color selectedColour{97, 175, 53, 255};   // channels 0-255: the selected tab's label
    sky::Color otherColour{95, 116, 83, 255};  // the other tab's label
    sky::Ref<sky::Button> earningsUpgradeButton;  // the owned earnings step: child 0 an image, its child 0 a text
    sky::Ref<sky::Button> discountUpgradeButton;  // the owned discount step, alike
    sky::Ref<sky::Object> shopPanel;
    sky::Ref<sky::Object> shopUpgradeRows;
    sky::Ref<sky::Text> balanceText;  // money, display form
    sky::Ref<sky::Text> lifetimeMoneyText;  // money earned in total, display form
    sky::Ref<sky::Button> sound;
    bool soundOn = true;
    sky::Ref<sky::Button> music;
    bool musicOn = true;
    std::string onSprite;
    std::string offSprite;
    ShopTabs shopTabs;

    // Shows an upgrade row's icon and description on `up` (earningsUpgradeButton or discountUpgradeButton); buying a step does this
    // too, at once.
    static void ShowUpgrade(sky::Button& up, const UpgradeRowView& row);

    void OnCloseClicked();
    void OnNameConfirmed();
    void OnStatsTabClicked();
    void OnSettingsTabClicked();
    void OpenUpgradesTab();
    void OnSoundClicked();
    void OnMusicClicked();
    void ShowOwnedAndCloseShop();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The owned step `owned` of the ladder named by `letter` on `up`, or nothing when none is owned.
    void ShowOwned(sky::Button* up, char letter, std::int32_t owned);
    void SelectTab(bool statsTab);
    void ReadUpgrades();
    bool started_ = false;
};
