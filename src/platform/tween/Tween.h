#pragma once
// Handles to tweens. A handle is weak: once its tween has completed or been killed (or its target
// has gone) it reads as dead, and every control on it does nothing. Copies refer to the same tween.
//
// A tween inside a sequence belongs to the sequence: set it up before Append/Join/Insert; after
// that the sequence drives it and the controls on the child's own handle do nothing.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

namespace sky {

class Object;
class TweenCore;
class SequenceTween;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

    // Alive: not completed, not killed, its targets still there. Playing: alive and not paused.
    bool IsActive() const;
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }

    // Set-up, chainable. Setting up a tween that has started is allowed where it makes sense
    // (ease, time scale, loops, callbacks); SetRelative and From only before it starts.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(double seconds);
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);  // kLoopForever (-1) for endless
    Tween& SetRelative(bool relative = true);  // the end value is an offset from the start value
    Tween& SetTimeScale(double scale);         // 0 holds it where it is; 2 runs it twice as fast
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);       // after each step it makes
    Tween& OnStepComplete(std::function<void()> callback); // at the end of each loop
    // The tween dies with `object` as it dies with its own target (for values, intervals, sequences).
    Tween& SetLink(Object& object);
    // Run from the given value to the current one; puts the target at the given value at once.
    Tween& From();
    // Path tweens: turn the object's up axis along the direction of travel.
    Tween& OrientToPath(bool on = true);

    // Controls.
    void Pause();
    void Play();
    void Restart();                   // from its start values, with its delay, playing
    void Kill(bool complete = false); // complete: jump to the end and run OnComplete first
    void Complete() { Kill(true); }   // an endless tween completes at the end of its current loop

    // Running time. Times exclude the delay.
    double timeScale() const;
    double Duration() const;                  // one loop
    // One loop takes `seconds` from now on; the tween keeps its loop and the fraction of it.
    Tween& SetDuration(double seconds);
    double Elapsed(bool includeLoops = false) const;
    // The running time, counted from the start of the first loop. The targets follow at the tween's
    // next step (a paused tween leaves them where they are until it plays again).
    Tween& SetElapsed(double seconds);
    Tween& GotoFraction(double fraction);     // that fraction of the current loop
    double CompletedFraction() const;         // of the current loop, 0 to 1
    double ElapsedPercentage(bool includeLoops = true) const;  // endless: of the current loop
    long long CompletedLoops() const;

    bool operator==(const Tween& o) const { return !core_.owner_before(o.core_) && !o.core_.owner_before(core_); }

protected:
    static std::shared_ptr<TweenCore> CoreOf(const Tween& tween);
    std::shared_ptr<TweenCore> Live() const;     // alive and its own master (not inside a sequence)
    std::shared_ptr<TweenCore> Readable() const; // alive, inside a sequence or not
    std::weak_ptr<TweenCore> core_;
};

// A timeline of tweens and callbacks. Add everything before it starts (before the first frame it
// plays); later additions are refused and written to the debug log.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<TweenCore> core) : Tween(std::move(core)) {}

    Sequence& Append(const Tween& tween);                // after everything so far
    Sequence& Join(const Tween& tween);                  // at the start of the last thing added
    Sequence& Insert(double at, const Tween& tween);     // at a time on the timeline
    Sequence& AppendInterval(double seconds);            // a wait
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double at, std::function<void()> callback);

private:
    Sequence& Added(const std::shared_ptr<SequenceTween>& seq, bool ok, std::string_view what);
};

}  // namespace sky
