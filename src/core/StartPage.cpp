/*
 * Runs the launch page as two components that meet at one slider. StartPage moves the slider frame
 * by frame, asks for StepAside once it is full, and hides its own object; that hiding brings on
 * OnDisable, which sets off what had to wait for the page. StartPageMotion changes nothing in that
 * course: it reads the slider to learn when to fade, and otherwise works from elapsed time and the
 * places and alphas noted in its Start.
 */
#include "core/StartPage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include "core/AudioPlayer.h"
#include "core/SavedKeys.h"

#include "core/AdIdentifiers.h"
#include "core/GameManager.h"
#include "core/OfflineEarnings.h"
#include "core/ActionLog.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/Ads.h"
#include "platform/services/Clock.h"
#include "platform/services/DateText.h"
#include "platform/store/Store.h"

void StartPage::Awake() { gameId = AdIdentifiers::gameId; }

void StartPage::Start() {
    auto* ads = scene().Service<sky::AdNetwork>();
    auto* store = scene().Service<sky::Store>();
    const auto* clock = scene().Service<sky::Clock>();
    if (ads == nullptr || store == nullptr || clock == nullptr)
        throw std::logic_error("the start page needs the advertisement network, the store and the clock");
    ads->Initialize(gameId, false);
    ActionLog* actions = scene().Service<ActionLog>();
    // The key's presence is the mark of an earlier launch; its value, the key's own name, carries
    // nothing.
    if (!store->HasKey(saved::kFirstGame)) {
        store->SetString(saved::kFirstGame, saved::kFirstGame);
        if (actions != nullptr) actions->RecordAction("First Game");
    }
    if (actions != nullptr)
        actions->RecordAction("GameStart", sky::EventParams{{"time", sky::DateColonText(clock->LocalNow())}});
}

void StartPage::Update() {
    elapsedSeconds += static_cast<float>(scene().deltaTime());
    // The step is per frame and not scaled by the frame time, so a range of 100 takes 34 frames,
    // whatever their length.
    if (elapsedSeconds > kBarDelay) slider->SetValue(slider->value() + kBarStep);
    // One close is enough: the full bar would otherwise ask again every frame until it goes.
    if (slider->value() == slider->maxValue && !IsInvoking("StepAside"))
        Invoke("StepAside", kCloseDelay, [this] { StepAside(); });
}

void StartPage::StepAside() {
    if (auto* audio = scene().Service<AudioPlayer>()) audio->object().SetActive(true);
    object().SetActive(false);
}

void StartPage::OnDisable() {
    // Only the page's own hiding counts; the scene's teardown also disables it, and then nothing
    // may start.
    if (object().activeSelf()) return;
    // Without a game manager nothing is started, the offline earnings included. They are told
    // before the tutorial hook runs.
    GameManager* gm = scene().Service<GameManager>();
    if (gm == nullptr) return;
    if (auto* offline = scene().Service<OfflineEarnings>()) offline->StartPageWent();
    // The tutorial starts or resumes only now, with nothing over it.
    if (gm->tutorialStart) gm->tutorialStart();
}

void StartPageMotion::Start() {
    for (sky::Graphic* g : object().GetComponentsInChildren<sky::Graphic>(true)) graphics_.push_back({g, g->color.a});
    for (sky::Slider* s : object().GetComponentsInChildren<sky::Slider>(true))
        sliders_.push_back({s, s->fillColor.a, s->backColor.a});
    // An empty cloud still gets an entry, because Update pairs clouds and homes by index.
    for (const Drift& d : clouds) cloudHomes_.push_back(d.cloud ? d.cloud->anchoredPosition : sky::Vec2{});
    if (airplane) airplaneHome_ = airplane->anchoredPosition;
}

void StartPageMotion::Update() {
    const auto dt = static_cast<float>(scene().deltaTime());
    time_ += dt;
    // A cloud that has drifted wholly off one side comes back in from the other.
    const float half = sky::kCanvasWidth / 2;
    for (std::size_t i = 0; i < clouds.size() && i < cloudHomes_.size(); ++i) {
        sky::Object* cloud = clouds[i].cloud.get();
        if (cloud == nullptr) continue;
        const float span = sky::kCanvasWidth + cloud->sizeDelta.x;
        const float x = cloudHomes_[i].x + clouds[i].speed * time_ + half + cloud->sizeDelta.x / 2;
        // The position is wrapped in a span of canvas plus cloud, counted from just off the left
        // edge. With a canvas of 1000 and a cloud of 200, home 0 and a drift of 700 give 1300,
        // wrapped to 100, so x is -500. Adding the span before the second fmod keeps a leftward
        // drift, whose remainder is negative, in range.
        cloud->anchoredPosition = {std::fmod(std::fmod(x, span) + span, span) - half - cloud->sizeDelta.x / 2,
                                   cloudHomes_[i].y};
    }
    if (airplane) {
        const float phase = 2 * sky::kPi * time_ / kBobPeriod;
        airplane->anchoredPosition = airplaneHome_ + sky::Vec2{0, kBobHeight * std::sin(phase)};
        airplane->localRotation = kRoll * std::cos(phase);
    }

    if (fullFor_ < 0 && page && page->slider && page->slider->value() >= page->slider->maxValue) fullFor_ = 0;
    else if (fullFor_ >= 0) fullFor_ += dt;
    if (fullFor_ < 0) return;
    const float t = std::clamp(fullFor_ / static_cast<float>(StartPage::kCloseDelay), 0.0f, 1.0f);
    // Eases in and out from the noted alphas: halfway through the delay t is 0.5 and the opacity
    // 0.5.
    opacity_ = 1 - t * t * (3 - 2 * t);
    for (const Faded& f : graphics_)
        if (f.graphic) f.graphic->color.a = f.alpha * opacity_;
    for (const FadedSlider& f : sliders_) {
        if (!f.slider) continue;
        f.slider->fillColor.a = f.fill * opacity_;
        f.slider->backColor.a = f.back * opacity_;
    }
}
