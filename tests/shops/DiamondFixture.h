#pragma once
// The game with handles on the diamonds: the diamond counter and its pack panel, the purchase
// store, the diamond shop and its three packs.
#include <string>
#include <vector>

#include "boosts/SpeedxxManage.h"
#include "shops/IAPManage.h"
#include "shops/JewelManage.h"
#include "shops/PutinButton.h"
#include "shops/ShopFixture.h"
#include "shops/ThewholetimeshopBG.h"
#include "shops/ThewholetimeshopManage.h"

namespace testdiamonds {

class DiamondGame : public testshops::ShopGame {
public:
    JewelManage& Counter() { return *scene().Service<JewelManage>(); }
    IAPManage& Packs() { return *Counter().iAPmanage; }
    sky::Object& PackButton(const std::string& pack) { return *Packs().object().Find("all/" + pack + "/iapButton"); }
    sky::Button& TodayButton() { return *PackButton("today").GetComponent<sky::Button>(); }
    sky::LocalPurchaseStore& Store() { return *services().purchases; }

    void OpenPacks() { Tap(Find("Canvas/BG/TopBar/JewelCounter")); }
    void ClosePacks() { Tap(*Packs().turnoff->object().parent()->FindChild("IAPClose")); }

    ThewholetimeshopBG& Shop() { return *Find("Canvas/BG/ThewholetimeshopButton").GetComponent<ThewholetimeshopManage>()->thewholetimeshopBG; }
    void OpenShop() { Tap(Find("Canvas/BG/ThewholetimeshopButton")); }
    sky::Button& ShopBuy(int pack) { return pack == 1 ? *Shop().shop1 : pack == 2 ? *Shop().shop2 : *Shop().shop3; }
    sky::Button& ShopTopUp(int pack) { return pack == 1 ? *Shop().shop11 : pack == 2 ? *Shop().shop22 : *Shop().shop33; }
    std::string ShopAmount(int pack) {
        return (pack == 1 ? *Shop().shopmoney1Text : pack == 2 ? *Shop().shopmoney2Text : *Shop().shopmoney3Text).text;
    }

    // The attribution side of the events since `cursor`.
    std::vector<sky::EventRecord> Attribution(std::size_t cursor) {
        std::vector<sky::EventRecord> out;
        for (const auto& e : services().events->Since(cursor))
            if (e.to == sky::EventSink::Attribution) out.push_back(e);
        return out;
    }
};

}  // namespace testdiamonds
