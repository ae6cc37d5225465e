#include "progression/LevelManage.h"

#include <algorithm>
#include "core/SavedKeys.h"
#include "core/SavedValues.h"
#include <stdexcept>
#include <string>

#include "progression/BOXAds.h"
#include "core/GameManage.h"
#include "core/PlayerProgress.h"
#include "core/RecordPlayerActions.h"
#include "hangar/AirplaneGrid.h"
#include "hangar/Gridmanage.h"
#include "hangar/HangarNames.h"
#include "hangar/ResourcesAirplane.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenSystem.h"
#include "progression/BOXmanage.h"
#include "progression/levelupUser.h"
#include "track/AirplaneMove.h"

namespace {

constexpr std::int32_t kLastSlotLevel = 35;
constexpr std::int32_t kEveryLevelSlotsBelow = 4;

}  // namespace

std::int32_t LevelManage::Requirement(std::int32_t level) {
    if (level <= 2) return level;
    // In this order and in single precision, as the requirement has always been worked out.
    const float r = static_cast<float>(level) * 0.5f * static_cast<float>(level);
    return static_cast<std::int32_t>(r);
}

bool LevelManage::OpensSlot(std::int32_t newlevel) {
    return newlevel < kLastSlotLevel && (newlevel < kEveryLevelSlotsBelow || newlevel % 2 != 0);
}

void LevelManage::Start() {
    sky::Resources& resources = scene().resources();
    GameManage& gm = scene().Require<GameManage>("the level manager");
    // The player panel comes with its own part; until its template exists there is nothing to open.
    if (!openplayerinfo && gm.HMIALL && resources.HasTemplate(kPlayerInfoTemplate))
        openplayerinfo = &resources.Instantiate(kPlayerInfoTemplate, gm.HMIALL.get());
    TempoConvert();
    if (openplayerinfobutton)
        openplayerinfobutton->onClick.AddListener(*this, [this] { OpenplayerinfobuttonOnclick(); });
}

void LevelManage::OpenplayerinfobuttonOnclick() {
    if (auto* audio = scene().Service<AudioManage>()) audio->ButtonOnclickisAudio();
    if (openplayerinfo) openplayerinfo->SetActive(true);
}

void LevelManage::TempoConvert() {
    PlayerProgress& player = scene().Require<PlayerProgress>("the player's record");
    thistempo = Requirement(player.Level());
    // The level stops at the top of what the start reads back (the points stop at theirs as they
    // are added).
    if (player.Points() < thistempo || player.Level() >= saved::kPlayerLevelRange.max) {
        if (thisslider)
            thisslider->SetValue(std::min(1.0f, static_cast<float>(player.Points()) / static_cast<float>(thistempo)));
        if (tempotext) tempotext->text = std::to_string(player.Points()) + "/" + std::to_string(thistempo);
    } else {
        // One level per call: whatever is beyond the requirement is gone.
        player.LevelUp();
        if (thisslider) thisslider->SetValue(0);
        if (tempotext) tempotext->text = "0/" + std::to_string(Requirement(player.Level()));
        if (auto* levelup = scene().Service<::levelupUser>()) levelup->SetOpenLevelup(OpensSlot(player.Level()), player.Level());
        RecordPlayerActions::Record(scene(), "Level Up",
                                    sky::EventParams{{"lv :" + std::to_string(player.Level()),
                                                      "MaxAirplane :" + std::to_string(player.BestAirplane())}});
        if (auto* hangar = scene().Service<Gridmanage>()) hangar->GridSort();
        levelUp.Invoke();
    }
    if (leveltext) leveltext->text = std::to_string(player.Level());
}

// Gift boxes ------------------------------------------------------------------------------------------

AirplaneGrid* LevelManage::FirstFreeSlot() {
    AirplaneGrid* free = scene().Service<Gridmanage>() ? scene().Service<Gridmanage>()->FirstFreeSlot() : nullptr;
    if (free == nullptr) scene().Log("没有多余格子");
    return free;
}

sky::Object& LevelManage::DropBoxInto(AirplaneGrid& slot, float seconds) {
    sky::Object& box = scene().resources().Instantiate(kBoxTemplate, &slot.object());
    BOXmanage* manage = box.GetComponent<BOXmanage>();
    if (manage == nullptr) throw std::logic_error("the box template lacks its BOXmanage");
    if (auto* image = box.GetComponent<sky::Image>()) image->sprite = manage->levelBoxsprite;
    box.anchoredPosition = {0, kFallHeight};
    sky::Tweens(scene()).LocalMove(box, {0, 0}, seconds).SetEase(sky::Ease::InOutBounce);
    return box;
}

void LevelManage::BoxDrop(std::int32_t type, float timessss) {
    AirplaneGrid* slot = FirstFreeSlot();
    if (slot == nullptr) return;
    // A level the catalogue does not have: no airplane and no box.
    sky::Object* made = slot->AddAirplane(type, /*hidden=*/true);
    if (made == nullptr) return;
    sky::Object& airplane = *made;
    // The hidden airplane is the slot's airplane from now on, and its record is saved: a restart
    // finds it in the slot without its box.
    slot->GetchildAirplane();
    sky::Object& box = DropBoxInto(*slot, timessss);
    box.GetComponent<BOXmanage>()->airplaneObj = &airplane;
    GameManage& gm = scene().Require<GameManage>("the level manager");
    if (auto* audio = scene().Service<AudioManage>()) audio->BoxdownAudio();
    slot->boxbool = true;
    // Every box with an airplane counts it for the tasks: the timed drops, the advertisement box's
    // reward, and the lucky wheel's airplane prize, which drops its boxes through here too.
    gm.airplaneObtained.Invoke(type);
}

void LevelManage::BoxDrop(bool adsbool) {
    if (!adsbool) return;
    if (auto* offer = scene().Service<BOXAds>()) offer->InitADS();
    if (!scene().Service<BOXAds>() || !scene().Service<BOXAds>()->adsinitbool) {
        auto* random = &scene().Require<sky::Random>("random source");
        BoxDrop(random->Range(1, std::max(scene().Require<PlayerProgress>("the player's record").Level(), 1) + 1), 1.0f);
        return;
    }
    AirplaneGrid* slot = FirstFreeSlot();
    if (slot == nullptr) return;
    sky::Object& box = DropBoxInto(*slot, kAdsBoxFall);
    box.GetComponent<BOXmanage>()->adsbool = true;
    if (auto* audio = scene().Service<AudioManage>()) audio->BoxdownAudio();
    // An advertisement box counts nothing for the tasks.
    slot->boxbool = true;
}
