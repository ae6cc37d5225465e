/*
 * Holds the game's words in two languages and the rules for choosing between them. Fixed texts sit
 * in a table indexed directly by TextId, which a compile-time check makes possible; airplane names
 * are put together from a family and a model instead of being listed. A Strings object starts with
 * the system's language, lets a saved choice override it, and on Choose saves the new one and
 * tells its listeners. Get, Format and AirplaneName take the language as an argument, so they
 * depend on no object's current choice.
 */
#include "core/Strings.h"

#include <array>
#include <cstddef>

#include "core/SavedKeys.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"

namespace {

// The views point at string literals, which last as long as the program, so Get can hand them out
// without copying.
struct Entry {
    TextId id;
    std::string_view english;
    std::string_view chinese;
};

// In the order of TextId: the check below keeps it so.
constexpr Entry kTable[] = {
    {TextId::GameTitle, "Skyhangar", "天空机库"},
    {TextId::Loading, "Loading...", "加载中…"},
    {TextId::ShopButton, "Shop", "商店"},
    {TextId::QuickBuy, "BUY", "购买"},
    {TextId::TasksButton, "Tasks", "任务"},
    {TextId::DebugButton, "Debug", "调试"},
    {TextId::PerSecond, "{0}/s", "{0}/秒"},
    {TextId::EarningsCaption, "earnings", "收益"},
    {TextId::ProgressCaption, "Next airplane", "下一架飞机"},
    {TextId::LevelCaption, "Player level", "玩家等级"},
    {TextId::Amount, "+{0}", "+{0}"},
    {TextId::HangarFull, "The hangar is full!", "机库已满！"},
    {TextId::BuySuccess, "Purchased!", "购买成功！"},

    {TextId::ShopTabAirplanes, "Airplanes", "飞机"},
    {TextId::ShopTabUpgrades, "Upgrades", "升级"},
    {TextId::ShopLockedAirplane, "Lv. {0}", "{0}级解锁"},
    {TextId::UpgradeLocked, "Locked", "未解锁"},
    {TextId::UpgradeOwned, "Owned", "已拥有"},
    {TextId::UpgradeEarnings, "Airplane earnings +{0}", "飞机收益 +{0}"},
    {TextId::UpgradeDiscount, "Every airplane {0} off", "所有飞机 {0} 折扣"},

    {TextId::PlayerTitle, "Player", "玩家"},
    {TextId::PlayerOk, "OK", "确定"},
    {TextId::PlayerStatsTab, "Stats", "统计"},
    {TextId::PlayerSettingsTab, "Settings", "设置"},
    {TextId::PlayerMoney, "Money", "金币"},
    {TextId::PlayerEarned, "Earned in total", "累计收入"},
    {TextId::PlayerSound, "Sound", "音效"},
    {TextId::PlayerMusic, "Music", "音乐"},
    {TextId::PlayerLanguage, "Language", "语言"},
    {TextId::PlayerLanguageName, "English", "中文"},
    {TextId::PlayerUpgrades, "Upgrades", "升级"},
    {TextId::PlayerUpgradeEarnings, "Earnings", "收益"},
    {TextId::PlayerUpgradeDiscount, "Discount", "折扣"},

    {TextId::RankingTitle, "Ranking", "排行榜"},
    {TextId::RankingPlace, "Place", "名次"},
    {TextId::RankingPlayer, "Player", "玩家"},
    {TextId::RankingLevel, "Level", "等级"},
    {TextId::RankingRowLevel, "Lv. {0}", "{0}级"},

    {TextId::TasksTitle, "Tasks", "任务"},
    {TextId::TaskDailyHeader, "Daily task", "每日任务"},
    {TextId::TaskAchievementsHeader, "Achievements", "成就"},
    {TextId::TaskDailyWatch, "Watch a video to the end today", "今天完整观看一段视频"},
    {TextId::TaskCollect, "Collect", "领取"},
    {TextId::TaskAchievement, "Own {0} airplanes of level {1}", "拥有 {0} 架 {1} 级飞机"},

    {TextId::LevelUpTitle, "Level up!", "升级啦！"},
    {TextId::LevelUpNewSlot, "New hangar slot!", "新机位已开放！"},
    {TextId::LevelUpReward, "Reward", "奖励"},
    {TextId::Collect, "Collect", "领取"},
    {TextId::NewAirplaneTitle, "New airplane!", "新飞机！"},
    {TextId::NewAirplaneNext, "Next:", "下一架："},
    {TextId::Ok, "OK", "好的"},
    {TextId::GiftBoxTitle, "Gift box", "礼盒"},
    {TextId::GiftBoxOffer, "Watch a video for a better airplane!", "看一段视频，换一架更好的飞机！"},
    {TextId::Watch, "Watch", "观看"},
    {TextId::NoThanks, "No, thanks", "不用了"},

    {TextId::OfflineTitle, "Offline earnings", "离线收益"},
    {TextId::OfflineHint, "Your airplanes kept flying while you were away", "你不在的时候，飞机一直在飞"},
    {TextId::OfflineDouble, "x2 with a video", "看视频 x2"},

    {TextId::SpeedTitle, "Speed boost", "加速"},
    {TextId::SpeedHint, "Every airplane flies twice as fast", "所有飞机以两倍速度飞行"},
    {TextId::SpeedIncomeFor, "{0} min", "{0} 分钟"},
    {TextId::SpeedIncomeCaption, "Income while boosted", "加速期间的收入"},
    {TextId::SpeedAd, "Video", "视频"},
    {TextId::SpeedRule, "Add time while {0} or less is left (up to {1})", "剩余时间在 {0} 以内可继续增加，最多 {1}"},
    {TextId::SpeedOn, "Speed boost on!", "加速已开启！"},

    {TextId::BoostButton, "Boost", "加速"},
    {TextId::TapToContinue, "Tap to continue", "点击继续"},

    {TextId::WheelButton, "Wheel", "转盘"},
    {TextId::WheelTitle, "Lucky wheel", "幸运转盘"},
    {TextId::WheelHint, "Money, stars, diamonds, boosts and airplanes!", "金币、星星、钻石、加速和飞机！"},
    {TextId::WheelGo, "GO", "开始"},
    {TextId::WheelSpin, "SPIN", "转动"},
    {TextId::WheelSpinning, "The wheel is still turning", "转盘还在转动"},
    {TextId::WheelWonMoney, "You won money!", "获得金币！"},
    {TextId::WheelWonStars, "You won stars!", "获得星星！"},
    {TextId::WheelWonDiamonds, "You won diamonds!", "获得钻石！"},
    {TextId::WheelWonBoost, "You won a day of speed boost!", "获得一天加速！"},
    {TextId::WheelWonAirplane, "You won gift boxes of airplanes!", "获得飞机礼盒！"},
    {TextId::WheelWonEarnings, "Your earnings went up!", "收益倍数提高了！"},
    {TextId::WheelPrizeTitle, "You won!", "恭喜获得！"},
    {TextId::WheelPrizeStars, "Stars ×{0}", "星星 ×{0}"},
    {TextId::WheelPrizeBoost, "{0} hours of speed boost", "{0} 小时加速"},
    {TextId::WheelPrizeBox, "A gift box with a Lv. {0} airplane", "1 个礼盒，内含一架 {0} 级飞机"},
    {TextId::WheelPrizeBoxes, "{0} gift boxes with Lv. {1} airplanes", "{0} 个礼盒，内含 {1} 级飞机"},
    {TextId::WheelPrizeEarnings, "Earnings +{0} for good", "收益倍数永久 +{0}"},

    {TextId::PacksTitle, "Diamonds", "钻石"},
    {TextId::DiamondShopTitle, "Money for diamonds", "钻石换金币"},
    {TextId::PacksDiamonds, "{0} diamonds", "{0} 钻石"},
    {TextId::DailyPackTitle, "Daily pack", "每日礼包"},
    {TextId::DailyPackContents, "100 diamonds + a day of speed boost", "100 钻石 + 一天加速"},
    {TextId::DailyPackBought, "Bought today", "今日已购买"},
    {TextId::DailyPackRenews, "Renews in", "距离刷新"},
    {TextId::BoostHours, "{0} h", "{0} 小时"},
    {TextId::DiamondShopHint, "Hours of your airplanes' income at once", "立即获得飞机数小时的收入"},
    {TextId::DiamondShopHours4, "4 hours", "4 小时"},
    {TextId::DiamondShopDay1, "1 day", "1 天"},
    {TextId::DiamondShopDays2, "2 days", "2 天"},
    {TextId::GetMore, "Get more", "获取更多"},
    {TextId::DiamondsAdded, "+{0} diamonds", "+{0} 钻石"},

    {TextId::StarExchangeTitle, "Star exchange", "星星兑换"},
    {TextId::StarExchangeMin, "Min", "最少"},
    {TextId::StarExchangeMax, "Max", "最多"},
    {TextId::StarExchangeConfirm, "Exchange", "兑换"},

    {TextId::GuideFly, "Drag the airplane onto the runway", "把飞机拖到跑道上"},
    {TextId::GuideMerge, "Drag an airplane onto its twin to merge", "把一架飞机拖到相同的飞机上合成"},
    {TextId::GuideBuy, "Tap to buy an airplane", "点击购买一架飞机"},
    {TextId::GuideBox, "Tap the gift box to open it", "点击打开礼盒"},

    {TextId::SaveNotice, "Progress is not being saved: {0}. The game keeps trying.", "进度未能保存：{0}。游戏会继续尝试。"},
    {TextId::SaveFolderReadOnly, "the save folder cannot be written", "存档文件夹无法写入"},
    {TextId::SaveFileReadOnly, "the save file is read-only", "存档文件为只读"},
    {TextId::SaveCannotWrite, "the save cannot be written", "存档无法写入"},
    {TextId::SaveDiskFull, "the disk is full", "磁盘已满"},
    {TextId::SaveBusy, "another program holds the save", "存档正被其他程序占用"},
    {TextId::SaveDamaged, "the save file is damaged", "存档文件已损坏"},
    {TextId::SaveRestored, "The save was damaged: the game as it was on {0} is back, from its newest backup.",
     "存档已损坏：已从最新的备份恢复到 {0} 时的游戏。"},
    {TextId::WebStorageRefused,
     "Progress is not being saved: the browser refuses this page its storage (private browsing, or no room left). "
     "The game keeps trying.",
     "进度未能保存：浏览器不允许本页面使用存储（无痕浏览，或空间不足）。游戏会继续尝试。"},
    {TextId::WebSaveDamaged,
     "Progress is not being saved: the save in this browser is damaged (it is kept as it is). This game lasts only as "
     "long as the page.",
     "进度未能保存：此浏览器中的存档已损坏（已原样保留）。本局游戏只在页面打开期间有效。"},
    {TextId::WebSaveUnreadable,
     "Progress is not being saved: the save in this browser cannot be read (it is kept as it is). This game lasts only "
     "as long as the page.",
     "进度未能保存：无法读取此浏览器中的存档（已原样保留）。本局游戏只在页面打开期间有效。"},
};

// Get uses an id as an index with no search, so row i must hold id i. The size is compared first
// because the loop alone would not notice rows missing from the end. A swapped, repeated or
// skipped row puts some id at the wrong index, and an empty text in either language fails as well;
// each of these stops the build.
constexpr bool InOrder() {
    if (std::size(kTable) != static_cast<std::size_t>(TextId::kCount)) return false;
    for (std::size_t i = 0; i < std::size(kTable); ++i)
        if (static_cast<std::size_t>(kTable[i].id) != i || kTable[i].english.empty() || kTable[i].chinese.empty())
            return false;
    return true;
}
static_assert(InOrder(), "every text has its entry, in the order of TextId, in both languages");

// Eight families, as the art draws them, six models each (the flying wings four).
struct Family {
    std::string_view english;
    std::string_view chinese;
};
constexpr Family kFamilies[] = {
    {"Sparrow", "麻雀"},     // light propeller planes
    {"Albatross", "信天翁"},  // propeller liners
    {"Swallow", "飞燕"},     // early jets
    {"Skyliner", "天际"},    // twin-jet liners
    {"Titan", "泰坦"},       // jumbos
    {"Hornet", "黄蜂"},      // fighters
    {"Arrow", "神箭"},       // supersonic planes
    {"Aurora", "极光"},      // flying wings
};
constexpr int kModelsPerFamily = 6;
// Seven full families of six and four models of the eighth: 7 * 6 + 4 = 46. The table of families
// has room for 48 levels; a higher number here would make MakeNames index past its end unless a
// family is added too.
constexpr int kLastLevel = 46;

// "Sparrow I" … "Sparrow VI", "麻雀一型" … "麻雀六型".
constexpr std::string_view kRomanModel[kModelsPerFamily] = {"I", "II", "III", "IV", "V", "VI"};
constexpr std::string_view kChineseModel[kModelsPerFamily] = {"一型", "二型", "三型", "四型", "五型", "六型"};

std::array<std::string, kLastLevel> MakeNames(Language language) {
    std::array<std::string, kLastLevel> names;
    for (int level = 1; level <= kLastLevel; ++level) {
        // Levels count from 1 and the tables from 0, hence the level - 1. Level 14 gives 13 / 6 =
        // 2 and 13 % 6 = 1, so "Swallow II"; level 46 gives family 7 and model 3, "Aurora IV".
        const Family& family = kFamilies[(level - 1) / kModelsPerFamily];
        const int model = (level - 1) % kModelsPerFamily;
        // The parts are views, so they are turned into strings before being joined. English puts a
        // space between family and model, Chinese none.
        names[static_cast<std::size_t>(level - 1)] =
            language == Language::Chinese ? std::string(family.chinese) + std::string(kChineseModel[model])
                                          : std::string(family.english) + " " + std::string(kRomanModel[model]);
    }
    return names;
}

}  // namespace

// These codes are what Choose writes to the store and the constructor reads back through
// LanguageFromCode. The two functions must change together, and changing a code makes saves that
// hold the old one read as no choice.
std::string_view LanguageCode(Language language) { return language == Language::Chinese ? "zh" : "en"; }

// Takes the exact codes and nothing else: "zh-CN" or an empty text gives nothing, which leaves the
// caller's language standing. LanguageOfLocale is the lenient one, for names that come from the
// system.
std::optional<Language> LanguageFromCode(std::string_view code) {
    if (code == "en") return Language::English;
    if (code == "zh") return Language::Chinese;
    return std::nullopt;
}

// Looks at the first two characters alone, so "zh-CN" and "zh_TW" are both Chinese. Every other
// text, an empty or one-letter one included, falls to English; substr from 0 accepts texts shorter
// than two characters.
Language LanguageOfLocale(std::string_view locale) {
    return locale.substr(0, 2) == "zh" ? Language::Chinese : Language::English;
}

// The system's language is used but not written to the store, so a player who has never chosen
// follows the system at each launch.
Strings::Strings(sky::Store& store, Language system) : store_(store), language_(system) {
    // A choice saved by a later game that speaks more languages reads as no choice.
    if (store_.HasKey(saved::kLanguage))
        if (const auto chosen = LanguageFromCode(store_.GetString(saved::kLanguage))) language_ = *chosen;
}

void Strings::Choose(Language language) {
    // Saved before the comparison, so that picking the language already in use counts as a choice
    // too: a player on an English system who picks English keeps it after the system's language
    // changes.
    store_.SetString(saved::kLanguage, LanguageCode(language));
    if (language == language_) return;
    // Set before the event, so a listener that asks for the current language while handling it
    // finds the new one.
    language_ = language;
    changed.Invoke(language);
}

std::string_view Strings::Get(Language language, TextId id) {
    // There is no range check here: the id must be a real text, below TextId::kCount.
    const Entry& e = kTable[static_cast<std::size_t>(id)];
    return language == Language::Chinese ? e.chinese : e.english;
}

// Fills the places {0} to {9} in one pass over the pattern. Places are numbered so that each
// language can put the arguments in its own order, or use one twice. With "5" and "3", "Own {0}
// airplanes of level {1}" becomes "Own 5 airplanes of level 3". Inserted text is not scanned
// again, so braces inside an argument come out as they are.
std::string Strings::Format(Language language, TextId id, std::span<const std::string_view> args) {
    const std::string_view pattern = Get(language, id);
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The length test comes before the reads at i + 1 and i + 2, which would otherwise run
        // past a pattern ending in a brace. Anything that is not a brace, one digit and a brace,
        // such as "{10}" or a lone "{", is copied as plain text.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '0');
            // A place with no argument to match disappears from the result; it is neither shown
            // nor an error.
            if (n < args.size()) out += args[n];
            // Steps over the digit and the closing brace; the loop's own increment steps over the
            // opening one.
            i += 2;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

std::string_view Strings::AirplaneName(Language language, int level) {
    // Both lists are built once, at the first call, and kept until the program ends. The returned
    // view points into them, so it stays good after the call, where a view of a name made on the
    // spot would dangle.
    static const std::array<std::string, kLastLevel> english = MakeNames(Language::English);
    static const std::array<std::string, kLastLevel> chinese = MakeNames(Language::Chinese);
    // Covers level 0, which stands for no airplane, as well as levels past the last: the caller
    // gets an empty name and the index below stays within 0 to 45.
    if (level < 1 || level > kLastLevel) return {};
    return (language == Language::Chinese ? chinese : english)[static_cast<std::size_t>(level - 1)];
}

Strings& StringsOf(const sky::Component& who) { return who.scene().Require<Strings>("the game's strings"); }
