/*
 * Stamps and comparisons both read the clock's local time, so a day turns at local midnight.
 */
#include "core/GameDay.h"

#include "platform/scene/Scene.h"
#include "platform/services/DateText.h"
#include "platform/store/Store.h"

std::string GameDay::TodayStamp(const sky::Clock& clock) { return sky::DayStamp(clock.LocalNow()); }

bool GameDay::IsToday(const sky::Clock& clock, std::string_view savedStamp) {
    return sky::SameDay(savedStamp, clock.LocalNow());
}

bool GameDay::SavedToday(const sky::Scene& scene, std::string_view key) {
    const sky::Store& store = scene.Require<sky::Store>("store");
    // A missing key is the ordinary case and returns before any parsing, so it logs nothing; an
    // empty saved text goes on to IsToday.
    if (!store.HasKey(key)) return false;
    const std::string saved = store.GetString(key);
    try {
        return IsToday(scene.Require<sky::Clock>("clock"), saved);
    } catch (const sky::DayStampFormatError& e) {
        // The key is part of the line, so bad stamps under two keys give two different lines.
        scene.LogOnce("saved value " + std::string(key) + ": " + e.what() + "; reading it as not today");
        return false;
    }
}

std::string GameDay::NowTimestamp(const sky::Clock& clock) { return sky::TimestampText(clock.LocalNow()); }
