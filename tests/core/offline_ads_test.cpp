// The offline panel's advertisement buttons. Ready-then-show (OfflineAdButton, on the panel): clickable
// and bright exactly when an advertisement is ready at showing, listening while shown, paying twice
// on any finished advertisement. Load-then-show (OfflineAdLoadButton, tried on a button of its own): loads
// while shown, clickable once loaded, pays on a completed show and loads the next one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boosts/OfflineAdLoadButton.h"
#include "boosts/OfflineAdButton.h"
#include "core/GameManager.h"
#include "core/OfflineEarningsPanel.h"
#include "game/GameFixture.h"
#include "shops/PressFeedback.h"

namespace {

class AdsGame : public testgame::GameFixture {
public:
    OfflineEarningsPanel& panel() { return *scene().Service<OfflineEarningsPanel>(); }
    sky::LocalAdNetwork& ads() { return *services().ads; }
    // The debug lines written since the last call.
    std::vector<std::string> NewLog() {
        auto lines = services().debugLog->LinesSince(cursor_);
        cursor_ = services().debugLog->Cursor();
        return lines;
    }
    static bool Has(const std::vector<std::string>& lines, std::string_view line) {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    // The panel offering 1,000 (as the offer leaves it).
    void ShowPanel() {
        panel().offlineAmount = Money::Of(1000);
        panel().object().SetActive(true);
    }
    void End(sky::AdFinishResult result) {
        ASSERT_TRUE(ads().EndShown(result));
        Frames(1);
    }

private:
    std::size_t cursor_ = 0;
};

}  // namespace

TEST(OfflineAdButton, DimAndDeafWhenNothingIsReadyAtShowing) {
    AdsGame game;
    game.Frames(2);  // the network is started, nothing has filled yet
    game.ShowPanel();
    auto& button = *game.panel().adButtonObject;
    auto& image = *button.object().GetComponent<sky::Image>();
    auto& press = *button.object().GetComponent<PressFeedback>();
    EXPECT_FALSE(button.interactable);
    EXPECT_FALSE(press.enabled());
    EXPECT_FLOAT_EQ(image.color.a, 100.0f / 255.0f);
    EXPECT_TRUE(AdsGame::Has(game.NewLog(), "interactable: False"));
    // A dimmed button does not go down under the finger.
    game.host().input().PointerDown(button.object().WorldPosition());
    game.Wait(0.35);
    EXPECT_EQ(button.object().localScale.x, 1.0f);
    game.host().input().PointerUp(button.object().WorldPosition());
    game.Frames(1);
    game.Wait(2);  // an advertisement fills meanwhile, but this showing did not subscribe
    EXPECT_FALSE(button.interactable);
    game.panel().object().SetActive(false);
    EXPECT_TRUE(AdsGame::Has(game.NewLog(), "RemoveListener"));

    game.ShowPanel();
    EXPECT_TRUE(button.interactable);
    EXPECT_TRUE(press.enabled());
    EXPECT_EQ(image.color, sky::Color::White());
    EXPECT_TRUE(AdsGame::Has(game.NewLog(), "interactable: True"));
    // A ready one goes down to 0.8 over 0.3 s while pressed and back on release.
    game.host().input().PointerDown(button.object().WorldPosition());
    game.Wait(0.35);
    EXPECT_FLOAT_EQ(button.object().localScale.x, 0.8f);
    game.host().input().PointerUp(button.object().WorldPosition());
    game.Wait(0.35);
    EXPECT_FLOAT_EQ(button.object().localScale.x, 1.0f);
}

TEST(OfflineAdButton, AnyFinishedAdvertisementPaysTwiceWhileShownAndNothingElseDoes) {
    AdsGame game;
    game.Wait(2.5);
    game.ShowPanel();
    game.Frames(1);  // its click is bound at its start
    GameManager& gm = game.gm();

    for (auto result : {sky::AdFinishResult::Skipped, sky::AdFinishResult::Failed}) {
        game.panel().adButtonObject->onClick.Invoke();
        ASSERT_EQ(game.ads().ShownPlacement(), "Rewarded_Android");
        game.End(result);
        EXPECT_EQ(testgame::WalletOf(gm).Balance().digits(), "500");
        EXPECT_TRUE(game.panel().object().activeSelf());
        game.Wait(1.1);
    }
    // Another button's advertisement, finished: every listening button pays.
    game.ads().Show("Rewarded_Android");
    game.End(sky::AdFinishResult::Finished);
    EXPECT_EQ(testgame::WalletOf(gm).Balance().digits(), "2500");
    EXPECT_FALSE(game.panel().object().activeSelf());

    // Hidden, it no longer listens.
    game.Wait(1.1);
    game.ads().Show("Rewarded_Android");
    game.End(sky::AdFinishResult::Finished);
    EXPECT_EQ(testgame::WalletOf(gm).Balance().digits(), "2500");
}

TEST(OfflineAdLoadButton, LoadsWhileShownShowsWhenLoadedAndPaysOnACompletedShow) {
    AdsGame game;
    game.Wait(0.5);  // the network is started and has not filled yet
    sky::Object& holder = game.scene().CreateObject("AdButton", &game.background());
    auto& button = holder.AddComponent<sky::Button>();
    auto& ad = holder.AddComponent<OfflineAdLoadButton>();
    EXPECT_EQ(ad.placementId, "Rewarded_Android");
    EXPECT_EQ(ad.adButton.get(), &button);
    EXPECT_TRUE(AdsGame::Has(game.NewLog(), "Loading Ad: Rewarded_Android"));
    game.Frames(1);
    EXPECT_FALSE(button.interactable);  // not until loaded
    game.Wait(1);
    EXPECT_TRUE(AdsGame::Has(game.NewLog(), "Ad Loaded: Rewarded_Android"));
    ASSERT_TRUE(button.interactable);

    // Skipped: nothing paid, and the button stays off.
    game.panel().offlineAmount = Money::Of(1000);
    button.onClick.Invoke();
    EXPECT_FALSE(button.interactable);
    game.Frames(1);
    EXPECT_TRUE(AdsGame::Has(game.NewLog(), "222"));
    game.ads().ClickShown();
    game.Frames(1);
    EXPECT_TRUE(AdsGame::Has(game.NewLog(), "333"));
    game.End(sky::AdFinishResult::Skipped);
    EXPECT_TRUE(AdsGame::Has(game.NewLog(), "1111111111"));
    EXPECT_EQ(game.wallet().Balance().digits(), "500");
    game.Wait(2);
    EXPECT_FALSE(button.interactable);

    // Completed: paid twice, and the next advertisement loads before the button comes back.
    holder.SetActive(false);
    holder.SetActive(true);
    game.Wait(0.1);
    ASSERT_TRUE(button.interactable);
    game.NewLog();
    button.onClick.Invoke();
    game.Frames(1);
    game.End(sky::AdFinishResult::Finished);
    EXPECT_EQ(game.wallet().Balance().digits(), "2500");
    EXPECT_EQ(game.store().GetString("tasktodayads"), "20240101");
    const auto lines = game.NewLog();
    EXPECT_TRUE(AdsGame::Has(lines, "Loading Ad: Rewarded_Android"));
    // The click was bound once, though the button has loaded twice: one show, no failed second one.
    for (const auto& l : lines) EXPECT_EQ(l.find("Error showing"), std::string::npos) << l;
    EXPECT_FALSE(button.interactable);
    game.Wait(1.1);
    EXPECT_TRUE(button.interactable);
}

TEST(OfflineAdLoadButton, LoadAndShowErrorsGoToTheDebugLogOnly) {
    AdsGame game;
    game.Wait(0.5);
    game.ads().SetReadyOverride(false);
    sky::Object& holder = game.scene().CreateObject("AdButton", &game.background());
    auto& button = holder.AddComponent<sky::Button>();
    auto& ad = holder.AddComponent<OfflineAdLoadButton>();
    game.Wait(1);
    bool loadError = false;
    for (const auto& l : game.NewLog()) loadError |= l.rfind("Error loading Ad Unit Rewarded_Android: NoFill - ", 0) == 0;
    EXPECT_TRUE(loadError);
    EXPECT_FALSE(button.interactable);
    ad.ShowAd();
    game.Frames(1);
    bool showError = false;
    for (const auto& l : game.NewLog()) showError |= l.rfind("Error showing Ad Unit Rewarded_Android: NotReady - ", 0) == 0;
    EXPECT_TRUE(showError);
    EXPECT_FALSE(game.scene().Find("Canvas/BG/PopupText(Clone)"));
}
