#pragma once
// Uniform random numbers for the game. Everything random in the game (box drops, rival players,
// resume points on the track) draws from one injected source, so a seed replays a whole session.
#include <array>
#include <cstdint>

namespace sky {

class Random {
public:
    virtual ~Random();
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // A number in [minInclusive, maxInclusive], both ends reachable; minInclusive when max <= min.
    virtual float Range(float minInclusive, float maxInclusive) = 0;
    // A number in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
};

// xoshiro256** seeded through splitmix64. The generator is written out here rather than taken from the
// standard library's distributions, whose outputs differ between library versions: a seed must give
// the same game on every build.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint64_t seed);
    // Starts from a raw generator state (must not be all zero).
    explicit SeededRandom(const std::array<std::uint64_t, 4>& state) : state_(state) {}

    int Range(int minInclusive, int maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;

    // The next raw 64-bit output.
    std::uint64_t Next();

private:
    std::array<std::uint64_t, 4> state_;
};

}  // namespace sky
