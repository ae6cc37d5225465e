#pragma once
// The tutorial's dim over the whole screen (the "ProcessGuidance" root): shown while a tutorial step
// is. The tutorial sits above the parts that ask whether a step is shown (the hub's timers, the gift
// box, the offline panel, the quick buy), so the tutorial's screen puts this on its root and provides
// it, and they find it through the scene. A scene without a tutorial shows no step.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

class TutorialDim : public sky::Component {
public:
    // The dim itself is shown (its own flag, whatever its parents are).
    bool Shown() const { return object().activeSelf(); }
    // The dim is shown and so is everything above it: it is on the screen.
    bool OnScreen() const { return object().ActiveInHierarchy(); }

    // The scene's tutorial shows a step (the dim's own flag); false when the scene has no tutorial.
    static bool StepShown(const sky::Scene& scene) {
        const auto* dim = scene.Service<TutorialDim>();
        return dim != nullptr && dim->Shown();
    }
    // The same, with the dim on the screen.
    static bool StepOnScreen(const sky::Scene& scene) {
        const auto* dim = scene.Service<TutorialDim>();
        return dim != nullptr && dim->OnScreen();
    }

protected:
    void OnDestroy() override { scene().Withdraw(*this); }
};
