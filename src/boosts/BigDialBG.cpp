#include "boosts/BigDialBG.h"

#include <algorithm>
#include <cmath>

#include "boosts/BigDiaGird.h"
#include "boosts/BigDialManage.h"
#include "boosts/WheelPrizeCard.h"
#include "boosts/ZhuanpanZhizhen.h"
#include "core/EconomyLedger.h"
#include "core/GameManage.h"
#include "core/Wallet.h"
#include "core/RecordPlayerActions.h"
#include "core/Strings.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"
#include "platform/store/Store.h"
#include "presentation/SpecialEffect.h"
#include "presentation/SpecialEffect2.h"

namespace {

void Record(const sky::Scene& scene, std::string_view key, std::string_view value) {
    RecordPlayerActions::Record(scene, "BigDial", sky::EventParams{{std::string(key), std::string(value)}});
}

sky::Store& StoreOf(const sky::Scene& scene) { return scene.Require<sky::Store>("store"); }

}  // namespace

void BigDialBG::Start() {
    iszhuandong = false;
    if (turnoff) turnoff->onClick.AddListener(*this, [this] { TurnoffOnclick(); });
    if (go) go->onClick.AddListener(*this, [this] { BuyOnclick(); });
    if (jiage) jiage->onClick.AddListener(*this, [this] { BuyOnclick(); });
}

// The cell under the pointer is known from the moment the panel shows, before the physics step
// reports the first contact: every paid spin has a cell to pay.
void BigDialBG::OnEnable() {
    GameManage::PanelShown(object());
    if (!intheendBigDiaGird)
        if (BigDiaGird* cell = CellUnderPointer()) {
            intheendBigDiaGird = cell;
            cell->Light(true);
        }
}

void BigDialBG::OnDisable() {
    GameManage::PanelHidden(object());
    if (prizeCard) prizeCard->Hide();
    if (diamondFlight_) diamondFlight_->object().SetActive(true);
}

BigDiaGird* BigDialBG::CellUnderPointer() const {
    if (!zhizhen || !zhuanpan) return nullptr;
    const auto* pointer = zhizhen->object().GetComponent<sky::Collider2D>();
    if (pointer == nullptr) return nullptr;
    BigDiaGird* found = nullptr;
    for (BigDiaGird* cell : zhuanpan->GetComponentsInChildren<BigDiaGird>(/*includeInactive=*/true))
        for (sky::Object* part : cell->object().children())
            if (const auto* collider = part->GetComponent<sky::Collider2D>();
                collider != nullptr && part->CompareTag(ZhuanpanZhizhen::kCellTag) && collider->Overlaps(*pointer))
                found = cell;
    return found;
}

// While a spin runs its own mark is set: that spin is not owed, it is under way.
bool BigDialBG::SpinOwed() const { return !iszhuandong && StoreOf(scene()).GetInt(kOwedKey) == 1; }

void BigDialBG::BuyOnclick() {
    GameManage& gm = scene().Require<GameManage>("the lucky wheel");
    const bool owed = SpinOwed();
    if (!owed && !scene().Require<Wallet>("the wallet").CanPay(Price::InDiamonds(Diamonds::Of(kPrice)))) {
        if (gm.showDiamondPacks) gm.showDiamondPacks();
        return;
    }
    if (iszhuandong) {
        Record(scene(), "buybutton", "Is the rotation");
        return;
    }
    Record(scene(), "buybutton", "yes");
    if (!owed && !scene().Require<Wallet>("the wallet").TryPay(Price::InDiamonds(Diamonds::Of(kPrice)))) return;
    if (!owed) ledger::SpentDiamonds("wheel_spin", kPrice);
    StoreOf(scene()).SetInt(kOwedKey, 1);
    if (prizeCard) prizeCard->Hide();
    speed = 0;
    time = 0;
    iszhuandong = true;
}

void BigDialBG::Update() {
    if (iszhuandong) Spin(static_cast<float>(scene().deltaTime()));
}

// The rule is per frame, so how long a spin lasts and how far it turns depend on the frame rate;
// every threshold is drawn anew at each use, which blurs the borders between the phases.
void BigDialBG::Spin(float dt) {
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
    if (zhuanpan) zhuanpan->localRotation = std::fmod(zhuanpan->localRotation - speed * dt, 360.0f);
    ShowBlur();
}

void BigDialBG::ShowBlur() {
    if (blur) blur->color.a = std::clamp(speed / kBlurSpeed, 0.0f, 1.0f);
}

void BigDialBG::Stop() {
    speed = 0;
    time = 0;
    iszhuandong = false;
    ShowBlur();
    if (!intheendBigDiaGird) intheendBigDiaGird = CellUnderPointer();
    StoreOf(scene()).SetInt(kOwedKey, 0);
    if (!intheendBigDiaGird) return;
    intheendBigDiaGird->GetAwards();
    Celebrate(*intheendBigDiaGird);
}

void BigDialBG::Celebrate(const BigDiaGird& cell) {
    if (cell.zhuanpanType == ZhuanpanType::Null) return;
    if (prizeCard) prizeCard->Show(cell.icon, cell.PrizeText());
    if (cell.zhuanpanType == ZhuanpanType::jewel) SpecialEffect::PendDiamondFlight(*this, diamondFlight_);
    if (cell.zhuanpanType == ZhuanpanType::money) moneyWon_ = true;
}

void BigDialBG::TurnoffOnclick() {
    GameManage& gm = scene().Require<GameManage>("the lucky wheel");
    if (iszhuandong) {
        gm.ResourcesPopupText(StringsOf(*this).Get(TextId::WheelSpinning));
        Record(scene(), "turnoff", "Is the rotation");
        return;
    }
    Record(scene(), "turnoff", "now");
    if (auto* audio = scene().Service<AudioManage>()) audio->TurnoffButtonAudio();
    object().SetActive(false);
    if (moneyWon_) {
        moneyWon_ = false;
        // From the wheel's button on the main screen, where the player is looking again.
        const auto* button = scene().Service<BigDialManage>();
        const sky::Object& from = button != nullptr ? button->object() : object();
        SpecialEffect2::Create(scene(), from.WorldPosition());
    }
}
