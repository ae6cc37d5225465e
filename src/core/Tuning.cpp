/*
 * Turns a name and a value given as text into a change of the tuning table, and finds the table a
 * scene plays with. SetTuningValue trims both texts, walks one chain of names and hands the value
 * to a strict parser, which takes the whole text or refuses it. A refusal fills `error` and leaves
 * the table as it was. TuningNames spells the same names again by hand, so a new number needs both
 * a branch in the chain and an entry in the list. StandardTuning holds the one shared table that
 * TuningOf falls back on.
 */
#include "core/Tuning.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/MoneySystem.h"
#include "platform/scene/Scene.h"

namespace {

// Strips spaces and tabs only, so a line break stays and makes the value fail to parse. Text of
// nothing but blanks comes back empty.
std::string Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

// Both bounds are allowed values. `out` is written only on success, which lets SetTuningValue pass
// a field of the table directly: "21" for 0..20 leaves the field alone. Text left over after the
// number, as in "5x", is refused.
template <typename T>
bool Whole(std::string_view text, T& out, T low, T high) {
    T v{};
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || p != text.data() + text.size() || v < low || v > high) return false;
    out = v;
    return true;
}

bool Decimal(std::string_view text, double& out, double low, double high) {
    double v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also reads "inf" and "nan", and a NaN compares false with both bounds, so the
    // range test alone would let it through.
    if (ec != std::errc{} || p != text.data() + text.size() || !std::isfinite(v) || v < low || v > high) return false;
    out = v;
    return true;
}

// A money text in digit form ("150000") or display form ("1,351K"), as the display form.
bool RollingMoneyCounter(std::string_view text, std::string& display) {
    // An empty text has no character outside the digits and would count as digit form below.
    if (text.empty()) return false;
    try {
        const bool digitForm = text.find_first_not_of("0123456789") == std::string_view::npos;
        const std::string digits = MoneySystem::DigitsOf(std::string(text));
        // DisplayOf is reached only with a non-empty run of digits, whatever DigitsOf made of the
        // text.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
        display = MoneySystem::DisplayOf(digits);
        // A display form must be one the game shows ("1,351K"), not any text it would read somehow.
        return digitForm || display == text;
    } catch (const std::exception&) {
        // A conversion that throws becomes a plain refusal, so the caller can report it through
        // `error` like other bad values.
        return false;
    }
}

// "airplane.N.what" -> N in 1..46 and what.
bool AirplaneName(std::string_view name, int& level, std::string_view& what) {
    // "airplane.12.income" loses the prefix, the first dot then ends "12", and `what` becomes
    // "income". `what` views the caller's text and lasts no longer than it; its word is not
    // checked here.
    constexpr std::string_view kPrefix = "airplane.";
    if (name.substr(0, kPrefix.size()) != kPrefix) return false;
    name.remove_prefix(kPrefix.size());
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) return false;
    if (!Whole(name.substr(0, dot), level, 1, Tuning::kAirplaneLevels)) return false;
    what = name.substr(dot + 1);
    return true;
}

// "task.threshold.K" -> K in 1..4.
bool TierName(std::string_view name, std::string_view prefix, int& tier) {
    // substr stops at the end of a shorter name, so a name shorter than the prefix simply compares
    // unequal.
    if (name.substr(0, prefix.size()) != prefix) return false;
    return Whole(name.substr(prefix.size()), tier, 1, Tuning::kTaskTiers);
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference may be held.
const Tuning& StandardTuning() {
    static const Tuning standard;
    return standard;
}

const Tuning& TuningOf(const sky::Scene& scene) {
    if (const Tuning* given = scene.Service<Tuning>()) return *given;
    return StandardTuning();
}

// Names match exactly, capitals included. On success `error` is not touched, so only the returned
// bool tells whether the value was taken.
bool SetTuningValue(Tuning& t, std::string_view rawName, std::string_view rawValue, std::string& error) {
    const std::string name = Trimmed(rawName);
    const std::string value = Trimmed(rawValue);
    // Returns false itself, so a branch can report and leave in one statement: "21" for
    // wheel.boxes gives "tuning 'wheel.boxes': '21' is not a whole number from 0 to 20".
    auto bad = [&](std::string_view wants) {
        error = "tuning '" + name + "': '" + value + "' is not " + std::string(wants);
        return false;
    };
    // Fits in the 32-bit counts, whose largest value is 2147483647.
    constexpr std::int32_t kMost = 1000000000;
    double d = 0;
    if (name == "gift_box.interval") {
        if (!Decimal(value, d, 0, 1e6)) return bad("a number of seconds from 0 to 1000000");
        t.giftBoxSeconds = static_cast<float>(d);
    } else if (name == "offline.cap") {
        // The type is spelt out because the bounds, an int and a long long, would not deduce to
        // one type with the field.
        if (!Whole<std::int64_t>(value, t.offlineCapSeconds, 0, 10LL * 365 * 24 * 3600))
            return bad("a whole number of seconds (at most ten years)");
    } else if (name == "boost.multiplier") {
        if (!Decimal(value, d, 1, 100)) return bad("a number from 1 to 100");
        t.boostMultiplier = static_cast<float>(d);
    } else if (name == "shop.price_growth") {
        if (!Decimal(value, d, 0, 1000)) return bad("a percentage from 0 to 1000");
        t.shopPriceGrowthPercent = d;
    } else if (name == "wheel.money") {
        std::string display;
        if (!RollingMoneyCounter(value, display)) return bad("an amount of money");
        // This field holds digits, while the airplane incomes and prices below are kept in display
        // form.
        t.wheelMoney = MoneySystem::DigitsOf(display);
        // The display form rounds: keep the digits given when they were digits.
        if (value.find_first_not_of("0123456789") == std::string::npos) t.wheelMoney = value;
    } else if (name == "wheel.star_times") {
        if (!Whole<std::int32_t>(value, t.wheelStarTimes, 1, 1000)) return bad("a whole number from 1 to 1000");
    } else if (name == "wheel.diamonds") {
        if (!Whole<std::int32_t>(value, t.wheelDiamonds, 0, kMost)) return bad("a whole number of diamonds");
    } else if (name == "wheel.boost") {
        if (!Whole<std::int64_t>(value, t.wheelBoostSeconds, 0, 10LL * 365 * 24 * 3600))
            return bad("a whole number of seconds (at most ten years)");
    } else if (name == "wheel.boxes") {
        if (!Whole<std::int32_t>(value, t.wheelBoxes, 0, 20)) return bad("a whole number from 0 to 20");
    } else if (name == "wheel.earnings") {
        if (!Decimal(value, d, 0, 100)) return bad("a number from 0 to 100");
        t.wheelEarnings = static_cast<float>(d);
    } else if (name == "daily_task.reward") {
        if (!Whole<std::int32_t>(value, t.dailyTaskDiamonds, 0, kMost)) return bad("a whole number of diamonds");
    } else if (int tier = 0; TierName(name, "task.threshold.", tier)) {
        // `tier` is 1..4 and the arrays start at 0, so "task.threshold.3" sets index 2. Being
        // declared in an else-if condition, it stays visible to the branches after it, and the
        // reward branch reuses it.
        if (!Whole<std::int32_t>(value, t.taskThresholds[static_cast<std::size_t>(tier - 1)], 1, kMost))
            return bad("a whole number of airplanes, at least 1");
    } else if (TierName(name, "task.reward.", tier)) {
        if (!Whole<std::int32_t>(value, t.taskRewards[static_cast<std::size_t>(tier - 1)], 0, kMost))
            return bad("a whole number of diamonds");
    } else if (int level = 0; [&] {
                   // The lambda lets the condition check the level and the last word together, so
                   // "airplane.3.speed" falls through to the unknown-name error. It sets the outer
                   // `level` by reference.
                   std::string_view what;
                   if (!AirplaneName(name, level, what)) return false;
                   return what == "income" || what == "price";
               }()) {
        // The condition left only two endings, so a name that is not an income is a price.
        const bool income = name.ends_with(".income");
        std::string display;
        if (!RollingMoneyCounter(value, display) || display == "0") return bad("an amount of money above 0");
        (income ? t.airplaneIncome : t.airplanePrice)[static_cast<std::size_t>(level - 1)] = display;
    } else {
        // Names with a number out of range end here too: "airplane.47.price" and "task.reward.5"
        // are reported as unknown names, not as bad values.
        error = "no tuning number is called '" + name + "' (skyhangar balance --help lists them)";
        return false;
    }
    return true;
}

// The defaults come from a fresh table, so they show the standard numbers even when a game runs on
// a changed one.
std::vector<TuningName> TuningNames() {
    const Tuning standard;
    // "%g" drops trailing zeros: 30 prints as "30" and 0.5 as "0.5", where std::to_string would
    // give "30.000000".
    auto number = [](double v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", v);
        return std::string(buffer);
    };
    // The entries with N are patterns for the reader; SetTuningValue refuses a literal
    // "airplane.N.income", since N must be a number there.
    std::vector<TuningName> names = {
        {"gift_box.interval", "seconds with no panel open and no drag before a gift box drops",
         number(standard.giftBoxSeconds)},
        {"airplane.N.income", "money per second of airplane level N (1..46), in digit or display form",
         "the catalogue's"},
        {"airplane.N.price", "the shop's first price of level N (also what the quick buy asks first)",
         "income x (25 N + 100); level 1: x 25"},
        {"shop.price_growth", "percent of a row's price added per purchase so far, at every purchase",
         number(standard.shopPriceGrowthPercent)},
        {"boost.multiplier", "how many times as fast airplanes fly while boosted (tap and speed boost)",
         number(standard.boostMultiplier)},
        {"offline.cap", "seconds away that count for the offline earnings at most",
         std::to_string(standard.offlineCapSeconds)},
        {"wheel.money", "the wheel's money prize", standard.wheelMoney},
        {"wheel.star_times", "the wheel's star prize: the stars become this many times as many",
         std::to_string(standard.wheelStarTimes)},
        {"wheel.diamonds", "the wheel's diamond prize", std::to_string(standard.wheelDiamonds)},
        {"wheel.boost", "seconds of speed boost the wheel's boost prize adds", std::to_string(standard.wheelBoostSeconds)},
        {"wheel.boxes", "gift boxes the wheel's airplane prize drops", std::to_string(standard.wheelBoxes)},
        {"wheel.earnings", "what the wheel's earnings prize adds to the earnings multiplier",
         number(standard.wheelEarnings)},
    };
    // The tiers are listed one by one, counted from 1 as in the names: "task.threshold.1" shows
    // index 0, which is 5.
    for (int k = 1; k <= Tuning::kTaskTiers; ++k)
        names.push_back({"task.threshold." + std::to_string(k), "airplanes of a level the task's tier " +
                             std::to_string(k) + " asks for",
                         std::to_string(standard.taskThresholds[static_cast<std::size_t>(k - 1)])});
    for (int k = 1; k <= Tuning::kTaskTiers; ++k)
        names.push_back({"task.reward." + std::to_string(k), "diamonds tier " + std::to_string(k) + " of a task pays",
                         std::to_string(standard.taskRewards[static_cast<std::size_t>(k - 1)])});
    names.push_back({"daily_task.reward", "diamonds the daily task pays", std::to_string(standard.dailyTaskDiamonds)});
    return names;
}
