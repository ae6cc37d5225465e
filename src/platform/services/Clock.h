#pragma once
// Wall-clock time for the game: the UTC instant, the local offset, and the local civil date and time
// derived from them. The game reads the clock through this interface only, so tests and scripted runs
// can hold time still or move it exactly by the frame time.
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace sky {

// A calendar date and time of day, proleptic Gregorian, no time zone attached.
struct CivilTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    int millisecond = 0;
    friend auto operator<=>(const CivilTime&, const CivilTime&) = default;
};

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~Clock();
    virtual TimePoint UtcNow() const = 0;
    // Local time minus UTC at the present moment (east of Greenwich is positive).
    virtual std::chrono::seconds UtcOffset() const = 0;

    CivilTime LocalNow() const;
    CivilTime UtcCivilNow() const;
};

// The machine's clock and time zone.
class SystemClock final : public Clock {
public:
    TimePoint UtcNow() const override;
    std::chrono::seconds UtcOffset() const override;
};

// A clock that moves only when told: the headless runner and the tests advance it by the frame time.
// Time is kept in whole nanoseconds plus a carried fraction, so adding 1/60 s a million times lands
// on the exact sum instead of drifting by the rounding of every step.
class ManualClock final : public Clock {
public:
    explicit ManualClock(const CivilTime& local = CivilTime{2024, 1, 1, 0, 0, 0},
                         std::chrono::seconds utcOffset = std::chrono::seconds{0});

    TimePoint UtcNow() const override { return now_; }
    std::chrono::seconds UtcOffset() const override { return offset_; }

    void Set(TimePoint utc);  // held within EarliestTime()..LatestTime()
    // Sets the instant whose local reading (under the current offset) is `local`.
    void SetLocal(const CivilTime& local);
    // Changes the time zone; the UTC instant stays, so the local reading moves.
    void SetUtcOffset(std::chrono::seconds offset) { offset_ = offset; }
    // Moves time forward (or back, for a negative step). A step of any size is taken: the clock stops
    // at EarliestTime() / LatestTime() (a step that is not a number moves nothing).
    void Advance(std::chrono::duration<double> step);

private:
    TimePoint now_;
    std::chrono::seconds offset_;
    double carriedNanoseconds_ = 0.0;  // what the steps so far add beyond now_, within half a nanosecond
};

// Civil reading of an instant taken as UTC, and back. Out-of-range fields roll over arithmetically
// (day 32 of January is 1 February, hour 24 is the next day); the parsers below reject such values.
Clock::TimePoint FromCivil(const CivilTime& civil);
CivilTime ToCivil(Clock::TimePoint instant);

// Whole seconds from `from` to `to` (negative when `to` is earlier), read as readings of one clock.
// Exact for every field value (out-of-range fields roll over as in FromCivil) and never overflows,
// however far apart the two are: the game measures clock jumps of any size with it.
std::int64_t SecondsBetween(const CivilTime& from, const CivilTime& to);

// The instants a manual clock can reach, 1 January 1700 to 31 December 2200 UTC: every local
// reading of them, under any time zone, converts to and from civil time without overflow.
Clock::TimePoint EarliestTime();
Clock::TimePoint LatestTime();

// True when the fields name a real date and time (seconds 0..59, leap years honoured, year 1..9999).
bool IsValidCivil(const CivilTime& civil);

// "2024-03-05 07:04:09": exactly this shape, two-digit fields, a real date. Anything else is nullopt.
std::optional<CivilTime> ParseClockText(std::string_view text);

}  // namespace sky
