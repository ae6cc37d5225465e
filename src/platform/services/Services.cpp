#include "platform/services/Services.h"

namespace sky {

namespace {

// The parts every set shares; the clock, random source and audio backend vary.
Services Common(std::unique_ptr<Clock> clock, std::unique_ptr<Random> random, std::unique_ptr<AudioBackend> audio) {
    Services s;
    s.debugLog = std::make_unique<DebugLog>();
    s.clock = std::move(clock);
    s.random = std::move(random);
    s.ads = std::make_unique<LocalAdNetwork>(s.debugLog.get());
    s.purchases = std::make_unique<LocalPurchaseStore>(s.debugLog.get());
    s.events = std::make_unique<EventLog>(s.debugLog.get());
    s.audio = std::move(audio);
    return s;
}

}  // namespace

Services Services::Deterministic(std::uint64_t seed) {
    auto clock = std::make_unique<ManualClock>(CivilTime{2024, 1, 1, 0, 0, 0}, std::chrono::seconds{0});
    ManualClock* manual = clock.get();
    Services s = Common(std::move(clock), std::make_unique<SeededRandom>(seed), std::make_unique<SilentAudioBackend>());
    s.manualClock = manual;
    return s;
}

Services Services::Live(std::uint64_t seed, std::unique_ptr<AudioBackend> audioBackend) {
    if (!audioBackend) audioBackend = std::make_unique<SilentAudioBackend>();
    return Common(std::make_unique<SystemClock>(), std::make_unique<SeededRandom>(seed), std::move(audioBackend));
}

void Services::Tick(double dt) {
    if (manualClock != nullptr) manualClock->Advance(std::chrono::duration<double>{dt});
    if (ads) ads->Tick(dt);
    if (purchases) purchases->Tick();
}

}  // namespace sky
