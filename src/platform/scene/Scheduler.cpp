/*
 * Keeps delayed calls and sleeping routines in one queue, sorted by due time and then by sequence
 * number, and runs what is due once a frame. A delayed call carries its step and its owner's life
 * token; a routine's entry carries an id, looked up in routines_ when it fires. A routine that
 * waits comes back through ResumeAfter, which queues its wake and keeps the key in its slot, so
 * that DropRoutine can take it out.
 */
#include "platform/scene/Scheduler.h"

#include <utility>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace sky {

namespace {
// Frame times are sums of 1/60; a call due at 0.5 s must not slip a frame on rounding.
constexpr double kDueSlack = 1e-9;
}  // namespace

Scheduler::~Scheduler() = default;

Scheduler::Key Scheduler::Schedule(double due, Entry entry) {
    // Even a call due at once waits: scheduled in frame 12, it may run from frame 13 on.
    entry.minFrame = scene_.frameCount() + 1;
    // The sequence number makes each key unique, so entries with equal due times do not displace
    // one another.
    const Key key{due, nextSeq_++};
    queue_.emplace(key, std::move(entry));
    return key;
}

void Scheduler::Invoke(Component* owner, std::string name, double seconds, std::function<void()> step,
                       double repeat) {
    Entry e;
    e.owner = owner;
    // The token is shared, so it can still be asked once the owner itself is freed.
    if (owner) e.ownerToken = owner->lifeToken();
    e.name = std::move(name);
    e.step = std::move(step);
    e.repeat = repeat;
    Schedule(scene_.time() + (seconds > 0 ? seconds : 0), std::move(e));
}

void Scheduler::CancelInvoke(const Component* owner, std::string_view name) {
    for (auto it = queue_.begin(); it != queue_.end();) {
        const Entry& e = it->second;
        // Routine wakes share the owner but are left alone: without its wake a routine would never
        // be resumed.
        if (e.routineId == 0 && e.owner == owner && (name.empty() || e.name == name))
            it = queue_.erase(it);
        else
            ++it;
    }
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view name) const {
    for (const auto& [key, e] : queue_)
        if (e.routineId == 0 && e.owner == owner && (name.empty() || e.name == name)) return true;
    return false;
}

void Scheduler::StartRoutine(Component& owner, std::string name, Routine routine) {
    if (routine.done()) return;
    const std::uint64_t id = nextRoutine_++;
    // Set before the first Resume, because the awaiters read both from the promise.
    routine.handle().promise().scheduler = this;
    routine.handle().promise().id = id;
    routines_.emplace(id, RoutineSlot{&owner, std::move(name), std::move(routine), false, std::nullopt});
    Resume(id);  // runs at once up to its first wait
}

void Scheduler::StopRoutines(const Component* owner, std::string_view name) {
    // The ids are collected first, since DropRoutine erases from the map being walked.
    std::vector<std::uint64_t> stop;
    for (auto& [id, slot] : routines_)
        if (slot.owner == owner && (name.empty() || slot.name == name)) stop.push_back(id);
    for (auto id : stop) DropRoutine(id);
}

bool Scheduler::IsRoutineRunning(const Component* owner, std::string_view name) const {
    for (const auto& [id, slot] : routines_)
        if (slot.owner == owner && !slot.stopRequested && (name.empty() || slot.name == name)) return true;
    return false;
}

void Scheduler::ResumeAfter(std::uint64_t routineId, double seconds) {
    auto it = routines_.find(routineId);
    if (it == routines_.end()) return;
    Entry e;
    e.owner = it->second.owner;
    e.routineId = routineId;
    // A routine waits on one thing at a time: its one entry in the queue, found again by its key.
    it->second.wake = Schedule(scene_.time() + (seconds > 0 ? seconds : 0), std::move(e));
}

void Scheduler::DropRoutine(std::uint64_t routineId) {
    auto it = routines_.find(routineId);
    if (it == routines_.end()) return;
    if (it->second.wake) {
        queue_.erase(*it->second.wake);
        it->second.wake.reset();
    }
    if (running_ == routineId) {
        it->second.stopRequested = true;  // destroyed once it suspends; a frame cannot free itself
        return;
    }
    routines_.erase(it);
}

void Scheduler::Resume(std::uint64_t routineId) {
    auto it = routines_.find(routineId);
    if (it == routines_.end()) return;
    Routine::Handle h = it->second.routine.handle();
    // A routine may start another while it runs; the outer id is put back once the inner one
    // suspends or ends.
    const std::uint64_t outer = running_;
    running_ = routineId;
    h.resume();
    running_ = outer;

    it = routines_.find(routineId);
    if (it == routines_.end()) return;
    if (h.promise().error) {
        std::exception_ptr error = h.promise().error;
        h.promise().error = nullptr;
        // Thrown again inside Guard, so a routine's exception is logged like that of any handler.
        scene_.Guard("routine " + it->second.name, [&] { std::rethrow_exception(error); });
    }
    // A routine that asked for its own stop may since have queued a wake; DropRoutine removes that
    // too.
    if (h.done() || it->second.stopRequested) DropRoutine(routineId);
}

void Scheduler::RunDue() {
    const double now = scene_.time() + kDueSlack;
    const long frame = scene_.frameCount();
    const std::uint64_t limit = nextSeq_;  // work scheduled during this step waits for the next frame
    for (auto it = queue_.begin(); it != queue_.end() && it->first.first <= now;) {
        if (it->first.second >= limit || it->second.minFrame > frame) {
            ++it;
            continue;
        }
        // Taken out of the queue before it runs, so a step that cancels its own name does not
        // destroy the function being executed.
        Entry e = std::move(it->second);
        queue_.erase(it);
        if (e.routineId != 0) {
            if (auto slot = routines_.find(e.routineId); slot != routines_.end()) slot->second.wake.reset();
            Resume(e.routineId);
        } else if (!e.owner || (e.ownerToken && e.ownerToken->alive)) {
            if (e.repeat > 0) {
                Entry again = e;
                // Queued before the step runs, so the step can cancel its own repeats. The
                // interval counts from now, not from the old due time: due at 1.0, run at 1.01
                // with repeat 0.5, it is next due at 1.51.
                Schedule(scene_.time() + e.repeat, std::move(again));
            }
            scene_.Guard("delayed call " + e.name, e.step);
        }
        // Starts over from the front of the queue, then skips what must wait for a later frame.
        // Each round removes one entry and new ones lie at or beyond limit, so the loop ends.
        it = queue_.lower_bound(Key{-1e300, 0});  // the step may have changed the queue
        while (it != queue_.end() && it->first.first <= now &&
               (it->first.second >= limit || it->second.minFrame > frame))
            ++it;
    }
}

void Scheduler::Forget(const Component* owner) {
    CancelInvoke(owner, {});
    StopRoutines(owner, {});
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->ResumeAfter(h.promise().id, seconds);
}

// Zero seconds is due at once, but minFrame holds the wake back until the next frame.
void NextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->ResumeAfter(h.promise().id, 0); }

}  // namespace sky
