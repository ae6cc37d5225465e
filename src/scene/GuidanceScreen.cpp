// The tutorial: its overlay (the dim over the whole screen, two spotlights, the ring and the finger)
// and the idle hint that points at a mergeable pair. The step control and the overlay's component
// live on the scene root; the overlay's objects start hidden.
#include "core/GameManage.h"
#include "hangar/AirplaneDrag.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"
#include "tutorial/GameGuidance.h"
#include "tutorial/ProcessGuidance.h"
#include "tutorial/YindaoManage.h"

namespace sky {

namespace {

// Above the main screen and its panels (sort order 0), the popup (50) and every normal order of the
// objects a step lifts (up to 101); below the lifted ones (29999 and up).
constexpr int kDimSortOrder = 1000;
// The ring and the finger stay in sight over what they point at.
constexpr int kPointerSortOrder = YindaoManage::kLifted + 100;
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

void BuildOverlay(Scene& scene, Object& canvas, Object& bg, GameManage& gm) {
    YindaoManage& overlay = canvas.AddComponent<YindaoManage>();
    overlay.SetEnabled(false);  // shown by the steps
    ProcessGuidance& steps = canvas.AddComponent<ProcessGuidance>();

    Object& root = kit::Stretch(scene, canvas, "ProcessGuidance");
    OwnLayer(root, kDimSortOrder);
    // The dim catches every touch: only what a step lifts above it can be reached.
    kit::Picture(root, "", kDim, true);
    overlay.processGuidance = &root;
    gm.processGuidance = &root;
    // What the start page, the gift box and the quick buy hand over to the tutorial.
    gm.tutorialStart = [steps = Ref<ProcessGuidance>(&steps)] {
        if (steps) steps->GetStoredGuidanceType();
    };
    gm.tutorialBoxOpened = [steps = Ref<ProcessGuidance>(&steps)] {
        if (!steps || steps->overlay() == nullptr) return;
        steps->overlay()->FinishStep();
        steps->GuidanceFour();
    };
    gm.tutorialBought = [steps = Ref<ProcessGuidance>(&steps)] {
        if (!steps || steps->overlay() == nullptr) return;
        steps->overlay()->FinishStep();
        steps->GuidanceThree();
    };

    Object& circle = kit::Place(scene, root, "GuidanceCircle", {0, 0}, kSpotlightSize);
    kit::Picture(circle, "ui/spotlight");
    overlay.circle = &circle;
    Object& circle2 = kit::Place(scene, root, "GuidanceCircle2", {0, 0}, kSpotlightSize);
    kit::Picture(circle2, "ui/spotlight");
    overlay.circle2 = &circle2;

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
    overlay.otherimage = ring;
    overlay.dactylfinger = finger;

    if (Object* hangar = bg.FindChild("HangarArea")) overlay.DragAll = hangar->GetComponent<AirplaneDrag>();
    root.SetActive(false);
}

void BuildIdleHint(Scene& scene, Object& bg, GameManage& gm) {
    // Over the hangar and the track, under the panels.
    Object& shown = kit::Stretch(scene, bg, "GameGuidance");
    Object& hintObject = kit::Stretch(scene, shown, "GameGuidanceHint");
    GameGuidance& hint = hintObject.AddComponent<GameGuidance>();
    auto [ring, finger] = RingAndFinger(scene, hintObject, "GameGuidance");
    hint.otherimage = ring;
    hint.dactylfinger = finger;
    gm.gameGuidance = &shown;
    shown.SetActive(false);
}

}  // namespace

void BuildGuidance(Scene& scene, Object& canvas, Object& bg, GameManage& gm) {
    BuildIdleHint(scene, bg, gm);
    BuildOverlay(scene, canvas, bg, gm);
}

}  // namespace sky
