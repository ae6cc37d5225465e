#include "platform/services/Clock.h"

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
    now_ = utc;
    carriedNanoseconds_ = 0.0;
}

void ManualClock::SetLocal(const CivilTime& local) { Set(FromCivil(local) - offset_); }

void ManualClock::Advance(chr::duration<double> step) {
    const double total = step.count() * 1e9 + carriedNanoseconds_;
    // Nearest rather than floor: the double frame times sum to a hair under the exact value (1/60 is
    // not representable), and an hour of frames must read 01:00:00.000, not 00:59:59.999.
    const double whole = std::nearbyint(total);
    carriedNanoseconds_ = total - whole;
    now_ += chr::duration_cast<TimePoint::duration>(chr::nanoseconds{static_cast<std::int64_t>(whole)});
}

Clock::TimePoint FromCivil(const CivilTime& c) {
    // Months are normalised by hand so that month 13 or 0 rolls the year like the other fields do.
    const long long monthIndex = static_cast<long long>(c.year) * 12 + (c.month - 1);
    const long long year = monthIndex >= 0 ? monthIndex / 12 : -((-monthIndex + 11) / 12);
    const unsigned month = static_cast<unsigned>(monthIndex - year * 12 + 1);
    const chr::sys_days firstOfMonth{chr::year{static_cast<int>(year)} / chr::month{month} / chr::day{1}};
    const auto sinceMidnight = chr::hours{c.hour} + chr::minutes{c.minute} + chr::seconds{c.second} +
                               chr::milliseconds{c.millisecond};
    const auto instant = firstOfMonth + chr::days{c.day - 1} + sinceMidnight;
    return Clock::TimePoint{chr::duration_cast<Clock::TimePoint::duration>(instant.time_since_epoch())};
}

CivilTime ToCivil(Clock::TimePoint instant) {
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
