#pragma once
// A count of diamonds: never negative, and it never wraps. The save keeps diamonds as a 32-bit
// integer, so the count stops at the largest one: a pack bought near the top fills the purse to the
// top instead of turning it negative, and whatever is saved reads back.
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

class Diamonds {
public:
    static constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();

    Diamonds() = default;  // none
    // A count of zero or more; a negative count is a programming error (std::invalid_argument).
    // Counts above kMost stop there.
    static Diamonds Of(std::int64_t count) {
        if (count < 0) throw std::invalid_argument("a diamond count cannot be negative: " + std::to_string(count));
        return Diamonds(count > kMost ? kMost : static_cast<std::int32_t>(count));
    }

    std::int32_t count() const { return count_; }
    bool IsZero() const { return count_ == 0; }
    // Holds at least `price`.
    bool Covers(Diamonds price) const { return count_ >= price.count_; }

    // Stops at kMost.
    Diamonds operator+(Diamonds other) const {
        return Of(static_cast<std::int64_t>(count_) + static_cast<std::int64_t>(other.count_));
    }
    // Never below zero.
    Diamonds operator-(Diamonds other) const { return Diamonds(count_ > other.count_ ? count_ - other.count_ : 0); }

    bool operator==(const Diamonds&) const = default;

private:
    explicit Diamonds(std::int32_t count) : count_(count) {}
    std::int32_t count_ = 0;
};
