#include "progression/levelupUser.h"

#include <stdexcept>

#include "core/GameManage.h"
#include "core/MoneySystem.h"
#include "hangar/ResourcesAirplane.h"

namespace {

}  // namespace

void levelupUser::Start() {
    if (turnoff)
        turnoff->onClick.AddListener(*this, [this] { Close(); });
}

void levelupUser::OnEnable() {
    GameManage::PanelShown(object());
}

void levelupUser::OnDisable() {
    GameManage::PanelHidden(object());
}

void levelupUser::SetOpenLevelup(bool isopen, std::int32_t newlevel) {
    GameManage& gm = GameManage::Instance("the level-up panel");
    if (airplaneGird) airplaneGird->SetActive(isopen);
    // The game manager's level is already the new one.
    strmoney = ResourcesAirplane::Getstringmoney(gm.level);
    if (level) level->text = std::to_string(newlevel);
    if (jewel) jewel->text = "x" + std::to_string(kJewelReward);
    if (money) money->text = "x" + strmoney;
    gm.openlistobjs.Add(object());
}

void levelupUser::Close() {
    GameManage& gm = GameManage::Instance("the level-up panel");
    gm.OpenListway(object());
    object().SetActive(false);
    gm.EarnJewel(kJewelReward);
    gm.EarnMoney(Money::Display(strmoney));
}
