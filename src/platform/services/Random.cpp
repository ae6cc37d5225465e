/*
 * Expands a seed into four state words, steps them to get raw 64-bit draws, and maps those onto
 * integer and float ranges. Replaying a seed needs the same calls in the same order, because every
 * draw moves the one state. An empty range takes no draw.
 */
#include "platform/services/Random.h"

#include <algorithm>

namespace sky {

Random::~Random() = default;

namespace {

// `k` must be 1 to 63, since shifting by 64 is undefined.
std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

SeededRandom::SeededRandom(std::uint64_t seed) {
    for (auto& word : state_) word = SplitMix64(seed);
}

std::uint64_t SeededRandom::Next() {
    const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    // Taken before state_[1] changes below.
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

int SeededRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because the distance between two ints can exceed an int.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - static_cast<std::int64_t>(minInclusive));
    // Draws below 2^64 mod span would make the low results slightly likelier; throw them away.
    const std::uint64_t rejectBelow = (0 - span) % span;
    // For a span of 10, rejectBelow is 6: draws 0 to 5 are repeated, leaving a multiple of 10
    // values.
    std::uint64_t draw = Next();
    while (draw < rejectBelow) draw = Next();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float SeededRandom::Range(float minInclusive, float maxInclusive) {
    // Written as a negation so that NaN bounds also return here.
    if (!(maxInclusive > minInclusive)) return minInclusive;
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes both ends reachable.
    const double unit = static_cast<double>(Next() >> 40) / 16777215.0;
    const double value = static_cast<double>(minInclusive) +
                         (static_cast<double>(maxInclusive) - static_cast<double>(minInclusive)) * unit;
    return std::clamp(static_cast<float>(value), minInclusive, maxInclusive);
}

}  // namespace sky
