/*
 * Runs a panel that sells diamonds: it finds its widgets by path, writes the pack amounts, shows
 * the countdown kept by JewelManage and credits purchases once they complete. Awake must find the
 * daily button before OnEnable sets its state; the pack widgets and JewelManage follow in Start.
 * Both purchase handlers report and log first, then credit the wallet, write the ledger and pass
 * diamondFlight_ to SpecialEffect, whose object OnDisable activates. The day's purchase is
 * remembered in the store, where OnEnable checks it at each showing.
 */
#include "shops/IAPManage.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "boosts/SpeedxxManage.h"
#include "core/GameDay.h"
#include "core/GameFormatError.h"
#include "core/EconomyLedger.h"
#include "core/GameManage.h"
#include "core/Wallet.h"
#include "core/RecordPlayerActions.h"
#include "core/Strings.h"
#include "platform/purchase/PurchaseButton.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/services/DateText.h"
#include "platform/services/Events.h"
#include "platform/store/Store.h"
#include "presentation/SpecialEffect.h"
#include "shops/JewelManage.h"

namespace {

constexpr sky::Color kUnavailable{0, 0, 0, 150.0f / 255.0f};

// The product id doubles as an object name in the template: pack 4 with "jiage/Text" gives
// "all/IAP4/jiage/Text".
std::string Path(int pack, std::string_view child) { return "all/" + IAPManage::ProductId(pack) + "/" + std::string(child); }

// A missing object and a missing component both end as null, which leaves the caller's Ref empty
// and its widget skipped.
template <typename T>
T* At(const sky::Object& root, const std::string& path) {
    sky::Object* o = root.Find(path);
    return o != nullptr ? o->GetComponent<T>() : nullptr;
}

void Record(const sky::Scene& scene, std::string_view key, std::string_view value) {
    RecordPlayerActions::Record(scene, 
            "IAP", sky::EventParams{{std::string(key), std::string(value)}});
}

// Sends the event to the attribution sink alone; the player action log gets its own entry through
// Record. The strings arrive by value and are moved into the parameters.
void ReportPurchase(sky::Scene& scene, std::string revenue, std::string quantity, std::string type, std::string id) {
    scene.Require<sky::Analytics>("attribution service")
        .Record(sky::EventSink::Attribution, "af_purchase",
                sky::EventParams{{"af_currency", "USD"},
                                 {"af_revenue", std::move(revenue)},
                                 {"af_quantity", std::move(quantity)},
                                 {"af_content_type", std::move(type)},
                                 {"af_content_id", std::move(id)}});
}

// The whole text has to be one number that fits 32 bits. "850" gives 850; "850 " leaves a space
// unread, "x850" has no leading digits and "3000000000" is out of range, so all three throw, as
// does an empty text.
std::int32_t ReadAmount(const std::string& text) {
    std::int32_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty())
        throw GameFormatError(text, "a diamond amount");
    return n;
}

}  // namespace

// pack counts from 1 to kPacks while the array counts from 0, so pack 6 is all[5]. Returning the
// member by reference lets Start fill it through this call.
sky::Ref<sky::Text>& IAPManage::Awards(int pack) {
    sky::Ref<sky::Text>* all[] = {&IAP1Awards, &IAP2Awards, &IAP3Awards, &IAP4Awards, &IAP5Awards, &IAP6Awards};
    return *all[pack - 1];
}

sky::Ref<sky::Button>& IAPManage::Pack(int pack) {
    sky::Ref<sky::Button>* all[] = {&IAP1, &IAP2, &IAP3, &IAP4, &IAP5, &IAP6};
    return *all[pack - 1];
}

std::string IAPManage::Countdown(std::int64_t seconds) {
    char buf[32];
    // Hours are not wrapped at 24. For example, 86399 gives 86399 / 3600 = 23, 1439 % 60 = 59 and
    // 86399 % 60 = 59, shown as 23:59:59.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buf;
}

void IAPManage::Awake() { todayIAPbutton = At<sky::Button>(object(), "all/today/iapButton"); }

void IAPManage::Start() {
    jewelManage = scene().Service<JewelManage>();
    if (turnoff) turnoff->onClick.AddListener(*this, [this] { TurnoffOnclick(); });
    for (int pack = 1; pack <= kPacks; ++pack) {
        Pack(pack) = At<sky::Button>(object(), Path(pack, "iapButton"));
        Awards(pack) = At<sky::Text>(object(), Path(pack, "jiage/Text"));
        // This label is also the source of the credited amount, as PackPurchased parses it again,
        // so any decoration such as a unit would make the purchase throw.
        if (Awards(pack)) Awards(pack)->text = std::to_string(kDiamonds[pack - 1]);
    }
}

void IAPManage::OnEnable() {
    GameManage::PanelShown(object());
    Record(scene(), "Open", " ");
    SetTodayButton(!GameDay::SavedToday(scene(), "todayAwards"));
}

void IAPManage::OnDisable() {
    GameManage::PanelHidden(object());
    if (diamondFlight_) diamondFlight_->object().SetActive(true);
}

void IAPManage::Update() {
    // The time is read from JewelManage in each Update, so the panel keeps no countdown of its
    // own; without that component the text stays as it is.
    if (todayRemain && jewelManage) todayRemain->text = Countdown(jewelManage->todayRemain.count());
}

void IAPManage::SetTodayButton(bool available) {
    // Awake may have found no button, and then there is no state to show.
    if (!todayIAPbutton) return;
    todayIAPbutton->interactable = available;
    if (auto* image = todayIAPbutton->object().GetComponent<sky::Image>())
        image->color = available ? sky::Color::White() : kUnavailable;
    // The button says its price, or that today's pack is bought.
    const auto* purchase = todayIAPbutton->object().GetComponent<sky::PurchaseButton>();
    // Both texts need the PurchaseButton to be present, even the one for a bought pack, which does
    // not use its price.
    if (sky::Object* label = todayIAPbutton->object().FindChild("price"))
        if (auto* text = label->GetComponent<sky::Text>(); text != nullptr && purchase != nullptr)
            text->text = available ? purchase->product.price : std::string(StringsOf(*this).Get(TextId::DailyPackBought));
}

void IAPManage::TurnoffOnclick() {
    Record(scene(), "turn", " ");
    if (auto* audio = scene().Service<AudioManage>()) audio->TurnoffButtonAudio();
    object().SetActive(false);
}

// If the label is missing, the amount comes from kDiamonds, so pack 5 still credits 850.
// ReadAmount handles both sources, and its exception leaves before the first report.
void IAPManage::PackPurchased(int pack) {
    const sky::Ref<sky::Text>& awards = Awards(pack);
    // The amount is the one the pack shows; read before anything is reported, so a damaged text
    // reports and credits nothing rather than a purchase it cannot pay.
    const std::int32_t diamonds = ReadAmount(awards ? awards->text : std::to_string(kDiamonds[pack - 1]));
    ReportPurchase(scene(), std::to_string(diamonds), std::string(kPrices[pack - 1]), "Buying a diamond",
                   std::to_string(pack));
    const sky::Clock& clock = scene().Require<sky::Clock>("clock");
    Record(scene(), "IPA" + std::to_string(pack), sky::DateColonText(clock.LocalNow()));
    scene().Require<Wallet>("the wallet").EarnDiamonds(Diamonds::Of(diamonds));
    ledger::EarnedDiamonds("diamond_packs", diamonds);
    SpecialEffect::PendDiamondFlight(*this, diamondFlight_);
}

void IAPManage::TodayAwardsOnclick() {
    ReportPurchase(scene(), "100 diamonds and Acceleration time of day", "9.00", "Buy every day", "0");
    const sky::Clock& clock = scene().Require<sky::Clock>("clock");
    Record(scene(), "Daily purchase", sky::DateColonText(clock.LocalNow()));
    // Takes effect without waiting for the stored mark, which only OnEnable reads.
    SetTodayButton(false);
    // The day's mark, the diamonds and the boost time are saved in this same frame.
    scene().Require<sky::Store>("store").SetString("todayAwards", GameDay::TodayStamp(clock));
    scene().Require<Wallet>("the wallet").EarnDiamonds(Diamonds::Of(kTodayDiamonds));
    ledger::EarnedDiamonds("daily_pack", kTodayDiamonds);
    SpecialEffect::PendDiamondFlight(*this, diamondFlight_);
    auto* speed = scene().Service<SpeedxxManage>();
    if (speed == nullptr) throw std::logic_error("the daily pack's day of boost needs the speed boost");
    speed->AddSlidertime(kTodayBoostSeconds);
}
