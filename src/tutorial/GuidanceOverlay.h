#pragma once
// The tutorial overlay: shows one step. It dims the screen with the tutorial root, lifts the objects
// the step is about above the dim by giving their canvases high sort orders, puts a spotlight on the
// thing to use and another on its goal, and loops a pulsing ring on the thing and a finger moving from
// it to the goal. While a finger is on the screen the loops pause and hide; after it lifts they start
// again. It sees the drag steps done (a drag from the step's object ended on its goal, by the two
// objects' names), puts the sort orders back and, after step one, drops the gift box of step two.
//
// Enabling the component shows the step set up by ShowStep (and saves name + "/1");
// disabling it hides it. Whoever completes a step calls FinishStep.
//
// Sort orders: a lifted object gets a canvas of its own that overrides the sort order (30000 and
// up; the runway origin 29999). Put back, the canvas keeps the object's normal order (slot 10,
// shadow 99, airplane 100, runway origin 101, quick buy 20) and no longer overrides, so the main
// screen draws it in its own order again, under the panels.
#include <functional>
#include <string_view>

#include "core/TranslatedText.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/Tween.h"
#include "tutorial/GuidanceType.h"

class AirplaneDrag;

class GuidanceOverlay : public sky::Component {
public:
    // Normal and lifted sort orders.
    static constexpr int kSlotOrder = 10;
    static constexpr int kShadowOrder = 99;
    static constexpr int kAirplaneOrder = 100;
    static constexpr int kRunwayOrder = 101;
    static constexpr int kQuickBuyOrder = 20;
    static constexpr int kLifted = 30000;
    // The loops restart this long after a step is shown, until the spotlight's intro has played.
    static constexpr float kFirstDelay = 0.8f;

    sky::Ref<AirplaneDrag> hangarDrag;
    sky::Ref<sky::Object> tutorialRoot;  // the tutorial root: the dim, shown while a step is
    sky::Ref<sky::Object> spotlight;           // spotlight on the step's object
    sky::Ref<sky::Object> goalSpotlight;          // spotlight on the step's goal
    sky::Ref<sky::Image> fingerImage;
    sky::Ref<sky::Image> ringImage;        // the pulsing ring
    // The step's caption: one short line on a plate, set where it covers neither the step's object
    // nor its goal (the plate's own text follows the game's language).
    sky::Ref<sky::Object> captionPlate;
    sky::Ref<TranslatedText> caption;
    sky::Vec2 ringScaleAtStart{1, 1};          // the ring's scale at creation
    sky::Sequence fingerLoop;                 // the finger loop
    sky::Sequence ringLoop;                // the ring loop
    bool fingerDown = false;                   // a finger is on the screen
    bool loopsPaused = false;            // the loops have been paused for this touch
    bool restartScheduled = false;           // their restart after the last release is scheduled
    sky::Vec2 ringScale{1, 1};             // the ring's scale when the step was set up
    sky::Ref<sky::Object> stepObject;             // the step's object (where the finger starts)
    sky::Ref<sky::Object> stepGoal;             // its goal
    GuidanceType shownStep = GuidanceType::GuidanceOne;
    float loopDelay = kFirstDelay;

    void ShowStep(GuidanceType guidanceType, sky::Object& guidanceObj, sky::Object& guidanceGoal);
    void RestoreSortOrders(GuidanceType guidanceType);
    // The ring on `obj`, the finger sliding from it to `goal` (both moved by `fingerOffset`).
    void StartLoops(sky::Object& obj, sky::Object& goal, sky::Vec2 fingerOffset = {0, 0});
    // The caption of the step, placed clear of what it points at.
    void ShowCaption(GuidanceType guidanceType, const sky::Object& guidanceObj, const sky::Object& guidanceGoal);
    void RestartLoops();
    void ShowStepTwo();
    // The second step (the gift box), set by the tutorial's steps on the same object.
    std::function<void()> secondStep;
    // Step two's box is missing: the step goes, a box drops, and the step comes back to it.
    void WaitForMissingBox();
    void DropMissingBox();

    // The step shown is done: its sort orders back, name + "/0" saved, the overlay hidden.
    void FinishStep();

    // Lifts an object above the dim (its own canvas, overriding at `order`) or puts it back at its
    // normal `order`, drawn in the screen's own order.
    static void Lift(sky::Object& object, int order);
    static void PutBack(sky::Object& object, int order);

    // Step two resumed after a restart lost its box: the slot's airplane has gone for the box that
    // brings it back, and until that box drops the hangar shows one airplane fewer than the save,
    // which keeps it.
    bool BoxOnItsWay() const { return boxOnItsWay_; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The goal slot's tile catches touches (step four lets a drag end on it, never start there).
    void GoalCatchesTouches(bool catches);
    void KillLoops();

    sky::Tween intro_;  // the spotlight's intro
    bool boxOnItsWay_ = false;
};
