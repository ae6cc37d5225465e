// The game manager through the whole booted game: load and first run, the money entry points and
// the cap, the gift-box and idle timers with what blocks them, the celebration queue, the debug
// panel and switch.
#include <gtest/gtest.h>

#include "core/MoneySystem.h"
#include "hangar/NewAirplaneShowcase.h"
#include "core/OfflineEarningsPanel.h"
#include "core/Popups.h"
#include "core/SafeArea.h"
#include "core/MainBackground.h"
#include "core/TutorialDim.h"
#include "game/GameFixture.h"
#include "platform/services/Events.h"
#include "presentation/RollingMoneyCounter.h"
#include "progression/AdBoxPanel.h"
#include "progression/LevelUpReward.h"
#include "scene/MainScene.h"
#include "shops/StarCounter.h"
#include "track/TrackPath.h"

using testgame::GameFixture;

namespace {

// 2024-01-01 00:00:00 UTC is 19378 days after 12 December 1970.
constexpr const char* kFirstRunName = "User1674259200";

std::string TwentyFiveDigits() { return "1" + std::string(24, '0'); }

int CountEvents(const sky::EventLog& log, std::string_view name) {
    int n = 0;
    for (const auto& e : log.Records()) n += e.name == name ? 1 : 0;
    return n;
}

bool LogHas(const sky::DebugLog& log, std::string_view line) {
    for (const auto& l : log.Lines())
        if (l == line) return true;
    return false;
}

}  // namespace

TEST(GameManager, FirstRunNamesThePlayerAtOnceAndASecondRunKeepsEverything) {
    GameFixture game;
    GameManager& gm = game.gm();
    // Before any frame: the name is in the save already.
    EXPECT_EQ(game.store().GetString("playerName"), kFirstRunName);
    EXPECT_EQ(testgame::PlayerOf(gm).Name(), kFirstRunName);
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/PlayerNameText"), kFirstRunName);
    EXPECT_EQ(testgame::WalletOf(gm).Balance().digits(), "500");
    EXPECT_EQ(testgame::WalletOf(gm).LifetimeMoney().digits(), "500");
    EXPECT_EQ(game.store().GetString("curmoney"), "500");  // the scene's starting balance, saved
    EXPECT_EQ(game.store().GetString("curmoneyAll"), "500");
    EXPECT_EQ(testgame::PlayerOf(gm).Level(), 1);
    EXPECT_EQ(testgame::WalletOf(gm).DiamondCount().count(), 0);
    EXPECT_EQ(testgame::WalletOf(gm).Stars().Display(), "0");
    EXPECT_EQ(testgame::PlayerOf(gm).BestAirplane(), 1);
    EXPECT_EQ(testgame::WalletOf(gm).ShownIncomePerSecond().Display(), "0");
    game.Frames(2);
    EXPECT_EQ(gm.giftBoxPeriod, 30);
    EXPECT_EQ(game.scene().targetFrameRate(), 60);

    Wallet& wallet = testgame::WalletOf(gm);
    wallet.EarnMoney(Money::Of(1234000));
    wallet.EarnDiamonds(Diamonds::Of(7));
    wallet.EarnStars(Money::Digits("12345000"));
    testgame::PlayerOf(gm).ReachAirplane(9);
    testgame::PlayerOf(gm).ReachAirplane(4);  // lower: nothing
    wallet.AddWheelEarnings(0.25f);            // 1.25, the wheel's share 0.25
    wallet.BuyEarningsStep(2, 0.25f);          // 1 + 0.25 + the wheel's 0.25
    wallet.BuyDiscountStep(3, 0.1f);
    game.store().SetInt("level", 4);  // the level manager's key
    game.store().SetInt("leveltempo", 11);
    game.Wait(1);  // the clock moves on: a new first-run name would differ

    game.Restart();
    GameManager& again = game.gm();
    const Wallet& loaded = game.wallet();
    EXPECT_EQ(game.player().Name(), kFirstRunName);
    EXPECT_EQ(loaded.Balance().digits(), "1234500");
    EXPECT_EQ(loaded.LifetimeMoney().digits(), "1234500");
    EXPECT_EQ(loaded.DiamondCount().count(), 7);
    EXPECT_EQ(loaded.Stars().Display(), "12,345K");
    EXPECT_EQ(game.player().BestAirplane(), 9);
    EXPECT_FLOAT_EQ(loaded.EarningsMultiplier(), 1.5f);
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/EarningsText"), "x1.5");
    EXPECT_EQ(loaded.EarningsStep(), 2);
    EXPECT_FLOAT_EQ(loaded.Discount(), 0.9f);
    EXPECT_EQ(loaded.DiscountStep(), 3);
    EXPECT_FLOAT_EQ(loaded.WheelEarnings(), 0.25f);
    EXPECT_EQ(game.player().Level(), 4);
    EXPECT_EQ(game.player().Points(), 11);
    // The keys carry the types the save format gives them.
    const auto& v = game.store().Values();
    EXPECT_TRUE(std::holds_alternative<float>(v.at("airplaneEarnings")));
    EXPECT_TRUE(std::holds_alternative<std::int32_t>(v.at("jewel")));
    EXPECT_TRUE(std::holds_alternative<std::string>(v.at("starCount")));
    game.Frames(1);
    const RollingMoneyCounter& shown = again.scene().Require<RollingMoneyCounter>("the money counter");  // "1,234K" at once
    EXPECT_EQ(shown.thousandsText->text, "1");
    EXPECT_EQ(shown.onesText->text, "4");
    EXPECT_EQ(shown.unitLabel->text, "K");
}

TEST(GameManager, AStoredValueOfTheWrongTypeLoadsAsTheFieldDefault) {
    GameFixture game;
    game.store().SetString("jewel", "12");
    game.store().SetInt("curmoney", 99);
    game.store().SetString("airplaneEarnings", "2");
    GameManager& gm = game.gm();
    EXPECT_EQ(testgame::WalletOf(gm).DiamondCount().count(), 0);
    EXPECT_EQ(testgame::WalletOf(gm).Balance().digits(), "500");
    EXPECT_FLOAT_EQ(testgame::WalletOf(gm).EarningsMultiplier(), 1.0f);
}

TEST(GameManager, ABalanceOrTotalOfTwentyFiveDigitsIsCappedAndSavedSo) {
    const std::string cap = "999999" + std::string(18, '0');
    GameFixture game;
    Wallet& wallet = game.wallet();
    wallet.EarnMoney(Money::Digits(TwentyFiveDigits()));
    EXPECT_EQ(wallet.Balance().digits(), cap);
    EXPECT_EQ(wallet.LifetimeMoney().digits(), cap);  // what is saved reads back
    EXPECT_EQ(game.store().GetString("curmoney"), cap);
    EXPECT_EQ(game.store().GetString("curmoneyAll"), cap);
    EXPECT_EQ(wallet.Balance().Display(), "999,999cc");
    // 24 digits are kept as they are.
    GameFixture other;
    testgame::SetBalance(other.wallet(), Money::Digits(std::string(24, '9')));
    EXPECT_EQ(other.store().GetString("curmoney"), std::string(24, '9'));
    // A saved balance of 25 digits loads capped.
    GameFixture saved;
    saved.store().SetString("curmoney", TwentyFiveDigits());
    EXPECT_EQ(saved.wallet().Balance().digits(), cap);
}

TEST(GameManager, TwoMoneyGainsWithinHalfASecondPulseTheDisplayOnce) {
    GameFixture game;
    GameManager& gm = game.gm();
    game.Frames(2);
    sky::Object& display = gm.scene().Require<RollingMoneyCounter>("the money counter").object();
    ASSERT_EQ(display.localScale.x, 1.0f);
    testgame::WalletOf(gm).EarnMoney(Money::Of(1));  // a rolling change pulses the counter
    float peak = 1;
    for (int f = 0; f < 12; ++f) {
        game.Frames(1);
        peak = std::max(peak, display.localScale.x);
    }
    testgame::WalletOf(gm).EarnMoney(Money::Of(1));  // 0.2 s in: digits change, no second pulse
    for (int f = 0; f < 18; ++f) {
        game.Frames(1);
        peak = std::max(peak, display.localScale.x);
    }
    EXPECT_NEAR(peak, 1.3f, 0.02f);
    EXPECT_LE(peak, 1.3f + 1e-4f);  // a second pulse would have grown from the enlarged scale
    game.Frames(1);
    EXPECT_FLOAT_EQ(display.localScale.x, 1.0f);
    const RollingMoneyCounter& counter = *display.GetComponent<RollingMoneyCounter>();
    EXPECT_FALSE(counter.pulsing());
    testgame::WalletOf(gm).EarnMoney(Money::Of(1));  // after the 0.5 s: a new pulse
    EXPECT_TRUE(counter.pulsing());
    game.Wait(0.2);
    EXPECT_GT(display.localScale.x, 1.1f);
}

TEST(GameManager, DiamondsAndStarsSaveAndShowEvenForAZeroChange) {
    GameFixture game;
    GameManager& gm = game.gm();
    EXPECT_FALSE(game.store().HasKey("jewel"));
    testgame::WalletOf(gm).EarnDiamonds(Diamonds::Of(0));
    EXPECT_EQ(game.store().GetInt("jewel", -1), 0);
    const sky::Text& counter = *game.Find("Canvas/BG/TopBar/JewelCounter/JewelText").GetComponent<sky::Text>();
    EXPECT_EQ(counter.text, "0");
    testgame::WalletOf(gm).EarnDiamonds(Diamonds::Of(1234567));
    EXPECT_TRUE(testgame::WalletOf(gm).TryPay(Price::InDiamonds(Diamonds::Of(7))));
    EXPECT_EQ(testgame::WalletOf(gm).DiamondCount().count(), 1234560);
    EXPECT_EQ(counter.text, "1,234K");
    EXPECT_EQ(game.store().GetInt("jewel"), 1234560);

    EXPECT_FALSE(game.store().HasKey("starCount"));
    testgame::WalletOf(gm).EarnStars(Money::Digits("0"));
    EXPECT_EQ(game.store().GetString("starCount"), "0");
    EXPECT_EQ(gm.scene().Service<StarCounter>()->starCountText->text, "0");
    testgame::SetStars(testgame::WalletOf(gm), Money::Display("12,345K"));  // as loaded: display form, reformatted by a zero change
    testgame::WalletOf(gm).EarnStars(Money::Digits("0"));
    EXPECT_EQ(game.store().GetString("starCount"), "12,345K");
}

TEST(GameManager, TheFirstGiftBoxSendsFirstGameOnceAndMarksTheSave) {
    GameFixture game;
    GameManager& gm = game.gm();
    // No advertisement ready: the boxes are ordinary ones, since an opened advertisement box shows
    // its panel, which holds the timer.
    game.services().ads->SetReadyOverride(false);
    auto& events = *game.services().events;
    game.Wait(29.9 + GameFixture::kRankingFirstShowing);
    EXPECT_FALSE(game.store().HasKey("firstBoxads"));
    EXPECT_EQ(CountEvents(events, "android5_ First Game"), 0);
    game.Wait(0.5);
    EXPECT_EQ(game.store().GetInt("firstBoxads"), 1);
    EXPECT_LT(gm.sinceGiftBox, 0.5f);
    EXPECT_TRUE(LogHas(*game.services().debugLog, "first game =>box"));
    ASSERT_EQ(CountEvents(events, "android5_ First Game"), 1);
    ASSERT_EQ(CountEvents(events, " First Game"), 1);
    EXPECT_EQ(CountEvents(events, "First Game"), 1);  // the start page's action, another one, at launch
    game.Wait(61);
    EXPECT_EQ(CountEvents(events, " First Game"), 1);
    EXPECT_TRUE(LogHas(*game.services().debugLog, "random game =>box"));
    EXPECT_LT(gm.sinceGiftBox, 30.0f);
}

TEST(GameManager, TheGiftBoxTimerMustPassThirtySecondsAndStandsStillWhileBlocked) {
    GameFixture game;
    GameManager& gm = game.gm();
    game.services().ads->SetReadyOverride(false);  // ordinary boxes, which open no panel
    game.Frames(1);
    sky::Object& panel = game.scene().CreateObject("SomePanel", gm.panelRoot.get());

    // An open panel holds the timer, however long; the idle timer keeps running.
    gm.sinceGiftBox = 30;
    gm.celebrationQueue.Add(panel);
    game.Wait(100);
    EXPECT_EQ(gm.sinceGiftBox, 30.0f);  // at the limit, not past it: no box
    EXPECT_FALSE(game.store().HasKey("firstBoxads"));
    gm.celebrationQueue.Remove(panel);
    game.Frames(1);  // the time from before the block still counts
    EXPECT_TRUE(game.store().HasKey("firstBoxads"));
    EXPECT_EQ(gm.sinceGiftBox, 0.0f);

    // A drag holds it too.
    gm.sinceGiftBox = 10;
    gm.dragging = true;
    game.Wait(40);
    EXPECT_EQ(gm.sinceGiftBox, 10.0f);
    gm.dragging = false;
    game.Wait(1);
    EXPECT_NEAR(gm.sinceGiftBox, 11.0f, 0.01f);

    // The tutorial's dim holds both timers at 0.
    sky::Object& tutorial = game.scene().CreateObject("processGuidance", &game.background());
    game.scene().Provide(tutorial.AddComponent<TutorialDim>());
    game.Wait(25);
    EXPECT_EQ(gm.sinceGiftBox, 0.0f);
    EXPECT_EQ(gm.idleSeconds, 0.0f);
    tutorial.SetActive(false);
    game.Wait(2);
    EXPECT_NEAR(gm.sinceGiftBox, 2.0f, 0.01f);
    EXPECT_NEAR(gm.idleSeconds, 2.0f, 0.01f);
}

TEST(GameManager, TheIdleHintShowsAfterTwentySecondsWithoutATouch) {
    GameFixture game;
    GameManager& gm = game.gm();
    game.Frames(1);
    sky::Object& hint = game.scene().CreateObject("gameGuidance", &game.background());
    hint.SetActive(false);
    gm.idleHint = &hint;
    game.Wait(19);
    game.Tap(game.background());  // a touch anywhere starts the wait over
    EXPECT_LT(gm.idleSeconds, 0.05f);
    game.Wait(19.5);
    EXPECT_FALSE(hint.activeSelf());
    game.Wait(1);
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_LT(gm.idleSeconds, 1.0f);
    // Without a hint in the scene the timer still restarts.
    gm.idleHint.reset();
    game.Wait(21);
    EXPECT_LT(gm.idleSeconds, 20.0f);
}

TEST(GameManager, ClosingACelebrationPanelShowsTheNextOneInTheQueue) {
    GameFixture game;
    GameManager& gm = game.gm();
    game.Frames(1);
    sky::Object* panels[3];
    for (int i = 0; i < 3; ++i) {
        panels[i] = &game.scene().CreateObject("Celebration" + std::to_string(i), gm.panelRoot.get());
        panels[i]->SetActive(false);
        gm.openPanels.Add(*panels[i]);
    }
    panels[0]->SetActive(true);
    gm.OpenPanel(*panels[1]);  // not the head: nothing
    EXPECT_EQ(gm.openPanels.Count(), 3u);
    EXPECT_FALSE(panels[1]->activeSelf());
    gm.OpenPanel(*panels[0]);
    EXPECT_EQ(gm.openPanels.Count(), 2u);
    EXPECT_TRUE(panels[1]->activeSelf());
    gm.OpenPanel(*panels[1]);
    EXPECT_TRUE(panels[2]->activeSelf());
    gm.OpenPanel(*panels[2]);
    EXPECT_TRUE(gm.openPanels.empty());
    gm.OpenPanel(*panels[2]);  // an empty queue stays empty
    EXPECT_TRUE(gm.openPanels.empty());
}

TEST(GameManager, TheDebugSwitchErasesTheSaveEveryFrame) {
    GameFixture game;
    GameManager& gm = game.gm();
    testgame::WalletOf(gm).EarnDiamonds(Diamonds::Of(50));
    gm.saveLoaded = true;
    game.Frames(1);
    EXPECT_TRUE(game.store().Values().empty());
    testgame::WalletOf(gm).EarnDiamonds(Diamonds::Of(5));
    game.Frames(1);
    EXPECT_TRUE(game.store().Values().empty());
    game.Wait(1);
    game.Restart();
    EXPECT_EQ(game.wallet().DiamondCount().count(), 0);
    EXPECT_EQ(game.player().Name(), "User1674259201");  // a new first run, a second later
}

TEST(GameManager, TheDebugButtonTogglesThePanelAndThePanelKeepsThirtyOneLines) {
    GameFixture game;
    Popups& popups = game.scene().Require<Popups>("the popups");
    game.Wait(1.5);  // the start page covers the screen until then
    sky::Object& button = game.Find("Canvas/BG/DebugButton");
    EXPECT_FALSE(button.activeSelf());  // a developers' tool, shown only when asked for
    sky::ShowDebugTools(game.scene());
    EXPECT_FALSE(popups.debugPanel->activeSelf());
    game.Tap(button);
    EXPECT_TRUE(popups.debugPanel->activeSelf());
    for (int i = 0; i < 40; ++i) {
        popups.ShowDebugLine("line " + std::to_string(i));
        game.Frames(1);
    }
    EXPECT_EQ(popups.debugPanel->childCount(), 31u);
    EXPECT_EQ(popups.debugPanel->child(30)->Find("Text")->GetComponent<sky::Text>()->text, "line 39");
    game.Tap(button);
    EXPECT_FALSE(popups.debugPanel->activeSelf());
}

TEST(GameManager, CreationCopiesTheTrackMarkersAndFitsTheBackground) {
    GameFixture game;
    sky::Object& bg = game.background();
    const TrackPath& track = game.scene().Require<TrackPath>("the track's path");
    const std::vector<sky::Vec2>& nodes = track.Nodes();
    ASSERT_EQ(nodes.size(), track.object().childCount());
    ASSERT_GE(nodes.size(), 8u);
    for (std::size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(nodes[i], track.object().child(i)->WorldPosition());
    // The desktop safe area is the whole screen: the background fills the canvas.
    EXPECT_EQ(bg.name(), "BG");
    EXPECT_EQ(bg.OffsetMin(), sky::Vec2(0, 0));
    EXPECT_EQ(bg.OffsetMax(), sky::Vec2(0, 0));
    // On a phone with a notch and a home bar the edges move in.
    SafeArea{2436, 102, 2392}.FitBackground(bg);
    EXPECT_FLOAT_EQ(bg.OffsetMax().y, -44.0f / 3.0f);
    EXPECT_FLOAT_EQ(bg.OffsetMin().y, 25.5f);
}

namespace {
// Notes where its object's parent stood when it woke.
struct ParentEdgesAtWake : sky::Component {
    sky::Vec2 offsetMin{-1, -1};
    sky::Vec2 offsetMax{-1, -1};
    void Awake() override {
        offsetMin = object().parent()->OffsetMin();
        offsetMax = object().parent()->OffsetMax();
    }
};
}  // namespace

TEST(GameManager, TheBackgroundIsFittedBeforeAnythingOnItWakes) {
    sky::Scene scene;
    sky::Scene::LifecyclePause pause(scene);
    sky::Object& canvas = scene.CreateObject("Canvas");
    sky::Object& bg = scene.CreateObject("BG", &canvas);
    bg.anchorMin = {0, 0};
    bg.anchorMax = {1, 1};
    bg.sizeDelta = {0, 0};
    MainBackground& background = bg.AddComponent<MainBackground>();
    background.safeArea = SafeArea{2436, 102, 2392};
    auto& marker = scene.CreateObject("Marker", &bg).AddComponent<ParentEdgesAtWake>();
    EXPECT_EQ(bg.OffsetMax(), sky::Vec2(0, 0));  // nothing moves before the scene wakes
    pause.Release(canvas);
    EXPECT_FLOAT_EQ(marker.offsetMax.y, -44.0f / 3.0f);
    EXPECT_FLOAT_EQ(marker.offsetMin.y, 25.5f);
    EXPECT_FLOAT_EQ(marker.offsetMin.x, 0.0f);
}

TEST(GameManager, TheStandardPanelsLieInTheirOrderSoTheBoxOfferIsAboveTheOfflinePanel) {
    GameFixture game;
    game.Frames(2);
    GameManager& gm = game.gm();
    ASSERT_TRUE(gm.scene().Service<NewAirplaneShowcase>() && gm.scene().Service<OfflineEarningsPanel>() && gm.scene().Service<::LevelUpReward>() && gm.scene().Service<AdBoxPanel>());
    const auto order = [](const sky::Object& panel) { return panel.SiblingIndex(); };
    EXPECT_LT(order(gm.scene().Service<NewAirplaneShowcase>()->object()), order(gm.scene().Service<OfflineEarningsPanel>()->object()));
    EXPECT_LT(order(gm.scene().Service<OfflineEarningsPanel>()->object()), order(gm.scene().Service<::LevelUpReward>()->object()));
    EXPECT_LT(order(gm.scene().Service<::LevelUpReward>()->object()), order(gm.scene().Service<AdBoxPanel>()->object()));
}
