#include "core/GameManage.h"
#include "presentation/MoneySize.h"
#include "presentation/MoneyText.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"

namespace sky {

namespace {

constexpr Color kInk = Color::White();
constexpr int kDigitSize = 34;

// The money display: eight labels left to right (hundred-thousands ... units, then the unit).
Object& BuildMoneyDisplay(Scene& scene, Object& bar) {
    Object& display = kit::Place(scene, bar, "MoneyDisplay", {22, 0}, {220, 60});
    MoneyText& money = display.AddComponent<MoneyText>();
    struct Slot {
        const char* name;
        float x;
        Ref<Text> MoneyText::*field;
    };
    const Slot slots[] = {
        {"shiwanText", -92, &MoneyText::shiwanText}, {"wanText", -70, &MoneyText::wanText},
        {"qianText", -48, &MoneyText::qianText},     {"douhao", -32, &MoneyText::douhao},
        {"baiText", -16, &MoneyText::baiText},       {"shiText", 6, &MoneyText::shiText},
        {"geText", 28, &MoneyText::geText},          {"units", 60, &MoneyText::units},
    };
    for (const Slot& s : slots) {
        Object& o = kit::Place(scene, display, s.name, {s.x, 0}, {s.field == &MoneyText::units ? 40.0f : 22.0f, 50});
        money.*(s.field) = &kit::Label(o, "0", kDigitSize, kInk);
    }
    return display;
}

}  // namespace

void BuildTopBar(Scene& scene, Object& bg, GameManage& gm) {
    Object& top = kit::Place(scene, bg, "TopBar", {0, 560}, {720, 160});

    Object& moneyBar = kit::Place(scene, top, "MoneyBar", {-170, 30}, {300, 70});
    Object& moneybg = kit::Stretch(scene, moneyBar, "moneybg");
    kit::Picture(moneybg, "ui/popup");
    Object& coin = kit::Place(scene, moneyBar, "moneyimage", {-120, 0}, {52, 52});
    kit::Picture(coin, "ui/coin");
    gm.moneyObj = &BuildMoneyDisplay(scene, moneyBar);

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

    Object& star = kit::Place(scene, top, "StarCounter", {270, 30}, {150, 60});
    kit::Picture(kit::Stretch(scene, star, "starbg"), "ui/popup");
    kit::Picture(kit::Place(scene, star, "starimage", {-50, 0}, {44, 44}), "ui/star");
    Object& starLabel = kit::Place(scene, star, "StarText", {20, 0}, {100, 50});
    gm.starText = &kit::Label(starLabel, "0", 28, kInk);
    starLabel.AddComponent<MoneySize>();

    Object& name = kit::Place(scene, top, "PlayerNameText", {185, -40}, {330, 34});
    gm.textname = &kit::Label(name, "", 22, kInk, Text::Align::Right);
}

}  // namespace sky
