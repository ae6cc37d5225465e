#pragma once
// Delayed calls and timed routines, run in the delayed-call step of the frame in the order they fall
// due (ties in the order they were scheduled). Anything scheduled runs no earlier than the next frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace sky {

class Component;
class Scene;

class Scheduler {
public:
    explicit Scheduler(Scene& scene) : scene_(scene) {}
    ~Scheduler();

    // Delayed calls. owner may be null for the runtime's own work (asynchronous loads).
    void Invoke(Component* owner, std::string name, double seconds, std::function<void()> step,
                double repeat = -1);
    void CancelInvoke(const Component* owner, std::string_view name);  // empty name: all of owner's
    bool IsInvoking(const Component* owner, std::string_view name) const;  // empty name: any

    // Routines.
    void StartRoutine(Component& owner, std::string name, Routine routine);
    void StopRoutines(const Component* owner, std::string_view name);  // empty name: all of owner's
    bool IsRoutineRunning(const Component* owner, std::string_view name) const;

    // Called from the routine awaiters.
    void ResumeAfter(std::uint64_t routineId, double seconds);

    // The delayed-call step of one frame.
    void RunDue();
    // Forget everything an owner had (it is being destroyed).
    void Forget(const Component* owner);
    std::size_t pending() const { return queue_.size(); }

private:
    struct Entry {
        const Component* owner = nullptr;
        std::shared_ptr<LifeToken> ownerToken;  // owner null: always alive
        std::string name;
        std::function<void()> step;   // a delayed call
        std::uint64_t routineId = 0;  // or a routine to resume
        double repeat = -1;
        long minFrame = 0;
    };
    using Key = std::pair<double, std::uint64_t>;  // due time, sequence
    struct RoutineSlot {
        const Component* owner;
        std::string name;
        Routine routine;
        bool stopRequested = false;
        std::optional<Key> wake;  // its entry in the queue while it waits
    };

    Key Schedule(double due, Entry entry);
    void Resume(std::uint64_t routineId);
    void DropRoutine(std::uint64_t routineId);

    Scene& scene_;
    std::map<Key, Entry> queue_;
    std::map<std::uint64_t, RoutineSlot> routines_;
    std::uint64_t nextSeq_ = 1;
    std::uint64_t nextRoutine_ = 1;
    std::uint64_t running_ = 0;  // the routine being resumed right now
};

}  // namespace sky
