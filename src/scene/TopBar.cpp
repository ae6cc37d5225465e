#include "core/GameManage.h"
#include "presentation/MoneySize.h"
#include "presentation/MoneyText.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"

namespace sky {

namespace {

constexpr Color kInk = Color::White();

}  // namespace

void BuildTopBar(Scene& scene, Object& bg, GameManage& gm) {
    Object& top = kit::Place(scene, bg, "TopBar", {0, 560}, {720, 160});

    Object& moneyBar = kit::Place(scene, top, "MoneyBar", {-170, 30}, {300, 70});
    Object& moneybg = kit::Stretch(scene, moneyBar, "moneybg");
    kit::Picture(moneybg, "ui/popup");
    Object& coin = kit::Place(scene, moneyBar, "moneyimage", {-120, 0}, {52, 52});
    kit::Picture(coin, "ui/coin");
    gm.moneyObj = &BuildMoneyDisplay(scene, moneyBar, "MoneyDisplay", "");

    Object& perSecond = kit::Place(scene, top, "MoneySecText", {-170, -24}, {300, 34});
    gm.moneySecText = &kit::Label(perSecond, "0/s", 24, kInk);

    Object& earnings = kit::Place(scene, top, "EarningsText", {-170, -56}, {300, 30});
    gm.textEarnings = &kit::Label(earnings, "x1.0", 22, Color::Bytes(255, 230, 120));

    Object& jewel = kit::Place(scene, top, "JewelCounter", {100, 30}, {150, 60});
    kit::Picture(kit::Stretch(scene, jewel, "jewelbg"), "ui/popup");
    kit::Picture(kit::Place(scene, jewel, "jewelimage", {-50, 0}, {44, 44}), "ui/diamond");
    Object& jewelLabel = kit::Place(scene, jewel, "JewelText", {20, 0}, {100, 50});
    gm.jewelText = &kit::Label(jewelLabel, "0", 28, kInk);
    jewelLabel.AddComponent<MoneySize>();

    BuildStarCounter(scene, top, gm);

    Object& name = kit::Place(scene, top, "PlayerNameText", {185, -40}, {330, 34});
    gm.textname = &kit::Label(name, "", 22, kInk, Text::Align::Right);
    gm.textname->overflow = Text::Overflow::Clip;  // a name of any length stays in its box
}

}  // namespace sky
