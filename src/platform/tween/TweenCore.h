#pragma once
// The running state of tweens, owned by the TweenSystem (top-level tweens) or by their sequence
// (nested ones). Game code holds Tween handles (Tween.h), never these.
//
// Time: a tween waits out its delay, then runs `loops` times through one cycle of CycleDuration()
// seconds. Elapsed time counts from the end of the delay across all loops; one Goto puts the
// targets where that time says and fires the callbacks it passed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tracks.h"
#include "platform/tween/TweenTypes.h"

namespace sky {

class Scene;

class TweenCore {
public:
    explicit TweenCore(Scene& scene) : scene_(scene) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    Ease ease = Ease::OutQuad;
    double timeScale = 1;  // top-level tweens only; a sequence drives its children at its own pace
    std::function<void()> onComplete, onUpdate, onStepComplete;
    bool playing = true;

    void SetDelay(double seconds);
    double delay() const { return delay_; }
    void SetLoops(int count, LoopType type);
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    void SetLink(Object& object) { link_ = Ref<Object>(&object); linked_ = true; }

    // State.
    bool killed() const { return killed_; }
    bool nested() const { return nested_; }
    bool started() const { return captured_; }  // its delay is over and its start values are read
    bool advanced() const { return advanced_; }
    virtual void Kill();  // silently; nested tweens go with their sequence

    // Timing.
    virtual double CycleDuration() const = 0;
    double Total() const;                      // all loops; infinite when looping forever
    double Span() const { return delay_ + Total(); }
    double Position() const { return jump_ ? *jump_ : elapsed_; }  // elapsed, a pending jump included
    double CycleFraction() const;              // how far through the current loop, 0 to 1
    double CycleTime() const;
    long long CompletedLoops() const { return CompletedLoopsAt(Position()); }
    // Moves the running time; the targets follow at the next step this tween plays. Skips the delay.
    void JumpTo(double elapsed);
    // Changes the length of one loop keeping the loop and the fraction of it. False where the
    // length is not the tween's own (sequences).
    virtual bool SetDuration(double seconds);

    // Driving.
    void Advance(double dt);         // top level: one frame of the tween phase
    void Restart();                  // top level: from the start values, delay again, playing
    void Finish(bool complete);      // top level: kill, first jumping to the end when `complete`
    void RenderAt(double local, bool fire);  // nested: `local` counts from the child's start in its sequence
    void ResetToStart();             // back to the start values and the counts of a fresh run
    void Adopt();                    // it becomes part of a sequence
    virtual bool Alive() const;      // every target still exists
    // A step runs no game code (no callbacks) and moves only what it reports moved (Track::Quiet).
    virtual bool Quiet() const { return false; }
    virtual bool Touches(const Object& object) const;
    void Log(std::string_view line) const;
    // A one-property tween along a closed path (LeafTween::StepLap).
    bool IsLap() const { return isLap_; }

protected:
    struct LoopPos {
        long long loop;
        double t;         // seconds into that loop
        double fraction;  // t over the loop length; 1 for a loop of no length
    };
    LoopPos Split(double elapsed) const;
    long long CompletedLoopsAt(double elapsed) const;
    double LoopIndex(double elapsed, double cycle) const;  // whole loops in `elapsed`, capped
    bool LinkAlive() const;
    void Goto(double elapsed, bool fire);
    void Call(const std::function<void()>& f, std::string_view what);
    virtual void Capture() {}
    virtual void Render(double prev, double now, bool fire) = 0;
    virtual void RewindContent() = 0;

    Scene& scene_;
    double delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    double elapsed_ = 0;
    double delayLeft_ = 0;
    std::optional<double> jump_;
    long long stepsFired_ = 0;
    bool completeFired_ = false;
    bool captured_ = false;
    bool advanced_ = false;
    bool killed_ = false;
    bool nested_ = false;
    bool linked_ = false;
    bool isLap_ = false;
    Ref<Object> link_;
    std::uint64_t generation_ = 0;  // changes whenever the time is reset under a running Goto
    struct LoopMemo {
        std::uint64_t elapsed = ~std::uint64_t{0}, cycle = 0;  // bits; a NaN's that no step makes
        double index = 0;
    };
    mutable LoopMemo loopMemo_;
};

// A tween of one property of one target (or of nothing: an interval).
class LeafTween final : public TweenCore {
public:
    LeafTween(Scene& scene, std::unique_ptr<Track> track, double duration);
    double CycleDuration() const override { return duration_; }
    bool SetDuration(double seconds) override;
    bool Alive() const override;
    bool Quiet() const override { return track_ && track_->Quiet() && !onUpdate && !onStepComplete && !onComplete; }
    bool Touches(const Object& object) const override;
    void SetRelative(bool relative) { if (!captured_) relative_ = relative; }
    void MakeFrom();  // starts from the given value now, ends at the current one
    void SetOrientToPath(bool on) { if (track_) track_->SetOrientToPath(on); }
    // One frame of a running lap that nothing listens to (playing, linear, endless, restarting, no
    // callbacks, no link, not oriented, no delay or jump pending, its target staying): the same step
    // Advance makes, worked out straight from the running time and the path segment it falls on,
    // with the same float expressions in the same order, so the target lands on the same bits.
    // False, and nothing changed, for any other tween or state: Advance takes it then.
    // `steady` is the tween phase's steady span, opened here before the lap moves its target (a lap
    // stepped this way is quiet).
    bool StepLap(double dt, std::optional<SteadyTransforms>& steady);

private:
    void Capture() override;
    void Render(double prev, double now, bool fire) override;
    void RewindContent() override;
    double WayAt(const LoopPos& p) const;

    std::unique_ptr<Track> track_;
    PathTrack* lap_ = nullptr;  // track_, when it is a path
    double duration_;
    bool relative_ = false;
    bool from_ = false;
};

// Tweens and callbacks placed on one timeline.
class SequenceTween final : public TweenCore {
public:
    explicit SequenceTween(Scene& scene) : TweenCore(scene) {}
    double CycleDuration() const override { return duration_; }
    void Kill() override;
    bool Alive() const override;
    bool Touches(const Object& object) const override;

    // False (and nothing changes) once the sequence has started, or when the child cannot join:
    // dead, already running or already inside a sequence, or this sequence itself.
    bool Insert(double at, const std::shared_ptr<TweenCore>& child);
    bool Append(const std::shared_ptr<TweenCore>& child) { return Insert(duration_, child); }
    bool Join(const std::shared_ptr<TweenCore>& child) { return Insert(lastStart_, child); }
    bool AppendInterval(double seconds);
    bool InsertCallback(double at, std::function<void()> callback);
    bool AppendCallback(std::function<void()> callback) { return InsertCallback(duration_, std::move(callback)); }

private:
    struct Child {
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        double start = 0;
        bool reached = false;  // this run of the timeline has come to it
        bool done = false;     // a tween at its end for this run
    };
    void Render(double prev, double now, bool fire) override;
    void RewindContent() override;
    void Sweep(double from, double to, bool fire);

    std::vector<Child> children_;
    double duration_ = 0;
    double lastStart_ = 0;
};

}  // namespace sky
