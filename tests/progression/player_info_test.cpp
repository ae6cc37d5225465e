// The player panel: opened by the level badge, its start-up (the shop's upgrades tab shown for a
// moment, the owned upgrades filled 0.02 s later), the name, the stats that follow the money, the
// sound and music switches, the tabs, and the owned-upgrade buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AudioPlayer.h"
#include "platform/audio/AudioSourceComponent.h"
#include "progression/PlayerInfo.h"
#include "shops/ShopFixture.h"

namespace {

// Adds to the shop fixture the lookups the player panel needs. They go through the current scene
// on each call, so they still work after Restart, when a reference taken earlier must not be used
// any more.
class PlayerGame : public testshops::ShopGame {
public:
    // The panel is reached through the player level's own reference to it, so it must have been
    // loaded before this is called.
    PlayerInfo& Panel() { return *scene().Service<PlayerLevel>()->playerInfoPanel->GetComponent<PlayerInfo>(); }
    sky::Object& Named(const std::string& name) { return Find("Canvas/HMIALL/PlayerInfo(Clone)/PlayerInfoBox/" + name); }
    // Settled, the sound player shown as the start page leaves it, the panel opened by the badge.
    void Open() {
        Settle();
        scene().Service<AudioPlayer>()->object().SetActive(true);
        Tap(Find("Canvas/BG/PlayerLevel/LevelBadge"));
        // One frame for the start-up and two for the 0.02 s delay. By then the shop shown for
        // filling the icons is hidden again and no longer lies over the panel, so the next tap
        // reaches it.
        Frames(3);  // its start-up and the icons 0.02 s later
    }
    // Relies on the order of children: the icon is the button's first child, and the icon's own
    // first child carries the text. Whether the icon is active tells whether a step is owned.
    sky::Object& Icon(sky::Button* up) { return *up->object().child(0); }
    std::string IconText(sky::Button* up) { return Icon(up).child(0)->GetComponent<sky::Text>()->text; }
    std::string SwitchSprite(sky::Button* b) { return b->object().GetComponent<sky::Image>()->sprite; }
    AudioPlayer& Audio() { return *scene().Service<AudioPlayer>(); }
};

}  // namespace

TEST(PlayerInfo, TheBadgeOpensItAndItsStartShowsTheShopsUpgradesForAMomentToFillTheIcons) {
    PlayerGame game;
    // Stored before the game settles, so the step counts as owned from the start. Each earnings
    // step is worth 10%, so step 2 must read +20% below.
    game.store().SetInt("airplaneEarningsLevel", 2);
    game.Settle();
    game.scene().Service<AudioPlayer>()->object().SetActive(true);
    // Taken before the tap, so that the actions read from here on begin with the one the opening
    // sends.
    const std::size_t cursor = game.Cursor();
    sky::Object& shop = *game.MainButton().shopPanel;
    ASSERT_FALSE(shop.activeSelf());
    game.Tap(game.Find("Canvas/BG/PlayerLevel/LevelBadge"));
    PlayerInfo& panel = game.Panel();
    EXPECT_TRUE(panel.object().activeSelf());
    EXPECT_EQ(game.Audio().effectChannel3->source().Clip(), "music/button");
    EXPECT_TRUE(game.gm().celebrationQueue.Contains(panel.object()));
    EXPECT_EQ(panel.inputField->text(), game.player().Name());
    // Its start: the shop panel on its upgrades tab, then 0.02 s later the icons and the shop gone.
    game.Frames(1);
    // The upgrade data is read from the shop's rows, which is why the shop has to be shown for a
    // moment. The panel must have found the shop and its rows by now.
    EXPECT_TRUE(shop.activeSelf());
    EXPECT_TRUE(game.Panel().shopPanel.get() == &shop);
    EXPECT_TRUE(game.Panel().earningsUpgradeButton && game.Panel().shopUpgradeRows);
    // Two frames cover the 0.02 s delay, after which the icons are filled and the shop is hidden
    // again.
    game.Frames(2);
    EXPECT_FALSE(shop.activeSelf());
    EXPECT_TRUE(game.Icon(panel.earningsUpgradeButton.get()).activeSelf());
    EXPECT_EQ(game.Icon(panel.earningsUpgradeButton.get()).GetComponent<sky::Image>()->sprite, "ui/upgrade_earnings");
    EXPECT_EQ(game.IconText(panel.earningsUpgradeButton.get()), "Airplane earnings +20%");
    EXPECT_FALSE(game.Icon(panel.discountUpgradeButton.get()).activeSelf());  // no discount step owned
    // Only the first action is compared, so others that may follow the opening do not matter here.
    EXPECT_EQ(game.Actions(cursor).front(), "android5_playerinfo Open= ");

    // Closing: its sound, logged, and out of the open-panel list.
    const std::size_t before = game.Cursor();
    game.Tap(game.Named("PlayerInfoClose"));
    EXPECT_FALSE(panel.object().activeSelf());
    EXPECT_EQ(game.Audio().effectChannel3->source().Clip(), "music/turnoffbutton");
    EXPECT_FALSE(game.gm().celebrationQueue.Contains(panel.object()));
    EXPECT_EQ(game.Actions(before), (std::vector<std::string>{"android5_playerinfo turnoff="}));
}

TEST(PlayerInfo, AnyNameIsSavedAndShownTheEmptyOneIncludedAndAfterARestartToo) {
    PlayerGame game;
    game.Open();
    PlayerInfo& panel = game.Panel();
    const std::size_t cursor = game.Cursor();
    // Escaped bytes outside ASCII, a tab, a quote and SQL text in one name. It must come back byte
    // for byte from the player, the top bar and the store, with nothing trimmed, escaped or cut.
    const std::string name = "\xd7\xa2\xd7\x93\xd7\x99 \xf0\x9f\x9b\xa9\xef\xb8\x8f e\xcc\x81\t'; DROP TABLE store;--";
    panel.inputField->SetText(name);
    game.Tap(game.Named("PlayerInfoNameOk"));
    EXPECT_EQ(game.player().Name(), name);
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/PlayerNameText"), name);
    EXPECT_EQ(game.store().GetString("playerName"), name);
    // The action reports only that a name was set, never the name itself.
    EXPECT_EQ(game.Actions(cursor), (std::vector<std::string>{"android5_playerinfo name=set"}));
    // Reopened, the field holds the saved name.
    panel.inputField->SetText("something else, not confirmed");
    game.Tap(game.Named("PlayerInfoClose"));
    game.Tap(game.Find("Canvas/BG/PlayerLevel/LevelBadge"));
    EXPECT_EQ(game.Panel().inputField->text(), name);

    game.Restart();
    game.Wait(1.2);
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/PlayerNameText"), name);
    // From here on the panel is fetched anew; the reference taken at the top belongs to the scene
    // before the restart.
    game.Tap(game.Find("Canvas/BG/PlayerLevel/LevelBadge"));
    EXPECT_EQ(game.Panel().inputField->text(), name);
    game.Frames(3);  // the shop's upgrades tab, shown for a moment over the panel, has gone
    game.Panel().inputField->SetText("");
    game.Tap(game.Named("PlayerInfoNameOk"));
    // The fallback would come back if nothing were stored under this key, so the check tells a
    // saved name from a missing entry.
    EXPECT_EQ(game.store().GetString("playerName", "<absent>"), "");
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/PlayerNameText"), "");
}

TEST(PlayerInfo, EnterInTheNameFieldConfirmsItAndAPressElsewhereOnlyEndsTheEdit) {
    PlayerGame game;
    game.Open();
    sky::Object& field = game.Named("PlayerInfoName");
    auto& input = game.host().input();
    game.Tap(field);
    ASSERT_EQ(input.Focused(), game.Panel().inputField.get());
    input.Focused()->SetText("");
    input.Focused()->Append("Ace Pilotx");
    // Removes the trailing x, so the field holds "Ace Pilot" when the edit ends.
    input.Focused()->Backspace();
    game.Tap(game.Named("PlayerInfoTitle"));  // elsewhere: the edit ends, nothing is renamed
    EXPECT_EQ(input.Focused(), nullptr);
    EXPECT_NE(game.player().Name(), "Ace Pilot");
    // Nothing is typed this time. The field still holds the text of the abandoned edit, and
    // submitting it is what finally renames the player.
    game.Tap(field);
    input.Submit();
    game.Frames(1);
    EXPECT_EQ(game.player().Name(), "Ace Pilot");
    EXPECT_EQ(game.store().GetString("playerName"), "Ace Pilot");
}

TEST(PlayerInfo, TheStatsFollowTheMoneyWhileTheirTabIsShown) {
    PlayerGame game;
    game.store().SetString("curmoney", "1234567");
    game.store().SetString("curmoneyAll", "99999999");
    game.Open();
    PlayerInfo& panel = game.Panel();
    EXPECT_EQ(panel.balanceText->text, "1,234K");
    // Thousands are cut, not rounded: 99,999,999 rounded would read 100,000K. In the same way
    // 1,234,567 becomes 1,234K.
    EXPECT_EQ(panel.lifetimeMoneyText->text, "99,999K");
    game.wallet().EarnMoney(Money::Of(1000000));
    // The figures are refreshed by a running frame, not by the earning itself. One million more
    // gives 2,234,567 and 100,999,999, shown as 2,234K and 100,999K.
    game.Frames(1);
    EXPECT_EQ(panel.balanceText->text, "2,234K");
    EXPECT_EQ(panel.lifetimeMoneyText->text, "100,999K");

    // The tabs: the selected one bright with its marker, its content shown; the other dimmed.
    game.Tap(game.Named("PlayerInfoSettingsTab"));
    EXPECT_FALSE(panel.stats->activeSelf());
    EXPECT_TRUE(panel.settings->activeSelf());
    sky::Object& settingsTab = panel.settingsTabButton->object();
    sky::Object& statsTab = panel.statsTabButton->object();
    EXPECT_EQ(settingsTab.GetComponent<sky::Image>()->sprite, "ui/button");
    EXPECT_EQ(statsTab.GetComponent<sky::Image>()->sprite, "ui/tab_off");
    EXPECT_EQ(settingsTab.FindChild("Text")->GetComponent<sky::Text>()->color, (sky::Color{97 / 255.0f, 175 / 255.0f, 53 / 255.0f, 1}));
    EXPECT_EQ(statsTab.FindChild("Text")->GetComponent<sky::Text>()->color, (sky::Color{95 / 255.0f, 116 / 255.0f, 83 / 255.0f, 1}));
    EXPECT_TRUE(settingsTab.FindChild("sanjiao")->activeSelf());
    EXPECT_FALSE(statsTab.FindChild("sanjiao")->activeSelf());
    // Hidden, the figures rest; shown again, they catch up.
    game.wallet().EarnMoney(Money::Of(1000000));
    game.Frames(1);
    // The wallet already holds 3,234,567, but the stats are hidden, so their text stays at the old
    // figure until the tab is shown and a frame has run.
    EXPECT_EQ(panel.balanceText->text, "2,234K");
    game.Tap(game.Named("PlayerInfoStatsTab"));
    game.Frames(1);
    EXPECT_EQ(panel.balanceText->text, "3,234K");
}

TEST(PlayerInfo, SoundAndMusicSwitchApartAndAreBothOnAfterARestart) {
    PlayerGame game;
    game.Open();
    PlayerInfo& panel = game.Panel();
    game.Tap(game.Named("PlayerInfoSettingsTab"));
    // Taken after the tab has been changed, so the list compared below holds the three switch
    // actions only.
    const std::size_t cursor = game.Cursor();
    AudioPlayer& audio = game.Audio();

    game.Tap(game.Find("Canvas/HMIALL/PlayerInfo(Clone)/PlayerInfoBox/PlayerInfoSettings/PlayerInfoSoundLine/PlayerInfoSound"));
    EXPECT_FALSE(panel.soundOn);
    EXPECT_EQ(game.SwitchSprite(panel.sound.get()), "ui/switch_off");
    // Switching the sound off deactivates the objects of the effect channels, while the music
    // channel is left alone.
    EXPECT_FALSE(audio.effectChannel3->object().activeSelf());
    EXPECT_FALSE(audio.effectChannel2->object().activeSelf());
    EXPECT_TRUE(audio.musicChannel->source().IsPlaying());  // the music goes on
    audio.PlayButtonClick();
    // Code that plays an effect need not ask about the switch: the call goes through, and the
    // inactive channel simply does not play.
    EXPECT_FALSE(audio.effectChannel3->source().IsPlaying());  // effects run, nothing is heard

    game.Tap(game.Find("Canvas/HMIALL/PlayerInfo(Clone)/PlayerInfoBox/PlayerInfoSettings/PlayerInfoMusicLine/PlayerInfoMusic"));
    EXPECT_FALSE(panel.musicOn);
    EXPECT_EQ(game.SwitchSprite(panel.music.get()), "ui/switch_off");
    EXPECT_FALSE(audio.musicChannel->source().IsPlaying());

    game.Tap(game.Find("Canvas/HMIALL/PlayerInfo(Clone)/PlayerInfoBox/PlayerInfoSettings/PlayerInfoSoundLine/PlayerInfoSound"));
    EXPECT_TRUE(panel.soundOn);
    EXPECT_EQ(game.SwitchSprite(panel.sound.get()), "ui/switch_on");
    EXPECT_TRUE(audio.effectChannel3->object().activeSelf());
    audio.PlayButtonClick();
    EXPECT_TRUE(audio.effectChannel3->source().IsPlaying());
    // Turning the sound back on must not restart the music as a side effect.
    EXPECT_FALSE(audio.musicChannel->source().IsPlaying());  // music still off: the switches are apart
    // Each action carries the state after the tap, so the first tap on a switch that was on sends
    // false.
    EXPECT_EQ(game.Actions(cursor), (std::vector<std::string>{"android5_playerinfo sound=false",
                                                               "android5_playerinfo music=false",
                                                               "android5_playerinfo sound=true"}));

    // Nothing of this is saved.
    game.Restart();
    game.Wait(1.5);  // the start page goes and shows the sound player
    // The audio player is fetched again, since the earlier reference is from before the restart.
    // The music was off then and plays now, so the switch did not outlast the session.
    EXPECT_TRUE(game.Audio().musicChannel->source().IsPlaying());
    game.Tap(game.Find("Canvas/BG/PlayerLevel/LevelBadge"));
    game.Frames(3);
    EXPECT_TRUE(game.Panel().soundOn && game.Panel().musicOn);
    EXPECT_EQ(game.SwitchSprite(game.Panel().sound.get()), "ui/switch_on");
    EXPECT_EQ(game.SwitchSprite(game.Panel().music.get()), "ui/switch_on");
}

TEST(PlayerInfo, ABoughtStepShowsAtOnceAndTheUpgradeButtonsOpenTheShopsUpgradesOverThePanel) {
    PlayerGame game;
    // Stars to buy with, stored before the start so that the purchase below can go through.
    game.store().SetString("starCount", "100");
    game.Open();
    PlayerInfo& panel = game.Panel();
    EXPECT_FALSE(game.Icon(panel.earningsUpgradeButton.get()).activeSelf());
    game.Tap(game.Named("PlayerInfoUpOne"));
    sky::Object& shop = *game.MainButton().shopPanel;
    EXPECT_TRUE(shop.activeSelf());
    EXPECT_TRUE(game.Panel().object().activeSelf());
    // Active in the hierarchy means that the shop and its upgrades tab are both shown. The shop
    // being open on another tab would not be enough.
    ASSERT_TRUE(game.Panel().shopUpgradeRows->ActiveInHierarchy());
    game.Frames(1);
    game.Tap(game.Find("Canvas/HMIALL/ShopBG(Clone)/ShopPanel/ShopOthers/ShopOthersViewport/othersCounts/"
                       "ShopOtherEarnings10/RowView/ShopOtherEarnings10Buy"));
    EXPECT_EQ(game.wallet().EarningsStep(), 1);
    // The panel stayed open under the shop all this time, so the icon was filled by the purchase
    // and not by a new opening.
    EXPECT_TRUE(game.Icon(panel.earningsUpgradeButton.get()).activeSelf());
    EXPECT_EQ(game.IconText(panel.earningsUpgradeButton.get()), "Airplane earnings +10%");
    game.Tap(game.Find("Canvas/HMIALL/ShopBG(Clone)/ShopPanel/ShopClose"));
    EXPECT_FALSE(shop.activeSelf());
    // Closing the shop takes only the shop away; the player panel beneath it remains.
    EXPECT_TRUE(panel.object().activeSelf());
}

TEST(PlayerInfo, OpenedBeforeTheShopHasLoadedItReadsTheUpgradesAtTheNextShowing) {
    PlayerGame game;
    game.store().SetInt("airplaneDepreciateLevel", 1);
    // One frame instead of the usual settling, so that the panel can be opened while the shop is
    // still missing.
    game.Frames(1);
    ASSERT_FALSE(game.MainButton().shopPanel);  // still loading
    // Calls the badge's handler directly, so the test does not depend on the badge being ready to
    // tap this early.
    game.scene().Service<PlayerLevel>()->OnPlayerInfoClicked();
    game.Frames(3);
    PlayerInfo& panel = game.Panel();
    // A discount step is owned, but without the shop there are no rows to read it from. The icon
    // stays hidden and the opening must get through without the shop.
    EXPECT_FALSE(game.Icon(panel.discountUpgradeButton.get()).activeSelf());
    panel.OnCloseClicked();
    game.Wait(1.2);
    ASSERT_TRUE(game.MainButton().shopPanel);
    // The second showing has to read the upgrades again. If they were read at the first start
    // only, the icon would stay hidden for the whole session.
    game.scene().Service<PlayerLevel>()->OnPlayerInfoClicked();
    game.Frames(3);
    EXPECT_TRUE(game.Icon(panel.discountUpgradeButton.get()).activeSelf());
    // Discount step 1 is worth 5%, unlike the first earnings step with its 10%.
    EXPECT_EQ(game.IconText(panel.discountUpgradeButton.get()), "Every airplane 5% off");
    // The late reading also shows the shop for a moment, and it too must put the shop away
    // afterwards.
    EXPECT_FALSE(game.MainButton().shopPanel->activeSelf());
}
