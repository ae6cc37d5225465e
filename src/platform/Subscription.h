#pragma once
// A handle on a connection (a listener on a signal, a subscriber of a service): the connection ends
// when the handle goes. Whoever keeps the handle decides how long the connection lives.
#include <functional>
#include <utility>

namespace sky {

// Disconnects its listener when it goes (or on Disconnect). Movable, not copyable.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept : drop_(std::exchange(other.drop_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Disconnect();
            drop_ = std::exchange(other.drop_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Disconnect(); }

    void Disconnect() {
        if (auto drop = std::exchange(drop_, nullptr)) drop();
    }
    bool connected() const { return static_cast<bool>(drop_); }

    // `drop` undoes the connection; it runs once, at Disconnect or destruction.
    explicit Subscription(std::function<void()> drop) : drop_(std::move(drop)) {}

private:
    std::function<void()> drop_;
};

}  // namespace sky
