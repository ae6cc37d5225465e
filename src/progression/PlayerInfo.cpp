/*
 * Runs the player panel: its tabs, name field, switches and the icons of the owned upgrades. Start
 * wires the buttons and begins the upgrade reading, which takes two steps: ReadUpgrades opens the
 * shop, and a delayed ShowOwnedAndCloseShop copies the matching rows and hides it again. The shop
 * references stay null until the scene's callbacks deliver them, so the code using them checks
 * first. While the stats tab is active, Update refreshes the money texts.
 */
#include "progression/PlayerInfo.h"

#include "core/AudioPlayer.h"
#include "core/SavedKeys.h"
#include "core/GameManager.h"
#include "core/PlayerProgress.h"
#include "core/Wallet.h"
#include "core/MoneySystem.h"
#include "core/ActionLog.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "presentation/TabLook.h"
#include "progression/UpgradeRowView.h"

namespace {

constexpr double kIconsDelay = 0.02;

void Log(const sky::Scene& scene, std::string_view key, std::string_view value) {
    ActionLog::Record(scene, 
            "playerinfo", sky::EventParams{{std::string(key), std::string(value)}});
}

// Accepts a null button or one without an image, so callers can pass their references unchecked.
void SetImage(sky::Button* button, const std::string& sprite) {
    if (button == nullptr) return;
    if (auto* image = button->object().GetComponent<sky::Image>()) image->sprite = sprite;
}

}  // namespace

void PlayerInfo::Start() {
    // Flag and picture are set as a pair here and in the click handlers, which read the flag to
    // decide which way to switch.
    soundOn = true;
    SetImage(sound.get(), onSprite);
    musicOn = true;
    SetImage(music.get(), onSprite);
    if (closeButton) closeButton->onClick.AddListener(*this, [this] { OnCloseClicked(); });
    if (nameConfirmButton) nameConfirmButton->onClick.AddListener(*this, [this] { OnNameConfirmed(); });
    // Enter in the name field confirms it as the button does (a press elsewhere only ends the edit).
    if (inputField) inputField->onSubmit.AddListener(*this, [this](const std::string&) { OnNameConfirmed(); });
    if (statsTabButton) statsTabButton->onClick.AddListener(*this, [this] { OnStatsTabClicked(); });
    if (settingsTabButton) settingsTabButton->onClick.AddListener(*this, [this] { OnSettingsTabClicked(); });
    if (earningsUpgradeButton) earningsUpgradeButton->onClick.AddListener(*this, [this] { OpenUpgradesTab(); });
    if (discountUpgradeButton) discountUpgradeButton->onClick.AddListener(*this, [this] { OpenUpgradesTab(); });
    if (sound) sound->onClick.AddListener(*this, [this] { OnSoundClicked(); });
    if (music) music->onClick.AddListener(*this, [this] { OnMusicClicked(); });
    // From now on OnEnable may retry the reading. Before this, it leaves the first one to the call
    // below, so the shop is not opened twice.
    started_ = true;
    ReadUpgrades();
}

// The upgrade rows take their attributes when they first start: the shop is shown once, on its
// upgrades tab, for a moment. A shop panel still loading at the first showing is read at a later one.
void PlayerInfo::ReadUpgrades() {
    // Either callback may be unset, and the panel may still be null after this. The steps below
    // cope with that, and a null shopPanel is what makes OnEnable try again.
    if (shopTabs.panel) shopPanel = shopTabs.panel();
    if (shopTabs.upgradeRows) shopUpgradeRows = shopTabs.upgradeRows();
    if (shopPanel) shopPanel->SetActive(true);
    if (shopTabs.others) shopTabs.others(true);
    // The rows cannot be read in this same call, as they have not started yet; the rest waits for
    // the timer.
    Invoke("ShowOwnedAndCloseShop", kIconsDelay, [this] { ShowOwnedAndCloseShop(); });
}

void PlayerInfo::OnEnable() {
    GameManager::PanelShown(object());
    Log(scene(), "Open", " ");
    const auto& store = scene().Require<sky::Store>("store");
    // With no saved name the field keeps the text it has.
    if (inputField && store.HasKey(saved::kPlayerName)) inputField->SetText(store.GetString(saved::kPlayerName));
    if (started_ && !shopPanel) ReadUpgrades();
}

void PlayerInfo::OnDisable() { GameManager::PanelHidden(object()); }

void PlayerInfo::Update() {
    // Skips the wallet and the text formatting while the stats tab is hidden. The first frame
    // after it is shown brings both figures up to date.
    if (!stats || !stats->activeSelf()) return;
    const Wallet& wallet = scene().Require<Wallet>("the wallet");
    if (balanceText) balanceText->text = wallet.Balance().Display();
    if (lifetimeMoneyText) lifetimeMoneyText->text = wallet.LifetimeMoney().Display();
}

// Relies on the button's child order: the first child carries the image, and that child's first
// child the description. Without the icon nothing changes; without the label the picture is still
// set.
void PlayerInfo::ShowUpgrade(sky::Button& up, const UpgradeRowView& row) {
    sky::Object* icon = up.object().child(0);
    if (icon == nullptr) return;
    if (auto* image = icon->GetComponent<sky::Image>()) image->sprite = row.UpgradeSprite();
    if (sky::Object* label = icon->child(0))
        if (auto* text = label->GetComponent<sky::Text>()) text->text = row.UpgradeExplain();
    // ShowOwned hides the icon while no step is owned, so the first purchase has to switch it on
    // again.
    icon->SetActive(true);
}

void PlayerInfo::ShowOwned(sky::Button* up, char letter, std::int32_t owned) {
    if (up == nullptr) return;
    // Step 0 means nothing is owned. This comes before the check of the rows, so the icon is
    // hidden even when the shop has not loaded.
    if (owned <= 0) {
        if (sky::Object* icon = up->object().child(0)) icon->SetActive(false);
        return;
    }
    if (!shopUpgradeRows) return;
    // The first letter picks the ladder and is case-sensitive. With 'E' and 3 owned, only a row
    // whose name starts with a capital E and whose step is 3 is shown; if no row matches, the icon
    // stays as it was.
    for (sky::Object* child : shopUpgradeRows->children())
        if (const auto* row = child->GetComponent<UpgradeRowView>())
            if (row->UpgradeName().starts_with(letter) && row->UpgradeStep() == owned) ShowUpgrade(*up, *row);
}

void PlayerInfo::ShowOwnedAndCloseShop() {
    const Wallet& wallet = scene().Require<Wallet>("the wallet");
    ShowOwned(earningsUpgradeButton.get(), 'E', wallet.EarningsStep());
    ShowOwned(discountUpgradeButton.get(), 'd', wallet.DiscountStep());
    // Undoes what ReadUpgrades did to the shop: first the tab, then the visibility.
    if (shopTabs.airplanes) shopTabs.airplanes(true);
    if (shopPanel) shopPanel->SetActive(false);
}

void PlayerInfo::OnCloseClicked() {
    Log(scene(), "turnoff", "");
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayCloseButton();
    object().SetActive(false);
}

void PlayerInfo::OnNameConfirmed() {
    Log(scene(), "name", "set");
    // Any text is a name, the empty one included; it is only ever kept and shown as text.
    scene().Require<PlayerProgress>("the player's record").Rename(inputField ? inputField->text() : std::string());
}

// The two tabs get opposite flags, so selecting one always deselects the other.
void PlayerInfo::SelectTab(bool statsTab) {
    if (statsTabButton && stats) tablook::Show(*statsTabButton, *stats, statsTab, openImage, offImage, selectedColour, otherColour);
    if (settingsTabButton && settings)
        tablook::Show(*settingsTabButton, *settings, !statsTab, openImage, offImage, selectedColour, otherColour);
}

void PlayerInfo::OnStatsTabClicked() { SelectTab(true); }
void PlayerInfo::OnSettingsTabClicked() { SelectTab(false); }

void PlayerInfo::OpenUpgradesTab() {
    // Before the shop has been delivered, a tap on an upgrade button does nothing.
    if (!shopPanel) return;
    shopPanel->SetActive(true);
    if (shopTabs.others) shopTabs.others(false);
}

void PlayerInfo::OnSoundClicked() {
    if (soundOn) {
        Log(scene(), "sound", "false");
        if (auto* audio = scene().Service<AudioPlayer>()) audio->SoundOff();
        soundOn = false;
        SetImage(sound.get(), offSprite);
    } else {
        Log(scene(), "sound", "true");
        if (auto* audio = scene().Service<AudioPlayer>()) audio->SoundOn();
        soundOn = true;
        SetImage(sound.get(), onSprite);
    }
}

void PlayerInfo::OnMusicClicked() {
    // The old state is copied first, because the log, the channel and the picture all derive from
    // it after or before the flag turns. With music on, the log says "false", the channel is
    // disabled and the off picture appears.
    const bool m = musicOn;
    Log(scene(), "music", m ? "false" : "true");
    // Music is switched directly on its channel, unlike sound, which goes through the player's own
    // calls. Without a player or channel, the flag and picture still change.
    if (scene().Service<AudioPlayer>() && scene().Service<AudioPlayer>()->musicChannel) scene().Service<AudioPlayer>()->musicChannel->SetEnabled(!m);
    musicOn = !m;
    SetImage(music.get(), m ? offSprite : onSprite);
}
