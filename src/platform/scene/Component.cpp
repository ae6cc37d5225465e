/*
 * Passes a component's requests on to its scene: timers and routines go to the scheduler under the
 * component and a name, and enabled changes go to the scene to reconcile. The scene is reached
 * through the owning object, so a component must be attached before it uses timers or routines.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace sky {

Component::~Component() {
    token_->alive = false;
    // One never attached has no object to reach the scene through.
    if (updating_ && object_) object_->scene().ForgetUpdater(*this);
}

Scene& Component::scene() const { return object_->scene(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before attachment only the flag is kept.
    if (object_) scene().ReconcileComponent(*this, object_->ActiveInHierarchy());
}

void Component::Invoke(std::string name, double seconds, std::function<void()> step) {
    scene().scheduler().Invoke(this, std::move(name), seconds, std::move(step));
}

void Component::InvokeRepeating(std::string name, double seconds, double interval, std::function<void()> step) {
    scene().scheduler().Invoke(this, std::move(name), seconds, std::move(step), interval);
}

void Component::CancelInvoke(std::string_view name) {
    // An empty name is how the overload below asks for all calls, so one passed here must cancel
    // nothing.
    if (!name.empty()) scene().scheduler().CancelInvoke(this, name);
}

void Component::CancelInvoke() { scene().scheduler().CancelInvoke(this, {}); }

bool Component::IsInvoking(std::string_view name) const {
    return !name.empty() && scene().scheduler().IsInvoking(this, name);
}

bool Component::IsInvoking() const { return scene().scheduler().IsInvoking(this, {}); }

bool Component::CanStartRoutines() const { return object_->ActiveInHierarchy() && !destroyPending_; }

void Component::StartRoutine(std::string name, Routine routine) {
    // The routine is dropped, not queued: showing the object later does not start it.
    if (!CanStartRoutines()) {
        scene().Log("routine " + name + " not started: " + object_->name() + " is hidden");
        return;
    }
    scene().scheduler().StartRoutine(*this, std::move(name), std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
    // Empty would mean every routine, as in StopAllRoutines.
    if (!name.empty()) scene().scheduler().StopRoutines(this, name);
}

void Component::StopAllRoutines() { scene().scheduler().StopRoutines(this, {}); }

bool Component::IsRoutineRunning(std::string_view name) const {
    return scene().scheduler().IsRoutineRunning(this, name);
}

}  // namespace sky
