/*
 * Offers a box in exchange for a rewarded advertisement and drops one of lower or equal level when
 * the offer is closed. InitADS prepares the button and subscribes to results, the network reports
 * back through OnAdFinished, and hiding the panel ends the subscription. Levels derive from the
 * player's best airplane, read at the moment of the drop.
 */
#include "progression/BOXAds.h"

#include <algorithm>
#include "core/SavedKeys.h"
#include <stdexcept>

#include "core/AdsIDManage.h"
#include "core/GameDay.h"
#include "core/GameManage.h"
#include "core/PlayerProgress.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/store/Store.h"

std::int32_t BOXAds::CloseLevel(std::int32_t maxAirplaneLevel) { return std::max(maxAirplaneLevel - 5, 1); }
// The floor of 1 matters early on: a best level of 3 would otherwise give -1. At 10 this yields 6,
// against 5 from CloseLevel.
std::int32_t BOXAds::AwardLevel(std::int32_t maxAirplaneLevel) { return std::max(maxAirplaneLevel - 4, 1); }

void BOXAds::Awake() { mySurfacingId = std::string(AdsIDManage::mySurfacingId); }

void BOXAds::Start() {
    if (turnoff)
        turnoff->onClick.AddListener(*this, [this] { Close(); });
    if (myButton)
        myButton->onClick.AddListener(*this, [this] { ShowRewardedVideo(); });
}

sky::AdNetwork& BOXAds::Network() const {
    return scene().Require<sky::AdNetwork>("advertisement network");
}

void BOXAds::InitADS() {
    sky::AdNetwork& ads = Network();
    const bool ready = ads.IsReady(mySurfacingId);
    // The button follows the latest check, while a subscription made by an earlier call survives a
    // check that finds nothing ready.
    if (myButton) myButton->interactable = ready;
    adsinitbool = ready;
    if (ready && !adResults_.connected()) adResults_ = ads.Listen(*this);
}

void BOXAds::ShowRewardedVideo() { Network().Show(mySurfacingId); }

void BOXAds::OnEnable() {
    GameManage::PanelShown(object());
}

void BOXAds::OnDisable() {
    GameManage::PanelHidden(object());
    scene().Log("RemoveListener");
    adResults_.Disconnect();
}

void BOXAds::DropBox(std::int32_t type) {
    GameManage& gm = scene().Require<GameManage>("the advertisement box");
    // Close and ThisAward both depend on boxDrop being set and end in this exception without it.
    if (!gm.boxDrop) throw std::logic_error("the advertisement box needs the level manager");
    gm.boxDrop(type, 1.0f);
}

void BOXAds::Close() {
    DropBox(CloseLevel(scene().Require<PlayerProgress>("the player's record").BestAirplane()));
    object().SetActive(false);
}

void BOXAds::ThisAward() {
    object().SetActive(false);
    DropBox(AwardLevel(scene().Require<PlayerProgress>("the player's record").BestAirplane()));
    auto* store = scene().Service<sky::Store>();
    const auto* clock = scene().Service<sky::Clock>();
    if (store == nullptr || clock == nullptr) throw std::logic_error("the advertisement reward needs the store and the clock");
    store->SetString(saved::kAdWatchedDay, GameDay::TodayStamp(*clock));
}

// Every result reaches every listening button, whichever of them showed the advertisement.
void BOXAds::OnAdFinished(std::string_view, sky::AdFinishResult result) {
    if (result == sky::AdFinishResult::Finished) {
        scene().Log("boxads广告奖励");
        ThisAward();
    } else {
        scene().Log("boxads跳过广告");
        // Hides the panel without a box or a day stamp; Close is not used here, as it would drop a
        // box.
        object().SetActive(false);
    }
}
