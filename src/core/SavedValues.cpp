/*
 * Checks saved values before the game uses them. The parsing functions decide whether a text has
 * an accepted form, and SavedReader looks up a key and returns either the stored value or a
 * replacement. A missing key gives the replacement without a log line, while a wrong type, range
 * or form is first reported through Reject. Nothing here writes to the store, so a refused value
 * stays in the save until its owner overwrites it.
 */
#include "core/SavedValues.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/MoneySystem.h"
#include "platform/services/DateText.h"
#include "platform/store/Store.h"

namespace saved {

namespace {

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A level text of at most two digits with a value in 1..46.
std::optional<int> Level(std::string_view digits) {
    // Two digits cannot overflow an int, so the conversion below needs no error check. Leading
    // zeros pass: "07" is level 7.
    if (!AllDigits(digits) || digits.size() > 2) return std::nullopt;
    int level = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), level);
    if (level < 1 || level > kHighestAirplane) return std::nullopt;
    return level;
}

// What a log line shows of a value: texts quoted and cut at 40 characters.
std::string Shown(const sky::StoreValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(*f));
        return buffer;
    }
    // Reached only when the value is neither integer nor float; std::get throws if it is not a
    // text either.
    const std::string& text = std::get<std::string>(value);
    return '"' + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + '"';
}

const char* TypeName(const sky::StoreValue& value) {
    if (std::holds_alternative<std::int32_t>(value)) return "an integer";
    if (std::holds_alternative<float>(value)) return "a float";
    return "a text";
}

}  // namespace

// The length limit bounds the amount without converting it, so the text may be larger than an
// integer type holds. Leading zeros are accepted.
bool IsDigitMoney(std::string_view text) { return AllDigits(text) && text.size() <= kMoneyDigits; }

bool IsDisplayMoney(std::string_view text) {
    // Short enough that no figure the game shows is refused, long enough to stop a runaway text.
    if (text.empty() || text.size() > 12) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || c == ',' || c == 'K' || c == 'M' || c == 'B' || c == 'T' || c == 'a' || c == 'c'))
            return false;
    // The loop above only limits which characters appear. Their order is settled here: the text
    // must come back unchanged after conversion to digits and to display form again.
    return MoneySystem::DisplayOf(MoneySystem::DigitsOf(text)) == text;
}

// Reads leniently: "12/True" is level 12 flying, and "12" alone is level 12 not flying. An empty
// level or "null" is a valid empty slot, whatever follows the slash. Callers must look at valid
// before using the level, since a refused text also returns a record.
SlotRecord ParseSlotRecord(std::string_view text) {
    SlotRecord r;
    if (text.size() > 16) return r;
    const std::size_t slash = text.find('/');
    const std::string_view level = text.substr(0, slash);
    // Only the first letter after the slash counts, so "7/t" flies too; any other letter, or none,
    // means not flying.
    if (slash != std::string_view::npos && slash + 1 < text.size()) r.flying = text[slash + 1] == 'T' || text[slash + 1] == 't';
    if (level.empty() || level == "null") {
        r.valid = true;
        r.flying = false;
        return r;
    }
    const auto parsed = Level(level);
    if (!parsed) {
        r.flying = false;
        return r;
    }
    r.valid = true;
    r.level = *parsed;
    return r;
}

// Stricter than parsing: the text must equal what SlotRecordText writes. "07/True" parses as level
// 7 but would be written "7/True", so it is not canonical.
bool IsCanonicalSlotRecord(std::string_view text) {
    const SlotRecord r = ParseSlotRecord(text);
    return r.valid && text == SlotRecordText(r.level, r.flying);
}

std::string SlotRecordText(int level, bool flying) {
    if (level <= 0) return "null/False";
    return std::to_string(level) + (flying ? "/True" : "/False");
}

std::optional<GuidanceRecord> ParseGuidanceRecord(std::string_view text) {
    static constexpr std::string_view kSteps[] = {"GuidanceOne", "GuidanceTwo", "GuidanceThree", "GuidanceFour"};
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view step = text.substr(0, slash);
    // Everything after the first slash must be exactly one state digit, so "GuidanceTwo/1/0" is
    // refused while "GuidanceTwo/1" gives that step as shown.
    const std::string_view state = text.substr(slash + 1);
    if (state != "0" && state != "1") return std::nullopt;
    for (const std::string_view known : kSteps)
        if (step == known) return GuidanceRecord{std::string(step), state == "1"};
    return std::nullopt;
}

std::optional<std::int32_t> ParseDayStamp(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12x" stops at the x and is refused, as is a number too
    // large for 32 bits. Whether the number is a real day is not checked.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Infinities and NaN fail first, so an infinite bound would not let them through.
bool FloatInRange(float value, float min, float max) { return std::isfinite(value) && value >= min && value <= max; }

// The reader ----------------------------------------------------------------------------------------

SavedReader::SavedReader(const sky::Store& store, std::function<void(std::string_view)> log)
    : store_(store), log_(std::move(log)) {}

bool SavedReader::Has(std::string_view key) const { return store_.HasKey(key); }

// Reports only; the caller returns the replacement itself. Each key is reported once per reader,
// so a value read repeatedly does not fill the log, and a second complaint about the same key is
// dropped.
void SavedReader::Reject(std::string_view key, std::string_view shown, std::string_view why, std::string_view instead) {
    if (reported_.count(key) != 0) return;
    reported_.emplace(key);
    if (log_)
        log_("saved value " + std::string(key) + " = " + std::string(shown) + " " + std::string(why) + "; using " +
             std::string(instead));
}

// Both bounds are inclusive, and a value outside them is replaced, not clamped: 50 in a range of
// 1..46 gives the fallback, not 46. The fallback itself is not checked against the range.
std::int32_t SavedReader::Int(std::string_view key, std::int32_t fallback, std::int32_t min, std::int32_t max) {
    const auto it = store_.Values().find(key);
    if (it == store_.Values().end()) return fallback;
    const auto* i = std::get_if<std::int32_t>(&it->second);
    if (i == nullptr) {
        Reject(key, Shown(it->second), std::string("is ") + TypeName(it->second) + ", not an integer", std::to_string(fallback));
        return fallback;
    }
    if (*i < min || *i > max) {
        Reject(key, Shown(it->second),
               "is outside " + std::to_string(min) + ".." + std::to_string(max), std::to_string(fallback));
        return fallback;
    }
    return *i;
}

float SavedReader::Float(std::string_view key, float fallback, float min, float max) {
    const auto it = store_.Values().find(key);
    if (it == store_.Values().end()) return fallback;
    // The type must match exactly; a stored integer is refused here, not converted.
    const auto* f = std::get_if<float>(&it->second);
    const std::string instead = Shown(fallback);
    if (f == nullptr) {
        Reject(key, Shown(it->second), std::string("is ") + TypeName(it->second) + ", not a float", instead);
        return fallback;
    }
    if (!FloatInRange(*f, min, max)) {
        Reject(key, Shown(it->second), "is not a number in " + Shown(min) + ".." + Shown(max), instead);
        return fallback;
    }
    return *f;
}

std::string SavedReader::Text(std::string_view key, std::string_view fallback) {
    const auto it = store_.Values().find(key);
    if (it == store_.Values().end()) return std::string(fallback);
    const auto* s = std::get_if<std::string>(&it->second);
    if (s == nullptr) {
        Reject(key, Shown(it->second), std::string("is ") + TypeName(it->second) + ", not a text",
               '"' + std::string(fallback) + '"');
        return std::string(fallback);
    }
    return *s;
}

std::string SavedReader::DigitMoney(std::string_view key, std::string_view fallback) {
    std::string text = Text(key, fallback);
    // The fallback passes through this check as well, so it must be in digits itself, or a missing
    // key would be logged as a bad value.
    if (IsDigitMoney(text)) return text;
    Reject(key, '"' + text + '"', "is not an amount in digits", '"' + std::string(fallback) + '"');
    return std::string(fallback);
}

std::string SavedReader::DisplayMoney(std::string_view key, std::string_view fallback) {
    std::string text = Text(key, fallback);
    // An older save may hold the amount in digits; its owner shows it formatted.
    if (IsDisplayMoney(text) || IsDigitMoney(text)) return text;
    Reject(key, '"' + text + '"', "is not an amount as the game shows it", '"' + std::string(fallback) + '"');
    return std::string(fallback);
}

SlotRecord SavedReader::Slot(std::string_view key) {
    // The default text parses as an empty slot, so a slot never saved is returned without a log
    // line.
    const std::string text = Text(key, "null/False");
    const SlotRecord r = ParseSlotRecord(text);
    if (r.valid) return r;
    Reject(key, '"' + text + '"', "is not a slot record (a level 1..46, \"/\", True or False)", "an empty slot");
    return SlotRecord{true, 0, false};
}

std::optional<sky::CivilTime> SavedReader::Timestamp(std::string_view key) {
    // Tested first so that a moment never saved stays out of the log. The caller gets no value in
    // either case, missing or unreadable.
    if (!store_.HasKey(key)) return std::nullopt;
    const std::string text = Text(key, "");
    if (auto t = sky::ParseTimestamp(text)) return t;
    Reject(key, '"' + text + '"', "is not a timestamp (year/month/day/hour/minute/second)", "none");
    return std::nullopt;
}

}  // namespace saved
