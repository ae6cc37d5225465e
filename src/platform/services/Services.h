#pragma once
// One of each platform service, as the scene and the game hold them. The window, the headless runner
// and the tests each assemble a set; Deterministic() is the set for tests and scripted runs.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/Ads.h"
#include "platform/services/Audio.h"
#include "platform/services/Clock.h"
#include "platform/services/DebugLog.h"
#include "platform/services/Events.h"
#include "platform/services/Purchases.h"
#include "platform/services/Random.h"

namespace sky {

struct Services {
    // Declared first so that it outlives the services that write to it.
    std::unique_ptr<DebugLog> debugLog;
    std::unique_ptr<Clock> clock;
    // The same clock when it is a manual one (advanced by Tick), otherwise null. Not owned.
    ManualClock* manualClock = nullptr;
    std::unique_ptr<Random> random;
    std::unique_ptr<LocalAdNetwork> ads;
    std::unique_ptr<LocalPurchaseStore> purchases;
    std::unique_ptr<EventLog> events;
    std::unique_ptr<AudioBackend> audio;
    // The system's language, as its locale names it ("zh_CN.UTF-8", "en_GB", "C"): Deterministic() says
    // "en" whatever the machine's locale, Live() reads LC_ALL, then LC_MESSAGES, then LANG.
    std::string locale = "en";

    // A manual clock at 2024-01-01 00:00:00 local with offset 0, SeededRandom(seed), events in memory
    // only, a silent audio backend, a quiet debug log.
    static Services Deterministic(std::uint64_t seed = 1);

    // The live desktop set: the system clock, `seed` for the random numbers (the caller picks it, for
    // example from the time, and can print it to replay a session), and the given audio backend.
    static Services Live(std::uint64_t seed, std::unique_ptr<AudioBackend> audioBackend);

    // Once per frame, after the frame's updates: moves the manual clock (if any) by `dt`, then lets the
    // advertisement network advance and deliver its results, then hands paid purchases held for want
    // of a handler to the handlers bound since. The system clock needs no moving.
    void Tick(double dt);
};

}  // namespace sky
