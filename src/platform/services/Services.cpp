#include "platform/services/Services.h"

#include <cstdlib>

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

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, as the C library chooses the
// language of its messages.
std::string SystemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return value;
    return "C";
}

}  // namespace

Services Services::Deterministic(std::uint64_t seed) {
    auto clock = std::make_unique<ManualClock>(CivilTime{2024, 1, 1, 0, 0, 0}, std::chrono::seconds{0});
    // Taken before ownership passes to Common, which knows it only as a Clock.
    ManualClock* manual = clock.get();
    Services s = Common(std::move(clock), std::make_unique<SeededRandom>(seed), std::make_unique<SilentAudioBackend>());
    s.manualClock = manual;
    return s;
}

Services Services::Live(std::uint64_t seed, std::unique_ptr<AudioBackend> audioBackend) {
    if (!audioBackend) audioBackend = std::make_unique<SilentAudioBackend>();
    Services s = Common(std::make_unique<SystemClock>(), std::make_unique<SeededRandom>(seed), std::move(audioBackend));
    s.locale = SystemLocale();
    return s;
}

void Services::Tick(double dt) {
    if (manualClock != nullptr) manualClock->Advance(std::chrono::duration<double>{dt});
    if (ads) ads->Tick(dt);
    if (purchases) purchases->Tick();
}

}  // namespace sky
