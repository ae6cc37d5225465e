#include "shops/StarExchangePanel.h"

#include <charconv>

#include "core/AudioPlayer.h"
#include "core/EconomyLedger.h"
#include "core/GameManager.h"
#include "core/Popups.h"
#include "core/Wallet.h"
#include "presentation/ShopMoneyBar.h"
#include "core/Strings.h"
#include "platform/scene/Object.h"
#include "progression/PlayerLevel.h"
#include "shops/PressFeedback.h"

namespace {

// The field can hold nothing but up to seven digits, so the parse cannot fail or overflow; a text
// that is not a count reads as 0 all the same.
std::uint64_t ParseCount(std::string_view text) {
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return n;
}

}  // namespace

Money StarExchangePanel::Cost(std::uint64_t count) {
    return Money::Of(static_cast<long long>(count)).Times(static_cast<long long>(kMoneyPerStar)).AsShown();
}

std::string StarExchangePanel::CostOf(std::string_view count) { return Cost(ParseCount(count)).Display(); }

std::uint64_t StarExchangePanel::Count() const { return inputField ? ParseCount(inputField->text()) : 0; }

void StarExchangePanel::SetCount(std::uint64_t count) {
    if (inputField) inputField->SetText(std::to_string(count));
}

void StarExchangePanel::Start() {
    SetCount(1);
    // A count has no leading zeros: the 0 an emptied field shows gives way to what is typed after it
    // ("1", "2", "3" read "123"), as a count of 0 typed over reads as the typed count.
    if (inputField)
        inputField->onValueChanged.AddListener(*this, [this](const std::string& text) {
            const std::size_t digits = text.find_first_not_of('0');
            if (digits != 0 && text.size() > 1)
                inputField->SetText(digits == std::string::npos ? std::string("0") : text.substr(digits));
        });
    if (closeButton) closeButton->onClick.AddListener(*this, [this] { OnCloseClicked(); });
    if (confirmButton) confirmButton->onClick.AddListener(*this, [this] { OnConfirmClicked(); });
}

void StarExchangePanel::OnEnable() {
    SetCount(1);
    GameManager::PanelShown(object());
}

void StarExchangePanel::OnDisable() { GameManager::PanelHidden(object()); }

void StarExchangePanel::Update() {
    if (countDigits && countText) countDigits->text = countText->text;
    if (!inputField) return;
    // An emptied field reads 0 on the next frame, and its cost follows one frame later.
    if (inputField->text().empty())
        inputField->SetText("0");
    else if (confirmPress) {
        shownCost_ = Cost(ParseCount(inputField->text()));
        confirmPress->text = shownCost_.Display();
    }
    const Money cost = confirmPress ? shownCost_ : Money();
    const Money& balance = scene().Require<Wallet>("the wallet").Balance();
    costText = (balance - cost).digits();
    SetConfirmable(balance.Exceeds(cost));
}

void StarExchangePanel::SetConfirmable(bool confirmable) {
    if (!confirmButton) return;
    sky::Object& button = confirmButton->object();
    if (auto* press = button.GetComponent<PressFeedback>()) press->SetEnabled(confirmable);
    confirmButton->interactable = confirmable;
    if (auto* image = button.GetComponent<sky::Image>())
        image->color = confirmable ? sky::Color::White()
                                   : sky::Color{unaffordableTint.r / 255, unaffordableTint.g / 255, unaffordableTint.b / 255, unaffordableTint.a / 255};
}

void StarExchangePanel::OnConfirmClicked() {
    // The count as it stands now, with its cost worked out now: what is charged is what is bought,
    // even when the field changed since the last frame's cost was shown.
    const std::string count = inputField ? inputField->text() : "0";
    const Money cost = Cost(ParseCount(count));
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    if (!wallet.Balance().Exceeds(cost)) return;  // as the disabled button shows
    // The stars are handed over only once the money is taken.
    if (!wallet.TryPay(Price::InMoney(cost))) return;
    ledger::Spent(scene(), ledger::Currency::Money, "star_exchange", cost);
    scene().Require<Popups>("the popups").ShowText(StringsOf(*this).Get(TextId::BuySuccess));
    wallet.EarnStars(Money::Digits(count));
    ledger::Earned(scene(), ledger::Currency::Stars, "star_exchange", Money::Digits(count));
}

void StarExchangePanel::OnCloseClicked() {
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayCloseButton();
    object().SetActive(false);
    if (auto* bar = scene().Service<ShopMoneyBar>()) bar->Show(false);
    if (auto* levels = scene().Service<PlayerLevel>()) levels->object().SetActive(true);
}
