// The local advertisement network: fill timing, result delivery to subscribers and listeners, and
// the readiness override the scripts use.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/Ads.h"
#include "platform/services/DebugLog.h"

namespace sky {
namespace {

// Sixty of these make one second, so the tests count time in frames: 59 is just short of the fill
// and 60 reaches it. 1/60 has no exact binary form, so those boundaries also depend on how the
// network handles the rounding of the sum.
constexpr double kFrame = 1.0 / 60.0;
constexpr std::string_view kPlacement = "Rewarded_Android";

std::string ResultName(AdFinishResult r) {
    return r == AdFinishResult::Finished ? "Finished" : r == AdFinishResult::Skipped ? "Skipped" : "Failed";
}

// Writes what it hears into a shared journal, prefixed with its name.
struct Recorder : AdSubscriber, AdLoadListener, AdShowListener {
    // The journal is held by reference and shared by the recorders, so one expected list checks
    // both what was heard and the order across recorders. It must outlive them.
    Recorder(std::string n, std::vector<std::string>& j) : name(std::move(n)), journal(j) {}
    void Note(const std::string& what) { journal.push_back(name + " " + what); }

    void OnAdReady(std::string_view p) override { Note("ready " + std::string(p)); }
    void OnAdStarted(std::string_view p) override { Note("start " + std::string(p)); }
    void OnAdFinished(std::string_view p, AdFinishResult r) override {
        Note("finish " + std::string(p) + " " + ResultName(r));
        // Runs after the note, so the outcome is in the journal even when the hook throws, and
        // before the callback returns, so the hook acts in the middle of a delivery.
        if (onFinish) onFinish();
    }
    void OnAdError(std::string_view m) override { Note("error " + std::string(m)); }

    void OnAdLoaded(std::string_view p) override { Note("loaded " + std::string(p)); }
    void OnAdLoadFailed(std::string_view p, AdLoadError k, std::string_view) override {
        Note("load failed " + std::string(p) + " " + std::string(ErrorKindName(k)));
    }
    void OnAdShowStarted(std::string_view p) override { Note("show start " + std::string(p)); }
    void OnAdShowClicked(std::string_view p) override { Note("show click " + std::string(p)); }
    void OnAdShowCompleted(std::string_view p, AdShowState s) override {
        Note("show complete " + std::string(p) + " " +
             (s == AdShowState::Completed ? "Completed" : s == AdShowState::Skipped ? "Skipped" : "Unknown"));
    }
    void OnAdShowFailed(std::string_view p, AdShowError k, std::string_view) override {
        Note("show failed " + std::string(p) + " " + std::string(ErrorKindName(k)));
    }

    std::string name;
    std::vector<std::string>& journal;
    std::function<void()> onFinish;
};

// GoogleTest builds a new fixture for each test, so network, log and journal start out fresh every
// time.
class ServicesAds : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ads.Tick(kFrame);
    }
    // Initialised, filled, and the first ready already heard.
    void StartReady() {
        // No recorder is subscribed yet, so call this before Subscribe to keep the first
        // announcement out of the journal. A failed ASSERT here leaves only this helper; the test
        // body goes on.
        ads.Initialize("1234567", false);
        ASSERT_FALSE(ads.IsReady(kPlacement));
        Frames(60);
        ASSERT_TRUE(ads.IsReady(kPlacement));
        journal.clear();
    }
    // Empties the journal as it returns it, so each expectation covers only what was heard since
    // the previous Take.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    // Declared before the network that takes its address, so it is built first and destroyed last.
    // The journal likewise precedes the recorders that bind to it.
    DebugLog debugLog;
    LocalAdNetwork ads{&debugLog};
    std::vector<std::string> journal;
    Recorder a{"a", journal}, b{"b", journal};
};

TEST_F(ServicesAds, ReadyOneSecondAfterInitialisationAndAfterEachAdvertisement) {
    ads.Subscribe(&a);
    ads.Subscribe(&b);
    ads.Subscribe(&a);  // once is enough
    // A second and a half passes without counting towards the fill: after Initialize a full 60
    // frames are still needed.
    Frames(90);
    EXPECT_FALSE(ads.IsReady(kPlacement)) << "never ready before initialisation";

    ads.Initialize("1234567", false);
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(ads.GameId(), "1234567");
    EXPECT_FALSE(ads.TestMode());
    Frames(59);
    EXPECT_FALSE(ads.IsReady(kPlacement));
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_TRUE(ads.IsReady(kPlacement));
    EXPECT_EQ(Take(), (std::vector<std::string>{"a ready Rewarded_Android", "b ready Rewarded_Android"}));
    Frames(120);
    EXPECT_TRUE(journal.empty()) << "ready is announced once per advertisement";

    // The state changes at once, while the start callback waits for the next Tick.
    ads.Show(kPlacement);
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_EQ(ads.ShownPlacement(), kPlacement);
    EXPECT_FALSE(ads.IsReady(kPlacement));
    EXPECT_TRUE(journal.empty()) << "nothing is delivered inside Show";
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a start Rewarded_Android", "b start Rewarded_Android"}));
    Frames(600);  // plays until ended, however long that takes
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_TRUE(journal.empty());

    // Every subscriber hears the outcome, at once.
    EXPECT_TRUE(ads.EndShown(AdFinishResult::Finished));
    EXPECT_EQ(Take(), (std::vector<std::string>{"a finish Rewarded_Android Finished",
                                                "b finish Rewarded_Android Finished"}));
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(ads.ShownPlacement(), "");
    // Nothing is showing any more, so a second end returns false and the journal gains no second
    // outcome.
    EXPECT_FALSE(ads.EndShown(AdFinishResult::Finished));
    EXPECT_FALSE(ads.IsReady(kPlacement));
    // The refill is timed from the end of the advertisement, not from Show: the 600 frames it
    // played do not shorten the wait.
    Frames(59);
    EXPECT_FALSE(ads.IsReady(kPlacement));
    Frames(1);
    EXPECT_TRUE(ads.IsReady(kPlacement));
    EXPECT_EQ(Take(), (std::vector<std::string>{"a ready Rewarded_Android", "b ready Rewarded_Android"}));

    ads.Unsubscribe(&b);
    ads.Show(kPlacement);
    ads.EndShown(AdFinishResult::Skipped);  // ended before the next frame: start still comes first
    EXPECT_EQ(Take(), (std::vector<std::string>{"a start Rewarded_Android", "a finish Rewarded_Android Skipped"}));
}

TEST_F(ServicesAds, ShowWithoutAnAdvertisementFailsOnTheNextTick) {
    ads.Subscribe(&a);
    ads.Show(kPlacement);  // not initialised
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_TRUE(journal.empty());
    Frames(1);
    // Before initialisation a subscriber gets the error first and then the Failed finish. The
    // unfilled case below gives the finish alone.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a error advertisements are not initialised",
                                                "a finish Rewarded_Android Failed"}));

    ads.Initialize("1", false);
    ads.Show(kPlacement);  // initialised but not filled yet
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a finish Rewarded_Android Failed"}));
    EXPECT_FALSE(ads.IsShowing());

    // With a listener the failure goes to b only, with its reason; a is still subscribed and hears
    // nothing.
    ads.Show(kPlacement, &b);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b show failed Rewarded_Android NotReady"}));
}

TEST_F(ServicesAds, SubscribersMayComeAndGoWhileResultsAreDelivered) {
    StartReady();
    Recorder c{"c", journal};
    ads.Subscribe(&a);
    ads.Subscribe(&b);
    // a's answer to the result: b leaves before its turn, c joins (too late for this result), a leaves.
    a.onFinish = [&] {
        ads.Unsubscribe(&b);
        ads.Subscribe(&c);
        ads.Unsubscribe(&a);
    };
    ads.Show(kPlacement);
    Frames(1);
    // Drops the start lines, so the next Take holds the outcome alone.
    Take();
    ads.EndShown(AdFinishResult::Finished);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a finish Rewarded_Android Finished"}));

    Frames(60);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c ready Rewarded_Android"}));

    // A result handler that shows again gets its own outcome on a later frame, not nested in this one.
    c.onFinish = [&] { ads.Show(kPlacement); };
    ads.Show(kPlacement);
    Frames(1);
    ads.EndShown(AdFinishResult::Finished);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c start Rewarded_Android", "c finish Rewarded_Android Finished"}));
    // Cleared before the Tick, since the Failed finish would otherwise call Show yet again.
    c.onFinish = nullptr;
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c finish Rewarded_Android Failed"}));
}

TEST_F(ServicesAds, AFailingHandlerIsLoggedAndTheOthersStillHear) {
    StartReady();
    a.onFinish = [] { throw std::runtime_error("bad value"); };
    ads.Subscribe(&a);
    ads.Subscribe(&b);
    ads.Show(kPlacement);
    // No frame has run since Show, so the start lines are delivered here too, ahead of the
    // outcome. That is why only the last entry is compared.
    ads.EndShown(AdFinishResult::Finished);
    EXPECT_EQ(journal.back(), "b finish Rewarded_Android Finished");
    const auto lines = debugLog.Lines();
    // Has to be an ASSERT: with an empty log the next line would index past the end.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("bad value"), std::string::npos);
}

TEST_F(ServicesAds, ReadinessOverride) {
    ads.Subscribe(&a);
    ads.Initialize("1", false);
    // The override hides readiness but does not stop the fill, which completes during these 600
    // frames and shows once the override is cleared.
    ads.SetReadyOverride(false);
    Frames(600);
    EXPECT_FALSE(ads.IsReady(kPlacement));
    EXPECT_TRUE(journal.empty());

    // A load that can never be served fails after a short while.
    ads.Load(kPlacement, &b);
    // The load fails on frame 30, half a second after the request.
    Frames(29);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b load failed Rewarded_Android NoFill"}));
    ads.Show(kPlacement);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a finish Rewarded_Android Failed"}));

    // Cleared: the advertisement that filled underneath is ready and announced.
    ads.SetReadyOverride(std::nullopt);
    // IsReady answers from the new state immediately; the announcement follows on the next Tick.
    EXPECT_TRUE(ads.IsReady(kPlacement));
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a ready Rewarded_Android"}));

    // Forced on: ready at once (announced on the next frame), and again right after each one ends.
    ads.Show(kPlacement);
    ads.EndShown(AdFinishResult::Finished);
    // Drops the start and finish lines, both delivered by EndShown.
    Take();
    EXPECT_FALSE(ads.IsReady(kPlacement));
    ads.SetReadyOverride(true);
    EXPECT_TRUE(ads.IsReady(kPlacement));
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a ready Rewarded_Android"}));
    ads.Show(kPlacement);
    EXPECT_FALSE(ads.IsReady(kPlacement)) << "never ready while one is showing";
    ads.EndShown(AdFinishResult::Skipped);
    // No 60-frame refill is needed while the override is on.
    EXPECT_TRUE(ads.IsReady(kPlacement));
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a ready Rewarded_Android"}));
    EXPECT_EQ(ads.ReadyOverride(), true);
}

TEST_F(ServicesAds, LoadAndShowWithAListener) {
    ads.Subscribe(&a);  // subscribers hear nothing of listener shows
    ads.Load(kPlacement, &b);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b load failed Rewarded_Android NotInitialized"}));

    ads.Initialize("1", false);
    // This load outlasts the 30 frames after which one under a false override fails, and is
    // answered on the tick that fills, after the subscribers' ready.
    ads.Load(kPlacement, &b);
    Frames(59);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a ready Rewarded_Android", "b loaded Rewarded_Android"}));

    ads.Load(kPlacement, &b);  // already filled: still a later tick, never inside Load
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b loaded Rewarded_Android"}));

    // Finished and Skipped both arrive as a completed show with a state, whereas Failed arrives
    // through the separate failure callback.
    const struct {
        AdFinishResult ending;
        const char* heard;
    } endings[] = {
        {AdFinishResult::Finished, "b show complete Rewarded_Android Completed"},
        {AdFinishResult::Skipped, "b show complete Rewarded_Android Skipped"},
        {AdFinishResult::Failed, "b show failed Rewarded_Android Internal"},
    };
    for (const auto& e : endings) {
        // Makes each round ready without waiting for a refill. It is cleared again before another
        // Tick can run, so a hears no ready and the journal holds b's lines alone.
        ads.SetReadyOverride(true);
        ads.Show(kPlacement, &b);
        // Lets the start go out before the click is made.
        Frames(1);
        ads.ClickShown();
        Frames(1);
        ads.EndShown(e.ending);
        ads.SetReadyOverride(std::nullopt);
        EXPECT_EQ(Take(), (std::vector<std::string>{"b show start Rewarded_Android", "b show click Rewarded_Android",
                                                    e.heard}));
    }

    // A dropped listener hears nothing more: neither its pending load nor its show's outcome.
    ads.Load(kPlacement, &b);
    // Recorder is both kinds of listener, so the cast chooses which role is dropped.
    ads.DropListener(static_cast<AdLoadListener*>(&b));
    // Long enough for the refill at frame 60, which a hears and b's dropped load does not.
    Frames(120);
    ads.Show(kPlacement, &b);
    // Dropped before any Tick, so b misses the start as well as the outcome. The one line expected
    // below is a's ready from the refill.
    ads.DropListener(static_cast<AdShowListener*>(&b));
    ads.EndShown(AdFinishResult::Finished);
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a ready Rewarded_Android"}));
}

}  // namespace
}  // namespace sky
