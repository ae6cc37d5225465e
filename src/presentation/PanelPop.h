#pragma once
// The game's pops: something growing into view with a little overshoot at the end (an airplane out
// of its gift box or from the quick buy), and every panel's opening, when its backdrop fades in and
// what stands on it springs up into place. Only scales, places and the backdrop's alpha move, and
// all end where they were: what a panel shows, and where its buttons are once it has opened, stay
// the same.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace pop {

inline constexpr float kItemFrom = 0.3f;      // an airplane starts at this share of its size
inline constexpr double kItemSeconds = 0.3;

// Grows `object` from `from` of its scale to its scale over `seconds`. A pop under way on it is
// finished first, so that its end, not a size in between, is the scale it returns to.
void PopIn(sky::Object& object, float from = kItemFrom, double seconds = kItemSeconds);

}  // namespace pop

// Kept on a panel's root once it has opened: the tweens that bring its backdrop and its direct
// children to rest. What stands on the backdrop rises into place rather than growing: moved at its
// own size, every picture and text is drawn as it is at rest (a scaled panel would be drawn anew at
// each size on the software renderer, several frames' worth of time per frame), and a finger that
// presses during the rise still lies on what it pressed once the panel has come to rest.
class PanelPop : public sky::Component {
public:
    static constexpr double kSeconds = 0.25;
    static constexpr float kRise = 40;  // what stands on the backdrop starts this much lower

    // The opening of `panel` (a full-screen root that dims what lies behind): its backdrop's alpha
    // from nothing to its own, each child from kRise below its place to its place, overshooting a
    // little.
    static void Play(sky::Object& panel);
    bool playing() const;

private:
    void Begin(sky::Object& panel);
    void Finish();
    std::vector<sky::Tween> tweens_;
};
