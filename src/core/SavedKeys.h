#pragma once
// Every key of the saved game, each declared once, grouped by the part that owns it (writes it and
// answers for its form). Other parts use these names, never a literal of their own. The spellings
// ("Gird", "zhuanpanEarinings", ...) are the keys themselves: saved games depend on them.
#include <string>
#include <string_view>

// Keys that only one part reads and writes are declared by that part, once: the speed boost's
// "slidertime" (SpeedBoost) and "speedxxadscount" (SpeedPanel), the wheel's owed spin
// (WheelPanel::kOwedKey), the rivals' keys (RankingPanel::NameKey and its neighbours).
namespace saved {

// The save's format (SaveFormat.h): the version of the layout below.
inline constexpr std::string_view kFormatVersion = "saveFormat";

// The wallet (the balances, the multipliers), the player's record (the name, the best airplane) and
// the game manager (the gift-box and offline moments).
inline constexpr std::string_view kMoney = "curmoney";        // digit form
inline constexpr std::string_view kMoneyAll = "curmoneyAll";  // digit form, earned in total
inline constexpr std::string_view kStars = "starCount";       // display form
inline constexpr std::string_view kDiamonds = "jewel";
inline constexpr std::string_view kMaxAirplaneLevel = "maxAirplaneLevel";
inline constexpr std::string_view kEarnings = "airplaneEarnings";
inline constexpr std::string_view kEarningsLevel = "airplaneEarningsLevel";
inline constexpr std::string_view kDepreciate = "airplaneDepreciate";
inline constexpr std::string_view kDepreciateLevel = "airplaneDepreciateLevel";
inline constexpr std::string_view kWheelEarnings = "zhuanpanEarinings";
inline constexpr std::string_view kPlayerName = "playerName";
// The language the player chose in the settings, "en" or "zh"; absent until a choice is made (the
// system's language is used meanwhile).
inline constexpr std::string_view kLanguage = "language";
inline constexpr std::string_view kFirstBox = "firstBoxads";
inline constexpr std::string_view kLeftAt = "offlineEarnings";  // timestamp

// The player's record: the player level (its absence marks the first run) and the progress in it.
inline constexpr std::string_view kLevel = "level";
inline constexpr std::string_view kLevelProgress = "leveltempo";

// The start page.
inline constexpr std::string_view kFirstGame = "FirstGame";

// The tutorial record, "GuidanceTwo/1": the step shown, "/0" once it is done (the tutorial's steps and
// overlay write it).
inline constexpr std::string_view kGuidance = "GuidanceType";

// Day stamps: the last rewarded advertisement watched (advertisement box, doubled offline reward).
inline constexpr std::string_view kAdWatchedDay = "tasktodayads";

// A hangar slot: "Gird" + the slot object's name, holding its slot record.
inline constexpr std::string_view kSlotPrefix = "Gird";
inline std::string SlotKey(std::string_view slotName) { return std::string(kSlotPrefix) + std::string(slotName); }

// An airplane-shop row: its object's name (the count bought), + "price", + "dazheqianprice".
inline std::string ShopCountKey(std::string_view rowName) { return std::string(rowName); }
inline std::string ShopPriceKey(std::string_view rowName) { return std::string(rowName) + "price"; }
inline std::string ShopUndiscountedKey(std::string_view rowName) { return std::string(rowName) + "dazheqianprice"; }

}  // namespace saved
