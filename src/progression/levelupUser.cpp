#include "progression/levelupUser.h"

#include <stdexcept>

#include "core/GameManage.h"
#include "core/MoneySystem.h"
#include "hangar/ResourcesAirplane.h"

namespace {

GameManage& Gm() {
    if (GameManage::instance == nullptr) throw std::logic_error("the level-up panel needs the game manager");
    return *GameManage::instance;
}

}  // namespace

void levelupUser::Start() {
    if (turnoff)
        turnoff->onClick.AddListener([self = sky::Ref<levelupUser>(this)] {
            if (self) self->Close();
        });
}

void levelupUser::OnEnable() {
    if (GameManage::instance != nullptr) GameManage::instance->openHMIlist.Add(object());
}

void levelupUser::OnDisable() {
    if (GameManage::instance != nullptr) GameManage::instance->openHMIlist.Remove(object());
}

void levelupUser::SetOpenLevelup(bool isopen, std::int32_t newlevel) {
    GameManage& gm = Gm();
    if (airplaneGird) airplaneGird->SetActive(isopen);
    // The game manager's level is already the new one.
    strmoney = ResourcesAirplane::Getstringmoney(gm.level);
    if (level) level->text = std::to_string(newlevel);
    if (jewel) jewel->text = "x" + std::to_string(kJewelReward);
    if (money) money->text = "x" + strmoney;
    gm.openlistobjs.Add(object());
}

void levelupUser::Close() {
    GameManage& gm = Gm();
    gm.OpenListway(object());
    object().SetActive(false);
    gm.EarnJewel(kJewelReward);
    gm.EarnMoney(Money::Display(strmoney));
}
