/*
 * Takes the local time from the given clock at each call and leaves formatting and comparing to
 * the DateText functions.
 */
#include "core/GameDay.h"

#include "platform/services/DateText.h"

std::string GameDay::TodayStamp(const sky::Clock& clock) { return sky::DayStamp(clock.LocalNow()); }

bool GameDay::IsToday(const sky::Clock& clock, std::string_view savedStamp) {
    return sky::SameDay(savedStamp, clock.LocalNow());
}

std::string GameDay::NowTimestamp(const sky::Clock& clock) { return sky::TimestampText(clock.LocalNow()); }
