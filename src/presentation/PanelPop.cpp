/*
 * Animates objects into view by moving them off their rest values and tweening them back. The rest
 * values are read from the objects themselves, so both PopIn and PanelPop first complete any
 * earlier animation of their own; PanelPop keeps its tweens in a component on the panel for that
 * purpose.
 */
#include "presentation/PanelPop.h"

#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/TweenSystem.h"

namespace pop {

void PopIn(sky::Object& object, float from, double seconds) {
    auto& tweens = sky::Tweens(object.scene());
    tweens.KillTweensOf(object, /*complete=*/true);
    const sky::Vec2 rest = object.localScale;
    object.localScale = rest * from;
    tweens.Scale(object, rest, seconds).SetEase(sky::Ease::OutBack);
}

}  // namespace pop

void PanelPop::Play(sky::Object& panel) {
    PanelPop* pop = panel.GetComponent<PanelPop>();
    // One component per panel is reused, so that the next opening finds the tweens of the last
    // one.
    if (pop == nullptr) pop = &panel.AddComponent<PanelPop>();
    pop->Begin(panel);
}

bool PanelPop::playing() const {
    // Finished tweens stay in the list until the next Begin, so a non-empty list alone does not
    // mean movement.
    for (const sky::Tween& t : tweens_)
        if (t.IsActive()) return true;
    return false;
}

void PanelPop::Finish() {
    // Shown again before it came to rest: the values at rest are the ends of the tweens under way.
    for (sky::Tween& t : tweens_) t.Complete();
    tweens_.clear();
}

void PanelPop::Begin(sky::Object& panel) {
    Finish();
    auto& tweens = sky::Tweens(scene());
    if (auto* backdrop = panel.GetComponent<sky::Image>(); backdrop != nullptr && backdrop->color.a > 0) {
        const float alpha = backdrop->color.a;
        backdrop->color.a = 0;
        tweens_.push_back(tweens.Fade(*backdrop, alpha, kSeconds).SetEase(sky::Ease::OutQuad));
    }
    for (sky::Object* child : panel.children()) {
        // A child resting at y 100 starts at 60 and springs back to 100.
        const sky::Vec2 rest = child->anchoredPosition;
        child->anchoredPosition = rest - sky::Vec2{0, kRise};
        tweens_.push_back(tweens.AnchorMove(*child, rest, kSeconds).SetEase(sky::Ease::OutBack));
    }
}
