// Offline earnings: leaving saves the moment, returning checks 2 s later and offers the time away
// (more than a minute, at most four hours) times the money per second; collecting pays it to the
// balance only, a watched advertisement pays it twice and uses the time away up.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "core/GameManager.h"
#include "core/OfflineEarnings.h"
#include "core/OfflineEarningsPanel.h"
#include "core/StartPage.h"
#include "core/TutorialDim.h"
#include "game/GameFixture.h"
#include "platform/services/Events.h"

namespace {

class Offline : public testgame::GameFixture {
public:
    OfflineEarningsPanel& panel() { return *scene().Service<OfflineEarningsPanel>(); }
    OfflineEarnings& offline() { return scene().Require<OfflineEarnings>("the offline earnings"); }
    bool shown() { return panel().object().activeSelf(); }
    // Past the start page (a little over a second) and the cold start's check (2 s).
    void Settle() { Wait(2.5); }
    sky::Object& Part(std::string_view name) { return Find("Canvas/HMIALL/OffLineTime(Clone)/OffLineBox/" + std::string(name)); }
    void Away(double seconds) {
        host().Background();
        services().manualClock->Advance(std::chrono::duration<double>(seconds));
        host().Return();
    }
    int Count(std::string_view name) {
        int n = 0;
        for (const auto& e : services().events->Since(0)) n += e.name == name ? 1 : 0;
        return n;
    }
    std::optional<sky::EventParams> LastParams(std::string_view name) {
        std::optional<sky::EventParams> found;
        for (const auto& e : services().events->Since(0))
            if (e.name == name) found = e.params;
        return found;
    }
    // Shows the panel offering `rate` for 100 s away.
    void Offer(const std::string& rate) {
        Settle();
        wallet().AddIncome(Money::Display(rate));
        Away(100);
        Wait(2.1);
        ASSERT_TRUE(shown());
    }
};

}  // namespace

TEST(OfflineEarnings, LeavingSavesTheMomentAndTheCheckWaitsTwoSecondsAfterReturning) {
    Offline game;
    game.Settle();
    EXPECT_EQ(game.Count("android5_Back In The Game"), 1);  // the cold start is a return
    EXPECT_EQ(game.Count("Back In The Game"), 1);
    EXPECT_FALSE(game.store().HasKey("offlineEarnings"));
    game.wallet().AddIncome(Money::Display("100"));

    game.Away(120);
    EXPECT_EQ(game.Count("android5_GameBackground"), 1);
    EXPECT_FALSE(game.LastParams("GameBackground").has_value());
    EXPECT_EQ(game.store().GetString("offlineEarnings"), "2024/1/1/0/0/2");  // left at 2.5 s
    EXPECT_EQ(game.Count("android5_Back In The Game"), 2);
    game.Wait(1.9);
    EXPECT_FALSE(game.shown());
    game.Wait(0.2);
    ASSERT_TRUE(game.shown());
    EXPECT_FALSE(game.offline().waitingForStartPage());
    EXPECT_EQ(game.panel().offlineAmount.Display(), "12,000");
    EXPECT_EQ(game.panel().amountText->text, "+ 12,000");
    EXPECT_TRUE(game.gm().celebrationQueue.Contains(game.panel().object()));
}

TEST(OfflineEarnings, ACheckUnderTheStartPageWaitsForItToClose) {
    Offline game;
    // A long start page: still up at the 2 s check of the cold start.
    game.store().SetString("offlineEarnings", "2023/12/31/23/0/0");
    game.scene().Service<StartPage>()->slider->maxValue = 600;
    game.wallet().AddIncome(Money::Display("10"));
    game.Wait(2.1);
    EXPECT_TRUE(game.offline().waitingForStartPage());
    EXPECT_FALSE(game.shown());
    game.Wait(1.3);
    ASSERT_TRUE(game.scene().Service<StartPage>()->object().activeSelf());
    EXPECT_FALSE(game.shown());
    game.Wait(0.7);
    ASSERT_FALSE(game.scene().Service<StartPage>()->object().activeSelf());
    ASSERT_TRUE(game.shown());
    // An hour away, counted to the moment of the return, not to the page's close.
    EXPECT_EQ(game.panel().offlineAmount.Display(), "36,000");
    // Offered once: collected, it does not come back without another time away.
    EXPECT_FALSE(game.offline().waitingForStartPage());
    game.Tap(game.Part("OffLineTurnoff"));
    ASSERT_FALSE(game.shown());
    game.offline().StartPageWent();
    game.Wait(3);
    EXPECT_FALSE(game.shown());
}

TEST(OfflineEarnings, WithoutALeavingMomentThereIsNothingToOffer) {
    Offline game;
    game.scene().Service<StartPage>()->slider->maxValue = 300;
    game.wallet().AddIncome(Money::Display("10"));
    game.Wait(6);
    EXPECT_FALSE(game.offline().waitingForStartPage());
    EXPECT_FALSE(game.shown());
}

TEST(OfflineEarnings, TheAmountIsTheTimeAwayCappedAtFourHoursTimesTheRate) {
    struct Case {
        const char* rate;
        double away;
        const char* amount;  // null: no panel
    };
    const Case cases[] = {
        {"1", 60, nullptr},          // a minute is not more than a minute (left at mid-second)
        {"1", 61, "61"},
        {"1", 14400, "14,400"},
        {"1", 36000, "14,400"},      // ten hours count as four
        {"1,234K", 100, "123,400K"}, // the display-form rate, its dropped digits as zeros
        {"100", 61.4, "6,100"},      // whole seconds
        {"0", 36000, nullptr},       // nothing flying
        {"100", -3600, nullptr},     // the clock set back
        // Jumps of any size: the cap, or nothing for a clock set back; no arithmetic overflows.
        {"1", 8e9, "14,400"},
        {"1", 1e300, "14,400"},
        {"1", -8e9, nullptr},
        {"1", -1e300, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + " for " + std::to_string(c.away) + " s");
        Offline game;
        game.Settle();
        game.wallet().AddIncome(Money::Display(c.rate));
        game.Away(c.away);
        game.Wait(2.1);
        if (c.amount == nullptr) {
            EXPECT_FALSE(game.shown());
            continue;
        }
        ASSERT_TRUE(game.shown());
        EXPECT_EQ(game.panel().offlineAmount.Display(), c.amount);
        EXPECT_EQ(game.panel().amountText->text, std::string("+ ") + c.amount);
    }
}

TEST(OfflineEarnings, AMalformedLeavingMomentEndsTheCheckWithoutAPanel) {
    Offline game;
    game.Settle();
    game.wallet().AddIncome(Money::Display("10"));
    game.store().SetString("offlineEarnings", "2024/1/1/0/0");
    const std::size_t cursor = game.services().debugLog->Cursor();
    game.offline().Offer();
    EXPECT_FALSE(game.shown());
    // Said once, with the value, and the game goes on.
    const auto lines = game.services().debugLog->LinesSince(cursor);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("saved value offlineEarnings = \"2024/1/1/0/0\" is not a timestamp"), std::string::npos)
        << lines[0];
}

TEST(OfflineEarnings, CollectingPaysTheBalanceOnlyAndClosesThePanel) {
    Offline game;
    game.Offer("1,234K");
    game.Tap(game.Part("OffLineTurnoff"));
    EXPECT_FALSE(game.shown());
    EXPECT_FALSE(game.gm().celebrationQueue.Contains(game.panel().object()));
    EXPECT_EQ(game.wallet().Balance().digits(), "123400500");
    EXPECT_EQ(game.store().GetString("curmoney"), "123400500");
    EXPECT_EQ(game.wallet().LifetimeMoney().digits(), "500");
    EXPECT_EQ(game.store().GetString("curmoneyAll"), "500");
    EXPECT_EQ(game.LastParams("android5_OffLine"), (sky::EventParams{{"turnoff", ""}}));
    EXPECT_EQ(game.store().GetString("offlineEarnings"), "2024/1/1/0/0/2");  // left as it was
}

TEST(OfflineEarnings, AWatchedAdvertisementPaysTwiceAndUsesTheTimeAwayUp) {
    Offline game;
    game.Offer("1,234K");
    sky::Object& button = game.Part("OffLineAds");
    ASSERT_TRUE(button.GetComponent<sky::Button>()->interactable);

    // Skipped: nothing, the panel stays.
    game.Tap(button);
    ASSERT_TRUE(game.services().ads->EndShown(sky::AdFinishResult::Skipped));
    game.Frames(1);
    EXPECT_TRUE(game.shown());
    EXPECT_EQ(game.wallet().Balance().digits(), "500");

    game.Wait(1.1);  // the next advertisement fills
    game.Tap(button);
    game.Wait(3);
    ASSERT_TRUE(game.services().ads->EndShown(sky::AdFinishResult::Finished));
    game.Frames(1);
    EXPECT_FALSE(game.shown());
    EXPECT_EQ(game.wallet().Balance().digits(), "246800500");
    EXPECT_EQ(game.wallet().LifetimeMoney().digits(), "500");
    EXPECT_EQ(game.store().GetString("curmoneyAll"), "500");
    EXPECT_EQ(game.LastParams("OffLine"), (sky::EventParams{{"awards", ""}}));
    EXPECT_EQ(game.store().GetString("offlineEarnings"), "2024/1/1/0/1/48");
    EXPECT_EQ(game.store().GetString("tasktodayads"), "20240101");
}

TEST(OfflineEarnings, ThePanelStepsAsideForTheTutorialUncollected) {
    Offline game;
    game.Offer("10");
    sky::Object& tutorial = game.scene().CreateObject("processGuidance", &game.background());
    game.scene().Provide(tutorial.AddComponent<TutorialDim>());
    game.Frames(1);
    EXPECT_FALSE(game.shown());
    EXPECT_FALSE(game.gm().celebrationQueue.Contains(game.panel().object()));
    EXPECT_EQ(game.wallet().Balance().digits(), "500");
}
