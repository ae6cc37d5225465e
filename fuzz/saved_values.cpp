// Every reader of saved values on any text: slot records, money in both forms, timestamps, day
// stamps, the tutorial record, and the checked reader over a store holding the text (and the bytes
// as an integer and as a float) under the game's typed keys. No crash, no undefined behaviour, and
// whatever a reader accepts has the form the game works with.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/SavedKeys.h"
#include "core/SavedValues.h"
#include "platform/services/Clock.h"
#include "platform/services/DateText.h"
#include "platform/store/Store.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const saved::SlotRecord slot = saved::ParseSlotRecord(text);
    Check(slot.level >= 0 && slot.level <= saved::kHighestAirplane);
    Check(slot.valid || slot.level == 0);
    if (saved::IsCanonicalSlotRecord(text)) Check(slot.valid && saved::SlotRecordText(slot.level, slot.flying) == text);

    if (saved::IsDigitMoney(text)) Check(!text.empty() && text.size() <= saved::kMoneyDigits);
    (void)saved::IsDisplayMoney(text);
    if (auto g = saved::ParseGuidanceRecord(text)) Check(!g->step.empty());
    (void)saved::ParseDayStamp(text);
    try {
        (void)sky::SameDay(text, sky::CivilTime{2024, 3, 5, 7, 4, 9});
    } catch (const sky::DayStampFormatError&) {
    }
    if (auto t = sky::ParseTimestamp(text)) {
        Check(sky::IsValidCivil(*t));
        Check(sky::ParseTimestamp(sky::TimestampText(*t)) == t);
        (void)sky::SecondsBetween(*t, sky::CivilTime{2024, 1, 1, 0, 0, 0});
        (void)sky::ToCivil(sky::FromCivil(*t));
    }
    (void)sky::ParseClockText(text);

    // The checked reader: the text under the text keys, its first bytes as the integer and float
    // keys' values.
    std::int32_t i = 0;
    float f = 0;
    std::memcpy(&i, data, std::min(size, sizeof i));
    std::memcpy(&f, data, std::min(size, sizeof f));
    auto store = sky::Store::InMemory();
    for (std::string_view key : {saved::kMoney, saved::kStars, saved::kLeftAt, saved::kPlayerName})
        store->SetString(key, text);
    store->SetString(saved::SlotKey("Grid1"), text);
    store->SetInt(saved::kLevel, i);
    store->SetFloat(saved::kEarnings, f);
    int lines = 0;
    saved::SavedReader read(*store, [&](std::string_view) { ++lines; });
    Check(saved::IsDigitMoney(read.DigitMoney(saved::kMoney, "500")));
    const std::string stars = read.DisplayMoney(saved::kStars, "0");
    Check(saved::IsDisplayMoney(stars) || saved::IsDigitMoney(stars));  // an older save's digits pass
    (void)read.Timestamp(saved::kLeftAt);
    const saved::SlotRecord checked = read.Slot(saved::SlotKey("Grid1"));
    Check(checked.valid && checked.level >= 0 && checked.level <= saved::kHighestAirplane);
    const std::int32_t level = read.Int(saved::kLevel, 1, 1, 10000);
    Check(level >= 1 && level <= 10000);
    const float earnings = read.Float(saved::kEarnings, 1, 0, 1e6f);
    Check(saved::FloatInRange(earnings, 0, 1e6f));
    const int once = lines;
    (void)read.DigitMoney(saved::kMoney, "500");
    (void)read.Int(saved::kLevel, 1, 1, 10000);
    Check(lines == once);  // each bad value is said once
    return 0;
}
