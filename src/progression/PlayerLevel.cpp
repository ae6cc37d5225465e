#include "progression/PlayerLevel.h"

#include <algorithm>
#include "core/AudioPlayer.h"
#include "core/SavedKeys.h"
#include "core/SavedValues.h"
#include <stdexcept>
#include <string>

#include "progression/AdBoxPanel.h"
#include "core/GameManager.h"
#include "core/PlayerProgress.h"
#include "core/ActionLog.h"
#include "hangar/HangarSlot.h"
#include "hangar/HangarSlots.h"
#include "hangar/HangarNames.h"
#include "hangar/AirplaneCatalogue.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenSystem.h"
#include "progression/HangarGiftBox.h"
#include "progression/LevelUpReward.h"
#include "track/Airplane.h"

namespace {

constexpr std::int32_t kLastSlotLevel = 35;
constexpr std::int32_t kEveryLevelSlotsBelow = 4;

}  // namespace

std::int32_t PlayerLevel::Requirement(std::int32_t level) {
    if (level <= 2) return level;
    // In this order and in single precision, as the requirement has always been worked out.
    const float r = static_cast<float>(level) * 0.5f * static_cast<float>(level);
    return static_cast<std::int32_t>(r);
}

bool PlayerLevel::OpensSlot(std::int32_t newlevel) {
    return newlevel < kLastSlotLevel && (newlevel < kEveryLevelSlotsBelow || newlevel % 2 != 0);
}

void PlayerLevel::Start() {
    sky::Resources& resources = scene().resources();
    GameManager& gm = scene().Require<GameManager>("the level manager");
    // The player panel comes with its own part; until its template exists there is nothing to open.
    if (!playerInfoPanel && gm.panelRoot && resources.HasTemplate(kPlayerInfoTemplate))
        playerInfoPanel = &resources.Instantiate(kPlayerInfoTemplate, gm.panelRoot.get());
    ProgressText();
    if (playerInfoButton)
        playerInfoButton->onClick.AddListener(*this, [this] { OnPlayerInfoClicked(); });
}

void PlayerLevel::OnPlayerInfoClicked() {
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayButtonClick();
    if (playerInfoPanel) playerInfoPanel->SetActive(true);
}

void PlayerLevel::ProgressText() {
    PlayerProgress& player = scene().Require<PlayerProgress>("the player's record");
    progressText = Requirement(player.Level());
    // The level stops at the top of what the start reads back (the points stop at theirs as they
    // are added).
    if (player.Points() < progressText || player.Level() >= saved::kPlayerLevelRange.max) {
        if (progressSlider)
            progressSlider->SetValue(std::min(1.0f, static_cast<float>(player.Points()) / static_cast<float>(progressText)));
        if (tempotext) tempotext->text = std::to_string(player.Points()) + "/" + std::to_string(progressText);
    } else {
        // One level per call: whatever is beyond the requirement is gone.
        player.LevelUp();
        if (progressSlider) progressSlider->SetValue(0);
        if (tempotext) tempotext->text = "0/" + std::to_string(Requirement(player.Level()));
        if (auto* levelup = scene().Service<::LevelUpReward>()) levelup->ShowLevel(OpensSlot(player.Level()), player.Level());
        ActionLog::Record(scene(), "Level Up",
                                    sky::EventParams{{"lv :" + std::to_string(player.Level()),
                                                      "MaxAirplane :" + std::to_string(player.BestAirplane())}});
        if (auto* hangar = scene().Service<HangarSlots>()) hangar->SortSlots();
        levelUp.Invoke();
    }
    if (levelText) levelText->text = std::to_string(player.Level());
}

// Gift boxes ------------------------------------------------------------------------------------------

HangarSlot* PlayerLevel::FirstFreeSlot() {
    HangarSlot* free = scene().Service<HangarSlots>() ? scene().Service<HangarSlots>()->FirstFreeSlot() : nullptr;
    if (free == nullptr) scene().Log("没有多余格子");
    return free;
}

sky::Object& PlayerLevel::DropBoxInto(HangarSlot& slot, float seconds) {
    sky::Object& box = scene().resources().Instantiate(kBoxTemplate, &slot.object());
    HangarGiftBox* giftBox = box.GetComponent<HangarGiftBox>();
    if (giftBox == nullptr) throw std::logic_error("the box template lacks its BOXmanage");
    if (auto* image = box.GetComponent<sky::Image>()) image->sprite = giftBox->levelBoxSprite;
    box.anchoredPosition = {0, kFallHeight};
    sky::Tweens(scene()).LocalMove(box, {0, 0}, seconds).SetEase(sky::Ease::InOutBounce);
    return box;
}

void PlayerLevel::DropAirplaneBox(std::int32_t type, float fallSeconds) {
    HangarSlot* slot = FirstFreeSlot();
    if (slot == nullptr) return;
    // A level the catalogue does not have: no airplane and no box.
    sky::Object* made = slot->AddAirplane(type, /*hidden=*/true);
    if (made == nullptr) return;
    sky::Object& airplane = *made;
    // The hidden airplane is the slot's airplane from now on, and its record is saved: a restart
    // finds it in the slot without its box.
    slot->FindAirplane();
    sky::Object& box = DropBoxInto(*slot, fallSeconds);
    box.GetComponent<HangarGiftBox>()->hiddenAirplane = &airplane;
    GameManager& gm = scene().Require<GameManager>("the level manager");
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayBoxDrop();
    slot->hasBox = true;
    // Every box with an airplane counts it for the tasks: the timed drops, the advertisement box's
    // reward, and the lucky wheel's airplane prize, which drops its boxes through here too.
    gm.airplaneObtained.Invoke(type);
}

void PlayerLevel::DropAirplaneBox(bool adBox) {
    if (!adBox) return;
    if (auto* offer = scene().Service<AdBoxPanel>()) offer->StartAds();
    if (!scene().Service<AdBoxPanel>() || !scene().Service<AdBoxPanel>()->adsStarted) {
        auto* random = &scene().Require<sky::Random>("random source");
        DropAirplaneBox(random->Range(1, std::max(scene().Require<PlayerProgress>("the player's record").Level(), 1) + 1), 1.0f);
        return;
    }
    HangarSlot* slot = FirstFreeSlot();
    if (slot == nullptr) return;
    sky::Object& box = DropBoxInto(*slot, kAdsBoxFall);
    box.GetComponent<HangarGiftBox>()->adBox = true;
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayBoxDrop();
    // An advertisement box counts nothing for the tasks.
    slot->hasBox = true;
}
