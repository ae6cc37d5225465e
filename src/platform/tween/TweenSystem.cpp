#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <optional>

#include "platform/tween/ClosedPath.h"
#include "platform/tween/TweenCore.h"

namespace sky {

// Registers itself with the scene, so Service<TweenSystem>() finds it whether Tweens() or game
// code installed it.
TweenSystem::TweenSystem(Scene& scene) : scene_(scene) { scene_.Provide(*this); }

TweenSystem::~TweenSystem() = default;

void TweenSystem::Run(double dt) {
    // Tweens made from here on (by callbacks) wait for the next frame.
    const std::size_t count = tweens_.size();
    // Tweens in a row that run no game code and report what they move (the flyers' laps) share one
    // steady span: the ancestors they have in common are checked once, not once a tween.
    std::optional<SteadyTransforms> steady;
    std::size_t fast = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The list keeps it alive until the sweep below, whatever a callback drops or adds.
        TweenCore* tween = tweens_[i].get();
        if (tween->killed() || tween->nested()) continue;
        // A lap stepped by its dedicated path is quiet: it joins (or opens) the span itself.
        if (fastLaps_ && tween->IsLap() && static_cast<LeafTween*>(tween)->StepLap(dt, steady)) {
            ++fast;
            continue;
        }
        if (!tween->Quiet())
            steady.reset();
        else if (!steady)
            steady.emplace();
        scene_.Guard("tween", [&] { tween->Advance(dt); });
    }
    steady.reset();
    fastLapsLastRun_ = fast;
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->killed() || t->nested(); });
}

Tween TweenSystem::AddLeaf(std::unique_ptr<Track> track, double duration) {
    auto core = std::make_shared<LeafTween>(scene_, std::move(track), duration);
    // The default ease is copied now, so a later SetDefaultEase leaves existing tweens as they
    // are.
    core->ease = defaultEase_;
    tweens_.push_back(core);
    return Tween(core);
}

Tween TweenSystem::Move(Object& target, Vec2 world, double duration) {
    return AddLeaf(MakeVecTrack(target, VecChannel::WorldPosition, world), duration);
}

Tween TweenSystem::LocalMove(Object& target, Vec2 local, double duration) {
    return AddLeaf(MakeVecTrack(target, VecChannel::LocalPosition, local), duration);
}

Tween TweenSystem::AnchorMove(Object& target, Vec2 anchored, double duration) {
    return AddLeaf(MakeVecTrack(target, VecChannel::AnchoredPosition, anchored), duration);
}

Tween TweenSystem::Scale(Object& target, float uniform, double duration) {
    return Scale(target, Vec2{uniform, uniform}, duration);
}

Tween TweenSystem::Scale(Object& target, Vec2 scale, double duration) {
    return AddLeaf(MakeVecTrack(target, VecChannel::Scale, scale), duration);
}

Tween TweenSystem::Rotate(Object& target, float degrees, double duration, RotateMode mode) {
    return AddLeaf(MakeAngleTrack(target, AngleChannel::World, degrees, mode), duration);
}

Tween TweenSystem::LocalRotate(Object& target, float degrees, double duration, RotateMode mode) {
    return AddLeaf(MakeAngleTrack(target, AngleChannel::Local, degrees, mode), duration);
}

Tween TweenSystem::Fade(Graphic& target, float alpha, double duration) {
    return AddLeaf(MakeAlphaTrack(target, alpha), duration);
}

Tween TweenSystem::ColorTo(Graphic& target, Color color, double duration) {
    return AddLeaf(MakeColorTrack(target, color), duration);
}

Tween TweenSystem::Value(float start, float end, double duration, std::function<void(float)> setter) {
    return AddLeaf(MakeValueTrack(scene_, start, end, std::move(setter)), duration);
}

// A null track means no target, so code in LeafTween has to test track_ before using it, as
// SetOrientToPath does.
Tween TweenSystem::Interval(double seconds) { return AddLeaf(nullptr, seconds); }

Tween TweenSystem::MovePath(Object& target, std::vector<Vec2> worldNodes, double lapSeconds) {
    Tween t = AddLeaf(MakePathTrack(target, ClosedPath(std::move(worldNodes))), lapSeconds);
    // AddLeaf has given it the default ease, which would vary the speed within each lap; linear
    // replaces it.
    t.SetEase(Ease::Linear).SetLoops(kLoopForever, LoopType::Restart);
    return t;
}

Sequence TweenSystem::NewSequence() {
    auto core = std::make_shared<SequenceTween>(scene_);
    tweens_.push_back(core);
    return Sequence(core);
}

int TweenSystem::KillTweensOf(const Object& target, bool complete) {
    int killed = 0;
    // Completing runs callbacks, which may make new tweens: walk a snapshot.
    const auto snapshot = tweens_;
    for (auto& t : snapshot) {
        // Completing one tween may kill another in the snapshot, so this is tested again at each
        // turn. A sequence answers for its children and counts once, even if several of them
        // change the target.
        if (t->killed() || t->nested() || !t->Touches(target)) continue;
        t->Finish(complete);
        ++killed;
    }
    return killed;
}

std::size_t TweenSystem::ActiveCount() const {
    // The size of the list would be too high: between sweeps it still holds killed and nested
    // tweens, and ones whose target is gone.
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return !t->killed() && !t->nested() && t->Alive();
    }));
}

TweenSystem& Tweens(Scene& scene) {
    if (auto* system = scene.Service<TweenSystem>()) return *system;
    return scene.SetSystem(FramePhase::Tweens, std::make_unique<TweenSystem>(scene));
}

}  // namespace sky
