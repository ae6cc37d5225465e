// Listeners with owners and handles: nothing is called for an owner that has gone or, when asked,
// stopped being enabled; a handle ends its connection however it goes; the advertisement network's
// handles work the same, even when the network goes first.
#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/services/Ads.h"

using namespace sky;

namespace {
struct Owner : Component {};
}  // namespace

TEST(Signal, OwnedListenersGoWithTheirOwnerOrItsEnabledStretch) {
    Scene scene;
    Object& a = scene.CreateObject("a");
    Object& b = scene.CreateObject("b");
    auto& untilDestroyed = a.AddComponent<Owner>();
    auto& untilDisabled = b.AddComponent<Owner>();
    scene.Frame(1.0 / 60);
    Signal<int> signal;
    int heardA = 0, heardB = 0, heardFree = 0;
    signal.AddListener(untilDestroyed, [&](int v) { heardA += v; });
    signal.AddListener(untilDisabled, [&](int v) { heardB += v; }, ListenUntil::Disabled);
    signal.AddListener([&](int v) { heardFree += v; });
    signal.Invoke(1);
    EXPECT_EQ(heardA + heardB + heardFree, 3);

    b.SetActive(false);
    b.SetActive(true);  // a new enabled stretch: the old listener stays gone
    a.SetActive(false);  // hidden is not gone
    signal.Invoke(10);
    EXPECT_EQ(heardA, 11);
    EXPECT_EQ(heardB, 1);
    scene.Destroy(a);
    scene.Frame(1.0 / 60);
    signal.Invoke(100);
    EXPECT_EQ(heardA, 11);
    EXPECT_EQ(heardFree, 111);
    EXPECT_EQ(signal.size(), 1U);
}

TEST(Signal, AHandleDisconnectsWhenItGoesAndAListenerMayRemoveTheOthers) {
    Signal<> signal;
    int first = 0, second = 0;
    {
        Subscription s = signal.Connect([&] { ++first; });
        signal.Invoke();
    }
    signal.Invoke();
    EXPECT_EQ(first, 1);

    signal.AddListener([&] { signal.RemoveAllListeners(); });
    signal.AddListener([&] { ++second; });
    signal.Invoke();
    EXPECT_EQ(second, 0);  // removed before its turn
    Subscription outlives;
    {
        Signal<> shortLived;
        outlives = shortLived.Connect([] {});
    }
    outlives.Disconnect();  // the signal went first: nothing to undo, nothing touched
    EXPECT_FALSE(outlives.connected());
}

TEST(Signal, AdNetworkHandlesUnsubscribeAndSurviveTheNetwork) {
    struct Counter : AdSubscriber {
        int ready = 0;
        void OnAdReady(std::string_view) override { ++ready; }
    };
    Counter kept, dropped;
    auto ads = std::make_unique<LocalAdNetwork>();
    ads->Initialize("local-test", true);
    Subscription keep = ads->Listen(kept);
    {
        Subscription brief = ads->Listen(dropped);
    }
    ads->IsReady("Rewarded_Android");
    ads->SetReadyOverride(true);
    ads->Tick(1.0 / 60);
    EXPECT_GE(kept.ready, 1);
    EXPECT_EQ(dropped.ready, 0);
    ads.reset();
    keep.Disconnect();  // the network went first
}
