#pragma once
// The date and time texts the game saves and sends: timestamps, day stamps, the year:month:day text
// of the action log, and the number behind the first-run player name.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/services/Clock.h"

namespace sky {

// A saved day stamp that is not a 32-bit number.
class DayStampFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// "2024/3/5/7/4/9": year, month, day, hour, minute, second, no leading zeros.
std::string TimestampText(const CivilTime& time);

// Reads a timestamp back. The text is split at every '/'; it must give exactly six parts, each a
// plain decimal number (digits only), naming a real date and time. Anything else (a missing or extra
// part, a sign, a space, 30 February, hour 24) is nullopt: the caller treats it as a value of the
// wrong form and abandons its step.
std::optional<CivilTime> ParseTimestamp(std::string_view text);

// Year, two-digit month, two-digit day: "20240305". The month and day are padded so that two dates
// never share a stamp (unpadded, 11 January and 1 November would both read "2024111").
std::string DayStamp(const CivilTime& date);

// True when `savedStamp`, read as a 32-bit integer, equals today's day stamp. Throws
// DayStampFormatError when the saved text is not an optional sign followed by decimal digits within
// the 32-bit range. A stamp saved in the older unpadded form never matches, so at worst a daily item
// is offered once more after the upgrade.
bool SameDay(std::string_view savedStamp, const CivilTime& today);

// "2024:3:5": the date as the action log reports it.
std::string DateColonText(const CivilTime& date);

// Whole seconds from `from`, read as UTC, to `utc`, rounded to the nearest, halves to even (negative
// when `from` is later).
std::int64_t SecondsSince(const CivilTime& from, Clock::TimePoint utc);
// The same from 12 December 1970 00:00:00 UTC.
std::int64_t SecondsSince12Dec1970Utc(Clock::TimePoint utc);

}  // namespace sky
