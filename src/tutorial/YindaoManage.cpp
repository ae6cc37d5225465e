#include "tutorial/YindaoManage.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/PlayerProgress.h"
#include "hangar/AirplaneDrag.h"
#include "hangar/AirplaneGrid.h"
#include "hangar/HangarNames.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenSystem.h"
#include "progression/LevelManage.h"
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
    // A child waiting for destruction is still in the list, so it is skipped here. Each part is
    // handed both its raised and its normal order: LiftSlot uses the first, PutBackSlot the
    // second.
    for (sky::Object* child : slot.children()) {
        if (!child->CompareTag(kAirplaneTag) || child->destroyPending()) continue;
        if (sky::Object* shadow = child->FindChild("airplaneShadow")) apply(*shadow, YindaoManage::kLifted + 1, YindaoManage::kShadowOrder);
        if (sky::Object* plane = child->FindChild("airplaneOneself")) apply(*plane, YindaoManage::kLifted + 2, YindaoManage::kAirplaneOrder);
    }
}

// A slot with its airplane above the dim.
void LiftSlot(sky::Object& slot) {
    // The slot takes kLifted, the shadow one more and the airplane two more, which keeps their
    // stacking from bottom to top while all are raised.
    YindaoManage::Lift(slot, YindaoManage::kLifted);
    ForAirplanesIn(slot, [](sky::Object& o, int lifted, int) { YindaoManage::Lift(o, lifted); });
}

void PutBackSlot(sky::Object& slot) {
    YindaoManage::PutBack(slot, YindaoManage::kSlotOrder);
    ForAirplanesIn(slot, [](sky::Object& o, int, int normal) { YindaoManage::PutBack(o, normal); });
}

sky::Vec2 At(const sky::Ref<sky::Object>& o) { return o ? o->WorldPosition() : sky::Vec2{}; }

}  // namespace

// Sort orders ------------------------------------------------------------------------------------------

void YindaoManage::Lift(sky::Object& object, int order) {
    // An existing canvas is reused, so lifting the same object in several steps does not pile up
    // components.
    sky::Canvas* canvas = object.GetComponent<sky::Canvas>();
    if (canvas == nullptr) canvas = &object.AddComponent<sky::Canvas>();
    canvas->sortingOrder = order;
    canvas->overrideSorting = true;
}

// The canvas stays on the object and only stops overriding the order, so a later Lift finds it
// again.
void YindaoManage::PutBack(sky::Object& object, int order) {
    sky::Canvas* canvas = object.GetComponent<sky::Canvas>();
    if (canvas == nullptr) return;  // never lifted: already drawn in the screen's order
    canvas->sortingOrder = order;
    canvas->overrideSorting = false;
}

void YindaoManage::GoalCatchesTouches(bool catches) {
    if (!obj2) return;
    if (auto* tile = obj2->GetComponent<sky::Image>()) tile->raycastTarget = catches;
}

// Creation ---------------------------------------------------------------------------------------------

void YindaoManage::Awake() {
    // Taken before any loop has scaled the ring; every set-up starts from this value.
    if (otherimage) otherimagevec = otherimage->object().localScale;
}

void YindaoManage::Start() {
    onclick = false;
    onclickxianzhi = false;
    sepuenceOnstart = false;
}

// Set-up -----------------------------------------------------------------------------------------------

void YindaoManage::Getsepuencefortype(GuidanceType guidanceType, sky::Object& guidanceObj, sky::Object& guidanceGoal) {
    sky::Object& ring = otherimage->object();
    ring.localScale = otherimagevec;
    circle2->SetActive(true);
    onclick = false;
    onclickxianzhi = false;
    sepuenceOnstart = false;
    guidance::Opaque(*dactylfinger, *otherimage);
    scaleother = ring.localScale;
    dactylfinger->object().SetActive(true);
    ring.SetActive(true);
    obj1 = &guidanceObj;
    obj2 = &guidanceGoal;
    guidanceTypesss = guidanceType;
    ShowCaption(guidanceType, guidanceObj, guidanceGoal);

    switch (guidanceType) {
        case GuidanceType::GuidanceOne:
            Lift(guidanceGoal, kLifted - 1);  // the runway origin, under the dragged airplane
            LiftSlot(guidanceObj);
            LoopModeOne(guidanceObj, guidanceGoal);
            break;
        case GuidanceType::GuidanceTwo: {
            circle2->SetActive(false);
            LoopModeOne(guidanceObj, guidanceGoal);
            sky::Object* box = nullptr;
            for (sky::Object* child : guidanceObj.children())
                if (child->name() == kBoxName && !child->destroyPending()) box = child;
            if (box != nullptr) {
                Lift(*box, kLifted);
            } else {
                // A restart lost the box (its airplane stands in the slot as a plain one): that
                // airplane goes and a new box brings it back.
                if (auto* slot = guidanceObj.GetComponent<AirplaneGrid>(); slot != nullptr && slot->AirplaneRoot() != nullptr) {
                    scene().Destroy(*slot->AirplaneRoot());
                    boxOnItsWay_ = true;
                }
                Invoke("SSSSSSSSSSSS", kMissingBoxHide, [this] { SSSSSSSSSSSS(); });
            }
            ring.SetWorldPosition(guidanceGoal.WorldPosition());
            guidance::PointFingerAt(*dactylfinger, guidanceGoal.WorldPosition());
            break;
        }
        case GuidanceType::GuidanceThree:
            LoopModeOne(guidanceObj, guidanceGoal);
            LiftSlot(guidanceObj);
            LiftSlot(guidanceGoal);
            GoalCatchesTouches(false);
            break;
        case GuidanceType::GuidanceFour:
            // The finger taps the button's picture, leaving its price in sight.
            LoopModeOne(guidanceObj, guidanceGoal, kQuickBuyFingerOffset);
            circle2->SetActive(false);
            circle->localScale = kWideSpotlight;
            Lift(guidanceObj, kLifted);
            break;
    }
}

void YindaoManage::ShowCaption(GuidanceType guidanceType, const sky::Object& guidanceObj,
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

void YindaoManage::LoopModeOne(sky::Object& obj, sky::Object& goal, sky::Vec2 fingerOffset) {
    KillLoops();
    const sky::Vec2 from = obj.WorldPosition();
    otherimage->object().SetWorldPosition(from);
    guidance::PointFingerAt(*dactylfinger, from + fingerOffset);
    sequence2 = guidance::RingLoop(*otherimage, scaleother, kRingGrow);
    sequence = guidance::FingerLoop(*dactylfinger, from + fingerOffset, goal.WorldPosition() + fingerOffset);
    sequence2.Pause();
    sequence.Pause();
}

void YindaoManage::KillLoops() {
    sequence.Kill();
    sequence2.Kill();
}

// Shown and hidden -------------------------------------------------------------------------------------

void YindaoManage::OnEnable() {
    // The record is written from the stored step on each enable, so a restart of the game resumes
    // this step until FinishStep writes "/0".
    scene().Require<sky::Store>("store").SetString(std::string(guidance::kRecordKey), guidance::Record(guidanceTypesss, true));
    yanshiDelay = kFirstDelay;
    if (processGuidance) processGuidance->SetActive(true);
    if (circle && circle->activeSelf()) {
        // Completing an unfinished intro brings the circle to its end scale before that scale is
        // read as `rest`; otherwise a half-shrunk circle would become the new normal size.
        intro_.Kill(true);
        circle->SetWorldPosition(At(obj1));
        const sky::Vec2 rest = circle->localScale;
        auto& tweens = sky::Tweens(scene());
        sky::Sequence intro = tweens.NewSequence();
        intro.Append(tweens.Scale(*circle, rest * kIntroScale, 0)).Append(tweens.Scale(*circle, rest, kIntroSeconds));
        // Once the intro has played, the pointers come back after a touch without the first wait.
        // The callback holds a Ref and checks it, as the component may be gone by then.
        intro.OnComplete([self = sky::Ref<YindaoManage>(this)] {
            if (self) self->yanshiDelay = 0;
        });
        intro_ = intro;
    }
    if (circle2 && circle2->activeSelf()) circle2->SetWorldPosition(At(obj2));
}

void YindaoManage::OnDisable() {
    if (processGuidance) processGuidance->SetActive(false);
    if (dactylfinger) dactylfinger->object().SetActive(false);
    if (otherimage) otherimage->object().SetActive(false);
    KillLoops();
    // A start still pending would switch the finger and ring on again after the overlay was
    // hidden.
    CancelInvoke("YanshiLoops");
    // The spotlight settles at its own scale, ready for the next step.
    intro_.Kill(true);
}

// Both loops restart from their first step together, so a touch that stopped the finger halfway
// does not make it resume from there.
void YindaoManage::YanshiLoops() {
    dactylfinger->object().SetActive(true);
    otherimage->object().SetActive(true);
    sequence.Restart();
    sequence2.Restart();
}

// The frame --------------------------------------------------------------------------------------------

void YindaoManage::Update() {
    if (const auto* input = scene().Service<sky::InputSystem>()) {
        const sky::PointerState& pointer = input->pointer();
        if (pointer.wentDown) {
            onclick = true;
            // A restart still waiting would show the finger under the player's own.
            CancelInvoke("YanshiLoops");
            if (guidanceTypesss == GuidanceType::GuidanceThree) GoalCatchesTouches(true);
        }
        if (pointer.wentUp) {
            onclick = false;
            onclickxianzhi = false;
            sepuenceOnstart = false;
            if (guidanceTypesss == GuidanceType::GuidanceThree) GoalCatchesTouches(false);
        }
    }
    if (onclick) {
        if (!onclickxianzhi) {
            onclickxianzhi = true;
            sequence.Pause();
            sequence2.Pause();
            dactylfinger->object().SetActive(false);
            otherimage->object().SetActive(false);
        }
    } else if (!sepuenceOnstart) {
        sepuenceOnstart = true;
        Invoke("YanshiLoops", yanshiDelay, [this] { YanshiLoops(); });
    }

    // A drag step is done when a drag from its object ended on its goal. Objects are matched by name
    // (slot names are unique).
    if (!DragAll || !DragAll->beginDragobj || !DragAll->endDragobj || !obj1 || !obj2) return;
    if (DragAll->beginDragobj->name() != obj1->name() || DragAll->endDragobj->name() != obj2->name()) return;
    const GuidanceType done = guidanceTypesss;
    FinishStep();
    if (done == GuidanceType::GuidanceOne) {
        if (auto* levels = scene().Service<LevelManage>()) levels->BoxDrop(scene().Require<PlayerProgress>("the player's record").Level(), static_cast<float>(kBoxFall));
        // At once, in this frame: a game killed now must not be saved between the steps ("/0" of
        // step one alone would start nothing again).
        InvokGuidanceTwo();
    }
}

// Has to run before the next set-up, while the stored step and objects are still those of the
// finished step. Disabling the component lets the next step's enabling run OnEnable again.
void YindaoManage::FinishStep() {
    RecoverCanvasOrder(guidanceTypesss);
    scene().Require<sky::Store>("store").SetString(std::string(guidance::kRecordKey), guidance::Record(guidanceTypesss, false));
    if (processGuidance) processGuidance->SetActive(false);
    SetEnabled(false);
}

// Mirrors the set-up: whatever a step raised, reshaped or made deaf to touches in
// Getsepuencefortype is restored in its case here.
void YindaoManage::RecoverCanvasOrder(GuidanceType guidanceType) {
    // An intro still playing would otherwise set the spotlight's scale after it is put back.
    intro_.Kill(true);
    switch (guidanceType) {
        case GuidanceType::GuidanceOne:
            if (obj2) PutBack(*obj2, kRunwayOrder);
            if (obj1) PutBackSlot(*obj1);
            break;
        case GuidanceType::GuidanceTwo:
            break;
        case GuidanceType::GuidanceThree:
            // The merge replaces both airplanes; whatever still stands in the two slots (a merge
            // that was refused) goes back under the panels all the same.
            if (obj1) PutBackSlot(*obj1);
            if (obj2) PutBackSlot(*obj2);
            GoalCatchesTouches(true);
            break;
        case GuidanceType::GuidanceFour:
            // Undoes the wide spotlight, which the next step's intro would otherwise take as its
            // end scale.
            if (circle) circle->localScale = {1, 1};
            if (obj1) PutBack(*obj1, kQuickBuyOrder);
            break;
    }
}

// Step two ---------------------------------------------------------------------------------------------

void YindaoManage::InvokGuidanceTwo() {
    if (!secondStep) throw std::logic_error("the tutorial's overlay has no steps to go on with");
    secondStep();
}

// Hides the overlay while a replacement box is brought in: the drop is requested 0.8 s later and
// step two is set up again 1 s after that. The chain depends on timers that keep running while the
// component is disabled. The saved record stays at "/1", so a restart in between still resumes
// step two.
void YindaoManage::SSSSSSSSSSSS() {
    SetEnabled(false);
    Invoke("ZXZZZZZZ", kMissingBoxDrop, [this] { ZXZZZZZZ(); });
}

void YindaoManage::ZXZZZZZZ() {
    if (auto* levels = scene().Service<LevelManage>())
        levels->BoxDrop(scene().Require<PlayerProgress>("the player's record").Level(), static_cast<float>(kBoxFall));
    boxOnItsWay_ = false;
    Invoke("InvokGuidanceTwo", kBoxFall, [this] { InvokGuidanceTwo(); });
}
