/*
 * Writes civil times as text, reads two of those forms back, and counts elapsed whole seconds.
 * Slash timestamps return through ParseTimestamp, which answers nullopt for bad input; day stamps
 * are compared as numbers by SameDay, which throws instead. The elapsed count works on nanoseconds
 * and rounds to the nearest second.
 */
#include "platform/services/DateText.h"

#include <charconv>
#include <cstdio>

namespace sky {

namespace chr = std::chrono;

std::string TimestampText(const CivilTime& t) {
    // Room for the widest fields: six ints of up to 11 characters, five slashes and the terminator
    // make 72.
    char buffer[80];
    const int n = std::snprintf(buffer, sizeof buffer, "%d/%d/%d/%d/%d/%d", t.year, t.month, t.day, t.hour,
                                t.minute, t.second);
    return std::string(buffer, static_cast<std::size_t>(n));
}

namespace {

std::optional<int> PlainNumber(std::string_view part) {
    if (part.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars accepts a leading minus, so "-0" would otherwise pass as 0. A leading plus
    // already fails there, while leading zeros are accepted.
    if (error != std::errc{} || end != part.data() + part.size() || part.front() == '-') return std::nullopt;
    return value;
}

}  // namespace

std::optional<CivilTime> ParseTimestamp(std::string_view text) {
    int fields[6] = {};
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = text.find('/', start);
        const std::string_view part = text.substr(start, slash == std::string_view::npos ? slash : slash - start);
        // Checked before the write below, so a seventh part cannot run past the end of fields.
        if (count == 6) return std::nullopt;
        const auto value = PlainNumber(part);
        if (!value) return std::nullopt;
        fields[count++] = *value;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (count != 6) return std::nullopt;
    const CivilTime time{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
    if (!IsValidCivil(time)) return std::nullopt;
    return time;
}

// The zero padding keeps days distinct: without it, 11 January and 1 November 2024 would both give
// "2024111".
std::string DayStamp(const CivilTime& d) {
    char buffer[48];
    const int n = std::snprintf(buffer, sizeof buffer, "%d%02d%02d", d.year, d.month, d.day);
    return std::string(buffer, static_cast<std::size_t>(n));
}

bool SameDay(std::string_view savedStamp, const CivilTime& today) {
    // Read like the platform's integer parser: an optional sign, then decimal digits, nothing else.
    std::string_view number = savedStamp;
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    const bool startsWithDigitOrMinus =
        !number.empty() && (number.front() == '-' || (number.front() >= '0' && number.front() <= '9'));
    // A size difference means a plus was removed; this catches "+-5", whose remainder from_chars
    // would accept.
    const bool signedTwice = number.size() != savedStamp.size() && !number.empty() && number.front() == '-';
    std::int32_t saved = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), saved);
    if (!startsWithDigitOrMinus || signedTwice || error != std::errc{} || end != number.data() + number.size()) {
        throw DayStampFormatError("day stamp is not a 32-bit number: \"" + std::string(savedStamp) + "\"");
    }
    const std::string stamp = DayStamp(today);
    std::int32_t current = 0;
    const auto [todayEnd, todayError] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), current);
    // Reached when the year is too large: from 214749 on, the stamp exceeds 2147483647.
    if (todayError != std::errc{} || todayEnd != stamp.data() + stamp.size()) {
        throw DayStampFormatError("today's day stamp is not a 32-bit number: " + stamp);
    }
    // Comparing numbers rather than text lets "+20240305" match 5 March 2024.
    return saved == current;
}

std::string DateColonText(const CivilTime& d) {
    char buffer[48];
    const int n = std::snprintf(buffer, sizeof buffer, "%d:%d:%d", d.year, d.month, d.day);
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::int64_t SecondsSince(const CivilTime& from, Clock::TimePoint utc) {
    const std::int64_t nanos = chr::duration_cast<chr::nanoseconds>(utc - FromCivil(from)).count();
    constexpr std::int64_t perSecond = 1'000'000'000;
    std::int64_t whole = nanos / perSecond;
    std::int64_t rest = nanos % perSecond;
    // Division truncates toward zero: -1.3 s gives whole -1 and rest -0.3 s, corrected here to -2
    // and 0.7 s, which then rounds to -1.
    if (rest < 0) {  // make the quotient a floor so the rest is in [0, 1 s)
        rest += perSecond;
        whole -= 1;
    }
    // Exact halves go to the even second: 2.5 gives 2, 3.5 gives 4. Testing against 0 also covers
    // negative odd values, whose remainder is -1.
    if (rest > perSecond / 2 || (rest == perSecond / 2 && whole % 2 != 0)) whole += 1;
    return whole;
}

std::int64_t SecondsSince12Dec1970Utc(Clock::TimePoint utc) { return SecondsSince(CivilTime{1970, 12, 12}, utc); }

}  // namespace sky
