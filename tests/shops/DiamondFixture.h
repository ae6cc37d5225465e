/*
 * Steers the diamond screens through the same taps a player makes, and reads the results back from
 * the panels, the wallet and the purchase store. Nothing is cached: each accessor walks from the
 * scene or the services again, so the calls stay usable after a restart builds a new scene. The
 * pack panel is reached through the counter, the diamond shop through its button on the main
 * screen.
 */
#pragma once
// The game with handles on the diamonds: the diamond counter and its pack panel, the purchase
// store, the diamond shop and its three packs.
#include <string>
#include <vector>

#include "boosts/SpeedBoost.h"
#include "shops/DiamondPackPanel.h"
#include "shops/DiamondCounter.h"
#include "shops/PressFeedback.h"
#include "shops/ShopFixture.h"
#include "shops/DiamondShopPanel.h"
#include "shops/DiamondShopButton.h"

namespace testdiamonds {

class DiamondGame : public testshops::ShopGame {
public:
    DiamondCounter& Counter() { return *scene().Service<DiamondCounter>(); }
    DiamondPackPanel& Packs() { return *Counter().diamondPackPanel; }
    sky::Object& PackButton(const std::string& pack) { return *Packs().object().Find("all/" + pack + "/iapButton"); }
    sky::Button& TodayButton() { return *PackButton("today").GetComponent<sky::Button>(); }
    sky::LocalPurchaseStore& Store() { return *services().purchases; }

    void OpenPacks() { Tap(Find("Canvas/BG/TopBar/JewelCounter")); }
    void ClosePacks() { Tap(*Packs().closeButton->object().parent()->FindChild("IAPClose")); }

    DiamondShopPanel& Shop() { return *Find("Canvas/BG/ThewholetimeshopButton").GetComponent<DiamondShopButton>()->diamondShopPanel; }
    void OpenShop() { Tap(Find("Canvas/BG/ThewholetimeshopButton")); }
    // Packs count from 1, and whatever is neither 1 nor 2 gives the third pack, here and in the
    // two lookups below.
    sky::Button& ShopBuy(int pack) { return pack == 1 ? *Shop().pack1Button : pack == 2 ? *Shop().pack2Button : *Shop().pack3Button; }
    sky::Button& ShopTopUp(int pack) { return pack == 1 ? *Shop().pack1TopUp : pack == 2 ? *Shop().pack2TopUp : *Shop().pack3TopUp; }
    std::string ShopAmount(int pack) {
        return (pack == 1 ? *Shop().pack1Amount : pack == 2 ? *Shop().pack2Amount : *Shop().pack3Amount).text;
    }

    // The attribution side of the events since `cursor`.
    std::vector<sky::EventRecord> Attribution(std::size_t cursor) {
        std::vector<sky::EventRecord> out;
        // Keeps the log's order, so a test may index the result. Take the cursor before the action
        // under test, or its events are skipped.
        for (const auto& e : services().events->Since(cursor))
            if (e.to == sky::EventSink::Attribution) out.push_back(e);
        return out;
    }
};

}  // namespace testdiamonds
