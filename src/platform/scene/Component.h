#pragma once
// A component: one role of an object (a button's handler, a slot, the game manager). Its lifecycle
// hooks are called by the Scene in the documented order; see Scene.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace sky {

class Object;
class Scene;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Object& object() const { return *object_; }
    Scene& scene() const;
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Its object is active in the hierarchy and it is enabled (OnEnable has run, OnDisable not since).
    bool isActiveAndEnabled() const { return enableSent_; }
    // Counts the times it became active-and-enabled: a listener bound to one enabled stretch
    // remembers the count and knows when that stretch has ended, even if another has begun since.
    std::uint64_t enabledStretch() const { return enabledStretch_; }

    // Delayed calls: named, run once after `seconds` of game time, keep running while the object is
    // hidden, cancelled when it is destroyed.
    void Invoke(std::string name, double seconds, std::function<void()> step);
    void InvokeRepeating(std::string name, double seconds, double interval, std::function<void()> step);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();  // all of this component's
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // Timed routines; see Routine.h. Starting one on a hidden object does nothing (and says so in the
    // debug log), as a routine there would stop at once.
    void StartRoutine(std::string name, Routine routine);
    // Whether StartRoutine would start one now (the object shown, the component not on its way out).
    bool CanStartRoutines() const;
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

protected:
    // Lifecycle, in order: Awake once (first time active in the hierarchy), OnEnable/OnDisable each
    // time it becomes active-and-enabled / stops being so, Start once before its first Update,
    // Update every frame while active and enabled, OnDestroy when it goes.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() { noUpdate_ = true; }  // none of its own: the scene stops calling it
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class Object;
    Object* object_ = nullptr;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
    std::uint64_t order_ = 0;  // creation order, for Update
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableSent_ = false;
    std::uint64_t enabledStretch_ = 0;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    bool noUpdate_ = false;
    bool updating_ = false;  // in the scene's list of components updated each frame
};

}  // namespace sky
