// The tutorial: its overlay (the dim over the whole screen, two spotlights, the ring and the finger)
// and the idle hint that points at a mergeable pair. The step control and the overlay's component
// live on the scene root; the overlay's objects start hidden.
#include "core/GameManager.h"
#include "core/TutorialDim.h"
#include "hangar/AirplaneDrag.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"
#include "tutorial/IdleHint.h"
#include "tutorial/TutorialSteps.h"
#include "tutorial/GuidanceOverlay.h"

namespace sky {

namespace {

// Above the main screen and its panels (sort order 0), the popup (50) and every normal order of the
// objects a step lifts (up to 101); below the lifted ones (29999 and up).
constexpr int kDimSortOrder = 1000;
// The ring and the finger stay in sight over what they point at.
constexpr int kPointerSortOrder = GuidanceOverlay::kLifted + 100;
constexpr Color kDim = Color::Bytes(0, 0, 16, 168);
constexpr Vec2 kSpotlightSize{190, 190};
constexpr Vec2 kRingSize{150, 150};
constexpr Vec2 kFingerSize{96, 96};
constexpr Vec2 kCaptionSize{640, 76};
constexpr Color kCaptionInk = Color::Bytes(60, 40, 20);

Canvas& OwnLayer(Object& o, int order) {
    Canvas& layer = o.AddComponent<Canvas>();
    layer.overrideSorting = true;
    layer.sortingOrder = order;
    return layer;
}

// A ring and a finger, drawn in that order, that never catch the pointer.
std::pair<Image*, Image*> RingAndFinger(Scene& scene, Object& parent, const std::string& prefix) {
    Image& ring = kit::Picture(kit::Place(scene, parent, prefix + "Ring", {0, 0}, kRingSize), "ui/ring");
    Image& finger = kit::Picture(kit::Place(scene, parent, prefix + "Finger", {0, 0}, kFingerSize), "ui/finger");
    return {&ring, &finger};
}

void BuildOverlay(Scene& scene, Object& canvas, GameManager& gm) {
    GuidanceOverlay& overlay = canvas.AddComponent<GuidanceOverlay>();
    overlay.SetEnabled(false);  // shown by the steps
    TutorialSteps& steps = canvas.AddComponent<TutorialSteps>();

    Object& root = kit::Stretch(scene, canvas, "ProcessGuidance");
    OwnLayer(root, kDimSortOrder);
    // The dim catches every touch: only what a step lifts above it can be reached.
    kit::Picture(root, "", kDim, true);
    overlay.tutorialRoot = &root;
    // The parts below the tutorial ask the dim whether a step is shown.
    scene.Provide(root.AddComponent<TutorialDim>());
    // What the start page, the gift box and the quick buy hand over to the tutorial.
    gm.tutorialStart = [steps = Ref<TutorialSteps>(&steps)] {
        if (steps) steps->ResumeFromSave();
    };
    gm.tutorialBoxOpened = [steps = Ref<TutorialSteps>(&steps)] {
        if (!steps || steps->overlay() == nullptr) return;
        steps->overlay()->FinishStep();
        steps->GuidanceFour();
    };
    gm.tutorialBought = [steps = Ref<TutorialSteps>(&steps)] {
        if (!steps || steps->overlay() == nullptr) return;
        steps->overlay()->FinishStep();
        steps->GuidanceThree();
    };

    Object& spotlight = kit::Place(scene, root, "GuidanceCircle", {0, 0}, kSpotlightSize);
    kit::Picture(spotlight, "ui/spotlight");
    overlay.spotlight = &spotlight;
    Object& goalSpotlight = kit::Place(scene, root, "GuidanceCircle2", {0, 0}, kSpotlightSize);
    kit::Picture(goalSpotlight, "ui/spotlight");
    overlay.goalSpotlight = &goalSpotlight;

    // The step's caption on its plate (the overlay says it and moves it clear of the step).
    Object& plate = kit::Place(scene, root, "GuidanceCaption", {0, 0}, kCaptionSize);
    kit::Picture(plate, "ui/card", Color::Bytes(255, 246, 222));
    Text& words = kit::Caption(kit::Place(scene, plate, "GuidanceCaptionText", {0, 0}, kCaptionSize - Vec2{40, 10}),
                               TextId::GuideFly, 28, kCaptionInk);
    words.bold = true;
    words.shrinkToFit = true;
    overlay.captionPlate = &plate;
    overlay.caption = plate.FindChild("GuidanceCaptionText")->GetComponent<TranslatedText>();

    Object& pointer = kit::Stretch(scene, root, "GuidancePointer");
    OwnLayer(pointer, kPointerSortOrder);
    auto [ring, finger] = RingAndFinger(scene, pointer, "Guidance");
    overlay.ringImage = ring;
    overlay.fingerImage = finger;

    overlay.hangarDrag = scene.Service<AirplaneDrag>();  // the hangar is built first
    root.SetActive(false);
}

void BuildIdleHint(Scene& scene, Object& bg, GameManager& gm) {
    // Over the hangar and the track, under the panels.
    Object& shown = kit::Stretch(scene, bg, "GameGuidance");
    Object& hintObject = kit::Stretch(scene, shown, "GameGuidanceHint");
    IdleHint& hint = hintObject.AddComponent<IdleHint>();
    auto [ring, finger] = RingAndFinger(scene, hintObject, "GameGuidance");
    hint.ringImage = ring;
    hint.fingerImage = finger;
    gm.idleHint = &shown;
    shown.SetActive(false);
}

}  // namespace

void BuildGuidance(Scene& scene, Object& canvas, Object& bg, GameManager& gm) {
    BuildIdleHint(scene, bg, gm);
    BuildOverlay(scene, canvas, gm);
}

}  // namespace sky
