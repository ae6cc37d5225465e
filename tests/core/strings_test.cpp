// The game's strings: the language chosen from the locale or the settings, the texts filled in, and
// the labels on screen following a change of language at once and after a restart.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Strings.h"
#include "game/GameFixture.h"
#include "platform/scene/Widgets.h"

namespace {

using testgame::GameFixture;

std::string TextOf(GameFixture& game, std::string_view path) { return game.Find(path).GetComponent<sky::Text>()->text; }

}  // namespace

TEST(Strings, TheLocaleNamesTheLanguage) {
    const std::pair<std::string_view, Language> cases[] = {
        {"zh_CN.UTF-8", Language::Chinese}, {"zh_TW", Language::Chinese}, {"zh", Language::Chinese},
        {"en_GB.UTF-8", Language::English}, {"de_DE", Language::English}, {"C", Language::English},
        {"", Language::English},            {"z", Language::English},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
    EXPECT_EQ(LanguageFromCode("zh"), Language::Chinese);
    EXPECT_EQ(LanguageFromCode("en"), Language::English);
    EXPECT_EQ(LanguageFromCode("fr"), std::nullopt);
}

TEST(Strings, AFormatFillsItsPlacesAndLeavesTheRestAsWritten) {
    EXPECT_EQ(Strings::Format(Language::English, TextId::TaskAchievement, std::initializer_list<std::string_view>{"5", "12"}),
              "Own 5 airplanes of level 12");
    EXPECT_EQ(Strings::Format(Language::Chinese, TextId::TaskAchievement, std::initializer_list<std::string_view>{"5", "12"}),
              "拥有 5 架 12 级飞机");
    // A place without its value is left empty, never read past the values given.
    EXPECT_EQ(Strings::Format(Language::English, TextId::PerSecond, std::initializer_list<std::string_view>{}), "/s");
    // A value is put in as it is, braces and all.
    EXPECT_EQ(Strings::Format(Language::English, TextId::PerSecond, std::initializer_list<std::string_view>{"{1}"}),
              "{1}/s");
}

TEST(Strings, EveryAirplaneHasANameOfItsOwnInBothLanguages) {
    for (const Language language : {Language::English, Language::Chinese}) {
        std::set<std::string_view> names;
        for (int level = 1; level <= 46; ++level) {
            const std::string_view name = Strings::AirplaneName(language, level);
            EXPECT_FALSE(name.empty()) << level;
            names.insert(name);
        }
        EXPECT_EQ(names.size(), 46u);
        EXPECT_TRUE(Strings::AirplaneName(language, 0).empty());
        EXPECT_TRUE(Strings::AirplaneName(language, 47).empty());
    }
    EXPECT_EQ(Strings::AirplaneName(Language::English, 1), "Sparrow I");
    EXPECT_EQ(Strings::AirplaneName(Language::Chinese, 46), "极光四型");
}

TEST(Strings, TheSystemsLanguageSpeaksUntilThePlayerChoosesAndTheChoiceOutlivesARestart) {
    GameFixture game;
    game.services().locale = "zh_CN.UTF-8";
    game.Boot();
    game.Frames(1);
    EXPECT_EQ(TextOf(game, "Canvas/BG/ShopButton/ShopButtonText"), "商店");
    EXPECT_EQ(TextOf(game, "Canvas/BG/TopBar/MoneySecText"), "0/秒");
    EXPECT_FALSE(game.store().HasKey("language"));  // following the system is no choice yet

    game.scene().Require<Strings>("strings").Choose(Language::English);
    // Every label says its text again at once, the money per second included.
    EXPECT_EQ(TextOf(game, "Canvas/BG/ShopButton/ShopButtonText"), "Shop");
    EXPECT_EQ(TextOf(game, "Canvas/BG/TopBar/MoneySecText"), "0/s");
    game.Frames(1);
    EXPECT_EQ(game.store().GetString("language"), "en");

    game.Restart();  // the system still says Chinese; the player said English
    EXPECT_EQ(TextOf(game, "Canvas/BG/ShopButton/ShopButtonText"), "Shop");
}

TEST(Strings, TheSettingsButtonTurnsToTheNextLanguageAndNamesItInItsOwnWords) {
    GameFixture game;
    game.Boot();
    game.Wait(3);
    game.Tap(game.Find("Canvas/BG/PlayerLevel/LevelBadge"));
    game.Wait(1);
    const std::string tab = "Canvas/HMIALL/PlayerInfo(Clone)/PlayerInfoBox/";
    game.Tap(game.Find(tab + "PlayerInfoSettingsTab"));
    const std::string button = tab + "PlayerInfoSettings/PlayerInfoLanguageLine/PlayerInfoLanguage";
    EXPECT_EQ(TextOf(game, button + "/PlayerInfoLanguageText"), "English");
    game.Tap(game.Find(button));
    EXPECT_EQ(TextOf(game, button + "/PlayerInfoLanguageText"), "中文");
    EXPECT_EQ(TextOf(game, tab + "PlayerInfoSettingsTab/Text"), "设置");
    EXPECT_EQ(game.store().GetString("language"), "zh");
    game.Tap(game.Find(button));
    EXPECT_EQ(TextOf(game, tab + "PlayerInfoSettingsTab/Text"), "Settings");
}
