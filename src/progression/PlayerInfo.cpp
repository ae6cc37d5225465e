#include "progression/PlayerInfo.h"

#include "core/AudioManage.h"
#include "core/SavedKeys.h"
#include "core/GameManage.h"
#include "core/PlayerProgress.h"
#include "core/Wallet.h"
#include "core/MoneySystem.h"
#include "core/RecordPlayerActions.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "presentation/TabLook.h"
#include "progression/UpgradeRowView.h"

namespace {

constexpr double kIconsDelay = 0.02;

void Log(const sky::Scene& scene, std::string_view key, std::string_view value) {
    RecordPlayerActions::Record(scene, 
            "playerinfo", sky::EventParams{{std::string(key), std::string(value)}});
}

void SetImage(sky::Button* button, const std::string& sprite) {
    if (button == nullptr) return;
    if (auto* image = button->object().GetComponent<sky::Image>()) image->sprite = sprite;
}

}  // namespace

void PlayerInfo::Start() {
    boolsound = true;
    SetImage(sound.get(), spritetrue);
    boolmusic = true;
    SetImage(music.get(), spritetrue);
    if (turnoff) turnoff->onClick.AddListener(*this, [this] { TurnoffOnclick(); });
    if (inputFieldButton) inputFieldButton->onClick.AddListener(*this, [this] { InputFieldButtonOnClick(); });
    // Enter in the name field confirms it as the button does (a press elsewhere only ends the edit).
    if (inputField) inputField->onSubmit.AddListener(*this, [this](const std::string&) { InputFieldButtonOnClick(); });
    if (statsbutton) statsbutton->onClick.AddListener(*this, [this] { StatsbuttonOnClick(); });
    if (settingsbutton) settingsbutton->onClick.AddListener(*this, [this] { SettingsbuttonOnClick(); });
    if (upone) upone->onClick.AddListener(*this, [this] { ShpbgOpen(); });
    if (uptwo) uptwo->onClick.AddListener(*this, [this] { ShpbgOpen(); });
    if (sound) sound->onClick.AddListener(*this, [this] { SoundOnclick(); });
    if (music) music->onClick.AddListener(*this, [this] { MusicOnclick(); });
    started_ = true;
    ReadUpgrades();
}

// The upgrade rows take their attributes when they first start: the shop is shown once, on its
// upgrades tab, for a moment. A shop panel still loading at the first showing is read at a later one.
void PlayerInfo::ReadUpgrades() {
    if (shopTabs.panel) shopBG = shopTabs.panel();
    if (shopTabs.upgradeRows) shopOthersGirdcounts = shopTabs.upgradeRows();
    if (shopBG) shopBG->SetActive(true);
    if (shopTabs.others) shopTabs.others(true);
    Invoke("Yanshi", kIconsDelay, [this] { Yanshi(); });
}

void PlayerInfo::OnEnable() {
    GameManage::PanelShown(object());
    Log(scene(), "Open", " ");
    const auto& store = scene().Require<sky::Store>("store");
    if (inputField && store.HasKey(saved::kPlayerName)) inputField->SetText(store.GetString(saved::kPlayerName));
    if (started_ && !shopBG) ReadUpgrades();
}

void PlayerInfo::OnDisable() { GameManage::PanelHidden(object()); }

void PlayerInfo::Update() {
    if (!stats || !stats->activeSelf()) return;
    const Wallet& wallet = scene().Require<Wallet>("the wallet");
    if (downone) downone->text = wallet.Balance().Display();
    if (downtwo) downtwo->text = wallet.LifetimeMoney().Display();
}

void PlayerInfo::ShowUpgrade(sky::Button& up, const UpgradeRowView& row) {
    sky::Object* icon = up.object().child(0);
    if (icon == nullptr) return;
    if (auto* image = icon->GetComponent<sky::Image>()) image->sprite = row.UpgradeSprite();
    if (sky::Object* label = icon->child(0))
        if (auto* text = label->GetComponent<sky::Text>()) text->text = row.UpgradeExplain();
    icon->SetActive(true);
}

void PlayerInfo::ShowOwned(sky::Button* up, char letter, std::int32_t owned) {
    if (up == nullptr) return;
    if (owned <= 0) {
        if (sky::Object* icon = up->object().child(0)) icon->SetActive(false);
        return;
    }
    if (!shopOthersGirdcounts) return;
    for (sky::Object* child : shopOthersGirdcounts->children())
        if (const auto* row = child->GetComponent<UpgradeRowView>())
            if (row->UpgradeName().starts_with(letter) && row->UpgradeStep() == owned) ShowUpgrade(*up, *row);
}

void PlayerInfo::Yanshi() {
    const Wallet& wallet = scene().Require<Wallet>("the wallet");
    ShowOwned(upone.get(), 'E', wallet.EarningsStep());
    ShowOwned(uptwo.get(), 'd', wallet.DiscountStep());
    if (shopTabs.airplanes) shopTabs.airplanes(true);
    if (shopBG) shopBG->SetActive(false);
}

void PlayerInfo::TurnoffOnclick() {
    Log(scene(), "turnoff", "");
    if (auto* audio = scene().Service<AudioManage>()) audio->TurnoffButtonAudio();
    object().SetActive(false);
}

void PlayerInfo::InputFieldButtonOnClick() {
    Log(scene(), "name", "set");
    // Any text is a name, the empty one included; it is only ever kept and shown as text.
    scene().Require<PlayerProgress>("the player's record").Rename(inputField ? inputField->text() : std::string());
}

void PlayerInfo::SelectTab(bool statsTab) {
    if (statsbutton && stats) tablook::Show(*statsbutton, *stats, statsTab, openImage, offImage, colorstring, colorstring2);
    if (settingsbutton && settings)
        tablook::Show(*settingsbutton, *settings, !statsTab, openImage, offImage, colorstring, colorstring2);
}

void PlayerInfo::StatsbuttonOnClick() { SelectTab(true); }
void PlayerInfo::SettingsbuttonOnClick() { SelectTab(false); }

void PlayerInfo::ShpbgOpen() {
    if (!shopBG) return;
    shopBG->SetActive(true);
    if (shopTabs.others) shopTabs.others(false);
}

void PlayerInfo::SoundOnclick() {
    if (boolsound) {
        Log(scene(), "sound", "false");
        if (auto* audio = scene().Service<AudioManage>()) audio->TurnoffSound();
        boolsound = false;
        SetImage(sound.get(), spriteflase);
    } else {
        Log(scene(), "sound", "true");
        if (auto* audio = scene().Service<AudioManage>()) audio->OpenSound();
        boolsound = true;
        SetImage(sound.get(), spritetrue);
    }
}

void PlayerInfo::MusicOnclick() {
    const bool m = boolmusic;
    Log(scene(), "music", m ? "false" : "true");
    if (scene().Service<AudioManage>() && scene().Service<AudioManage>()->bgsource) scene().Service<AudioManage>()->bgsource->SetEnabled(!m);
    boolmusic = !m;
    SetImage(music.get(), m ? spriteflase : spritetrue);
}
