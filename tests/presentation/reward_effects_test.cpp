// Reward flights: the diamond flight's timing from the moment it is shown, the coin flight's course
// and its shared counter pulse, and the coins of the offline earnings.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "core/OfflineEarningsPanel.h"
#include "presentation/FlightItem.h"
#include "presentation/RollingMoneyCounter.h"
#include "progression/TaskFixture.h"

namespace {

using testtasks::TaskGame;

// Each time is read once per frame, so an event shows up to a frame after it happens. The half
// frame on top absorbs rounding in the summed frame times.
constexpr double kTolerance = 1.5 / 60;  // a frame and a half

// Frame by frame from the flight's showing: when each item popped up and left for the counter,
// and when the flight was gone.
struct Timeline {
    // -1 means not seen yet. An item that never pops or never leaves keeps it and so fails the
    // comparison with its scheduled time.
    std::vector<double> pops, departures;
    double gone = -1;
};

// Samples once before the first frame and then after each one, until `limit` seconds past `t0`.
// Only the first sighting of an event is kept, so `t0` must be the scene time at which the flight
// was shown.
Timeline Watch(TaskGame& game, DiamondFlight& flight, double t0, double limit) {
    const std::size_t n = flight.itemsRoot.size();
    Timeline line{std::vector<double>(n, -1), std::vector<double>(n, -1)};
    // The flight is destroyed during the watch, so it is reached through a Ref that tests false
    // afterwards, not through the `flight` parameter.
    sky::Ref<DiamondFlight> alive(&flight);
    auto look = [&] {
        const double t = game.scene().time() - t0;
        // A flight marked for destruction already counts as gone. Returning here also keeps the
        // loop below from touching items of a dead flight.
        if (!alive || alive->object().destroyPending()) {
            if (line.gone < 0) line.gone = t;
            return;
        }
        for (std::size_t i = 0; i < n; ++i) {
            sky::Object& item = *alive->itemsRoot[i];
            if (line.pops[i] < 0 && item.activeSelf()) line.pops[i] = t;
            // The pending "RemoveItem" call is the sign that an item has set off. Its position is
            // not compared.
            if (line.departures[i] < 0 && item.GetComponent<FlightItem>()->IsInvoking("RemoveItem"))
                line.departures[i] = t;
        }
    };
    // Without this look before any frame, an item that is up from the start would be timed a frame
    // late.
    look();
    while (game.scene().time() - t0 < limit) {
        game.Frames(1);
        look();
    }
    return line;
}

TEST(DiamondFlight, SixItemsPopAndFlyOnTheirScheduleAndTheFlightIsGoneAt2_8Seconds) {
    TaskGame game;
    game.Seed({{1, "1/False"}});
    game.store().SetInt("taskAirlpaneNumber1", 5);
    game.Settle();
    game.OpenTasks();
    game.CollectRow(1);
    DiamondFlight& flight = *game.Flights<DiamondFlight>().front();
    ASSERT_EQ(flight.itemsRoot.size(), 6u);
    game.CloseTasks();  // shown in the release frame, the last of the tap
    const Timeline line = Watch(game, flight, game.scene().time(), 3.2);
    // Items pop 0.2 s apart and each leaves 0.6 s after its own pop. The last pops at 1.0, leaves
    // at 1.6, and the flight is gone 1.2 s later, at 2.8.
    const double pops[] = {0, 0.2, 0.4, 0.6, 0.8, 1.0};
    const double departures[] = {0.6, 0.8, 1.0, 1.2, 1.4, 1.6};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(line.pops[i], pops[i], kTolerance) << "item " << i;
        EXPECT_NEAR(line.departures[i], departures[i], kTolerance) << "item " << i;
    }
    EXPECT_NEAR(line.gone, 2.8, kTolerance);
    EXPECT_FALSE(game.Panel().diamondFlight);
    // Every item landed on the diamond counter.
    EXPECT_EQ(game.wallet().DiamondCount().count(), 1);
}

TEST(DiamondFlight, OneItemPopsAtOnceFliesAt0_2AndIsGoneAt1_4) {
    TaskGame game;
    game.Settle();
    sky::Scene& scene = game.scene();
    sky::Object& root = scene.CreateObject("OneDiamond", &game.Find("Canvas"));
    // Hidden while it is put together, so that the first showing below happens with the sprite,
    // the counter picture and the item in place.
    root.SetActive(false);
    DiamondFlight& flight = root.AddComponent<DiamondFlight>();
    flight.diamondSprite = "ui/diamond";
    flight.diamondPicture = &game.Find("Canvas/BG/TopBar/JewelCounter/jewelimage");
    sky::Object& item = scene.CreateObject("Item", &root);
    item.AddComponent<sky::Image>();
    item.AddComponent<FlightItem>();
    item.localScale = {0.8f, 0.8f};
    flight.itemsRoot.emplace_back(&item);
    // The item must be in itemsRoot before this call, which gives the listed items their sprite.
    flight.DiamondFlightItems();
    EXPECT_EQ(item.GetComponent<sky::Image>()->sprite, "ui/diamond");
    // Created shown, it hides itself in its first frame and waits.
    root.SetActive(true);
    game.Frames(2);
    EXPECT_FALSE(root.activeSelf());
    game.Wait(1);
    EXPECT_FALSE(root.activeSelf());

    // The second showing is the one that starts the flight. The lone item leaves after 0.2 s, not
    // 0.6, and the same 1.2 s to the end makes 1.4.
    root.SetActive(true);
    const Timeline line = Watch(game, flight, scene.time(), 1.8);
    EXPECT_NEAR(line.pops[0], 0, kTolerance);
    EXPECT_NEAR(line.departures[0], 0.2, kTolerance);
    EXPECT_NEAR(line.gone, 1.4, kTolerance);
}

TEST(CoinFlight, TenCoinsTogetherFlyToTheCounterAndPulseItOnce) {
    TaskGame game;
    game.Settle();
    sky::Object& counter = game.scene().Require<RollingMoneyCounter>("the money counter").object();
    const sky::Vec2 target = game.Find("Canvas/BG/TopBar/MoneyBar/moneybg").WorldPosition();
    std::vector<sky::Ref<CoinFlight>> coins;
    for (int i = 0; i < 10; ++i)
        coins.emplace_back(&CoinFlight::Create(game.scene(), {-200.0f + 40 * static_cast<float>(i), -300}));
    const double t0 = game.scene().time();
    // A pulse is counted when the counter's scale rises past 1.3. `up` holds the previous frame's
    // state, so a pulse lasting many frames counts once.
    int pulses = 0;
    bool up = false;
    double arrived = -1, gone = -1;
    long pulsing = 0;  // coins whose pulse is running, at most
    while (game.scene().time() - t0 < 2.6) {
        game.Frames(1);
        const double t = game.scene().time() - t0;
        // Coins that are already destroyed are skipped. The highest number seen in one frame is
        // kept.
        pulsing = std::max(pulsing, static_cast<long>(std::count_if(coins.begin(), coins.end(), [](const auto& c) {
                               return c && c->IsInvoking("FlyCoin");
                           })));
        const bool big = counter.localScale.x > 1.3f;
        if (big && !up) ++pulses;
        up = big;
        if (coins[0] && arrived < 0 && (coins[0]->object().WorldPosition() - target).Length() < 0.5f) arrived = t;
        if (!coins[0] && gone < 0) gone = t;
        if (t > 0.5 && t < 0.6) {
            EXPECT_EQ(coins[0]->object().WorldPosition(), (sky::Vec2{-200, -300}));  // still growing in place
        }
    }
    // Both checks are needed: pulses running on top of each other could look like a single rise in
    // scale, but would show as more than one coin invoking "FlyCoin".
    EXPECT_EQ(pulses, 1);
    EXPECT_EQ(pulsing, 1);
    EXPECT_NEAR(arrived, 1.4, kTolerance);
    EXPECT_NEAR(gone, 2.4, kTolerance);
    EXPECT_FLOAT_EQ(counter.localScale.x, 1.0f);
    // The pulse is over: a later coin pulses the counter again.
    CoinFlight::Create(game.scene(), {0, 0});
    pulses = 0;
    up = false;
    // 120 frames are about 2 s, enough for the coin to arrive at 1.4 s and start its pulse.
    for (int f = 0; f < 120; ++f) {
        game.Frames(1);
        const bool big = counter.localScale.x > 1.3f;
        if (big && !up) ++pulses;
        up = big;
    }
    EXPECT_EQ(pulses, 1);
}

TEST(CoinFlight, CollectingOfflineEarningsSendsACoinFromEveryFlyingAirplanesSlot) {
    // Both ways of taking the earnings must send the same coins: doubling the pay does not double
    // them.
    for (const bool doubled : {false, true}) {
        TaskGame game;
        // Level 5: six open slots; 2 and 4 fly, 1 is parked.
        game.Seed({{1, "3/False"}, {2, "3/True"}, {4, "5/True"}}, 5, 8);
        game.Settle();
        game.Wait(1.5);
        game.host().Background();
        // The time away passes on the manual clock between Background and Return, with no frames
        // run.
        game.services().manualClock->Advance(std::chrono::seconds(100));
        game.host().Return();
        game.Wait(2.1);
        OfflineEarningsPanel& panel = *game.scene().Service<OfflineEarningsPanel>();
        ASSERT_TRUE(panel.object().activeSelf());
        EXPECT_TRUE(game.Flights<CoinFlight>().empty());
        if (doubled)
            panel.PayTwice();
        else
            game.Tap(panel.closeButton->object());
        const auto coins = game.Flights<CoinFlight>();
        // One coin for each of the two flying airplanes. The parked one in slot 1 sends none.
        ASSERT_EQ(coins.size(), 2u) << (doubled ? "doubled" : "collected");
        EXPECT_EQ(coins[0]->object().WorldPosition(), game.Slot(2).WorldPosition());
        EXPECT_EQ(coins[1]->object().WorldPosition(), game.Slot(4).WorldPosition());
        // A coin lasts 2.4 s, so 2.5 s is just enough for both to be gone.
        game.Wait(2.5);
        EXPECT_TRUE(game.Flights<CoinFlight>().empty());
    }
}

}  // namespace
