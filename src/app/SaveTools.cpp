/*
 * Shows, exports and imports a save from the command line, and judges whether a set of values is a
 * save the game can read. Each tool runs inside Reporting, which turns an exception into a message
 * and exit status 1. Import reads the file, has SaveProblems check it against the table in Rules,
 * takes the save's lock, and only then builds a replacement database and swaps it in. Show and
 * export open the existing save, take no lock and change no key in it.
 */
#include "app/SaveTools.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <iomanip>
#include <regex>
#include <sstream>

#include "app/GameSave.h"
#include "app/SaveBackups.h"
#include "app/SaveJson.h"
#include "core/SaveFormat.h"
#include "core/SavedKeys.h"
#include "core/Money.h"
#include "core/SavedValues.h"
#include "platform/services/DateText.h"
#include "platform/store/SaveFiles.h"
#include "platform/store/SaveLock.h"
#include "platform/store/Store.h"

namespace sky::app {

namespace {

// With four columns ShowSave prints five rows of slots.
constexpr int kSlots = 20;
// The key patterns in Rules spell the same limit out as 4[0-6], and some messages as "1 to 46";
// change them together.
constexpr int kMaxAirplaneLevel = 46;
constexpr int kGridColumns = 4;


// An empty text, a sign or a space fails. Length is not limited, so money of any size passes.
bool Digits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// What the shop saves its prices as: the display form ("1,930", "6,543K", "120,225B") or digits.
bool PriceText(const std::string& s) {
    // One comma group at most, then up to two letters: "73,993K" matches, while "1,234,567" and
    // "1234K" do not. Plain "1234567" is still accepted, through Digits.
    static const std::regex display(R"(^[0-9]{1,3}(,[0-9]{3})?[A-Za-z]{0,2}$)");
    return Digits(s) || std::regex_match(s, display);
}

// "12/False", "3/True" or the empty slot "null/False".
bool SlotRecord(const std::string& s) {
    // The pattern lets levels 1 to 99 through without a leading zero, and the number check after
    // it cuts them at the highest level: "46/True" passes, "47/True", "07/True" and "null/True" do
    // not.
    static const std::regex record(R"(^(null/False|([1-9][0-9]?)/(True|False))$)");
    std::smatch m;
    if (!std::regex_match(s, m, record)) return false;
    // Group 2 is empty only for "null/False", and std::stoi must not be given an empty text.
    return m[2].length() == 0 || std::stoi(m[2]) <= kMaxAirplaneLevel;
}

// A day stamp as the game writes it: the year without leading zeros, then the month and the day in
// two digits each ("20240305"; a year before 1000 has fewer digits).
bool DayStamp(const std::string& s) {
    // Five to eight digits leave one to four for the year once month and day are taken off.
    // Knowing that all are digits also means std::stoi below cannot throw.
    if (s.size() < 5 || s.size() > 8 || !Digits(s) || s.front() == '0') return false;
    const std::size_t year = s.size() - 4;
    // Rebuilt in the form ParseTimestamp reads, so the date is checked there: "20240305" becomes
    // "2024/3/5/0/0/0", with std::stoi dropping the leading zeros.
    return ParseTimestamp(s.substr(0, year) + "/" + std::to_string(std::stoi(s.substr(year, 2))) + "/" +
                          std::to_string(std::stoi(s.substr(year + 2, 2))) + "/0/0/0")
        .has_value();
}

// What a key holds, by its name: the type and a check of the form.
struct Rule {
    // Matched against the whole key, so the rule for "level" does not catch "leveltempo".
    std::regex key;
    enum class Type { Int, Float, Text } type;
    // Call it only after HasType has agreed: it reads the value with std::get, which throws when
    // the variant holds another type.
    std::function<bool(const StoreValue&)> form;
    // Completes the sentence "<value> is not ..." in SaveProblems.
    std::string expected;
};

// The table is built on the first call and kept, because compiling this many patterns for every
// key would be slow. SaveProblems uses the first rule whose pattern matches, so a new pattern must
// not overlap an earlier one.
const std::vector<Rule>& Rules() {
    using T = Rule::Type;
    // Adapts a check on a plain text to one on a StoreValue. It takes a function pointer, so a
    // lambda passed to it must capture nothing.
    auto text = [](bool (*check)(const std::string&)) {
        return [check](const StoreValue& v) { return check(std::get<std::string>(v)); };
    };
    // The ranges are the game's own (SavedValues.h): what the game writes is accepted, and what is
    // accepted the game reads back.
    auto intFrom = [](saved::IntRange range) {
        // `range` is captured by value: the rules are static and outlive this call, so a reference
        // to a local would dangle.
        return [range](const StoreValue& v) {
            const std::int32_t i = std::get<std::int32_t>(v);
            return i >= range.min && i <= range.max;
        };
    };
    auto floatFrom = [](saved::FloatRange range) {
        return [range](const StoreValue& v) { return saved::FloatInRange(std::get<float>(v), range.min, range.max); };
    };
    auto anyText = [](const StoreValue&) { return true; };
    // For a key that only has to be zero or more and has no range of its own in SavedValues.h.
    constexpr saved::IntRange kMark{0, saved::kMaxInt32};
    static const std::vector<Rule> rules = {
        {std::regex("curmoney|curmoneyAll"), T::Text, text(Digits), "a money text of digits only"},
        // The stars are kept as the counter shows them ("73,993K"); older saves hold digits.
        {std::regex("starCount"), T::Text, text(PriceText), "a star count (digits, or the shown form like 6,543K)"},
        {std::regex("ShopAirplane([1-9]|[1-3][0-9]|4[0-6])(price|dazheqianprice)"), T::Text, text(PriceText),
         "a price (digits, or the shown form like 6,543K)"},
        {std::regex("ShopAirplane([1-9]|[1-3][0-9]|4[0-6])"), T::Int, intFrom(saved::kShopCountRange),
         "a purchase count from 0 to 100000000"},
        {std::regex("GirdGrid([1-9]|1[0-9]|20)"), T::Text, text(SlotRecord),
         "a slot record: LEVEL/True or LEVEL/False with LEVEL 1 to 46, or null/False"},
        {std::regex("level"), T::Int, intFrom(saved::kPlayerLevelRange), "a player level from 1 to 10000"},
        {std::regex("leveltempo"), T::Int, intFrom(saved::kLevelProgressRange), "a level progress from 0 to 1000000000"},
        {std::regex("jewel"), T::Int, intFrom(saved::kDiamondsRange), "a count of 0 or more"},
        {std::regex("airplaneDepreciateLevel|airplaneEarningsLevel"), T::Int, intFrom(saved::kUpgradeLevelRange),
         "an upgrade step from 0 to 100000"},
        {std::regex("maxAirplaneLevel"), T::Int, intFrom(saved::kAirplaneLevelRange), "an airplane level from 1 to 46"},
        {std::regex("firstBoxads"), T::Int, intFrom(kMark), "a mark of 0 or more"},
        {std::regex("slidertime"), T::Int, intFrom(saved::kBoostSecondsRange), "a count of 0 or more"},
        {std::regex("speedxxadscount"), T::Int, intFrom(saved::kBoostAdsRange), "a count from 0 to 1000"},
        {std::regex("taskAirlpaneNumber[0-9]+"), T::Int, intFrom(saved::kTaskCountRange), "a count of 0 or more"},
        {std::regex("TASKgearstaskAirplaneLevel[0-9]+"), T::Int, intFrom(saved::kTaskTiersRange),
         "a number of tiers from 0 to 4"},
        {std::regex("BigDialSpin"), T::Int, intFrom({0, 1}), "0 or 1"},
        {std::regex("offlineEarnings"), T::Text,
         text([](const std::string& s) { return ParseTimestamp(s).has_value(); }), "a time YEAR/M/D/H/M/S"},
        // Every day stamp: the advertisement watched, the daily task collected, the daily pack bought.
        {std::regex("tasktodayads|tasktoday|todayAwards"), T::Text, text(DayStamp), "a day stamp YYYYMMDD"},
        {std::regex("saveFormat"), T::Int, intFrom(saved::IntRange{0, SaveFormat::kCurrent}),
         "a save format this game knows (0 to " + std::to_string(SaveFormat::kCurrent) + ")"},
        {std::regex("GuidanceType"), T::Text,
         text([](const std::string& s) { return std::regex_match(s, std::regex(R"(^[A-Za-z]+/[0-9]+$)")); }),
         "a tutorial record STEP/N"},
        {std::regex("FirstGame|playerName"), T::Text, anyText, "a text"},
        {std::regex("language"), T::Text, text([](const std::string& s) { return s == "en" || s == "zh"; }),
         "a language code, en or zh"},
        {std::regex("airplaneEarnings|zhuanpanEarinings"), T::Float, floatFrom(saved::kEarningsRange),
         "a float of 0 or more"},
        {std::regex("airplaneDepreciate"), T::Float, floatFrom(saved::kDiscountRange),
         "a price factor above 0 and at most 1"},
    };
    return rules;
}

const char* TypeName(Rule::Type t) {
    return t == Rule::Type::Int ? "an int {\"i\":…}" : t == Rule::Type::Float ? "a float {\"f\":…}" : "a text {\"s\":…}";
}

// Exactly the named alternative counts: an int is not taken for a float, so {"i":1} fails a float
// rule where {"f":1} passes.
bool HasType(const StoreValue& v, Rule::Type t) {
    return (t == Rule::Type::Int && std::holds_alternative<std::int32_t>(v)) ||
           (t == Rule::Type::Float && std::holds_alternative<float>(v)) ||
           (t == Rule::Type::Text && std::holds_alternative<std::string>(v));
}

// A value as a refusal quotes it: a text of any length only by its start.
std::string Shown(const StoreValue& v) {
    if (const auto* text = std::get_if<std::string>(&v)) return JsonStringPrefix(*text);
    // A float goes through JsonFloat as in StoreJson, so the message quotes it in the form an
    // export has.
    return DumpJson(std::holds_alternative<std::int32_t>(v) ? Json(std::get<std::int32_t>(v)) : JsonFloat(std::get<float>(v)));
}

// The keys every game has written by the end of its first frame (the balances and the name at
// load, the level and its progress when the level bar starts, the counters' first values, the
// first slot's record): a save without one of them is no whole game.
const std::vector<std::string>& EveryGamesKeys() {
    // Only keys that a game has written from its first frame on belong here: a key added that
    // comes later in play would make young saves fail both checks.
    static const std::vector<std::string> keys = {
        std::string(saved::kLevel),  std::string(saved::kLevelProgress), std::string(saved::kMoney),
        std::string(saved::kMoneyAll), std::string(saved::kPlayerName), std::string(saved::kDiamonds),
        std::string(saved::kStars),  saved::SlotKey("Grid1"),
    };
    return keys;
}

// Opens an existing save; a missing one is an error (the tools never make an empty save).
std::unique_ptr<Store> OpenExisting(const std::filesystem::path& dataDir) {
    // The check has to come before OpenFile, which also creates a database, as ImportSave relies
    // on. Without it a mistyped data directory could end up with an empty save.
    const auto file = SaveFileIn(dataDir);
    if (!std::filesystem::exists(file)) throw std::runtime_error("there is no save at " + file.string());
    return Store::OpenFile(file);
}

std::string Text(const Store& s, const char* key, const char* fallback) { return s.GetString(key, fallback); }

// `shownForm`: the key may hold the display form too (the stars).
std::string MoneyShown(const Store& s, const char* key, bool shownForm = false) {
    // A missing key counts as "0".
    const std::string saved = s.GetString(key, "0");
    try {
        // With shownForm, "6,543K" is read by Money::Display; whatever does not look like a price
        // still goes to Money::Digits.
        const Money amount = shownForm && PriceText(saved) ? Money::Display(saved) : Money::Digits(saved);
        return amount.Display() + " (" + amount.digits() + ")";
    } catch (const std::exception&) {
        // One unreadable amount is quoted in its place, so the rest of the save is still shown.
        return "\"" + saved + "\" (not a money text)";
    }
}

// 3725 gives "1h 2m 5s left" and 45 gives "0m 45s left"; the hours appear only from 3600 up.
std::string SecondsLeft(std::int32_t seconds) {
    if (seconds <= 0) return "none";
    const int h = seconds / 3600, m = seconds / 60 % 60, sec = seconds % 60;
    std::ostringstream text;
    if (h > 0) text << h << "h ";
    text << m << "m " << sec << "s left";
    return text.str();
}

// Looks only at presence. A wrong type or form under one of these keys is left to the caller's own
// checks.
void AddMissingKeys(const StoreValues& values, std::vector<std::string>& problems) {
    for (const std::string& key : EveryGamesKeys())
        if (values.count(key) == 0) problems.push_back("key " + JsonString(key) + " is missing: every game has it");
}

}  // namespace

// Only exceptions derived from std::exception are caught; the tool's own return value is passed on
// unchanged.
int Reporting(std::ostream& err, const std::function<int()>& tool) {
    try {
        return tool();
    } catch (const std::exception& e) {
        err << "skyhangar: " << e.what() << "\n";
        return 1;
    }
}

// The caller must keep the returned lock until the new file is in place: the save is held only as
// long as the pointer lives.
std::unique_ptr<SaveLock> HoldForReplacing(const std::filesystem::path& saveFile, const char* doing, std::ostream& err) {
    std::string holder;
    auto lock = SaveLock::TryTake(saveFile, holder);
    if (!lock)
        err << "skyhangar: the game is playing on " << saveFile.string() << " (" << holder << "); close it, then " << doing
            << " again. The save is unchanged.\n";
    return lock;
}

// The looser of the two checks: apart from the missing keys it looks only at the format version,
// so a level of 0 passes here and fails in SaveProblems.
std::vector<std::string> WholeGameProblems(const StoreValues& values) {
    std::vector<std::string> problems;
    AddMissingKeys(values, problems);
    const auto format = values.find(std::string(saved::kFormatVersion));
    // A save without a format version is accepted.
    if (format != values.end()) {
        const auto* version = std::get_if<std::int32_t>(&format->second);
        // A version stored as a float or a text gives a null pointer, so that test has to stand
        // before the two that dereference it.
        if (version == nullptr || *version < 0 || *version > SaveFormat::kCurrent)
            problems.push_back("key " + JsonString(saved::kFormatVersion) + ": " + Shown(format->second) +
                               " is not a save format this game knows (0 to " + std::to_string(SaveFormat::kCurrent) + ")");
    }
    return problems;
}

// Collects every problem instead of stopping at the first, so a file edited by hand can be put
// right in one go.
std::vector<std::string> SaveProblems(const StoreValues& values) {
    std::vector<std::string> problems;
    AddMissingKeys(values, problems);
    for (const auto& [key, value] : values) {
        for (const Rule& rule : Rules()) {
            if (!std::regex_match(key, rule.key)) continue;
            // The type is checked first because form() reads the value as that type. {"s":"5"}
            // under "level" is reported for its type, {"i":0} for its range.
            if (!HasType(value, rule.type))
                problems.push_back("key " + JsonStringPrefix(key) + ": must be " + TypeName(rule.type) + ", not " + Shown(value));
            else if (!rule.form(value))
                problems.push_back("key " + JsonStringPrefix(key) + ": " + Shown(value) + " is not " + rule.expected);
            // One rule decides each key, so a key adds at most one line of its own. A key that no
            // pattern matches runs through the loop and adds nothing.
            break;
        }
    }
    return problems;
}

// Nothing is validated here, so a save that import would refuse can still be looked at; a missing
// key shows its default.
int ShowSave(const std::filesystem::path& dataDir, bool json, std::ostream& out, std::ostream& err) {
    return Reporting(err, [&] {
        const auto store = OpenExisting(dataDir);
        if (json) {
            // The same text that ExportSave writes to its file.
            out << DumpJson(StoreJson(*store)) << "\n";
            return 0;
        }
        const Store& s = *store;
        out << "save          " << SaveFileIn(dataDir).string() << "\n"
            << "player        " << Text(s, "playerName", "(not named yet)") << "\n"
            << "money         " << MoneyShown(s, "curmoney") << "\n"
            << "total earned  " << MoneyShown(s, "curmoneyAll") << "\n"
            << "level         " << s.GetInt("level", 1) << " (progress " << s.GetInt("leveltempo", 0) << ")\n"
            << "best airplane " << s.GetInt("maxAirplaneLevel", 1) << "\n"
            << "diamonds      " << s.GetInt("jewel", 0) << "\n"
            << "stars         " << MoneyShown(s, "starCount", /*shownForm=*/true) << "\n"
            << "speed boost   " << SecondsLeft(s.GetInt("slidertime", 0)) << "\n"
            << "upgrades      earnings level " << s.GetInt("airplaneEarningsLevel", 0) << ", discount level "
            << s.GetInt("airplaneDepreciateLevel", 0) << "\n"
            << "tutorial      " << Text(s, "GuidanceType", "(no step saved)") << "\n"
            << "left the game " << Text(s, "offlineEarnings", "(never)") << "\n"
            << "hangar        (level of each slot, * flying, . empty)\n";
        // Row 0 covers slots 1 to 4 and row 4 covers 17 to 20; at row 5 the product is 20 and the
        // loop ends.
        for (int row = 0; row * kGridColumns < kSlots; ++row) {
            out << "             ";
            for (int col = 0; col < kGridColumns; ++col) {
                const int slot = row * kGridColumns + col + 1;
                const std::string record = s.GetString("GirdGrid" + std::to_string(slot), "null/False");
                const auto slash = record.find('/');
                // Without a slash the position is npos and substr returns the whole record, which
                // is then shown as the level.
                const std::string level = record.substr(0, slash);
                const bool flying = slash != std::string::npos && record.substr(slash + 1) == "True";
                // setw holds for one output only, so it is set for every cell. The last character
                // is kept for the star: "12/True" prints as "12*", "12/False" as "12 ", and the
                // dot of an empty slot lines up with the digits.
                out << std::setw(5) << (level == "null" || level.empty() ? std::string(". ") : level + (flying ? "*" : " "));
            }
            out << "\n";
        }
        return 0;
    });
}

int ExportSave(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    return Reporting(err, [&] {
        // The save is opened and turned into text before the target is truncated, so a missing
        // save does not cost the user an existing export.
        const auto store = OpenExisting(dataDir);
        const std::string text = DumpJson(StoreJson(*store)) + "\n";
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        f << text;
        // Closed before the test, because buffered bytes may reach the disk only now and a full
        // disk shows up as a failed close.
        f.close();
        if (!f) throw std::runtime_error("cannot write " + file.string());
        out << "skyhangar: exported " << store->Values().size() << " keys of " << SaveFileIn(dataDir).string() << " to "
            << file.string() << "\n";
        return 0;
    });
}

int ImportSave(const std::filesystem::path& dataDir, const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    return Reporting(err, [&] {
        // Reading and checking need no lock, so a bad file is refused without touching the save,
        // even during a game.
        const StoreValues values = ReadStoreJson(ReadFileText(file, "save file"), "save file " + file.string());
        if (const auto problems = SaveProblems(values); !problems.empty()) {
            err << "skyhangar: " << file.string() << " is refused; the save is unchanged:\n";
            for (const auto& p : problems) err << "  " << p << "\n";
            return 1;
        }
        const auto saveFile = SaveFileIn(dataDir);
        // Held until the lambda returns, so no game can start on the save between the backup and
        // the rename.
        const auto lock = HoldForReplacing(saveFile, "import", err);
        if (!lock) return 1;
        // The new save is written whole beside the old one and synced, then takes its place in one
        // rename: a kill at any moment leaves the old save or the new one.
        const auto replacement = ReplacementOf(saveFile);
        // An import that was cut short may have left a replacement behind. WriteValues only sets
        // keys, so old ones in it would end up in the new save.
        RemoveDatabaseFiles(replacement);
        {
            const auto store = Store::OpenFile(replacement);
            WriteValues(*store, values);
            // Must be durable before the rename, or a power cut could leave the new name on
            // incomplete data. The block then closes the store, so the file is no longer open when
            // it is moved.
            store->CommitDurably();
        }
        // The backup is taken while the old save is still in place. Pruning waits until after the
        // swap, so a failed import does not cost an older backup.
        const std::string before = KeepTheSaveBeforeReplacing(saveFile);
        ReplaceDatabaseFile(replacement, saveFile);
        PruneBackups(saveFile);
        out << "skyhangar: imported " << values.size() << " keys from " << file.string() << " into " << saveFile.string()
            << (before.empty() ? "" : "; " + before) << "\n";
        return 0;
    });
}

}  // namespace sky::app
