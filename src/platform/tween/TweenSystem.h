#pragma once
// The tween phase of the frame (phase 5): every running tween advances by the frame time, in the
// order the tweens were made. A tween made during the tween phase itself first advances in the next
// frame; completion callbacks run in the tween phase. Only the frame time drives tweens.
//
// Install once per scene:
//     scene.SetSystem(FramePhase::Tweens, std::make_unique<TweenSystem>(scene));
// and reach it from game code with Tweens(scene) (or scene.Service<TweenSystem>()).
//
// Every maker returns a playing tween with the default ease (OutQuad unless changed), no delay and
// one loop; it starts (reads its start values) at its first step after the delay. A tween whose target
// is destroyed dies quietly: no callback runs.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTypes.h"

namespace sky {

class Track;

class TweenSystem : public FrameSystem {
public:
    explicit TweenSystem(Scene& scene);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void Run(double dt) override;

    // Moves: world position, local position (centre in the parent), anchored position.
    Tween Move(Object& target, Vec2 world, double duration);
    Tween LocalMove(Object& target, Vec2 local, double duration);
    Tween AnchorMove(Object& target, Vec2 anchored, double duration);
    // Local scale.
    Tween Scale(Object& target, float uniform, double duration);
    Tween Scale(Object& target, Vec2 scale, double duration);
    // Rotation about z in degrees: world, or the object's own local rotation.
    Tween Rotate(Object& target, float degrees, double duration, RotateMode mode = RotateMode::Shortest);
    Tween LocalRotate(Object& target, float degrees, double duration, RotateMode mode = RotateMode::Shortest);
    // Colour of an image or text: alpha alone, or all four channels.
    Tween Fade(Graphic& target, float alpha, double duration);
    Tween ColorTo(Graphic& target, Color color, double duration);
    // A number from `start` to `end`, handed to `setter` at every step.
    Tween Value(float start, float end, double duration, std::function<void(float)> setter);
    // Nothing but time: a delay with the controls and callbacks of a tween.
    Tween Interval(double seconds);
    // A lap through world-space nodes and back to the first, at constant speed. Made linear, looping
    // forever with restart, starting on the first node (it does not travel there first). The nodes
    // are copied.
    Tween MovePath(Object& target, std::vector<Vec2> worldNodes, double lapSeconds);
    Sequence NewSequence();

    // Kills the running tweens that change `target` or one of its components (sequences holding
    // one included, and tweens linked to it). Returns how many.
    int KillTweensOf(const Object& target, bool complete = false);
    // Tweens not yet completed or killed (sequences count once).
    std::size_t ActiveCount() const;

    // Laps step by their dedicated path (LeafTween::StepLap) unless this is turned off; off, every
    // lap takes the generic step, which is the reference the dedicated one must match bit for bit.
    void SetFastLaps(bool on) { fastLaps_ = on; }
    bool fastLaps() const { return fastLaps_; }
    // How many laps the last Run stepped by the dedicated path.
    std::size_t fastLapsLastRun() const { return fastLapsLastRun_; }

    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease defaultEase() const { return defaultEase_; }

private:
    Tween AddLeaf(std::unique_ptr<Track> track, double duration);

    Scene& scene_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;  // top level, in the order they were made
    Ease defaultEase_ = Ease::OutQuad;
    bool fastLaps_ = true;
    std::size_t fastLapsLastRun_ = 0;
};

// The scene's tween system; installs one in the tween phase if the scene has none yet.
TweenSystem& Tweens(Scene& scene);

}  // namespace sky
