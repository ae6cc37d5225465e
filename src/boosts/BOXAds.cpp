/*
 * Runs a panel that drops an aircraft box either way: a lower-level one when closed, a better one
 * when an advertisement is watched to the end. InitADS asks the network whether the placement is
 * ready, enables the button accordingly and subscribes only when it is, so results arrive at
 * OnAdFinished only after that call. Both ways out go through DropBox, which hands the box to the
 * level manager, and hiding the panel ends the subscription.
 */
#include "boosts/BOXAds.h"

#include <algorithm>
#include "core/SavedKeys.h"
#include <stdexcept>

#include "boosts/AdsIDManage.h"
#include "core/GameDay.h"
#include "core/GameManage.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/store/Store.h"
#include "progression/LevelManage.h"

// Five levels below the best, never under 1: a best of 12 gives 7, a best of 6 or less gives 1.
std::int32_t BOXAds::CloseLevel(std::int32_t maxAirplaneLevel) { return std::max(maxAirplaneLevel - 5, 1); }
// One level above what closing gives once the best level is 6 or more: 12 gives 8 here and 7
// there. At 5 or less both give 1.
std::int32_t BOXAds::AwardLevel(std::int32_t maxAirplaneLevel) { return std::max(maxAirplaneLevel - 4, 1); }

void BOXAds::Awake() { mySurfacingId = std::string(AdsIDManage::mySurfacingId); }

void BOXAds::Start() {
    if (turnoff)
        turnoff->onClick.AddListener([self = sky::Ref<BOXAds>(this)] {
            // The handler holds a Ref and tests it, so a click does nothing once the reference is
            // empty.
            if (self) self->Close();
        });
    if (myButton)
        myButton->onClick.AddListener([self = sky::Ref<BOXAds>(this)] {
            if (self) self->ShowRewardedVideo();
        });
}

sky::AdNetwork& BOXAds::Network() const {
    return scene().Require<sky::LocalAdNetwork>("advertisement network");
}

void BOXAds::InitADS() {
    sky::AdNetwork& ads = Network();
    const bool ready = ads.IsReady(mySurfacingId);
    if (myButton) myButton->interactable = ready;
    adsinitbool = ready;
    if (ready) ads.Subscribe(this);
}

void BOXAds::ShowRewardedVideo() { Network().Show(mySurfacingId); }

void BOXAds::OnEnable() {
    if (GameManage::instance != nullptr) GameManage::instance->openHMIlist.Add(object());
}

void BOXAds::OnDisable() {
    if (GameManage::instance != nullptr) GameManage::instance->openHMIlist.Remove(object());
    scene().Log("RemoveListener");
    // The lookup may yield null here, so it is checked, unlike in Network(), which demands the
    // service.
    if (auto* ads = scene().Service<sky::LocalAdNetwork>()) ads->Unsubscribe(this);
}

void BOXAds::OnDestroy() {
    if (auto* ads = scene().Service<sky::LocalAdNetwork>()) ads->Unsubscribe(this);
}

void BOXAds::DropBox(std::int32_t type) {
    GameManage* gm = GameManage::instance;
    if (gm == nullptr || !gm->levelManage) throw std::logic_error("the advertisement box needs the level manager");
    gm->levelManage->BoxDrop(type, 1.0f);
}

void BOXAds::Close() {
    DropBox(CloseLevel(GameManage::instance != nullptr ? GameManage::instance->maxAirplaneLevel : 1));
    object().SetActive(false);
}

void BOXAds::ThisAward() {
    object().SetActive(false);
    DropBox(AwardLevel(GameManage::instance != nullptr ? GameManage::instance->maxAirplaneLevel : 1));
    auto* store = scene().Service<sky::Store>();
    const auto* clock = scene().Service<sky::Clock>();
    if (store == nullptr || clock == nullptr) throw std::logic_error("the advertisement reward needs the store and the clock");
    // The speed panel writes the same key when its advertisement pays, so one stamp covers both
    // rewards.
    store->SetString(saved::kAdWatchedDay, GameDay::TodayStamp(*clock));
}

// Every result reaches every listening button, whichever of them showed the advertisement.
void BOXAds::OnAdFinished(std::string_view, sky::AdFinishResult result) {
    if (result == sky::AdFinishResult::Finished) {
        scene().Log("boxads广告奖励");
        ThisAward();
    } else {
        scene().Log("boxads跳过广告");
        // A result other than Finished hides the panel with no box at all, not even the lower one
        // that Close gives.
        object().SetActive(false);
    }
}
