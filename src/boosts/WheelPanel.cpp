#include "boosts/WheelPanel.h"

#include <algorithm>
#include <cmath>

#include "boosts/WheelPrizeCell.h"
#include "boosts/WheelButton.h"
#include "boosts/WheelPrizeCard.h"
#include "boosts/WheelPointer.h"
#include "core/AudioPlayer.h"
#include "core/EconomyLedger.h"
#include "core/GameManager.h"
#include "core/Popups.h"
#include "core/Wallet.h"
#include "core/ActionLog.h"
#include "core/Strings.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"
#include "platform/store/Store.h"
#include "presentation/DiamondFlight.h"
#include "presentation/CoinFlight.h"

namespace {

void Record(const sky::Scene& scene, std::string_view key, std::string_view value) {
    ActionLog::Record(scene, "BigDial", sky::EventParams{{std::string(key), std::string(value)}});
}

sky::Store& StoreOf(const sky::Scene& scene) { return scene.Require<sky::Store>("store"); }

}  // namespace

void WheelPanel::Start() {
    turning = false;
    if (closeButton) closeButton->onClick.AddListener(*this, [this] { OnCloseClicked(); });
    if (go) go->onClick.AddListener(*this, [this] { OnBuyClicked(); });
    if (spinPrice) spinPrice->onClick.AddListener(*this, [this] { OnBuyClicked(); });
}

// The cell under the pointer is known from the moment the panel shows, before the physics step
// reports the first contact: every paid spin has a cell to pay.
void WheelPanel::OnEnable() {
    GameManager::PanelShown(object());
    if (!cellUnderPointer)
        if (WheelPrizeCell* cell = CellUnderPointer()) {
            cellUnderPointer = cell;
            cell->Light(true);
        }
}

void WheelPanel::OnDisable() {
    GameManager::PanelHidden(object());
    if (prizeCard) prizeCard->Hide();
    if (diamondFlight_) diamondFlight_->object().SetActive(true);
}

WheelPrizeCell* WheelPanel::CellUnderPointer() const {
    if (!pointerObject || !wheelDisc) return nullptr;
    const auto* pointer = pointerObject->object().GetComponent<sky::Collider2D>();
    if (pointer == nullptr) return nullptr;
    WheelPrizeCell* found = nullptr;
    for (WheelPrizeCell* cell : wheelDisc->GetComponentsInChildren<WheelPrizeCell>(/*includeInactive=*/true))
        for (sky::Object* part : cell->object().children())
            if (const auto* collider = part->GetComponent<sky::Collider2D>();
                collider != nullptr && part->CompareTag(WheelPointer::kCellTag) && collider->Overlaps(*pointer))
                found = cell;
    return found;
}

// While a spin runs its own mark is set: that spin is not owed, it is under way.
bool WheelPanel::SpinOwed() const { return !turning && StoreOf(scene()).GetInt(kOwedKey) == 1; }

void WheelPanel::OnBuyClicked() {
    GameManager& gm = scene().Require<GameManager>("the lucky wheel");
    const bool owed = SpinOwed();
    if (!owed && !scene().Require<Wallet>("the wallet").CanPay(Price::InDiamonds(Diamonds::Of(kPrice)))) {
        if (gm.showDiamondPacks) gm.showDiamondPacks();
        return;
    }
    if (turning) {
        Record(scene(), "buybutton", "Is the rotation");
        return;
    }
    Record(scene(), "buybutton", "yes");
    if (!owed && !scene().Require<Wallet>("the wallet").TryPay(Price::InDiamonds(Diamonds::Of(kPrice)))) return;
    if (!owed) ledger::SpentDiamonds(scene(), "wheel_spin", kPrice);
    StoreOf(scene()).SetInt(kOwedKey, 1);
    if (prizeCard) prizeCard->Hide();
    speed = 0;
    time = 0;
    turning = true;
}

void WheelPanel::Update() {
    if (turning) Spin(static_cast<float>(scene().deltaTime()));
}

// The rule is per frame, so how long a spin lasts and how far it turns depend on the frame rate;
// every threshold is drawn anew at each use, which blurs the borders between the phases.
void WheelPanel::Spin(float dt) {
    sky::Random& random = scene().Require<sky::Random>("random source");
    const auto R = [&random](int from, int below) { return static_cast<float>(random.Range(from, below)); };
    time += dt;
    if (time < R(2, 4)) speed += 1;
    if (time < R(4, 6) && time > R(2, 4)) speed += R(3, 6);
    if (time > R(6, 8)) {
        if (speed > 200)
            speed -= R(3, 6);
        else
            speed -= 1;
        if (speed < 0) {
            Stop();
            return;
        }
    }
    // Clockwise as the player sees it.
    if (wheelDisc) wheelDisc->localRotation = std::fmod(wheelDisc->localRotation - speed * dt, 360.0f);
    ShowBlur();
}

void WheelPanel::ShowBlur() {
    if (blur) blur->color.a = std::clamp(speed / kBlurSpeed, 0.0f, 1.0f);
}

void WheelPanel::Stop() {
    speed = 0;
    time = 0;
    turning = false;
    ShowBlur();
    if (!cellUnderPointer) cellUnderPointer = CellUnderPointer();
    StoreOf(scene()).SetInt(kOwedKey, 0);
    if (!cellUnderPointer) return;
    cellUnderPointer->PayPrize();
    Celebrate(*cellUnderPointer);
}

void WheelPanel::Celebrate(const WheelPrizeCell& cell) {
    if (cell.prizeKind == WheelPrizeKind::Null) return;
    if (prizeCard) prizeCard->Show(cell.icon, cell.PrizeText());
    if (cell.prizeKind == WheelPrizeKind::jewel) DiamondFlight::PendDiamondFlight(*this, diamondFlight_);
    if (cell.prizeKind == WheelPrizeKind::money) moneyWon_ = true;
}

void WheelPanel::OnCloseClicked() {
    if (turning) {
        scene().Require<Popups>("the popups").ShowText(StringsOf(*this).Get(TextId::WheelSpinning));
        Record(scene(), "turnoff", "Is the rotation");
        return;
    }
    Record(scene(), "turnoff", "now");
    if (auto* audio = scene().Service<AudioPlayer>()) audio->PlayCloseButton();
    object().SetActive(false);
    if (moneyWon_) {
        moneyWon_ = false;
        // From the wheel's button on the main screen, where the player is looking again.
        const auto* button = scene().Service<WheelButton>();
        const sky::Object& from = button != nullptr ? button->object() : object();
        CoinFlight::Create(scene(), from.WorldPosition());
    }
}
