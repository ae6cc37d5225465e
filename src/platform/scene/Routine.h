#pragma once
// Timed routines: C++20 coroutines that wait seconds of game time or whole frames.
//
//   Routine MergeIE() { co_await WaitSeconds(0.5); ...; co_await NextFrame(); ... }
//   StartRoutine("MergeIE", MergeIE());
//
// A routine runs at once up to its first wait, then resumes in the delayed-call step of a later
// frame. It stops when its object is hidden or destroyed, or when it is stopped by name.
#include <coroutine>
#include <cstdint>
#include <exception>

namespace sky {

class Scheduler;

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::uint64_t id = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle handle() const { return handle_; }
    bool done() const { return !handle_ || handle_.done(); }

private:
    Handle handle_;
};

// co_await WaitSeconds(s): resume in the first frame whose game time is at least s later (and never
// in the same frame).
struct WaitSeconds {
    // Spelled out (not left to C++20's parenthesised aggregate initialisation) for the older
    // compiler of the web build.
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame's delayed-call step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace sky
