#include "boosts/BigDiaGird.h"

#include <algorithm>
#include <stdexcept>

#include "boosts/SpeedxxManage.h"
#include "core/GameManage.h"
#include "core/Wallet.h"
#include "core/PlayerProgress.h"
#include "core/Money.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "progression/LevelManage.h"

std::int32_t BigDiaGird::AirplaneLevel(std::int32_t maxAirplaneLevel) { return std::max(maxAirplaneLevel - 5, 1); }

void BigDiaGird::Light(bool underPointer) {
    if (auto* image = object().GetComponent<sky::Image>()) image->sprite = underPointer ? spritetwo : spriteone;
}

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
    scene().Require<Wallet>("the wallet").EarnMoney(Money::Digits(kMoney));
    gm.ResourcesPopupText("Get the money");
}

// The stars become five times as many: four times as many again are earned.
void BigDiaGird::StartcountPart() {
    GameManage& gm = scene().Require<GameManage>("the wheel's star prize");
    Wallet& wallet = scene().Require<Wallet>("the wallet");
    wallet.EarnStars(wallet.Stars() * Money::Of(kStarTimes - 1));
    gm.ResourcesPopupText("Get the stars");
}

void BigDiaGird::JewlePart() {
    GameManage& gm = scene().Require<GameManage>("the wheel's diamond prize");
    scene().Require<Wallet>("the wallet").EarnDiamonds(Diamonds::Of(kJewel));
    gm.ResourcesPopupText("Get the diamond");
}

void BigDiaGird::SpeedxxTimePart() {
    GameManage& gm = scene().Require<GameManage>("the wheel's speed prize");
    if (!scene().Service<SpeedxxManage>()) throw std::logic_error("the wheel's speed prize needs the speed button");
    scene().Service<SpeedxxManage>()->AddSlidertime(kSpeedSeconds);
    gm.ResourcesPopupText("Get the speed");
}

// Boxes beyond the free slots give nothing (the level manager skips them).
void BigDiaGird::AirplanePart() {
    GameManage& gm = scene().Require<GameManage>("the wheel's airplane prize");
    if (!scene().Service<LevelManage>()) throw std::logic_error("the wheel's airplane prize needs the level manager");
    const std::int32_t level = AirplaneLevel(scene().Require<PlayerProgress>("the player's record").BestAirplane());
    for (int i = 0; i < kAirplaneBoxes; ++i) scene().Service<LevelManage>()->BoxDrop(level, 1.0f);
    gm.ResourcesPopupText("Get the airplane");
}

// The wheel's own share is kept apart, so that a later earnings upgrade keeps it.
void BigDiaGird::EarningsPart() {
    GameManage& gm = scene().Require<GameManage>("the wheel's earnings prize");
    scene().Require<Wallet>("the wallet").AddWheelEarnings(kEarnings);
    gm.ResourcesPopupText("Get the earnings");
}
