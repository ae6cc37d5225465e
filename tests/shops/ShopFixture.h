#pragma once
// The game with handles on the airplane shop and the quick buy: the rows, the panel, the quick-buy
// button, and a finger that buys a row through the panel as a player does (open, scroll the row
// into view, tap its buy button).
#include <string>
#include <string_view>

#include "platform/scene/ScrollView.h"
#include "progression/LevelFixture.h"
#include "shops/QuickBuyButton.h"
#include "shops/AirplaneShopRow.h"
#include "shops/ShopPanel.h"
#include "shops/ShopButton.h"

namespace testshops {

class ShopGame : public testlevels::LevelGame {
public:
    // Settled: the slots rebuilt and the shop panel loaded, its rows started and the first offer made.
    void Settle() { BootAndSettle(); }

    ShopButton& MainButton() { return *scene().Service<ShopButton>(); }
    ShopPanel& Panel() { return *MainButton().shopPanel->GetComponent<ShopPanel>(); }
    QuickBuyButton& Quick() { return *scene().Service<QuickBuyButton>(); }
    AirplaneShopRow& Row(int level) {
        return *Panel().airplaneRowsRoot->child(static_cast<std::size_t>(level - 1))->GetComponent<AirplaneShopRow>();
    }
    sky::ScrollView& List() { return *Panel().airplaneRowsRoot->parent()->GetComponent<sky::ScrollView>(); }
    sky::Object& BuyButton(int level) { return Row(level).buttonPrice->object(); }

    void OpenShop() {
        Tap(Find("Canvas/BG/ShopButton"));
        Frames(1);
    }
    // Opens the shop if needed, scrolls the row into view and taps its buy button.
    void BuyInShop(int level) {
        if (!MainButton().shopPanel->activeSelf()) OpenShop();
        List().ScrollToItem(level - 1);
        Frames(1);
        Tap(BuyButton(level));
    }
    void QuickBuy() { Tap(Find("Canvas/BG/MaininterfaceShop")); }

    std::string Popup() { return host().popupText ? host().popupText().value_or("<none>") : "<none>"; }
    std::string Money() { return wallet().Balance().digits(); }

    // The analytics side of the action log since `cursor`: "name key=value" for one-pair entries.
    std::vector<std::string> Actions(std::size_t cursor) {
        std::vector<std::string> out;
        for (const auto& e : services().events->Since(cursor)) {
            if (e.to != sky::EventSink::Analytics) continue;
            std::string line = e.name;
            if (e.params)
                for (const auto& [k, v] : *e.params) line += " " + k + "=" + v;
            out.push_back(line);
        }
        return out;
    }
    std::size_t Cursor() { return services().events->Cursor(); }
};

}  // namespace testshops
