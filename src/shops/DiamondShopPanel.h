#pragma once
// The diamond shop ("Prefabs/HMIAll/ThewholetimeshopBG", stored hidden): three packs of money worth
// 4 hours, 1 day and 2 days of the money per second at the moment the panel is shown, for 35, 100
// and 200 diamonds. A pack the player cannot afford is greyed, its buy button and press feedback
// disabled, and a top-up button in its place opens the diamond packs. Buying adds to the balance
// only (not to the money earned in total) and shows it at once.
#include <array>
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

#include "core/Money.h"

class DiamondShopPanel : public sky::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/HMIAll/ThewholetimeshopBG";
    static constexpr int kPacks = 3;
    static constexpr std::array<std::int32_t, kPacks> kPrices = {35, 100, 200};
    static constexpr std::array<long long, kPacks> kSeconds = {14400, 86400, 172800};

    sky::Ref<sky::Button> closeButton;
    sky::Ref<sky::Button> pack1Button, pack1TopUp;
    sky::Ref<sky::Text> pack1Amount;
    sky::Ref<sky::Button> pack2Button, pack2TopUp;
    sky::Ref<sky::Text> pack2Amount;
    sky::Ref<sky::Button> pack3Button, pack3TopUp;
    sky::Ref<sky::Text> pack3Amount;

    void OnPack1Clicked() { Buy(1); }
    void OnPack2Clicked() { Buy(2); }
    void OnPack3Clicked() { Buy(3); }
    // Shows the diamond packs (once the diamond counter has loaded them).
    void OpenDiamondPacks();
    void OnCloseClicked();
    void ShowAffordablePacks();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // What each pack gives, fixed as the panel is shown (and as its label shows it).
    std::array<Money, kPacks> packMoney_{};
    struct PackParts {
        sky::Ref<sky::Button>& buy;
        sky::Ref<sky::Button>& topUp;
        sky::Ref<sky::Text>& amount;
    };
    PackParts Parts(int pack);
    void Buy(int pack);
};
