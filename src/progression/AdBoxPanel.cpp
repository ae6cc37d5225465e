/*
 * Runs the offer behind an advertisement box: Close and GiveBox both go through DropBox, which
 * hands a level to the game manager's boxDrop, while a result other than Finished only hides the
 * panel. StartAds must find an advertisement ready before results can arrive, since it makes the
 * subscription that OnDisable ends.
 */
#include "progression/AdBoxPanel.h"

#include <algorithm>
#include "core/SavedKeys.h"
#include <stdexcept>

#include "core/AdIdentifiers.h"
#include "core/GameDay.h"
#include "core/GameManager.h"
#include "core/PlayerProgress.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/store/Store.h"

// A best level of 12 gives 7 here and 8 for a watched advertisement; up to level 5 both give 1.
std::int32_t AdBoxPanel::ClosedRewardLevel(std::int32_t maxAirplaneLevel) { return std::max(maxAirplaneLevel - 5, 1); }
std::int32_t AdBoxPanel::RewardLevel(std::int32_t maxAirplaneLevel) { return std::max(maxAirplaneLevel - 4, 1); }

void AdBoxPanel::Awake() { placementId = std::string(AdIdentifiers::placementId); }

void AdBoxPanel::Start() {
    if (closeButton)
        closeButton->onClick.AddListener(*this, [this] { Close(); });
    if (adButton)
        adButton->onClick.AddListener(*this, [this] { ShowRewardedVideo(); });
}

sky::AdNetwork& AdBoxPanel::Network() const {
    return scene().Require<sky::AdNetwork>("advertisement network");
}

void AdBoxPanel::StartAds() {
    sky::AdNetwork& ads = Network();
    const bool ready = ads.IsReady(placementId);
    if (adButton) adButton->interactable = ready;
    adsStarted = ready;
    // Calling this again while connected keeps the existing subscription instead of adding a
    // second one.
    if (ready && !adResults_.connected()) adResults_ = ads.Listen(*this);
}

void AdBoxPanel::ShowRewardedVideo() { Network().Show(placementId); }

void AdBoxPanel::OnEnable() {
    GameManager::PanelShown(object());
}

void AdBoxPanel::OnDisable() {
    GameManager::PanelHidden(object());
    scene().Log("RemoveListener");
    // Once disconnected, the panel gets no further results until StartAds subscribes again.
    adResults_.Disconnect();
}

void AdBoxPanel::DropBox(std::int32_t type) {
    GameManager& gm = scene().Require<GameManager>("the advertisement box");
    // An unset boxDrop stops here with a named reason instead of being called.
    if (!gm.boxDrop) throw std::logic_error("the advertisement box needs the level manager");
    gm.boxDrop(type, 1.0f);
}

void AdBoxPanel::Close() {
    DropBox(ClosedRewardLevel(scene().Require<PlayerProgress>("the player's record").BestAirplane()));
    object().SetActive(false);
}

void AdBoxPanel::GiveBox() {
    object().SetActive(false);
    DropBox(RewardLevel(scene().Require<PlayerProgress>("the player's record").BestAirplane()));
    auto* store = scene().Service<sky::Store>();
    const auto* clock = scene().Service<sky::Clock>();
    if (store == nullptr || clock == nullptr) throw std::logic_error("the advertisement reward needs the store and the clock");
    // The stamp is written last, after the box has been dropped, so a drop that throws leaves the
    // day unmarked.
    store->SetString(saved::kAdWatchedDay, GameDay::TodayStamp(*clock));
}

// Every result reaches every listening button, whichever of them showed the advertisement.
void AdBoxPanel::OnAdFinished(std::string_view, sky::AdFinishResult result) {
    if (result == sky::AdFinishResult::Finished) {
        scene().Log("boxads广告奖励");
        GiveBox();
    } else {
        scene().Log("boxads跳过广告");
        object().SetActive(false);
    }
}
