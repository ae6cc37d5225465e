/*
 * Turns a cell's prize kind into a payout and into the text that describes it. The wheel's panel
 * calls PayPrize when the wheel stops and then PrizeText for the result card; the two switch over
 * the same kinds and read the same tuning numbers, so what is paid and what is named agree. For
 * the airplane prize the text also depends on the count that AirplanePart leaves in boxesDropped_,
 * so it is right only after the payout.
 */
#include "boosts/WheelPrizeCell.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "boosts/SpeedBoost.h"
#include "core/EconomyLedger.h"
#include "core/GameManager.h"
#include "core/Popups.h"
#include "core/Wallet.h"
#include "core/PlayerProgress.h"
#include "core/Money.h"
#include "core/Strings.h"
#include "core/Tuning.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "progression/PlayerLevel.h"

// A best level of 12 gives boxes of level 7; a best of 4 would give -1 and is raised to 1.
std::int32_t WheelPrizeCell::AirplaneLevel(std::int32_t maxAirplaneLevel) { return std::max(maxAirplaneLevel - 5, 1); }

void WheelPrizeCell::Light(bool underPointer) {
    if (auto* image = object().GetComponent<sky::Image>()) image->sprite = underPointer ? litSprite : unlitSprite;
}

std::string WheelPrizeCell::PrizeText() const {
    const Strings& strings = StringsOf(*this);
    switch (prizeKind) {
        case WheelPrizeKind::Null: return {};
        case WheelPrizeKind::money: return strings.Format(TextId::Amount, {Money::Digits(TuningOf(scene()).wheelMoney).Display()});
        case WheelPrizeKind::starCount: return strings.Format(TextId::WheelPrizeStars, {std::to_string(TuningOf(scene()).wheelStarTimes)});
        case WheelPrizeKind::jewel: return strings.Format(TextId::DiamondsAdded, {std::to_string(TuningOf(scene()).wheelDiamonds)});
        case WheelPrizeKind::boostTime:
            // Whole hours: 86400 seconds read as 24, and a part hour is dropped by the integer
            // division.
            return strings.Format(TextId::WheelPrizeBoost, {std::to_string(TuningOf(scene()).wheelBoostSeconds / 3600)});
        case WheelPrizeKind::airplane: {
            // What the hangar took: the boxes beyond its free slots are not there to show.
            const std::string level =
                std::to_string(AirplaneLevel(scene().Require<PlayerProgress>("the player's record").BestAirplane()));
            // Zero also holds before any airplane prize was paid, so asking for the text too early
            // reads as a full hangar.
            if (boxesDropped_ <= 0) return std::string(strings.Get(TextId::HangarFull));
            if (boxesDropped_ == 1) return strings.Format(TextId::WheelPrizeBox, {level});
            return strings.Format(TextId::WheelPrizeBoxes, {std::to_string(boxesDropped_), level});
        }
        case WheelPrizeKind::earnings: {
            char bonus[16];
            std::snprintf(bonus, sizeof bonus, "%.1f", static_cast<double>(TuningOf(scene()).wheelEarnings));
            return strings.Format(TextId::WheelPrizeEarnings, {bonus});
        }
    }
    return {};
}

void WheelPrizeCell::PayPrize() {
    switch (prizeKind) {
        // The one kind that pays nothing: it leaves a log line and no popup.
        case WheelPrizeKind::Null: scene().Log("Be rewarded"); return;
        case WheelPrizeKind::money: MoneyPart(); return;
        case WheelPrizeKind::starCount: StarsPart(); return;
        case WheelPrizeKind::jewel: DiamondsPart(); return;
        case WheelPrizeKind::boostTime: BoostTimePart(); return;
        case WheelPrizeKind::airplane: AirplanePart(); return;
        case WheelPrizeKind::earnings: EarningsPart(); return;
    }
}

void WheelPrizeCell::MoneyPart() {
    const Money money = Money::Digits(TuningOf(scene()).wheelMoney);
    scene().Require<Wallet>("the wallet").EarnMoney(money);
    ledger::Earned(scene(), ledger::Currency::Money, "wheel", money);
    scene().Require<Popups>("the popups").ShowText(StringsOf(*this).Get(TextId::WheelWonMoney));
}

// The stars become five times as many: four times as many again are earned.
void WheelPrizeCell::StarsPart() {
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    // With 10 stars and a factor of 5, 10 * 4 = 40 are earned, which makes 50. The total is read
    // before the earning, and the same amount goes to the ledger.
    const Money stars = wallet.Stars() * Money::Of(TuningOf(scene()).wheelStarTimes - 1);
    wallet.EarnStars(stars);
    ledger::Earned(scene(), ledger::Currency::Stars, "wheel", stars);
    scene().Require<Popups>("the popups").ShowText(StringsOf(*this).Get(TextId::WheelWonStars));
}

void WheelPrizeCell::DiamondsPart() {
    scene().Require<Wallet>("the wallet").EarnDiamonds(Diamonds::Of(TuningOf(scene()).wheelDiamonds));
    ledger::EarnedDiamonds(scene(), "wheel", TuningOf(scene()).wheelDiamonds);
    scene().Require<Popups>("the popups").ShowText(StringsOf(*this).Get(TextId::WheelWonDiamonds));
}

void WheelPrizeCell::BoostTimePart() {
    auto* speed = scene().Service<SpeedBoost>();
    // Checked before anything is granted, so a scene without the speed button fails with an
    // exception instead of announcing a boost that was not added.
    if (speed == nullptr) throw std::logic_error("the wheel's speed prize needs the speed button");
    speed->AddBoostTime(TuningOf(scene()).wheelBoostSeconds);
    scene().Require<Popups>("the popups").ShowText(StringsOf(*this).Get(TextId::WheelWonBoost));
}

// Boxes beyond the free slots give nothing (the level manager skips them).
void WheelPrizeCell::AirplanePart() {
    GameManager& gm = scene().Require<GameManager>("the wheel's airplane prize");
    auto* levels = scene().Service<PlayerLevel>();
    if (levels == nullptr) throw std::logic_error("the wheel's airplane prize needs the level manager");
    // Read once before the drops, so that all boxes of this prize carry the same level.
    const std::int32_t level = AirplaneLevel(scene().Require<PlayerProgress>("the player's record").BestAirplane());
    boxesDropped_ = 0;
    {
        // The count goes up with each airplane reported during the drops, not with each box asked
        // for. The block ends the subscription before the popup, so airplanes obtained later do
        // not change the count.
        const sky::Subscription counting = gm.airplaneObtained.Connect([this](std::int32_t) { ++boxesDropped_; });
        for (int i = 0; i < TuningOf(scene()).wheelBoxes; ++i) levels->DropAirplaneBox(level, 1.0f);
    }
    scene().Require<Popups>("the popups").ShowText(StringsOf(*this).Get(TextId::WheelWonAirplane));
}

// The wheel's own share is kept apart, so that a later earnings upgrade keeps it.
void WheelPrizeCell::EarningsPart() {
    scene().Require<Wallet>("the wallet").AddWheelEarnings(TuningOf(scene()).wheelEarnings);
    scene().Require<Popups>("the popups").ShowText(StringsOf(*this).Get(TextId::WheelWonEarnings));
}
