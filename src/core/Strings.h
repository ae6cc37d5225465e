#pragma once
// Every text a player reads, in each language the game speaks, looked up by a key. Nothing a player
// sees is spelt anywhere else in the game: a label, a toast or a caption names its text here and the
// table gives the words. Developer messages (the debug log, exceptions) stay in the code, in English.
//
// The language is the player's choice once made in the settings (saved under "language"), else the
// system's. A label made with a key follows a change at once (TranslatedText); a text the game sets
// while it plays (a toast, a row's description) is set again the next time its part refreshes.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/scene/Signal.h"

namespace sky {
class Component;
class Store;
}  // namespace sky

enum class Language : std::uint8_t { English, Chinese };
inline constexpr int kLanguages = 2;

// "en" / "zh": how a language is saved and named on the command line.
std::string_view LanguageCode(Language language);
std::optional<Language> LanguageFromCode(std::string_view code);
// The language of a locale name as the system gives it ("zh_CN.UTF-8", "en_GB", "C", ""): Chinese for
// any "zh", English otherwise.
Language LanguageOfLocale(std::string_view locale);

// One entry per text. A "{0}" / "{1}" in a text is filled by Strings::Format.
enum class TextId : std::uint16_t {
    // The start page and the main screen.
    GameTitle,
    Loading,
    ShopButton,
    QuickBuy,
    TasksButton,
    DebugButton,
    PerSecond,        // "{0}/s"
    EarningsCaption,  // what "x1.0" counts
    ProgressCaption,  // what the centre bar counts
    LevelCaption,     // what the player-level bar counts
    Amount,           // "+{0}": what a reward pays
    HangarFull,
    BuySuccess,
    // The airplane shop and the upgrades.
    ShopTabAirplanes,
    ShopTabUpgrades,
    ShopLockedAirplane,  // "Lv. {0}" locked
    UpgradeLocked,
    UpgradeOwned,
    UpgradeEarnings,  // "Plane earnings +{0}"
    UpgradeDiscount,  // "All planes {0} off"
    // The player panel.
    PlayerTitle,
    PlayerOk,
    PlayerStatsTab,
    PlayerSettingsTab,
    PlayerMoney,
    PlayerEarned,
    PlayerSound,
    PlayerMusic,
    PlayerLanguage,
    PlayerLanguageName,  // the language's own name: "English" / "中文"
    PlayerUpgrades,
    PlayerUpgradeEarnings,
    PlayerUpgradeDiscount,
    // The ranking.
    RankingTitle,
    RankingPlace,
    RankingPlayer,
    RankingLevel,
    RankingRowLevel,  // "Lv. {0}"
    // Tasks.
    TasksTitle,
    TaskDailyHeader,
    TaskAchievementsHeader,
    TaskDailyWatch,
    TaskCollect,
    TaskAchievement,  // "Own {0} airplanes of level {1}"
    // The level-up, the showcase and the gift box's offer.
    LevelUpTitle,
    LevelUpNewSlot,
    LevelUpReward,
    Collect,
    NewAirplaneTitle,
    NewAirplaneNext,
    Ok,
    GiftBoxTitle,
    GiftBoxOffer,
    Watch,
    NoThanks,
    // Offline earnings.
    OfflineTitle,
    OfflineHint,
    OfflineDouble,
    // The speed boost.
    SpeedTitle,
    SpeedHint,
    SpeedIncomeFor,  // "{0} min"
    SpeedIncomeCaption,
    SpeedAd,
    SpeedRule,  // "{0}": the most time left that may be added to, "{1}": the most there can be then
    SpeedOn,
    BoostButton,
    TapToContinue,
    // The lucky wheel.
    WheelButton,
    WheelTitle,
    WheelHint,
    WheelGo,
    WheelSpin,
    WheelSpinning,
    WheelWonMoney,
    WheelWonStars,
    WheelWonDiamonds,
    WheelWonBoost,
    WheelWonAirplane,
    WheelWonEarnings,
    WheelPrizeTitle,     // the result card's heading
    WheelPrizeStars,     // "×{0}": the stars multiplied
    WheelPrizeBoost,     // "{0}": hours of boost
    WheelPrizeBox,       // one gift box, "{0}": its airplane's level
    WheelPrizeBoxes,     // "{0}" gift boxes, "{1}": their airplanes' level
    WheelPrizeEarnings,  // "+{0}" to the earnings multiplier
    // The diamond packs and the diamond shop.
    PacksTitle,
    DiamondShopTitle,
    PacksDiamonds,  // "{0} diamonds"
    DailyPackTitle,
    DailyPackContents,
    DailyPackBought,
    DailyPackRenews,
    BoostHours,  // "{0} h"
    DiamondShopHint,
    DiamondShopHours4,
    DiamondShopDay1,
    DiamondShopDays2,
    GetMore,
    DiamondsAdded,  // "+{0} diamonds"
    // The star exchange.
    StarExchangeTitle,
    StarExchangeMin,
    StarExchangeMax,
    StarExchangeConfirm,
    // The tutorial's captions.
    GuideFly,
    GuideMerge,
    GuideBuy,
    GuideBox,
    // The save notice.
    SaveNotice,  // "{0}": the reason below
    SaveFolderReadOnly,
    SaveFileReadOnly,
    SaveCannotWrite,
    SaveDiskFull,
    SaveBusy,
    SaveDamaged,
    SaveRestored,  // "{0}": when the game brought back was saved

    kCount
};

class Strings {
public:
    // The saved choice, else the system's language.
    Strings(sky::Store& store, Language system);

    Language language() const { return language_; }
    // The player's choice: saved, and every translated label follows.
    void Choose(Language language);

    std::string_view Get(TextId id) const { return Get(language_, id); }
    std::string Format(TextId id, std::initializer_list<std::string_view> args) const {
        return Format(language_, id, std::span(args.begin(), args.size()));
    }
    std::string Format(TextId id, std::span<const std::string_view> args) const { return Format(language_, id, args); }
    // An airplane's name, level 1..46 ("" outside).
    std::string_view AirplaneName(int level) const { return AirplaneName(language_, level); }

    static std::string_view Get(Language language, TextId id);
    static std::string Format(Language language, TextId id, std::span<const std::string_view> args);
    static std::string_view AirplaneName(Language language, int level);

    // The new language, after a choice.
    sky::Signal<Language> changed;

private:
    sky::Store& store_;
    Language language_;
};

// The scene's strings, for a component (a logged, caught fault where the scene has none).
Strings& StringsOf(const sky::Component& who);
