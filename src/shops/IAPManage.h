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

class JewelManage;
class SpecialEffect;

class IAPManage : public sky::Component {
public:
    static constexpr int kPacks = 6;
    // Per pack: the diamonds it credits and the price reported to the attribution service.
    static constexpr std::array<std::int32_t, kPacks> kDiamonds = {20, 60, 168, 320, 850, 1900};
    static constexpr std::array<std::string_view, kPacks> kPrices = {"1.99", "4.99", "11.99", "19.99", "49.99", "99.99"};
    static constexpr std::int32_t kTodayDiamonds = 100;
    static constexpr std::int64_t kTodayBoostSeconds = 24 * 60 * 60;

    sky::Ref<sky::Button> turnoff;
    sky::Ref<JewelManage> jewelManage;
    sky::Ref<sky::Text> todayRemain;  // the countdown to midnight
    sky::Ref<sky::Button> todayIAPbutton;
    sky::Ref<sky::Button> IAP1, IAP2, IAP3, IAP4, IAP5, IAP6;
    sky::Ref<sky::Text> IAP1Awards, IAP2Awards, IAP3Awards, IAP4Awards, IAP5Awards, IAP6Awards;

    // The purchase store's product ids: "IAP1" … "IAP6", and "today" for the daily pack.
    static std::string ProductId(int pack) { return "IAP" + std::to_string(pack); }
    static constexpr std::string_view kTodayProduct = "today";

    // Completed purchases, bound to the packs' purchase buttons by the template.
    void IPA1AwardsOnclick() { PackPurchased(1); }
    void IPA2AwardsOnclick() { PackPurchased(2); }
    void IPA3AwardsOnclick() { PackPurchased(3); }
    void IPA4AwardsOnclick() { PackPurchased(4); }
    void IPA5AwardsOnclick() { PackPurchased(5); }
    void IPA6AwardsOnclick() { PackPurchased(6); }
    void TodayAwardsOnclick();
    void TurnoffOnclick();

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
    sky::Ref<SpecialEffect> diamondFlight_;
    void SetTodayButton(bool available);
    sky::Ref<sky::Text>& Awards(int pack);
    sky::Ref<sky::Button>& Pack(int pack);
};
