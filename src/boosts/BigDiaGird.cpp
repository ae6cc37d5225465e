/*
 * Handles one cell of the wheel: lights it, pays out its prize and words that prize for the
 * player. The zhuanpanType selects the branch in both GetAwards and PrizeText, and the amounts
 * come from the current tuning. GetAwards has to run before PrizeText, as it does in BigDialBG,
 * because the airplane text reports the boxes counted during the payout. Money, stars and diamonds
 * are also entered in the economy ledger, and each real prize ends with a popup text.
 */
#include "boosts/BigDiaGird.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "boosts/SpeedxxManage.h"
#include "core/EconomyLedger.h"
#include "core/GameManage.h"
#include "core/Wallet.h"
#include "core/PlayerProgress.h"
#include "core/Money.h"
#include "core/MoneySystem.h"
#include "core/Strings.h"
#include "core/Tuning.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "progression/LevelManage.h"

// Five levels below the best airplane, but never under 1: a best of 12 gives 7, a best of 3 gives
// max(-2, 1) = 1.
std::int32_t BigDiaGird::AirplaneLevel(std::int32_t maxAirplaneLevel) { return std::max(maxAirplaneLevel - 5, 1); }

void BigDiaGird::Light(bool underPointer) {
    if (auto* image = object().GetComponent<sky::Image>()) image->sprite = underPointer ? spritetwo : spriteone;
}

// Reads the tuning again instead of remembering what was paid, so text and payout agree as long as
// the tuning stays the same between the two calls. A Null cell gives an empty text.
std::string BigDiaGird::PrizeText() const {
    const Strings& strings = StringsOf(*this);
    switch (zhuanpanType) {
        case ZhuanpanType::Null: return {};
        case ZhuanpanType::money: return strings.Format(TextId::Amount, {MoneySystem::GetstringMoney(CurrentTuning().wheelMoney)});
        case ZhuanpanType::starCount: return strings.Format(TextId::WheelPrizeStars, {std::to_string(CurrentTuning().wheelStarTimes)});
        case ZhuanpanType::jewel: return strings.Format(TextId::DiamondsAdded, {std::to_string(CurrentTuning().wheelDiamonds)});
        case ZhuanpanType::speedxxTime:
            // Integer division into whole hours: 7200 seconds read as 2.
            return strings.Format(TextId::WheelPrizeBoost, {std::to_string(CurrentTuning().wheelBoostSeconds / 3600)});
        case ZhuanpanType::airplane: {
            // What the hangar took: the boxes beyond its free slots are not there to show.
            const std::string level =
                std::to_string(AirplaneLevel(scene().Require<PlayerProgress>("the player's record").BestAirplane()));
            // A count of zero means no drop produced an airplane, so the text says the hangar is
            // full instead of naming a prize.
            if (boxesDropped_ <= 0) return std::string(strings.Get(TextId::HangarFull));
            if (boxesDropped_ == 1) return strings.Format(TextId::WheelPrizeBox, {level});
            return strings.Format(TextId::WheelPrizeBoxes, {std::to_string(boxesDropped_), level});
        }
        case ZhuanpanType::earnings: {
            char bonus[16];
            // One decimal place: 1.5 prints as 1.5 and 2 as 2.0. The size limit keeps a longer
            // number inside the buffer.
            std::snprintf(bonus, sizeof bonus, "%.1f", static_cast<double>(CurrentTuning().wheelEarnings));
            return strings.Format(TextId::WheelPrizeEarnings, {bonus});
        }
    }
    // Reached only if zhuanpanType holds a value outside the cases above, since each of them
    // returns.
    return {};
}

// Pays on every call and keeps no note of having paid, so the caller must call it once per spin,
// as BigDialBG::Stop does.
void BigDiaGird::GetAwards() {
    switch (zhuanpanType) {
        case ZhuanpanType::Null: scene().Log("Be rewarded"); return;
        case ZhuanpanType::money: MoneyPart(); return;
        case ZhuanpanType::starCount: StartcountPart(); return;
        case ZhuanpanType::jewel: JewlePart(); return;
        case ZhuanpanType::speedxxTime: SpeedxxTimePart(); return;
        case ZhuanpanType::airplane: AirplanePart(); return;
        case ZhuanpanType::earnings: EarningsPart(); return;
    }
}

void BigDiaGird::MoneyPart() {
    GameManage& gm = scene().Require<GameManage>("the wheel's money prize");
    const Money money = Money::Digits(CurrentTuning().wheelMoney);
    scene().Require<Wallet>("the wallet").EarnMoney(money);
    ledger::Earned(ledger::Currency::Money, "wheel", money);
    gm.ResourcesPopupText(StringsOf(*this).Get(TextId::WheelWonMoney));
}

// The stars become five times as many: four times as many again are earned.
void BigDiaGird::StartcountPart() {
    GameManage& gm = scene().Require<GameManage>("the wheel's star prize");
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    // Earning adds to the balance, hence the minus one: with wheelStarTimes at 5, a player with
    // 200 stars earns 800 and ends with 1000. A player without stars earns 0.
    const Money stars = wallet.Stars() * Money::Of(CurrentTuning().wheelStarTimes - 1);
    wallet.EarnStars(stars);
    ledger::Earned(ledger::Currency::Stars, "wheel", stars);
    gm.ResourcesPopupText(StringsOf(*this).Get(TextId::WheelWonStars));
}

void BigDiaGird::JewlePart() {
    GameManage& gm = scene().Require<GameManage>("the wheel's diamond prize");
    scene().Require<Wallet>("the wallet").EarnDiamonds(Diamonds::Of(CurrentTuning().wheelDiamonds));
    ledger::EarnedDiamonds("wheel", CurrentTuning().wheelDiamonds);
    gm.ResourcesPopupText(StringsOf(*this).Get(TextId::WheelWonDiamonds));
}

void BigDiaGird::SpeedxxTimePart() {
    GameManage& gm = scene().Require<GameManage>("the wheel's speed prize");
    auto* speed = scene().Service<SpeedxxManage>();
    // Checked before any time is added or any popup shown, so a scene without the service fails
    // with a clear message.
    if (speed == nullptr) throw std::logic_error("the wheel's speed prize needs the speed button");
    speed->AddSlidertime(CurrentTuning().wheelBoostSeconds);
    gm.ResourcesPopupText(StringsOf(*this).Get(TextId::WheelWonBoost));
}

// Boxes beyond the free slots give nothing (the level manager skips them).
void BigDiaGird::AirplanePart() {
    GameManage& gm = scene().Require<GameManage>("the wheel's airplane prize");
    auto* levels = scene().Service<LevelManage>();
    if (levels == nullptr) throw std::logic_error("the wheel's airplane prize needs the level manager");
    // Read once before the drops, so all boxes of this prize share one level.
    const std::int32_t level = AirplaneLevel(scene().Require<PlayerProgress>("the player's record").BestAirplane());
    // Starts afresh, or the boxes of an earlier airplane prize would be counted into this one's
    // text.
    boxesDropped_ = 0;
    {
        // Counts only the drops that report an airplane: if two of four do, boxesDropped_ ends at
        // 2. The enclosing block ends the subscription right after the loop, so airplanes obtained
        // later in play do not change the count.
        const sky::Subscription counting = gm.airplaneObtained.Connect([this](std::int32_t) { ++boxesDropped_; });
        for (int i = 0; i < CurrentTuning().wheelBoxes; ++i) levels->BoxDrop(level, 1.0f);
    }
    gm.ResourcesPopupText(StringsOf(*this).Get(TextId::WheelWonAirplane));
}

// The wheel's own share is kept apart, so that a later earnings upgrade keeps it.
void BigDiaGird::EarningsPart() {
    GameManage& gm = scene().Require<GameManage>("the wheel's earnings prize");
    scene().Require<Wallet>("the wallet").AddWheelEarnings(CurrentTuning().wheelEarnings);
    gm.ResourcesPopupText(StringsOf(*this).Get(TextId::WheelWonEarnings));
}
