#pragma once
// What an upgrade row sells: eight earnings steps and eight discount steps. A value's ladder is told
// by the first letter of its name, "E" earnings and "d" discount; NULL belongs to neither.
#include <cstdint>
#include <string_view>

enum class UpgradeKind : std::int32_t {
    NULL_ = 0,  // no upgrade
    Earnings10 = 1,
    Earnings20 = 2,
    Earnings30 = 3,
    Earnings40 = 4,
    Earnings70 = 5,
    Earnings110 = 6,
    Earnings160 = 7,
    Earnings230 = 8,
    depreciate5 = 9,
    depreciate25 = 10,
    depreciate35 = 11,
    depreciate50 = 12,
    depreciate55 = 13,
    depreciate65 = 14,
    depreciate75 = 15,
    depreciate85 = 16,
};

inline constexpr int kUpgradeSteps = 8;  // per ladder

// The value's name, as the game tells the ladders apart by it: "Earnings10" ... "depreciate85", "NULL".
constexpr std::string_view UpgradeKindName(UpgradeKind type) {
    constexpr std::string_view names[] = {"NULL",         "Earnings10",   "Earnings20",   "Earnings30",
                                          "Earnings40",   "Earnings70",   "Earnings110",  "Earnings160",
                                          "Earnings230",  "depreciate5",  "depreciate25", "depreciate35",
                                          "depreciate50", "depreciate55", "depreciate65", "depreciate75",
                                          "depreciate85"};
    const auto i = static_cast<std::int32_t>(type);
    return i >= 0 && i <= 16 ? names[i] : "NULL";
}
constexpr bool IsEarnings(UpgradeKind type) { return UpgradeKindName(type).starts_with('E'); }
constexpr bool IsDiscount(UpgradeKind type) { return UpgradeKindName(type).starts_with('d'); }
