// A buy button: a completed purchase reaches the game's handler, a cancelled one nothing.
#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/purchase/PurchaseButton.h"
#include "platform/scene/Scene.h"

using namespace sky;

TEST(PurchaseButton, ConfirmCreditsCancelDoesNotAndADestroyedButtonUnbinds) {
    Scene scene;
    LocalPurchaseStore store;
    scene.Provide<PurchaseStore>(store);
    auto& input = scene.SetSystem(FramePhase::Input, std::make_unique<InputSystem>(scene));
    int credited = 0;
    // Set up hidden, as a panel template is: the product is registered when the button wakes.
    Object& c = scene.CreateObject("IAP2");
    c.SetActive(false);
    c.AddComponent<Image>();
    auto& pack = c.AddComponent<PurchaseButton>();
    pack.product = {"diamonds_2", "500 diamonds", "$3.99"};
    pack.onPurchaseComplete.AddListener([&] { ++credited; });
    c.SetActive(true);

    input.Tap(c);
    scene.Frame(1.0 / 60);
    scene.Frame(1.0 / 60);
    ASSERT_NE(store.Pending(), nullptr);
    EXPECT_EQ(store.Pending()->title, "500 diamonds");
    store.Cancel();
    EXPECT_EQ(credited, 0);

    input.Tap(c);
    scene.Frame(1.0 / 60);
    scene.Frame(1.0 / 60);
    EXPECT_TRUE(store.Confirm());
    EXPECT_EQ(credited, 1);

    scene.Destroy(c);
    scene.Frame(1.0 / 60);
    EXPECT_FALSE(store.IsBound("diamonds_2"));
}
