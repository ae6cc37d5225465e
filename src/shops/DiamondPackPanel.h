#pragma once
// The diamond-pack panel ("Prefabs/HMIAll/IAPManage", stored hidden, created by the diamond counter):
// six packs of diamonds and a daily pack (100 diamonds and 24 hours of speed boost, once per
// calendar day), sold through the platform's purchase store. Each pack's purchase button (a
// PurchaseButton set up by the template) starts the purchase; only a completed purchase calls the
// pack's handler here, which reports it to the install-attribution service, logs it and credits it.
// What a purchase credits is saved in the frame it completes, so a game killed right after keeps it,
// once.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class DiamondCounter;
class DiamondFlight;

class DiamondPackPanel : public sky::Component {
public:
    static constexpr int kPacks = 6;
    // Per pack: the diamonds it credits and the price reported to the attribution service.
    static constexpr std::array<std::int32_t, kPacks> kDiamonds = {20, 60, 168, 320, 850, 1900};
    static constexpr std::array<std::string_view, kPacks> kPrices = {"1.99", "4.99", "11.99", "19.99", "49.99", "99.99"};
    static constexpr std::int32_t kTodayDiamonds = 100;
    static constexpr std::int64_t kTodayBoostSeconds = 24 * 60 * 60;

    sky::Ref<sky::Button> closeButton;
    sky::Ref<DiamondCounter> diamondCounter;
    sky::Ref<sky::Text> untilMidnight;  // the countdown to midnight
    sky::Ref<sky::Button> dailyPackButton;
    sky::Ref<sky::Button> pack1, pack2, pack3, pack4, pack5, pack6;
    sky::Ref<sky::Text> pack1Label, pack2Label, pack3Label, pack4Label, pack5Label, pack6Label;

    // The purchase store's product ids: "IAP1" … "IAP6", and "today" for the daily pack.
    static std::string ProductId(int pack) { return "IAP" + std::to_string(pack); }
    static constexpr std::string_view kTodayProduct = "today";

    // Completed purchases, bound to the packs' purchase buttons by the template.
    void OnPack1Purchased() { PackPurchased(1); }
    void OnPack2Purchased() { PackPurchased(2); }
    void OnPack3Purchased() { PackPurchased(3); }
    void OnPack4Purchased() { PackPurchased(4); }
    void OnPack5Purchased() { PackPurchased(5); }
    void OnPack6Purchased() { PackPurchased(6); }
    void OnDailyPackPurchased();
    void OnCloseClicked();

    // "07:05:09"
    static std::string Countdown(std::int64_t seconds);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PackPurchased(int pack);
    // The diamonds bought fly to the counter when the panel closes.
    sky::Ref<DiamondFlight> diamondFlight_;
    void SetDailyPackButton(bool available);
    sky::Ref<sky::Text>& PackLabel(int pack);
    sky::Ref<sky::Button>& Pack(int pack);
};
