#include "core/GameManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "core/GameFormatError.h"
#include "core/PlayerProgress.h"
#include "core/ActionLog.h"
#include "core/SavedKeys.h"
#include "core/SavedValues.h"
#include "core/TextPopup.h"
#include "core/Tuning.h"
#include "core/TutorialDim.h"
#include "core/Wallet.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenSystem.h"


namespace {

constexpr int kFrameRate = 60;
constexpr float kIdleHintSeconds = 20;

sky::Store& StoreOf(const sky::Scene& scene) {
    return scene.Require<sky::Store>("store");
}

}  // namespace

void GameManager::OnDestroy() { scene().Withdraw(*this); }

// Creation ------------------------------------------------------------------------------------------

void GameManager::Awake() {
    scene().SetTargetFrameRate(kFrameRate);
    LoadSavedGame();
    celebrationQueue.Clear();
}

void GameManager::LoadSavedGame() {
    sky::Store& store = StoreOf(scene());
    // Every value is checked as it is read: a bad one is logged once and its default kept.
    saved::SavedReader read(store, [this](std::string_view line) { scene().Log(line); });
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    PlayerProgress& player = scene().Require<PlayerProgress>("the player's record");
    player.LoadName(read);
    wallet.LoadMultipliers(read);
    wallet.LoadMoney(read);
    player.LoadBestAirplane(read);
    wallet.LoadStarsAndDiamonds(read);
    // The first run is a save that held nothing at all when it was opened. A save without a
    // readable "level" (its row damaged, or a file brought in without it) is a game all the same:
    // its level takes the default and its first slot keeps what it holds.
    if (!read.Has(saved::kLevel) && store.OpenedEmpty() && seedFirstAirplane) seedFirstAirplane();
    player.LoadLevel(read);
}

// Start and the frame -----------------------------------------------------------------------------

void GameManager::Start() {
    if (createStandardPanels) createStandardPanels();
    // (The diamond and star counters show their values at their start.)
    openPanels.Clear();
    giftBoxPeriod = TuningOf(scene()).giftBoxSeconds;
}

void GameManager::Update() {
    const auto dt = static_cast<float>(scene().deltaTime());
    if (saveLoaded) StoreOf(scene()).DeleteAll();
    if (TutorialDim::StepShown(scene())) {
        idleSeconds = 0;
        sinceGiftBox = 0;
        return;
    }
    if (celebrationQueue.empty() && !dragging) sinceGiftBox += dt;
    idleSeconds += dt;
    if (sinceGiftBox > giftBoxPeriod) DropGiftBox();
    const auto* input = scene().Service<sky::InputSystem>();
    if (input != nullptr && input->pointer().wentDown) {
        idleSeconds = 0;
    } else if (idleSeconds > kIdleHintSeconds) {
        idleSeconds = 0;
        if (idleHint) idleHint->SetActive(true);
    }
}

void GameManager::DropGiftBox() {
    auto* random = &scene().Require<sky::Random>("random source");
    const int r = random->Range(1, 5);
    sky::Store& store = StoreOf(scene());
    if (store.HasKey(saved::kFirstBox)) {
        scene().Log("random game =>box");
        if (r == 1) {
            if (boxDropAds) boxDropAds();
            sinceGiftBox = 0;
            store.SetInt(saved::kFirstBox, 1);
        } else {
            // An airplane five levels below the best.
            if (boxDrop) boxDrop(std::max(scene().Require<PlayerProgress>("the player's record").BestAirplane() - 5, 1), 1.0f);
            sinceGiftBox = 0;
        }
    } else {
        ActionLog::Record(scene(), " First Game");
        scene().Log("first game =>box");
        // The game's first box is always an advertisement box.
        if (boxDropAds) boxDropAds();
        sinceGiftBox = 0;
        store.SetInt(saved::kFirstBox, 1);
    }
}

// The way in -----------------------------------------------------------------------------------------

void GameManager::PanelShown(sky::Object& panel) {
    GameManager* gm = panel.scene().Service<GameManager>();
    if (gm == nullptr || gm->celebrationQueue.Contains(panel)) return;
    gm->celebrationQueue.Add(panel);
    gm->panelOpened.Invoke(panel);
}

void GameManager::PanelHidden(sky::Object& panel) {
    if (GameManager* gm = panel.scene().Service<GameManager>()) gm->celebrationQueue.Remove(panel);
}

// Names, popups, panels ------------------------------------------------------------------------------

void GameManager::GiveAdBox() {
    if (boxDrop) boxDrop(std::max(scene().Require<PlayerProgress>("the player's record").BestAirplane() - 4, 1), 1.0f);
}

void GameManager::AddLevelProgress(std::int32_t points) {
    scene().Require<PlayerProgress>("the player's record").AddPoints(points);
    if (levelEvaluate) levelEvaluate();
}

void GameManager::OpenPanel(sky::Object& obj) {
    if (openPanels.empty() || openPanels[0] != &obj) return;
    openPanels.RemoveAt(0);
    if (!openPanels.empty())
        if (sky::Object* next = openPanels[0]) next->SetActive(true);
}
