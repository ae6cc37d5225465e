#pragma once
// The scene: the tree of objects, the frame loop and the rules the game relies on.
//
// One frame (dt = frame time):
//   1. input: pointer events dispatched to the interface, raw pointer state updated;
//   2. Start for components that became active;
//   3. Update for every active, enabled component, in creation order;
//   4. due delayed calls and timed routines, in the order they fall due;
//   5. tweens advance;
//   6. trigger contacts recomputed, enter/exit delivered;
//   7. deferred destroys.
// Drawing is the window's business, after the frame.
//
// Every handler runs behind an exception boundary: a handler that throws is written to the debug log
// and the frame goes on with the next one.
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scheduler.h"

namespace sky {

class Resources;

// A part of the frame that is not a component: input, tweens, triggers.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Run(double dt) = 0;
};

enum class FramePhase { Input, Tweens, Triggers };

class Scene {
public:
    using LogSink = std::function<void(std::string_view)>;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Objects. A null parent makes a root.
    Object& CreateObject(std::string name, Object* parent = nullptr);
    std::vector<Object*> roots() const;
    Object* Find(std::string_view path) const;  // "Canvas/BG" from the roots
    Object* FindWithTag(std::string_view tag) const;  // active objects only, first in tree order
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    void ForEachObject(const std::function<void(Object&)>& visit) const;  // tree order, hidden ones too

    // Deferred to the end of the frame; the object stays in its parent's children until then.
    void Destroy(Object& object);
    void Destroy(Component& component);

    // Object templates: build under a paused lifecycle, then Awake/OnEnable run for the whole new tree
    // at once, as if it had been loaded. Used by Resources::Instantiate.
    class LifecyclePause {
    public:
        explicit LifecyclePause(Scene& s) : scene_(s) { ++scene_.paused_; }
        ~LifecyclePause();
        LifecyclePause(const LifecyclePause&) = delete;
        LifecyclePause& operator=(const LifecyclePause&) = delete;
        void Release(Object& root);  // ends the pause and brings root's subtree to life
    private:
        Scene& scene_;
        bool released_ = false;
    };

    // The frame loop.
    void Frame(double dt);
    double time() const { return time_; }               // game seconds since start
    double deltaTime() const { return deltaTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    void AddRealtime(double seconds) { realtime_ += seconds; }
    long frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool inFrame() const { return inFrame_; }
    // Whether anything will draw this scene: a window, or a picture of it to be taken. A run that
    // will draw nothing (headless, no picture at the end) says so before its first frame, and what
    // only shows (trails) is then not worked out at all. Drawn unless told otherwise.
    bool drawn() const { return drawn_; }
    void SetDrawn(bool drawn) { drawn_ = drawn; }

    // The app goes to the background (true) or returns (false): tells every AppPauseHandler.
    void BroadcastAppPause(bool paused);

    Scheduler& scheduler() { return scheduler_; }
    Resources& resources() { return *resources_; }

    // Frame systems are owned by the scene; one per phase.
    template <typename T>
    T& SetSystem(FramePhase phase, std::unique_ptr<T> system) {
        T& ref = *system;
        systems_[static_cast<int>(phase)] = std::move(system);
        return ref;
    }
    FrameSystem* system(FramePhase phase) const { return systems_[static_cast<int>(phase)].get(); }

    // Scene-wide services that components find through their scene (the game keeps the real ones).
    // A component provided as a service is found for as long as it lives: once destroyed it reads
    // as absent, as a Ref to it does.
    template <typename T>
    void Provide(T& service) {
        ServiceEntry entry{&service, {}};
        if constexpr (requires { service.lifeToken(); }) entry.life = service.lifeToken();
        const std::size_t slot = ServiceSlot<std::remove_cv_t<T>>();
        if (services_.size() <= slot) services_.resize(slot + 1);
        services_[slot] = std::move(entry);
    }
    // A service that goes before the scene takes itself back; nothing else changes when another one
    // of its type is provided by then.
    template <typename T>
    void Withdraw(const T& service) {
        const std::size_t slot = ServiceSlot<std::remove_cv_t<T>>();
        if (slot < services_.size() && services_[slot].target == static_cast<const void*>(&service))
            services_[slot] = {};
    }
    // Asked every frame by many components: an index into a short vector, no hashing.
    template <typename T>
    T* Service() const {
        const std::size_t slot = ServiceSlot<std::remove_cv_t<T>>();
        if (slot >= services_.size()) return nullptr;
        const ServiceEntry& entry = services_[slot];
        if (entry.life && !entry.life->alive) return nullptr;
        return static_cast<T*>(entry.target);
    }
    // The same for a service the caller cannot do without; `what` names it in the error.
    template <typename T>
    T& Require(std::string_view what) const {
        if (T* service = Service<T>()) return *service;
        throw std::logic_error("the scene has no " + std::string(what));
    }

    // Developer messages and caught exceptions.
    void SetLogSink(LogSink sink) { log_ = std::move(sink); }
    void Log(std::string_view line) const;
    // The same, only the first time this scene is given this very line (a damaged saved value read
    // every frame is told once).
    void LogOnce(std::string_view line) const;
    // Runs one handler behind the exception boundary; `what` names it in the log. A handler that
    // fails every frame is told once per cause (where and what), then again only at its 10th,
    // 100th, 1000th, ... time with the count, so a fault that stays fills no disk.
    template <typename Handler>
    void Guard(std::string_view what, Handler&& handler) const {
        try {
            handler();
        } catch (const std::exception& e) {
            LogException(what, e.what());
        } catch (...) {
            LogException(what, "unknown");
        }
    }

private:
    friend class Object;
    friend class Component;
    void LogException(std::string_view what, std::string_view message) const;
    void Register(Component& c);
    void Reconcile(Object& o);  // bring lifecycle flags in line with activity, subtree
    void ReconcileComponent(Component& c, bool active);
    void RunStarts();
    void RunUpdates();
    void RunDestroys();
    void Teardown(Object& o);
    void TeardownComponent(Component& c);

    std::vector<std::unique_ptr<Object>> roots_;
    // The components whose Update is due each frame, in creation order: started, active and enabled,
    // and with an Update of their own (one without leaves after its first, empty, Update). They join
    // and leave as their flags change, so a frame never looks at hidden or idle ones.
    std::vector<Component*> updaters_;
    std::size_t updateCursor_ = 0;  // while the update pass runs: the next one it calls
    void SyncUpdater(Component& c);
    void ForgetUpdater(Component& c);  // a component freed while still in the list
    std::size_t UpdaterIndex(const Component& c) const;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Object>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    Scheduler scheduler_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<FrameSystem> systems_[3];
    struct ServiceEntry {
        void* target = nullptr;
        std::shared_ptr<LifeToken> life;  // a component's: it is found while it lives
    };
    // Each service type has its own small number, the same in every scene (see ServiceSlot).
    static std::size_t NextServiceSlot();
    template <typename T>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NextServiceSlot();
        return slot;
    }
    std::vector<ServiceEntry> services_;  // by ServiceSlot; an empty entry: none provided
    LogSink log_;
    mutable std::unordered_map<std::string, long> exceptionsSeen_;  // "what: message" -> times
    mutable std::unordered_set<std::string> loggedOnce_;
    std::uint64_t nextOrder_ = 1;
    int paused_ = 0;
    double time_ = 0, deltaTime_ = 0, realtime_ = 0;
    bool drawn_ = true;
    long frameCount_ = 0;
    int targetFrameRate_ = -1;
    bool inFrame_ = false;
    bool tearingDown_ = false;
};

}  // namespace sky
