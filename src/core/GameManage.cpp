#include "core/GameManage.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "core/GameDay.h"
#include "core/GameFormatError.h"
#include "core/OffLineTime.h"
#include "core/PlayerProgress.h"
#include "core/RecordPlayerActions.h"
#include "core/SavedKeys.h"
#include "core/SavedValues.h"
#include "core/SafeArea.h"
#include "core/StartPage.h"
#include "core/TextPopup.h"
#include "core/Tuning.h"
#include "core/Wallet.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/services/DateText.h"
#include "platform/services/Random.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenSystem.h"


namespace {

constexpr int kFrameRate = 60;
constexpr float kIdleHintSeconds = 20;
constexpr std::size_t kDebugLines = 30;

sky::Store& StoreOf(const sky::Scene& scene) {
    return scene.Require<sky::Store>("store");
}

}  // namespace

void GameManage::OnDestroy() { scene().Withdraw(*this); }

// Creation ------------------------------------------------------------------------------------------

void GameManage::Awake() {
    scene().SetTargetFrameRate(kFrameRate);
    // The desktop window has no notch: its safe area is the whole canvas.
    SafeArea::WholeScreen(sky::kCanvasHeight).FitBackground(*BG);
    instanceoffline = false;
    for (std::size_t i = 0; i < thispath.size(); ++i) {
        sky::Object* marker = paths->child(i);
        if (marker == nullptr) throw std::logic_error("the track has fewer markers than nodes");
        thispath[i] = marker->WorldPosition();
    }
    GetStoredGAME();
    openHMIlist.Clear();
}

void GameManage::GetStoredGAME() {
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

void GameManage::Start() {
    if (createStandardPanels) createStandardPanels();
    // (The diamond and star counters show their values at their start.)
    openlistobjs.Clear();
    maxtime = CurrentTuning().giftBoxSeconds;
    if (debugbutton) {
        debugbutton->onClick.AddListener(*this, [this] {
            if (debugobj) debugobj->SetActive(!debugobj->activeSelf());
        });
    }
}

void GameManage::Update() {
    const auto dt = static_cast<float>(scene().deltaTime());
    if (cundang) StoreOf(scene()).DeleteAll();
    if (processGuidance && processGuidance->activeSelf()) {
        guidancetime = 0;
        delayedTime = 0;
        return;
    }
    if (openHMIlist.empty() && !dragbool) delayedTime += dt;
    guidancetime += dt;
    if (delayedTime > maxtime) DropGiftBox();
    const auto* input = scene().Service<sky::InputSystem>();
    if (input != nullptr && input->pointer().wentDown) {
        guidancetime = 0;
    } else if (guidancetime > kIdleHintSeconds) {
        guidancetime = 0;
        if (gameGuidance) gameGuidance->SetActive(true);
    }
}

void GameManage::DropGiftBox() {
    auto* random = &scene().Require<sky::Random>("random source");
    const int r = random->Range(1, 5);
    sky::Store& store = StoreOf(scene());
    if (store.HasKey(saved::kFirstBox)) {
        scene().Log("random game =>box");
        if (r == 1) {
            if (boxDropAds) boxDropAds();
            delayedTime = 0;
            store.SetInt(saved::kFirstBox, 1);
        } else {
            // An airplane five levels below the best.
            if (boxDrop) boxDrop(std::max(scene().Require<PlayerProgress>("the player's record").BestAirplane() - 5, 1), 1.0f);
            delayedTime = 0;
        }
    } else {
        RecordPlayerActions::Record(scene(), " First Game");
        scene().Log("first game =>box");
        // The game's first box is always an advertisement box.
        if (boxDropAds) boxDropAds();
        delayedTime = 0;
        store.SetInt(saved::kFirstBox, 1);
    }
}

// The way in -----------------------------------------------------------------------------------------

void GameManage::PanelShown(sky::Object& panel) {
    GameManage* gm = panel.scene().Service<GameManage>();
    if (gm == nullptr || gm->openHMIlist.Contains(panel)) return;
    gm->openHMIlist.Add(panel);
    gm->panelOpened.Invoke(panel);
}

void GameManage::PanelHidden(sky::Object& panel) {
    if (GameManage* gm = panel.scene().Service<GameManage>()) gm->openHMIlist.Remove(panel);
}

// Names, popups, panels ------------------------------------------------------------------------------

void GameManage::ResourcesPopupText(std::string_view text) {
    if (popuptext) scene().Destroy(*popuptext);
    sky::Object* parent = scene().Find("Canvas/BG");
    if (parent == nullptr) throw std::logic_error("the scene has no Canvas/BG");
    sky::Object& popup = scene().resources().Instantiate("Prefabs/PopupText", parent);
    popuptext = &popup;
    PanelComponent<TextPopup>(popup).StartPopupText(text);
}

void GameManage::ResourcesDebugText(std::string_view text) {
    if (debugobj->childCount() > kDebugLines) scene().Destroy(*debugobj->child(0));
    sky::Object& line = scene().resources().Instantiate("Prefabs/Popupdebug", debugobj.get());
    PanelComponent<TextPopup>(line).StartPopupText(text);
}

void GameManage::BoxadsAward() {
    if (boxDrop) boxDrop(std::max(scene().Require<PlayerProgress>("the player's record").BestAirplane() - 4, 1), 1.0f);
}

void GameManage::AddLevelProgress(std::int32_t points) {
    scene().Require<PlayerProgress>("the player's record").AddPoints(points);
    if (levelEvaluate) levelEvaluate();
}

void GameManage::OpenListway(sky::Object& obj) {
    if (openlistobjs.empty() || openlistobjs[0] != &obj) return;
    openlistobjs.RemoveAt(0);
    if (!openlistobjs.empty())
        if (sky::Object* next = openlistobjs[0]) next->SetActive(true);
}

// Offline earnings ----------------------------------------------------------------------------------

namespace {

constexpr double kReturnCheckSeconds = 2;
// The time away must exceed a minute to count, and counts for at most four hours (tuning: offline.cap).
constexpr std::int64_t kMinAwaySeconds = 60;

const sky::Clock& ClockOf(const sky::Scene& scene) {
    return scene.Require<sky::Clock>("clock");
}

}  // namespace

void GameManage::OnAppPause(bool paused) {
    RecordPlayerActions* actions = scene().Service<RecordPlayerActions>();
    const sky::Clock& clock = ClockOf(scene());
    if (paused) {
        if (actions != nullptr) actions->RecordOperationSequence("GameBackground");
        StoreOf(scene()).SetString(saved::kLeftAt, GameDay::NowTimestamp(clock));
        return;
    }
    if (actions != nullptr) actions->RecordOperationSequence("Back In The Game");
    // Read back at the saved timestamp's resolution, so that a minute away is a minute to the second.
    returnedAt = sky::ParseTimestamp(GameDay::NowTimestamp(clock));
    Invoke("YANSHILIXIAN", kReturnCheckSeconds, [this] { YANSHILIXIAN(); });
}

void GameManage::YANSHILIXIAN() {
    if (!StoreOf(scene()).HasKey(saved::kLeftAt)) return;
    // Nothing may open under the start page: it offers the earnings itself when it goes.
    if (const auto* startPage = scene().Service<StartPage>(); startPage && startPage->object().ActiveInHierarchy()) {
        instanceoffline = true;
        return;
    }
    YanshiMoneySec();
}

void GameManage::YanshiMoneySec() {
    const Money rate = scene().Require<Wallet>("the wallet").ShownIncomePerSecond();
    if (rate.IsZero()) return;  // nothing was flying
    // Never left, or a moment that cannot be read (logged): nothing to offer.
    saved::SavedReader read(StoreOf(scene()), [this](std::string_view line) { scene().Log(line); });
    const std::optional<sky::CivilTime> left = read.Timestamp(saved::kLeftAt);
    if (!left) return;
    const sky::CivilTime back = returnedAt ? *returnedAt : ClockOf(scene()).LocalNow();
    // Whole seconds between two readings of any year, so no clock jump can overflow.
    const std::int64_t away = sky::SecondsBetween(*left, back);
    // Also true for a clock set back.
    if (away <= kMinAwaySeconds) return;
    const std::int64_t seconds = std::min(away, CurrentTuning().offlineCapSeconds);
    OffLineTime& panel = scene().Require<OffLineTime>("the offline panel");
    // Offered as far as it is shown.
    panel.offlinemoney = (rate * Money::Of(seconds)).AsShown();
    panel.moneytext->text = "+ " + panel.offlinemoney.Display();
    panel.object().SetActive(true);
}
