/*
 * Fills in the panel's widgets and turns a completed purchase into an attribution event, a log
 * entry, a wallet credit and a ledger entry. Widgets are found by path under the panel's object;
 * one that is missing stays empty and is skipped. The daily button is looked up in Awake because
 * OnEnable already sets its state, while the six packs wait for Start. A purchase hands
 * diamondFlight_ to DiamondFlight, and OnDisable activates that flight. The "todayAwards" entry in
 * the store carries a daily purchase over to the button state at later showings.
 */
#include "shops/DiamondPackPanel.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "boosts/SpeedBoost.h"
#include "core/AudioPlayer.h"
#include "core/GameDay.h"
#include "core/GameFormatError.h"
#include "core/EconomyLedger.h"
#include "core/GameManager.h"
#include "core/Wallet.h"
#include "core/ActionLog.h"
#include "core/Strings.h"
#include "platform/purchase/PurchaseButton.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/services/DateText.h"
#include "platform/services/Events.h"
#include "platform/store/Store.h"
#include "presentation/DiamondFlight.h"
#include "shops/DiamondCounter.h"

namespace {

constexpr sky::Color kUnavailable{0, 0, 0, 150.0f / 255.0f};

// Pack 2 with "iapButton" gives "all/IAP2/iapButton", so the template's object names have to match
// the product ids.
std::string Path(int pack, std::string_view child) { return "all/" + DiamondPackPanel::ProductId(pack) + "/" + std::string(child); }

// Gives null both when the path leads nowhere and when the object there lacks the component, so
// callers need just one check.
template <typename T>
T* At(const sky::Object& root, const std::string& path) {
    sky::Object* o = root.Find(path);
    return o != nullptr ? o->GetComponent<T>() : nullptr;
}

void Record(const sky::Scene& scene, std::string_view key, std::string_view value) {
    ActionLog::Record(scene, 
            "IAP", sky::EventParams{{std::string(key), std::string(value)}});
}

// Takes its strings by value so they can be moved into the event. The content id tells the
// purchases apart: "1" to "6" for the packs and "0" for the daily pack.
void ReportPurchase(sky::Scene& scene, std::string revenue, std::string quantity, std::string type, std::string id) {
    scene.Require<sky::Analytics>("attribution service")
        .Record(sky::EventSink::Attribution, "af_purchase",
                sky::EventParams{{"af_currency", "USD"},
                                 {"af_revenue", std::move(revenue)},
                                 {"af_quantity", std::move(quantity)},
                                 {"af_content_type", std::move(type)},
                                 {"af_content_id", std::move(id)}});
}

// Accepts the text only if the number fills it completely: "1900" gives 1900, while "1,900" stops
// at the comma, " 60" fails on the space and a value too large for 32 bits is out of range. Each
// of these throws, so a partly read amount is never credited.
std::int32_t ReadAmount(const std::string& text) {
    std::int32_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty())
        throw GameFormatError(text, "a diamond amount");
    return n;
}

}  // namespace

// Packs are numbered from 1, so pack must lie in 1 to kPacks, and pack 1 is all[0]. The member
// itself comes back by reference, which lets Start assign the widget it finds.
sky::Ref<sky::Text>& DiamondPackPanel::PackLabel(int pack) {
    sky::Ref<sky::Text>* all[] = {&pack1Label, &pack2Label, &pack3Label, &pack4Label, &pack5Label, &pack6Label};
    return *all[pack - 1];
}

sky::Ref<sky::Button>& DiamondPackPanel::Pack(int pack) {
    sky::Ref<sky::Button>* all[] = {&pack1, &pack2, &pack3, &pack4, &pack5, &pack6};
    return *all[pack - 1];
}

std::string DiamondPackPanel::Countdown(std::int64_t seconds) {
    char buf[32];
    // Only minutes and seconds wrap at 60: 25509 gives 25509 / 3600 = 7, 425 % 60 = 5 and 25509 %
    // 60 = 9, while 90000 would read 25:00:00.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buf;
}

void DiamondPackPanel::Awake() { dailyPackButton = At<sky::Button>(object(), "all/today/iapButton"); }

void DiamondPackPanel::Start() {
    diamondCounter = scene().Service<DiamondCounter>();
    if (closeButton) closeButton->onClick.AddListener(*this, [this] { OnCloseClicked(); });
    for (int pack = 1; pack <= kPacks; ++pack) {
        Pack(pack) = At<sky::Button>(object(), Path(pack, "iapButton"));
        PackLabel(pack) = At<sky::Text>(object(), Path(pack, "jiage/Text"));
        // PackPurchased reads this text back as the amount to credit, so it has to stay a bare
        // number without separators or units.
        if (PackLabel(pack)) PackLabel(pack)->text = std::to_string(kDiamonds[pack - 1]);
    }
}

void DiamondPackPanel::OnEnable() {
    GameManager::PanelShown(object());
    Record(scene(), "Open", " ");
    SetDailyPackButton(!GameDay::SavedToday(scene(), "todayAwards"));
}

void DiamondPackPanel::OnDisable() {
    GameManager::PanelHidden(object());
    if (diamondFlight_) diamondFlight_->object().SetActive(true);
}

void DiamondPackPanel::Update() {
    if (untilMidnight && diamondCounter) untilMidnight->text = Countdown(diamondCounter->untilMidnight.count());
}

void DiamondPackPanel::SetDailyPackButton(bool available) {
    if (!dailyPackButton) return;
    dailyPackButton->interactable = available;
    if (auto* image = dailyPackButton->object().GetComponent<sky::Image>())
        image->color = available ? sky::Color::White() : kUnavailable;
    // The button says its price, or that today's pack is bought.
    const auto* purchase = dailyPackButton->object().GetComponent<sky::PurchaseButton>();
    // The label changes only if the button also carries a PurchaseButton, since the price comes
    // from its product; the interactable flag above does not depend on that.
    if (sky::Object* label = dailyPackButton->object().FindChild("price"))
        if (auto* text = label->GetComponent<sky::Text>(); text != nullptr && purchase != nullptr)
            text->text = available ? purchase->product.price : std::string(StringsOf(*this).Get(TextId::DailyPackBought));
}

void DiamondPackPanel::OnCloseClicked() {
    Record(scene(), "turn", " ");
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayCloseButton();
    object().SetActive(false);
}

// For pack 3, with the label as Start wrote it, 168 diamonds go to the wallet and the ledger. The
// log key is then "IPA3", which is a different string from the product id "IAP3".
void DiamondPackPanel::PackPurchased(int pack) {
    const sky::Ref<sky::Text>& awards = PackLabel(pack);
    // The amount is the one the pack shows; read before anything is reported, so a damaged text
    // reports and credits nothing rather than a purchase it cannot pay.
    const std::int32_t diamonds = ReadAmount(awards ? awards->text : std::to_string(kDiamonds[pack - 1]));
    ReportPurchase(scene(), std::to_string(diamonds), std::string(kPrices[pack - 1]), "Buying a diamond",
                   std::to_string(pack));
    const sky::Clock& clock = scene().Require<sky::Clock>("clock");
    Record(scene(), "IPA" + std::to_string(pack), sky::DateColonText(clock.LocalNow()));
    scene().Require<Wallet>("the wallet").EarnDiamonds(Diamonds::Of(diamonds));
    ledger::EarnedDiamonds(scene(), "diamond_packs", diamonds);
    DiamondFlight::PendDiamondFlight(*this, diamondFlight_);
}

void DiamondPackPanel::OnDailyPackPurchased() {
    ReportPurchase(scene(), "100 diamonds and Acceleration time of day", "9.00", "Buy every day", "0");
    const sky::Clock& clock = scene().Require<sky::Clock>("clock");
    Record(scene(), "Daily purchase", sky::DateColonText(clock.LocalNow()));
    // Greys the button at once, since OnEnable does not look at the stored mark again until the
    // next showing.
    SetDailyPackButton(false);
    // The day's mark, the diamonds and the boost time are saved in this same frame.
    scene().Require<sky::Store>("store").SetString("todayAwards", GameDay::TodayStamp(clock));
    scene().Require<Wallet>("the wallet").EarnDiamonds(Diamonds::Of(kTodayDiamonds));
    ledger::EarnedDiamonds(scene(), "daily_pack", kTodayDiamonds);
    DiamondFlight::PendDiamondFlight(*this, diamondFlight_);
    auto* speed = scene().Service<SpeedBoost>();
    if (speed == nullptr) throw std::logic_error("the daily pack's day of boost needs the speed boost");
    speed->AddBoostTime(kTodayBoostSeconds);
}
