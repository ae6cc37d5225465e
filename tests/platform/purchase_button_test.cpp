// A buy button: a completed purchase reaches the game's handler, a cancelled one nothing.
#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/purchase/PurchaseButton.h"
#include "platform/scene/Scene.h"
#include "platform/store/Store.h"
#include "support/SaveOnDisk.h"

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

TEST(PurchaseButton, APurchaseIsOnDiskBeforeItsRewardShows) {
    // The reward shows at the next drawn frame at the earliest; by the time the store's confirmation
    // returns, what the handler credited is in the database file itself, not only in the log.
    testsave::TempFolder folder;
    const auto file = folder.path() / "save.db";
    auto save = Store::OpenFile(file);
    Scene scene;
    LocalPurchaseStore store;
    scene.Provide<PurchaseStore>(store);
    scene.Provide(*save);
    Object& button = scene.CreateObject("IAP2");
    button.SetActive(false);
    auto& pack = button.AddComponent<PurchaseButton>();
    pack.product = {"diamonds_2", "500 diamonds", "$3.99"};
    pack.onPurchaseComplete.AddListener([&] { save->SetInt("jewel", save->GetInt("jewel") + 500); });
    button.SetActive(true);
    scene.Frame(1.0 / 60);
    save->SetInt("leveltempo", 7);
    save->Commit();  // an ordinary frame before it, not yet synced

    ASSERT_TRUE(store.CompleteNow("diamonds_2"));
    const auto onDisk = testsave::WhatAPowerCutLeaves(file);
    ASSERT_TRUE(onDisk.contains("jewel"));
    EXPECT_EQ(std::get<std::int32_t>(onDisk.at("jewel")), 500);
    EXPECT_EQ(std::get<std::int32_t>(onDisk.at("leveltempo")), 7);
}
