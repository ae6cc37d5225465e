/*
 * Drives tweens from one running time: a step turns elapsed seconds into a loop and a fraction,
 * places the targets there and then fires the callbacks for what it passed. Top-level tweens come
 * in through Advance, which settles a pending jump and the delay first; children of a sequence
 * come in through RenderAt, called from the sequence's Sweep, and both end in Goto. Start values
 * are read once, and a reset returns to them without reading again. Callbacks run in mid-step and
 * may kill or restart the tween, so the generation counter is compared after them.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/scene/Scene.h"

namespace sky {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kMaxLoopIndex = 1e15;  // far beyond any session; keeps loop numbers exact
constexpr int kMaxStepCallsPerFrame = 64;  // a loop far shorter than a frame does not flood the game

}  // namespace

// Settings -----------------------------------------------------------------------------------------

void TweenCore::SetDelay(double seconds) {
    delay_ = std::max(0.0, seconds);
    // Once a frame has been stepped, the countdown under way stays as it is and the new delay
    // counts from the next Restart.
    if (!advanced_) delayLeft_ = delay_;
}

void TweenCore::SetLoops(int count, LoopType type) {
    loops_ = count < 0 ? kLoopForever : std::max(count, 1);
    if (nested_ && loops_ < 0) loops_ = 1;  // a timeline cannot hold something endless
    loopType_ = type;
}

void TweenCore::Kill() { killed_ = true; }

void TweenCore::Log(std::string_view line) const { scene_.Log(line); }

// linked_ outlives the object, so a link whose object has gone reads as dead and not as no link.
bool TweenCore::LinkAlive() const { return !linked_ || !GoneOrLeaving(link_.get()); }

bool TweenCore::Alive() const { return LinkAlive(); }

bool TweenCore::Touches(const Object& object) const { return linked_ && link_.get() == &object; }

void TweenCore::Adopt() {
    nested_ = true;
    if (loops_ < 0) loops_ = 1;
}

// Timing -------------------------------------------------------------------------------------------

double TweenCore::Total() const {
    // An endless tween of no length totals 0, not infinity, so its first firing Goto completes it.
    if (loops_ < 0) return CycleDuration() > 0 ? kInfinity : 0;
    return CycleDuration() * loops_;
}

// An inner boundary belongs to the loop that begins there, the very end to the last loop. With 3
// loops of 2 s, 4 s gives loop 2 at t 0, and 6 s gives loop 2 at t 2, fraction 1.
TweenCore::LoopPos TweenCore::Split(double elapsed) const {
    const double d = CycleDuration();
    if (d <= 0) return {loops_ > 0 ? loops_ - 1 : 0, 0, 1};
    if (loops_ > 0 && elapsed >= d * loops_) return {loops_ - 1, d, 1};
    const double k = LoopIndex(elapsed, d);
    const double t = std::clamp(elapsed - k * d, 0.0, d);
    return {static_cast<long long>(k), t, t / d};
}

long long TweenCore::CompletedLoopsAt(double elapsed) const {
    const double d = CycleDuration();
    // Counts finished loops, so the end differs from Split: 3 loops of 2 s give 3 at 6 s, where
    // Split says loop 2. With no length, all finite loops count as done at time 0.
    if (loops_ > 0 && elapsed >= d * loops_) return loops_;
    if (d <= 0) return 0;
    return static_cast<long long>(LoopIndex(elapsed, d));
}

// Divides by the cycle, so callers rule out a length of zero first.
double TweenCore::LoopIndex(double elapsed, double cycle) const {
    // Asked for the same time more than once a step: worked out once. The bits are compared, so a
    // -0 is not taken for a 0.
    const std::uint64_t e = std::bit_cast<std::uint64_t>(elapsed), c = std::bit_cast<std::uint64_t>(cycle);
    if (e != loopMemo_.elapsed || c != loopMemo_.cycle) loopMemo_ = {e, c, std::min(std::floor(elapsed / cycle), kMaxLoopIndex)};
    return loopMemo_.index;
}

double TweenCore::CycleFraction() const { return Split(Position()).fraction; }

double TweenCore::CycleTime() const { return Split(Position()).t; }

void TweenCore::JumpTo(double elapsed) {
    // Only noted here: Position reports it at once, while Advance or Finish later applies it
    // through a Goto that fires nothing.
    jump_ = std::clamp(elapsed, 0.0, Total());
    delayLeft_ = 0;
}

bool TweenCore::SetDuration(double) { return false; }

// Driving ------------------------------------------------------------------------------------------

void TweenCore::Call(const std::function<void()>& f, std::string_view what) {
    if (!f) return;
    const auto copy = f;  // the callback may replace itself
    scene_.Guard(what, copy);
}

void TweenCore::Goto(double elapsed, bool fire) {
    const double total = Total();
    const double now = std::clamp(elapsed, 0.0, total);
    const double prev = elapsed_;
    if (!captured_) {
        captured_ = true;
        Capture();
    }
    if (now < prev) {
        // Loop ends lying ahead again will be reported again: with a 2 s cycle, going from 5 s
        // back to 1 s lowers the count from 2 to 0.
        stepsFired_ = std::min(stepsFired_, CompletedLoopsAt(now));
        completeFired_ = false;
    }
    const auto generation = generation_;
    // Set before Render, because a sequence runs callbacks in there: they read the new time, and
    // `moved` compares against it.
    elapsed_ = now;
    Render(prev, now, fire);
    // A callback inside may have killed, restarted or moved this tween: then it is not here any more.
    const auto moved = [&] { return killed_ || generation != generation_ || elapsed_ != now; };
    if (!fire || moved()) return;
    Call(onUpdate, "tween OnUpdate");
    const long long done = CompletedLoopsAt(now);
    for (int calls = 0; stepsFired_ < done; ++calls) {
        if (calls == kMaxStepCallsPerFrame) {
            // Loop ends beyond the limit are dropped, not put off to the next frame: a step
            // passing 100 loops makes 64 calls.
            stepsFired_ = done;
            break;
        }
        ++stepsFired_;
        Call(onStepComplete, "tween OnStepComplete");
        if (moved()) return;
    }
    if (now >= total && !completeFired_) {
        // Set before the call, so that a Restart inside OnComplete can clear it; Advance then
        // finds it false and does not kill the tween.
        completeFired_ = true;
        Call(onComplete, "tween OnComplete");
    }
}

void TweenCore::Advance(double dt) {
    if (killed_ || nested_) return;
    if (!Alive()) {
        Kill();  // the target went: no callback, no further step
        return;
    }
    if (!playing) return;
    // Set during the delay too: a sequence refuses a tween that is already waiting on its own.
    advanced_ = true;
    double step = dt * std::max(0.0, timeScale);
    if (jump_) {
        const double to = *jump_;
        jump_.reset();
        Goto(to, false);
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= step;
        if (delayLeft_ > 0) return;
        // The part of the frame beyond the delay is played: with 0.1 s left and a step of 0.25 s,
        // the tween starts 0.15 s in.
        step = -delayLeft_;
        delayLeft_ = 0;
    }
    Goto(elapsed_ + step, true);
    if (!killed_ && completeFired_ && elapsed_ >= Total()) Kill();
}

void TweenCore::ResetToStart() {
    // captured_ stays set, so the next run starts from the same values even if the target has been
    // moved since.
    if (captured_) RewindContent();
    elapsed_ = 0;
    stepsFired_ = 0;
    completeFired_ = false;
    ++generation_;
}

void TweenCore::Restart() {
    if (killed_ || nested_) return;
    jump_.reset();
    ResetToStart();
    delayLeft_ = delay_;
    playing = true;
}

void TweenCore::Finish(bool complete) {
    if (killed_ || nested_) return;
    if (complete && Alive()) {
        // Applied first, so that an endless tween completes the loop it was sent to, not the one
        // it was in.
        if (jump_) {
            const double to = *jump_;
            jump_.reset();
            Goto(to, false);
        }
        // At 5 s of a 2 s cycle the tween is in loop 2, so loops_ becomes 3 and the total 6 s. The
        // cap keeps the number within an int.
        delayLeft_ = 0;
        // An endless tween completes at the end of the loop it is in.
        if (loops_ < 0) loops_ = static_cast<int>(std::min<long long>(Split(elapsed_).loop + 1, 1 << 30));
        if (!killed_) Goto(Total(), true);
    }
    Kill();
}

void TweenCore::RenderAt(double local, bool fire) {
    // During its delay a child that has not started leaves its target alone and reads nothing. One
    // that has started is held at time 0 instead.
    if (local < delay_ && !captured_) return;
    Goto(std::max(0.0, local - delay_), fire);
}

// One property ---------------------------------------------------------------------------------------

LeafTween::LeafTween(Scene& scene, std::unique_ptr<Track> track, double duration)
    : TweenCore(scene), track_(std::move(track)), duration_(std::max(0.0, duration)) {
    lap_ = dynamic_cast<PathTrack*>(track_.get());
    isLap_ = lap_ != nullptr;
}

bool LeafTween::StepLap(double dt, std::optional<SteadyTransforms>& steady) {
    // What Advance and Goto would do, taken only where they would run no code but the track's.
    if (!playing || killed_ || nested_ || !captured_ || jump_ || delayLeft_ > 0 || linked_ || loops_ >= 0 ||
        loopType_ != LoopType::Restart || ease != Ease::Linear || onUpdate || onStepComplete || onComplete)
        return false;
    // `!(d > 0)` turns away a NaN length as well as zero. Oriented laps are left to Advance
    // because MoveTo sets only the position.
    const double d = duration_;
    if (!(d > 0) || lap_->oriented()) return false;
    Object* target = lap_->target();
    if (target == nullptr || (Object::AnyLeaving() && GoneOrLeaving(target)) || lap_->path().nodes().empty())
        return false;
    // Goto: the time moves on (endless: never past the end), forward only.
    const double prev = elapsed_;
    const double now = std::clamp(prev + dt * std::max(0.0, timeScale), 0.0, kInfinity);
    if (!(now >= prev) || now == kInfinity) return false;
    // The first change of state: the refusals all come before it, since false promises that
    // nothing changed.
    advanced_ = true;
    elapsed_ = now;
    // Render: Split, then the linear ease of a restarting loop.
    const double k = LoopIndex(now, d);
    const double t = std::clamp(now - k * d, 0.0, d);
    const double fraction = t / d;
    const double way = fraction <= 0 ? 0.0 : fraction >= 1 ? 1.0 : fraction;
    if (!steady) steady.emplace();
    lap_->MoveTo(*target, way);
    // The loops passed; no callback listens to them.
    const long long done = static_cast<long long>(k);
    // Kept up to date so that an OnStepComplete set later does not fire for laps already run.
    if (stepsFired_ < done) stepsFired_ = done;
    return true;
}

bool LeafTween::SetDuration(double seconds) {
    if (killed_ || nested_) return false;
    seconds = std::max(0.0, seconds);
    // Read before duration_ changes. At 5 s with 2 s loops the place is loop 2, fraction 0.5; a
    // new length of 4 s moves it to 2.5 * 4 = 10 s.
    const LoopPos p = Split(Position());
    const bool atEnd = loops_ > 0 && Position() >= Total();
    duration_ = seconds;
    if (captured_ || jump_) {
        jump_ = atEnd ? Total() : (static_cast<double>(p.loop) + p.fraction) * seconds;
    } else {
        // No jump is left for a tween that has not started: Advance applies jumps before the
        // delay, which would read the start values too early.
        elapsed_ = 0;
    }
    return true;
}

bool LeafTween::Alive() const { return LinkAlive() && (!track_ || track_->Alive()); }

bool LeafTween::Touches(const Object& object) const {
    return TweenCore::Touches(object) || (track_ && track_->TargetObject() == &object);
}

void LeafTween::MakeFrom() {
    if (captured_ || nested_ || killed_) return;
    from_ = true;
    // Keeps Goto from capturing again: after Apply(0) the target holds the given value, and the
    // old one, where the tween ends, would be lost. It also shuts out a later SetRelative.
    captured_ = true;
    if (!track_) return;
    track_->Capture(true, relative_);
    track_->Apply(0);
}

void LeafTween::Capture() {
    if (track_) track_->Capture(from_, relative_);
}

double LeafTween::WayAt(const LoopPos& p) const {
    // At fraction 0.25 of loop 1, restart gives ease(0.25), yoyo ease(0.75) and incremental 1 +
    // ease(0.25). A yoyo of two loops therefore ends at ease(0), its start.
    switch (loopType_) {
        case LoopType::Restart: return EaseAt(ease, p.fraction);
        case LoopType::Yoyo: return EaseAt(ease, p.loop % 2 == 1 ? 1 - p.fraction : p.fraction);
        case LoopType::Incremental: return static_cast<double>(p.loop) + EaseAt(ease, p.fraction);
    }
    return p.fraction;
}

void LeafTween::Render(double, double now, bool) {
    if (track_) track_->Apply(WayAt(Split(now)));
}

void LeafTween::RewindContent() {
    if (track_) track_->Apply(0);
}

// A timeline ----------------------------------------------------------------------------------------

void SequenceTween::Kill() {
    TweenCore::Kill();
    for (auto& c : children_)
        if (c.tween) c.tween->Kill();
}

// One child whose target has gone makes the whole timeline dead, and Advance then kills it with
// all its children.
bool SequenceTween::Alive() const {
    if (!LinkAlive()) return false;
    return std::all_of(children_.begin(), children_.end(), [](const Child& c) { return !c.tween || c.tween->Alive(); });
}

bool SequenceTween::Touches(const Object& object) const {
    if (TweenCore::Touches(object)) return true;
    return std::any_of(children_.begin(), children_.end(),
                       [&](const Child& c) { return c.tween && c.tween->Touches(object); });
}

bool SequenceTween::Insert(double at, const std::shared_ptr<TweenCore>& child) {
    if (captured_ || killed_ || !child || child.get() == this || child->killed() || child->nested() ||
        child->advanced() || child->started())
        return false;
    // Must come before Span is read: an endless child is cut to one loop here and would otherwise
    // make the timeline infinite.
    child->Adopt();
    at = std::max(0.0, at);
    children_.push_back({child, {}, at});
    duration_ = std::max(duration_, at + child->Span());
    lastStart_ = at;
    return true;
}

bool SequenceTween::AppendInterval(double seconds) {
    if (captured_ || killed_) return false;
    // The wait counts as the last thing added, so a Join after it starts where the wait begins.
    lastStart_ = duration_;
    duration_ += std::max(0.0, seconds);
    return true;
}

bool SequenceTween::InsertCallback(double at, std::function<void()> callback) {
    if (captured_ || killed_) return false;
    at = std::max(0.0, at);
    children_.push_back({nullptr, std::move(callback), at});
    duration_ = std::max(duration_, at);
    lastStart_ = at;
    return true;
}

void SequenceTween::RewindContent() {
    // Latest first, so that the earliest child's start values are what stays.
    for (std::size_t i = children_.size(); i-- > 0;) {
        Child& c = children_[i];
        if (c.tween && c.reached) c.tween->ResetToStart();
        c.reached = c.done = false;
    }
}

// `from` only gives the direction; the reached and done flags decide what is still to do. Children
// are visited in the order they were added, not by start time, and in reverse when going back.
void SequenceTween::Sweep(double from, double to, bool fire) {
    const auto generation = generation_;
    const auto moved = [&] { return killed_ || generation != generation_; };
    if (to >= from) {
        for (std::size_t i = 0; i < children_.size(); ++i) {
            // The reference holds across callbacks: captured_ is set by now, so nothing can be
            // added to children_.
            Child& c = children_[i];
            if (c.start > to) continue;
            if (c.tween) {
                if (c.done) continue;
                c.reached = true;
                const double local = to - c.start;
                // Marked before rendering, since a callback in there may rewind the sequence and
                // clear the flags. A finished child is not rendered again and so does not
                // overwrite a later tween of the same target.
                if (local >= c.tween->Span()) c.done = true;
                c.tween->RenderAt(local, fire);
            } else {
                if (c.reached) continue;
                c.reached = true;
                if (fire) Call(c.callback, "sequence callback");
            }
            if (moved()) return;
        }
        return;
    }
    for (std::size_t i = children_.size(); i-- > 0;) {
        Child& c = children_[i];
        if (!c.reached) continue;
        if (c.tween) {
            // For a child from 1 s to 3 s: going back to 3.5 s leaves it at its end, 2 s renders
            // it at 1 s, and 0.5 s resets it.
            if (to >= c.start + c.tween->Span()) continue;
            c.done = false;
            if (to <= c.start) {
                c.reached = false;
                c.tween->ResetToStart();
            } else {
                c.tween->RenderAt(to - c.start, fire);
            }
        } else {
            // A callback at 2 s does not fire on going back to exactly 2 s, only below it; it is
            // then ready to fire on the next way forward.
            if (c.start <= to) continue;
            c.reached = false;
            if (fire) Call(c.callback, "sequence callback");
        }
        if (moved()) return;
    }
}

void SequenceTween::Render(double prev, double now, bool fire) {
    if (now < prev) {
        // Going back in time: from the start again, quietly.
        RewindContent();
        // The loops up to `now` are replayed from zero without callbacks, so the flags and targets
        // match a forward run to that time.
        prev = 0;
        fire = false;
    }
    const auto generation = generation_;
    const LoopPos a = Split(prev), b = Split(now);
    const double d = duration_;
    const auto forward = [&](long long loop) { return loopType_ != LoopType::Yoyo || loop % 2 == 0; };
    for (long long loop = a.loop;;) {
        const double t0 = loop == a.loop ? a.t : 0;
        const double t1 = loop == b.loop ? b.t : d;
        if (forward(loop)) Sweep(t0, t1, fire);
        else Sweep(d - t0, d - t1, fire);
        if (killed_ || generation != generation_ || loop >= b.loop) return;
        // Loops skipped whole within one step leave the timeline as the last one left it: jump
        // over them (for yoyo, to a loop of the same direction).
        long long next = loop + 1;
        // The yoyo jump is an odd number of loops, so directions still alternate: from loop 0
        // towards 7 it lands on 7, towards 6 on 5 and then 6.
        if (b.loop - loop > 2) next = loopType_ == LoopType::Yoyo ? loop + 2 * ((b.loop - 1 - loop) / 2) + 1 : b.loop;
        // Yoyo turns round where the last loop ended; other types, incremental included, put the
        // children back to their start values first.
        if (loopType_ != LoopType::Yoyo) RewindContent();
        loop = next;
    }
}

}  // namespace sky
