#pragma once
// The game with handles on the airplane shop and the quick buy: the rows, the panel, the quick-buy
// button, and a finger that buys a row through the panel as a player does (open, scroll the row
// into view, tap its buy button).
#include <string>
#include <string_view>

#include "platform/scene/ScrollView.h"
#include "progression/LevelFixture.h"
#include "shops/MaininterfaceShop.h"
#include "shops/ShopAirplaneGird.h"
#include "shops/ShopBG.h"
#include "shops/ShopManage.h"

namespace testshops {

class ShopGame : public testlevels::LevelGame {
public:
    // Settled: the slots rebuilt and the shop panel loaded, its rows started and the first offer made.
    void Settle() { BootAndSettle(); }

    ShopManage& Manage() { return *scene().Service<ShopManage>(); }
    ShopBG& Panel() { return *Manage().shopBG->GetComponent<ShopBG>(); }
    MaininterfaceShop& Quick() { return *scene().Service<MaininterfaceShop>(); }
    ShopAirplaneGird& Row(int level) {
        return *Panel().planesCounts->child(static_cast<std::size_t>(level - 1))->GetComponent<ShopAirplaneGird>();
    }
    sky::ScrollView& List() { return *Panel().planesCounts->parent()->GetComponent<sky::ScrollView>(); }
    sky::Object& BuyButton(int level) { return Row(level).buttonPrice->object(); }

    void OpenShop() {
        Tap(Find("Canvas/BG/ShopButton"));
        Frames(1);
    }
    // Opens the shop if needed, scrolls the row into view and taps its buy button.
    void BuyInShop(int level) {
        if (!Manage().shopBG->activeSelf()) OpenShop();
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
