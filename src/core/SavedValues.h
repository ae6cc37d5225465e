#pragma once
// Saved values checked where they are read. A save can hold anything: an old game's bug, a hand
// edit, a damaged disk. Every reader below takes the value only when it has the form and the range
// the game can work with; otherwise it logs the key and the value once and gives the default (for a
// slot, the empty record), so the game plays on and loses nothing else.
//
// The parsers are plain functions of the text (the fuzz targets call them); SavedReader applies them
// to the store.
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/services/Clock.h"

namespace sky {
class Store;
}

namespace saved {

// The highest airplane level; 0 stands for "no airplane".
inline constexpr int kHighestAirplane = 46;
// A balance holds at most this many digits (longer ones are capped as they are made).
inline constexpr std::size_t kMoneyDigits = 25;

// What the game can write under each number it saves, and so what its reader and the save import
// accept: a value the game wrote always reads back. Where a count could outgrow its range, the game
// stops it at the top (it never wraps, and never writes more than it would read).
struct IntRange {
    std::int32_t min;
    std::int32_t max;
};
struct FloatRange {
    float min;
    float max;
};
inline constexpr std::int32_t kMaxInt32 = std::numeric_limits<std::int32_t>::max();
// "slidertime": whole seconds of boost left. A daily pack or a wheel prize adds a day on top of what
// is left, so more than a day is common; the keeper saves at most the largest 32-bit number.
inline constexpr IntRange kBoostSecondsRange{0, kMaxInt32};
// "speedxxadscount": advertisements watched ahead of the countdown (a handful; stops at the top).
inline constexpr IntRange kBoostAdsRange{0, 1000};
// An airplane-shop row's purchases ("ShopAirplane" + level); the count stops at the top.
inline constexpr IntRange kShopCountRange{0, 100000000};
// "airplaneEarningsLevel", "airplaneDepreciateLevel": the step of the upgrade bought.
inline constexpr IntRange kUpgradeLevelRange{0, 100000};
// "level": the player level; the level-up stops at the top.
inline constexpr IntRange kPlayerLevelRange{1, 10000};
// "leveltempo": the progress in the level; it stops at the top.
inline constexpr IntRange kLevelProgressRange{0, 1000000000};
// "jewel": every non-negative 32-bit number.
inline constexpr IntRange kDiamondsRange{0, kMaxInt32};
// "maxAirplaneLevel".
inline constexpr IntRange kAirplaneLevelRange{1, kHighestAirplane};
// "taskAirlpaneNumber" + level: airplanes of a level obtained in all; the count stops at the top.
inline constexpr IntRange kTaskCountRange{0, kMaxInt32};
// "TASKgearstaskAirplaneLevel" + level: the tiers of a task row collected.
inline constexpr IntRange kTaskTiersRange{0, 4};
// "airplaneEarnings", "zhuanpanEarinings": every wheel prize of earnings adds to both, for ever, so
// any finite amount of 0 or more is one the game can have written.
inline constexpr FloatRange kEarningsRange{0, std::numeric_limits<float>::max()};
// "airplaneDepreciate": the price factor of the discount bought, above 0 and at most 1.
inline constexpr FloatRange kDiscountRange{1e-6f, 1};

// Adds to a count and stops at the top of its range.
inline std::int32_t AddWithin(std::int32_t count, std::int32_t add, IntRange range) {
    const std::int64_t sum = static_cast<std::int64_t>(count) + add;
    return static_cast<std::int32_t>(sum < range.min ? range.min : sum > range.max ? range.max : sum);
}

// Digit form: 1 to 25 decimal digits.
bool IsDigitMoney(std::string_view text);
// Display form as the game writes it ("1,234K", "0"): it reads back to itself.
bool IsDisplayMoney(std::string_view text);

// A slot record as read: the level digits before the first "/" ("null" or nothing: no airplane) and
// the flag after it ("T"/"t" flying, anything else parked). Digits mixed with other characters
// ("1,234K"), a level outside 1..46 or an over-long text make the record invalid: an empty slot.
struct SlotRecord {
    bool valid = false;
    int level = 0;  // 0: empty
    bool flying = false;
};
SlotRecord ParseSlotRecord(std::string_view text);
// Exactly what a slot writes: "null/False", or "L/True" / "L/False" with 1 <= L <= 46.
bool IsCanonicalSlotRecord(std::string_view text);
std::string SlotRecordText(int level, bool flying);

// The tutorial record: a step name ("GuidanceOne" ... "GuidanceFour"), "/", then "1" (under way) or
// "0" (done).
struct GuidanceRecord {
    std::string step;
    bool underway = false;
};
std::optional<GuidanceRecord> ParseGuidanceRecord(std::string_view text);

// A day stamp as a 32-bit number, or nothing.
std::optional<std::int32_t> ParseDayStamp(std::string_view text);

// A finite float in [min, max].
bool FloatInRange(float value, float min, float max);

// Checked reads. `log` receives one line per bad value, the first time its key is read.
class SavedReader {
public:
    SavedReader(const sky::Store& store, std::function<void(std::string_view)> log);

    // The key is present (of any type).
    bool Has(std::string_view key) const;
    // An integer in [min, max], else `fallback`.
    std::int32_t Int(std::string_view key, std::int32_t fallback, std::int32_t min, std::int32_t max);
    std::int32_t Int(std::string_view key, std::int32_t fallback, IntRange range) {
        return Int(key, fallback, range.min, range.max);
    }
    // A finite float in [min, max], else `fallback`.
    float Float(std::string_view key, float fallback, float min, float max);
    float Float(std::string_view key, float fallback, FloatRange range) { return Float(key, fallback, range.min, range.max); }
    // A digit-form amount, else `fallback`.
    std::string DigitMoney(std::string_view key, std::string_view fallback);
    // A display-form amount (or a digit-form one, as older saves hold), else `fallback`.
    std::string DisplayMoney(std::string_view key, std::string_view fallback);
    // Any text, else `fallback` (a value of another type).
    std::string Text(std::string_view key, std::string_view fallback);
    // A slot record; absent or bad: the empty record.
    SlotRecord Slot(std::string_view key);
    // A saved timestamp; absent or bad: nothing.
    std::optional<sky::CivilTime> Timestamp(std::string_view key);

private:
    // Logs "saved value KEY ...: WHY; using DEFAULT" once per key.
    void Reject(std::string_view key, std::string_view shown, std::string_view why, std::string_view instead);

    const sky::Store& store_;
    std::function<void(std::string_view)> log_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace saved
