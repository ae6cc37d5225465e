#include "tutorial/GuidanceOverlay.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/PlayerProgress.h"
#include "hangar/AirplaneDrag.h"
#include "hangar/HangarSlot.h"
#include "hangar/HangarNames.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenSystem.h"
#include "progression/PlayerLevel.h"
#include "tutorial/GuidanceLoops.h"

namespace {

constexpr const char* kBoxName = "Box(Clone)";
constexpr double kIntroSeconds = 0.8;
constexpr float kIntroScale = 3;
constexpr float kRingGrow = 1.3f;
constexpr sky::Vec2 kWideSpotlight{1.5f, 1};  // over the quick buy, which is wider than tall
constexpr double kMissingBoxHide = 0.02;
constexpr double kMissingBoxDrop = 0.8;
constexpr double kBoxFall = 1;
// Where the finger taps on the quick buy, from its centre: on the airplane's picture, left of the price.
constexpr sky::Vec2 kQuickBuyFingerOffset{-66, 0};
// The caption plate's two places: in the middle of the track's loop, and over the hangar's lower rows.
constexpr float kCaptionHigh = 230;
constexpr float kCaptionLow = -420;

// The slot's airplanes (normally one; for a moment during a merge two), each as its shadow and itself.
template <typename Apply>
void ForAirplanesIn(sky::Object& slot, Apply apply) {
    for (sky::Object* child : slot.children()) {
        if (!child->CompareTag(kAirplaneTag) || child->destroyPending()) continue;
        if (sky::Object* shadow = child->FindChild("airplaneShadow")) apply(*shadow, GuidanceOverlay::kLifted + 1, GuidanceOverlay::kShadowOrder);
        if (sky::Object* plane = child->FindChild("airplaneOneself")) apply(*plane, GuidanceOverlay::kLifted + 2, GuidanceOverlay::kAirplaneOrder);
    }
}

// A slot with its airplane above the dim.
void LiftSlot(sky::Object& slot) {
    GuidanceOverlay::Lift(slot, GuidanceOverlay::kLifted);
    ForAirplanesIn(slot, [](sky::Object& o, int lifted, int) { GuidanceOverlay::Lift(o, lifted); });
}

void PutBackSlot(sky::Object& slot) {
    GuidanceOverlay::PutBack(slot, GuidanceOverlay::kSlotOrder);
    ForAirplanesIn(slot, [](sky::Object& o, int, int normal) { GuidanceOverlay::PutBack(o, normal); });
}

sky::Vec2 At(const sky::Ref<sky::Object>& o) { return o ? o->WorldPosition() : sky::Vec2{}; }

}  // namespace

// Sort orders ------------------------------------------------------------------------------------------

void GuidanceOverlay::Lift(sky::Object& object, int order) {
    sky::Canvas* canvas = object.GetComponent<sky::Canvas>();
    if (canvas == nullptr) canvas = &object.AddComponent<sky::Canvas>();
    canvas->sortingOrder = order;
    canvas->overrideSorting = true;
}

void GuidanceOverlay::PutBack(sky::Object& object, int order) {
    sky::Canvas* canvas = object.GetComponent<sky::Canvas>();
    if (canvas == nullptr) return;  // never lifted: already drawn in the screen's order
    canvas->sortingOrder = order;
    canvas->overrideSorting = false;
}

void GuidanceOverlay::GoalCatchesTouches(bool catches) {
    if (!stepGoal) return;
    if (auto* tile = stepGoal->GetComponent<sky::Image>()) tile->raycastTarget = catches;
}

// Creation ---------------------------------------------------------------------------------------------

void GuidanceOverlay::Awake() {
    if (ringImage) ringScaleAtStart = ringImage->object().localScale;
}

void GuidanceOverlay::Start() {
    fingerDown = false;
    loopsPaused = false;
    restartScheduled = false;
}

// Set-up -----------------------------------------------------------------------------------------------

void GuidanceOverlay::ShowStep(GuidanceType guidanceType, sky::Object& guidanceObj, sky::Object& guidanceGoal) {
    sky::Object& ring = ringImage->object();
    ring.localScale = ringScaleAtStart;
    goalSpotlight->SetActive(true);
    fingerDown = false;
    loopsPaused = false;
    restartScheduled = false;
    guidance::Opaque(*fingerImage, *ringImage);
    ringScale = ring.localScale;
    fingerImage->object().SetActive(true);
    ring.SetActive(true);
    stepObject = &guidanceObj;
    stepGoal = &guidanceGoal;
    shownStep = guidanceType;
    ShowCaption(guidanceType, guidanceObj, guidanceGoal);

    switch (guidanceType) {
        case GuidanceType::GuidanceOne:
            Lift(guidanceGoal, kLifted - 1);  // the runway origin, under the dragged airplane
            LiftSlot(guidanceObj);
            StartLoops(guidanceObj, guidanceGoal);
            break;
        case GuidanceType::GuidanceTwo: {
            goalSpotlight->SetActive(false);
            StartLoops(guidanceObj, guidanceGoal);
            sky::Object* box = nullptr;
            for (sky::Object* child : guidanceObj.children())
                if (child->name() == kBoxName && !child->destroyPending()) box = child;
            if (box != nullptr) {
                Lift(*box, kLifted);
            } else {
                // A restart lost the box (its airplane stands in the slot as a plain one): that
                // airplane goes and a new box brings it back.
                if (auto* slot = guidanceObj.GetComponent<HangarSlot>(); slot != nullptr && slot->AirplaneRoot() != nullptr) {
                    scene().Destroy(*slot->AirplaneRoot());
                    boxOnItsWay_ = true;
                }
                Invoke("WaitForMissingBox", kMissingBoxHide, [this] { WaitForMissingBox(); });
            }
            ring.SetWorldPosition(guidanceGoal.WorldPosition());
            guidance::PointFingerAt(*fingerImage, guidanceGoal.WorldPosition());
            break;
        }
        case GuidanceType::GuidanceThree:
            StartLoops(guidanceObj, guidanceGoal);
            LiftSlot(guidanceObj);
            LiftSlot(guidanceGoal);
            GoalCatchesTouches(false);
            break;
        case GuidanceType::GuidanceFour:
            // The finger taps the button's picture, leaving its price in sight.
            StartLoops(guidanceObj, guidanceGoal, kQuickBuyFingerOffset);
            goalSpotlight->SetActive(false);
            spotlight->localScale = kWideSpotlight;
            Lift(guidanceObj, kLifted);
            break;
    }
}

void GuidanceOverlay::ShowCaption(GuidanceType guidanceType, const sky::Object& guidanceObj,
                               const sky::Object& guidanceGoal) {
    if (!captionPlate || !caption) return;
    switch (guidanceType) {
        case GuidanceType::GuidanceOne: caption->id = TextId::GuideFly; break;
        case GuidanceType::GuidanceTwo: caption->id = TextId::GuideBox; break;
        case GuidanceType::GuidanceThree: caption->id = TextId::GuideMerge; break;
        case GuidanceType::GuidanceFour: caption->id = TextId::GuideBuy; break;
    }
    caption->Refresh();
    // Of the two places for the plate, the one farther from both the object and its goal.
    const float objectY = guidanceObj.WorldPosition().y;
    const float goalY = guidanceGoal.WorldPosition().y;
    auto clearance = [&](float y) { return std::min(std::abs(y - objectY), std::abs(y - goalY)); };
    const float y = clearance(kCaptionHigh) >= clearance(kCaptionLow) ? kCaptionHigh : kCaptionLow;
    captionPlate->SetWorldPosition({0, y});
    captionPlate->SetActive(true);
}

void GuidanceOverlay::StartLoops(sky::Object& obj, sky::Object& goal, sky::Vec2 fingerOffset) {
    KillLoops();
    const sky::Vec2 from = obj.WorldPosition();
    ringImage->object().SetWorldPosition(from);
    guidance::PointFingerAt(*fingerImage, from + fingerOffset);
    ringLoop = guidance::RingLoop(*ringImage, ringScale, kRingGrow);
    fingerLoop = guidance::FingerLoop(*fingerImage, from + fingerOffset, goal.WorldPosition() + fingerOffset);
    ringLoop.Pause();
    fingerLoop.Pause();
}

void GuidanceOverlay::KillLoops() {
    fingerLoop.Kill();
    ringLoop.Kill();
}

// Shown and hidden -------------------------------------------------------------------------------------

void GuidanceOverlay::OnEnable() {
    scene().Require<sky::Store>("store").SetString(std::string(guidance::kRecordKey), guidance::Record(shownStep, true));
    loopDelay = kFirstDelay;
    if (tutorialRoot) tutorialRoot->SetActive(true);
    if (spotlight && spotlight->activeSelf()) {
        intro_.Kill(true);
        spotlight->SetWorldPosition(At(stepObject));
        const sky::Vec2 rest = spotlight->localScale;
        auto& tweens = sky::Tweens(scene());
        sky::Sequence intro = tweens.NewSequence();
        intro.Append(tweens.Scale(*spotlight, rest * kIntroScale, 0)).Append(tweens.Scale(*spotlight, rest, kIntroSeconds));
        intro.OnComplete([self = sky::Ref<GuidanceOverlay>(this)] {
            if (self) self->loopDelay = 0;
        });
        intro_ = intro;
    }
    if (goalSpotlight && goalSpotlight->activeSelf()) goalSpotlight->SetWorldPosition(At(stepGoal));
}

void GuidanceOverlay::OnDisable() {
    if (tutorialRoot) tutorialRoot->SetActive(false);
    if (fingerImage) fingerImage->object().SetActive(false);
    if (ringImage) ringImage->object().SetActive(false);
    KillLoops();
    CancelInvoke("RestartLoops");
    // The spotlight settles at its own scale, ready for the next step.
    intro_.Kill(true);
}

void GuidanceOverlay::RestartLoops() {
    fingerImage->object().SetActive(true);
    ringImage->object().SetActive(true);
    fingerLoop.Restart();
    ringLoop.Restart();
}

// The frame --------------------------------------------------------------------------------------------

void GuidanceOverlay::Update() {
    if (const auto* input = scene().Service<sky::InputSystem>()) {
        const sky::PointerState& pointer = input->pointer();
        if (pointer.wentDown) {
            fingerDown = true;
            // A restart still waiting would show the finger under the player's own.
            CancelInvoke("RestartLoops");
            if (shownStep == GuidanceType::GuidanceThree) GoalCatchesTouches(true);
        }
        if (pointer.wentUp) {
            fingerDown = false;
            loopsPaused = false;
            restartScheduled = false;
            if (shownStep == GuidanceType::GuidanceThree) GoalCatchesTouches(false);
        }
    }
    if (fingerDown) {
        if (!loopsPaused) {
            loopsPaused = true;
            fingerLoop.Pause();
            ringLoop.Pause();
            fingerImage->object().SetActive(false);
            ringImage->object().SetActive(false);
        }
    } else if (!restartScheduled) {
        restartScheduled = true;
        Invoke("RestartLoops", loopDelay, [this] { RestartLoops(); });
    }

    // A drag step is done when a drag from its object ended on its goal. Objects are matched by name
    // (slot names are unique).
    if (!hangarDrag || !hangarDrag->dragStartSlot || !hangarDrag->dragEndSlot || !stepObject || !stepGoal) return;
    if (hangarDrag->dragStartSlot->name() != stepObject->name() || hangarDrag->dragEndSlot->name() != stepGoal->name()) return;
    const GuidanceType done = shownStep;
    FinishStep();
    if (done == GuidanceType::GuidanceOne) {
        if (auto* levels = scene().Service<PlayerLevel>()) levels->DropAirplaneBox(scene().Require<PlayerProgress>("the player's record").Level(), static_cast<float>(kBoxFall));
        // At once, in this frame: a game killed now must not be saved between the steps ("/0" of
        // step one alone would start nothing again).
        ShowStepTwo();
    }
}

void GuidanceOverlay::FinishStep() {
    RestoreSortOrders(shownStep);
    scene().Require<sky::Store>("store").SetString(std::string(guidance::kRecordKey), guidance::Record(shownStep, false));
    if (tutorialRoot) tutorialRoot->SetActive(false);
    SetEnabled(false);
}

void GuidanceOverlay::RestoreSortOrders(GuidanceType guidanceType) {
    // An intro still playing would otherwise set the spotlight's scale after it is put back.
    intro_.Kill(true);
    switch (guidanceType) {
        case GuidanceType::GuidanceOne:
            if (stepGoal) PutBack(*stepGoal, kRunwayOrder);
            if (stepObject) PutBackSlot(*stepObject);
            break;
        case GuidanceType::GuidanceTwo:
            break;
        case GuidanceType::GuidanceThree:
            // The merge replaces both airplanes; whatever still stands in the two slots (a merge
            // that was refused) goes back under the panels all the same.
            if (stepObject) PutBackSlot(*stepObject);
            if (stepGoal) PutBackSlot(*stepGoal);
            GoalCatchesTouches(true);
            break;
        case GuidanceType::GuidanceFour:
            if (spotlight) spotlight->localScale = {1, 1};
            if (stepObject) PutBack(*stepObject, kQuickBuyOrder);
            break;
    }
}

// Step two ---------------------------------------------------------------------------------------------

void GuidanceOverlay::ShowStepTwo() {
    if (!secondStep) throw std::logic_error("the tutorial's overlay has no steps to go on with");
    secondStep();
}

void GuidanceOverlay::WaitForMissingBox() {
    SetEnabled(false);
    Invoke("DropMissingBox", kMissingBoxDrop, [this] { DropMissingBox(); });
}

void GuidanceOverlay::DropMissingBox() {
    if (auto* levels = scene().Service<PlayerLevel>())
        levels->DropAirplaneBox(scene().Require<PlayerProgress>("the player's record").Level(), static_cast<float>(kBoxFall));
    boxOnItsWay_ = false;
    Invoke("ShowStepTwo", kBoxFall, [this] { ShowStepTwo(); });
}
