#include "platform/services/Clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace sky {

namespace chr = std::chrono;

Clock::~Clock() = default;

CivilTime Clock::LocalNow() const { return ToCivil(UtcNow() + UtcOffset()); }

CivilTime Clock::UtcCivilNow() const { return ToCivil(UtcNow()); }

Clock::TimePoint SystemClock::UtcNow() const { return chr::system_clock::now(); }

chr::seconds SystemClock::UtcOffset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return chr::seconds{0};
    return chr::seconds{local.tm_gmtoff};
}

ManualClock::ManualClock(const CivilTime& local, chr::seconds utcOffset) : offset_(utcOffset) { SetLocal(local); }

void ManualClock::Set(TimePoint utc) {
    now_ = std::clamp(utc, EarliestTime(), LatestTime());
    carriedNanoseconds_ = 0.0;
}

void ManualClock::SetLocal(const CivilTime& local) { Set(FromCivil(local) - offset_); }

void ManualClock::Advance(chr::duration<double> step) {
    if (std::isnan(step.count())) return;
    // A step that would leave the reachable range stops at its edge (both in nanoseconds, as doubles,
    // so that no step of any size overflows on the way).
    const auto nanos = [](TimePoint t) { return static_cast<double>(t.time_since_epoch().count()); };
    const double toLatest = nanos(LatestTime()) - nanos(now_);
    const double toEarliest = nanos(EarliestTime()) - nanos(now_);
    if (step.count() * 1e9 >= toLatest) {
        Set(LatestTime());
        return;
    }
    if (step.count() * 1e9 <= toEarliest) {
        Set(EarliestTime());
        return;
    }
    const double total = step.count() * 1e9 + carriedNanoseconds_;
    // Nearest rather than floor: the double frame times sum to a hair under the exact value (1/60 is
    // not representable), and an hour of frames must read 01:00:00.000, not 00:59:59.999.
    const double whole = std::nearbyint(total);
    carriedNanoseconds_ = total - whole;
    now_ += chr::duration_cast<TimePoint::duration>(chr::nanoseconds{static_cast<std::int64_t>(whole)});
}

namespace {

// Days from 1970-01-01 to the given date, months and days rolling over like FromCivil's; 64-bit all
// through, so that no int field can overflow it.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    const std::int64_t monthIndex = year * 12 + (month - 1);
    std::int64_t y = monthIndex >= 0 ? monthIndex / 12 : -((-monthIndex + 11) / 12);
    const std::int64_t m = monthIndex - y * 12 + 1;  // 1..12
    // The days-from-civil count of the proleptic Gregorian calendar, years starting in March.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + (day - 1);
}

std::int64_t CivilSeconds(const CivilTime& c) {
    return DaysFromCivil(c.year, c.month, c.day) * 86400 + static_cast<std::int64_t>(c.hour) * 3600 +
           static_cast<std::int64_t>(c.minute) * 60 + c.second;
}

}  // namespace

Clock::TimePoint FromCivil(const CivilTime& c) {
    // Saturated a few days inside what a time point can hold (some 292 years either side of 1970),
    // so that a reading of any year converts, and converts back, without overflow.
    using Duration = Clock::TimePoint::duration;
    constexpr std::int64_t kLimit = chr::duration_cast<chr::seconds>(Duration::max()).count() - 3 * 86400;
    const std::int64_t seconds = std::clamp<std::int64_t>(CivilSeconds(c) + c.millisecond / 1000, -kLimit, kLimit);
    const std::int64_t millis = c.millisecond % 1000;
    return Clock::TimePoint{chr::duration_cast<Duration>(chr::seconds{seconds}) +
                            chr::duration_cast<Duration>(chr::milliseconds{millis})};
}

std::int64_t SecondsBetween(const CivilTime& from, const CivilTime& to) { return CivilSeconds(to) - CivilSeconds(from); }

Clock::TimePoint EarliestTime() {
    static const Clock::TimePoint earliest = FromCivil(CivilTime{1700, 1, 1, 0, 0, 0});
    return earliest;
}

Clock::TimePoint LatestTime() {
    static const Clock::TimePoint latest = FromCivil(CivilTime{2200, 12, 31, 23, 59, 59});
    return latest;
}

CivilTime ToCivil(Clock::TimePoint instant) {
    // Within two days of what a time point can hold the day arithmetic below would overflow: such an
    // instant reads as the nearest one two days in.
    constexpr auto kMargin = chr::duration_cast<Clock::TimePoint::duration>(chr::days{2});
    instant = std::clamp(instant, Clock::TimePoint::min() + kMargin, Clock::TimePoint::max() - kMargin);
    const auto day = chr::floor<chr::days>(instant);
    const chr::year_month_day date{day};
    const chr::hh_mm_ss time{chr::floor<chr::milliseconds>(instant - day)};
    return CivilTime{static_cast<int>(date.year()),
                     static_cast<int>(static_cast<unsigned>(date.month())),
                     static_cast<int>(static_cast<unsigned>(date.day())),
                     static_cast<int>(time.hours().count()),
                     static_cast<int>(time.minutes().count()),
                     static_cast<int>(time.seconds().count()),
                     static_cast<int>(time.subseconds().count())};
}

bool IsValidCivil(const CivilTime& c) {
    if (c.year < 1 || c.year > 9999) return false;
    if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > 31) return false;
    const chr::year_month_day date{chr::year{c.year}, chr::month{static_cast<unsigned>(c.month)},
                                   chr::day{static_cast<unsigned>(c.day)}};
    return date.ok() && c.hour >= 0 && c.hour <= 23 && c.minute >= 0 && c.minute <= 59 && c.second >= 0 &&
           c.second <= 59 && c.millisecond >= 0 && c.millisecond <= 999;
}

namespace {

// Reads exactly `width` decimal digits at `pos`.
std::optional<int> FixedDigits(std::string_view text, std::size_t pos, std::size_t width) {
    if (pos + width > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        const char ch = text[i];
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    return value;
}

}  // namespace

std::optional<CivilTime> ParseClockText(std::string_view text) {
    // YYYY-MM-DD HH:MM:SS
    constexpr std::string_view shape = "0000-00-00 00:00:00";
    if (text.size() != shape.size()) return std::nullopt;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] != '0' && text[i] != shape[i]) return std::nullopt;
    }
    const auto year = FixedDigits(text, 0, 4);
    const auto month = FixedDigits(text, 5, 2);
    const auto day = FixedDigits(text, 8, 2);
    const auto hour = FixedDigits(text, 11, 2);
    const auto minute = FixedDigits(text, 14, 2);
    const auto second = FixedDigits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    const CivilTime civil{*year, *month, *day, *hour, *minute, *second};
    if (!IsValidCivil(civil)) return std::nullopt;
    return civil;
}

}  // namespace sky
