#pragma once
// The tutorial's steps. A new player is led through four of them, each shown by the overlay
// (GuidanceOverlay) as a spotlight, a pulsing ring and a finger moving from the thing to use to its
// target:
//   1. GuidanceOne    drag the airplane in the first slot onto the runway   (done by the overlay)
//   2. GuidanceTwo    open the gift box that drops into the second slot    (done by the box)
//   3. GuidanceFour   tap the quick buy                                    (done by the quick buy)
//   4. GuidanceThree  drag one airplane onto another of its level          (done by the overlay)
// The step shown is saved ("GuidanceType" = name + "/1") and shown again after a restart until it
// is done (name + "/0"). The start-up check runs when the start page goes.
//
// The class lives on the scene root beside the overlay. The gift box, the quick buy and the start
// page reach it through the game manager's tutorial requests, which the scene wires to it; the
// overlay asks for the second step through its `secondStep` hook, set here.
#include <optional>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "tutorial/GuidanceType.h"

class HangarSlot;
class GuidanceOverlay;

class TutorialSteps : public sky::Component {
public:
    // The overlay on the same object, set at creation; null before.
    GuidanceOverlay* overlay() const { return guidanceOverlay.get(); }

    // At the close of the start page: whether a step starts or resumes.
    void ResumeFromSave();

    void GuidanceOne();
    void GuidanceTwo();
    void GuidanceThree();
    void GuidanceFour();

    // Two slots whose parked airplanes could merge: among the open slots holding a shown airplane
    // that does not fly, the highest level held twice; of its airplanes the first and the last. None
    // when no level is held twice.
    using Pair = std::pair<sky::Ref<HangarSlot>, sky::Ref<HangarSlot>>;
    static std::optional<Pair> MergePair(const sky::Scene& scene, std::vector<sky::Ref<HangarSlot>>& scratch);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    GuidanceOverlay& Overlay();
    void Show(GuidanceType type, sky::Object& obj, sky::Object& goal, std::string_view logged);

    sky::Ref<GuidanceOverlay> guidanceOverlay;
    std::vector<sky::Ref<HangarSlot>> slots;  // scratch list of slots
};
