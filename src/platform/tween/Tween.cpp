/*
 * Passes calls on a handle to the tween core behind its weak pointer. Each call locks the pointer
 * afresh: settings and controls go through Live, which also turns away tweens inside a sequence,
 * while queries go through Readable, which lets those through. When the lookup fails, a setter
 * still returns the handle, so a chain carries on, and a query returns zero or false. Sequence
 * calls also need the core to be a SequenceTween, and they log an addition that it refuses.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <string>

#include "platform/scene/Scene.h"
#include "platform/tween/TweenCore.h"

namespace sky {

// The returned shared_ptr keeps the core in memory for the length of the call, even if a callback
// run by that call drops the last other owner.
std::shared_ptr<TweenCore> Tween::Readable() const {
    auto core = core_.lock();
    return core && !core->killed() ? core : nullptr;
}

std::shared_ptr<TweenCore> Tween::Live() const {
    auto core = Readable();
    return core && !core->nested() ? core : nullptr;
}

// A nested tween counts as active until it is killed, which happens along with its sequence. One
// on its own is asked for its targets too, so it reads as dead as soon as a target goes, before
// the next step notices.
bool Tween::IsActive() const {
    auto core = Readable();
    return core && (core->nested() || core->Alive());
}

bool Tween::IsPlaying() const {
    auto core = Live();
    return core && core->Alive() && core->playing;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto core = Live()) core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    if (auto core = Live()) core->SetDelay(seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto core = Live()) core->SetLoops(count, type);
    return *this;
}

// Just a single-property tween has an end value to offset; on a sequence this does nothing.
Tween& Tween::SetRelative(bool relative) {
    if (auto core = Live())
        if (auto* leaf = dynamic_cast<LeafTween*>(core.get())) leaf->SetRelative(relative);
    return *this;
}

// Stored as given; a negative scale is taken as 0 when the tween advances.
Tween& Tween::SetTimeScale(double scale) {
    if (auto core = Live()) core->timeScale = scale;
    return *this;
}

// There is one slot, so a second call replaces the first callback.
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto core = Live()) core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto core = Live()) core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (auto core = Live()) core->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetLink(Object& object) {
    if (auto core = Live()) core->SetLink(object);
    return *this;
}

// Start and end are captured during this call, so SetRelative has to come before it to have an
// effect.
Tween& Tween::From() {
    if (auto core = Live())
        if (auto* leaf = dynamic_cast<LeafTween*>(core.get())) leaf->MakeFrom();
    return *this;
}

Tween& Tween::OrientToPath(bool on) {
    if (auto core = Live())
        if (auto* leaf = dynamic_cast<LeafTween*>(core.get())) leaf->SetOrientToPath(on);
    return *this;
}

// The tween still checks its targets while paused, and so it can die without being played again.
void Tween::Pause() {
    if (auto core = Live()) core->playing = false;
}

void Tween::Play() {
    if (auto core = Live()) core->playing = true;
}

void Tween::Restart() {
    if (auto core = Live()) core->Restart();
}

void Tween::Kill(bool complete) {
    if (auto core = Live()) core->Finish(complete);
}

double Tween::timeScale() const {
    auto core = Readable();
    return core ? core->timeScale : 0;
}

double Tween::Duration() const {
    auto core = Readable();
    return core ? core->CycleDuration() : 0;
}

// The core's answer is dropped, so a refused change passes without notice.
Tween& Tween::SetDuration(double seconds) {
    if (auto core = Live()) core->SetDuration(seconds);
    return *this;
}

double Tween::Elapsed(bool includeLoops) const {
    auto core = Readable();
    if (!core) return 0;
    return includeLoops ? core->Position() : core->CycleTime();
}

Tween& Tween::SetElapsed(double seconds) {
    if (auto core = Live()) core->JumpTo(seconds);
    return *this;
}

// The jump stays within one loop. With 3 loops of 2 s at 4.5 s, the loop starts at 4 and a
// fraction of 0.25 goes to 4.5. At the end, 6 s, the base is 6 - 2 = 4, so a fraction of 0.5 goes
// to 5 instead of past the last loop.
Tween& Tween::GotoFraction(double fraction) {
    if (auto core = Live()) {
        const double d = core->CycleDuration();
        const double loopStart = static_cast<double>(core->CompletedLoops()) * d;
        const double inLoop = std::clamp(fraction, 0.0, 1.0) * d;
        // At the very end of a finite tween the current loop is the last one.
        const double base = core->loops() > 0 && core->Position() >= core->Total() ? core->Total() - d : loopStart;
        core->JumpTo(base + inLoop);
    }
    return *this;
}

double Tween::CompletedFraction() const {
    auto core = Readable();
    return core ? core->CycleFraction() : 0;
}

// With 3 loops of 2 s at 4.5 s this gives 0.75 over the whole run and 0.25 for the loop. An
// endless tween has no finite total to divide by, and one of zero length counts as fully done.
double Tween::ElapsedPercentage(bool includeLoops) const {
    auto core = Readable();
    if (!core) return 0;
    const double total = core->Total();
    if (!includeLoops || core->loops() < 0) return core->CycleFraction();
    return total > 0 ? core->Position() / total : 1;
}

long long Tween::CompletedLoops() const {
    auto core = Readable();
    return core ? core->CompletedLoops() : 0;
}

// Sequences -------------------------------------------------------------------------------------------

std::shared_ptr<TweenCore> Tween::CoreOf(const Tween& tween) { return tween.core_.lock(); }

namespace {

// A null core gives null, so the callers need one check for both a dead handle and a tween that is
// no sequence.
std::shared_ptr<SequenceTween> AsSequence(const std::shared_ptr<TweenCore>& core) {
    return std::dynamic_pointer_cast<SequenceTween>(core);
}

}  // namespace

// The line goes to the log of the sequence's scene. The refused item is left out and the chain
// goes on.
Sequence& Sequence::Added(const std::shared_ptr<SequenceTween>& seq, bool ok, std::string_view what) {
    if (!ok)
        seq->Log(std::string("sequence ") + std::string(what) +
                 " refused: the sequence has started, or the tween is dead, running or in a sequence");
    return *this;
}

// A dead or nested sequence handle does nothing here and logs nothing; the log line is for
// additions that a live sequence refuses.
Sequence& Sequence::Append(const Tween& tween) {
    if (auto seq = AsSequence(Live())) return Added(seq, seq->Append(CoreOf(tween)), "Append");
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto seq = AsSequence(Live())) return Added(seq, seq->Join(CoreOf(tween)), "Join");
    return *this;
}

Sequence& Sequence::Insert(double at, const Tween& tween) {
    if (auto seq = AsSequence(Live())) return Added(seq, seq->Insert(at, CoreOf(tween)), "Insert");
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    if (auto seq = AsSequence(Live())) return Added(seq, seq->AppendInterval(seconds), "AppendInterval");
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto seq = AsSequence(Live())) return Added(seq, seq->AppendCallback(std::move(callback)), "AppendCallback");
    return *this;
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> callback) {
    if (auto seq = AsSequence(Live()))
        return Added(seq, seq->InsertCallback(at, std::move(callback)), "InsertCallback");
    return *this;
}

}  // namespace sky
