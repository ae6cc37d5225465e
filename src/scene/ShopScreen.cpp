// The airplane shop: its panel template "Prefabs/HMIAll/ShopBG" (two tabs, the 46 airplane rows in a
// scrolling list, the shop's money display, the close button) and, on the main screen's bottom bar,
// the shop button that opens it and the quick-buy button.
#include <string>

#include "core/GameManager.h"
#include "hangar/AirplaneCatalogue.h"
#include "platform/scene/Resources.h"
#include "platform/scene/ScrollView.h"
#include "presentation/RollingMoneyCounter.h"
#include "presentation/ShopMoneyBar.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"
#include "shops/QuickBuyButton.h"
#include "shops/AirplaneShopRow.h"
#include "shops/AirplaneShopBuyButton.h"
#include "shops/ShopPanel.h"
#include "shops/ShopButton.h"
#include "shops/ShopNames.h"

namespace sky {

namespace {

constexpr Color kDim = Color::Bytes(0, 0, 0, 170);
constexpr Color kInk = Color::Bytes(60, 60, 80);
constexpr Color kSoftInk = Color::Bytes(110, 110, 130);
constexpr Color kRowCard = Color::Bytes(255, 248, 230);
constexpr Color kPictureWell = Color::Bytes(120, 190, 235);

// The panel and its list.
constexpr Vec2 kPanelSize{680, 1090};
// The list ends above the panel's rounded bottom corners, so a row cut at its bottom edge stays
// inside the frame.
constexpr Vec2 kViewportSize{640, 800};
// The viewport is 800 high, so it runs from 334 down to -466. The money bar's lower edge is at
// 343, which leaves 9 above the list; the panel ends at -545, which leaves 79 below it.
constexpr float kViewportY = -66;
// Rows are 128 high, so this step leaves 8 between them. Change it together with the height in
// kRowSize, or rows overlap or drift apart.
constexpr float kRowStep = 136;
constexpr Vec2 kRowSize{620, 128};
constexpr float kListPadding = 6;
// The length of three sprite lists: the panel's badges and the shop button's earnings and discount
// sprites. Each is filled with one picture repeated, so every step looks the same.
constexpr int kDiscountSteps = 8;


// At -130 and 130 with a width of 240, the two tabs leave 20 between them. Both have children with
// the same names, "Text" and "sanjiao", so a lookup by those names has to start from the tab.
Button& Tab(Scene& scene, Object& panel, std::string name, TextId label, float x) {
    Object& tab = kit::Place(scene, panel, std::move(name), {x, 468}, {240, 84});
    kit::Picture(tab, "ui/tab_off", Color::White(), true);
    Text& text = kit::Caption(kit::Stretch(scene, tab, "Text"), label, 32);
    text.bold = true;
    Object& marker = kit::Place(scene, tab, "sanjiao", {0, -56}, {32, 16});
    kit::Picture(marker, "ui/triangle");
    return tab.AddComponent<Button>();
}

// One airplane row. Everything the player sees sits in its "RowView", which the list hides while the
// row is scrolled out of the viewport; the row itself stays shown so that it keeps its prices current.
void BuildRow(Scene& scene, Object& list, int level) {
    const std::string name = ShopAirplaneRowName(level);
    // The position stays zero for every row, since the list itself spaces its items by kRowStep.
    Object& row = kit::Place(scene, list, name, {0, 0}, kRowSize);
    AirplaneShopRow& grid = row.AddComponent<AirplaneShopRow>();
    grid.diamondSprite = "ui/diamond";
    grid.coinSprite = "ui/coin";

    // The name has to equal the `itemView` given to kit::ScrollList, which is left at its default
    // "RowView" here. Parts placed on the row instead of the view would not be hidden with it.
    Object& view = kit::Stretch(scene, row, "RowView");
    kit::RowCard(scene, view, name + "Card", kRowCard);

    Object& well = kit::PictureWell(scene, view, name + "Well", {-240, 0}, {112, 112}, kPictureWell);
    // The picture's path is the catalogue's prefix, the level and "-1": level 3 ends in "3-1".
    grid.airplanePicture = &kit::Picture(kit::Place(scene, well, name + "Image", {0, 0}, {100, 100}),
                                       std::string(AirplaneCatalogue::kSpritePath) + std::to_string(level) + "-1");
    Object& tag = kit::Place(scene, well, name + "LevelTag", {-36, 40}, {48, 30});
    kit::Picture(tag, "ui/level_badge");
    // The level is written once, as a row keeps its level for life. The name, earnings and price
    // start empty and are handed to `grid` to be filled in.
    kit::Label(tag, std::to_string(level), 18).bold = true;

    Text& title = kit::Label(kit::Place(scene, view, name + "Name", {-50, 22}, {230, 40}), "", 26, kInk, Text::Align::Left);
    title.bold = true;
    grid.airplaneNameText = &title;
    Object& earnings = kit::Place(scene, view, name + "Earnings", {-50, -22}, {230, 34});
    kit::Picture(kit::Place(scene, earnings, name + "EarningsCoin", {-101, 0}, {28, 28}), "ui/coin");
    grid.earningsText = &kit::Label(kit::Place(scene, earnings, name + "EarningsText", {20, 0}, {190, 34}), "", 24,
                                        kSoftInk, Text::Align::Left);

    Object& buy = kit::Place(scene, view, name + "Buy", {195, 0}, {200, 84});
    kit::Picture(buy, "ui/button_green", Color::White(), true);
    grid.buttonPrice = &buy.AddComponent<Button>();
    buy.AddComponent<AirplaneShopBuyButton>();
    grid.currencyIcon = &kit::Picture(kit::Place(scene, buy, name + "Currency", {-62, 2}, {40, 40}), "ui/coin");
    // The price keeps clear of the coin and shrinks to fit the button: "999,999aa" stays one line.
    Text& price = kit::Label(kit::Place(scene, buy, name + "Price", {28, 2}, {124, 50}), "", 28);
    price.bold = true;
    price.shrinkToFit = true;
    grid.priceText = &price;

    // The lock has the same place and size as the buy button, so the row looks the same whichever
    // of them shows. It starts hidden, with the buy button in view.
    Object& lock = kit::Place(scene, view, name + "Lock", {195, 0}, {200, 84});
    kit::Picture(lock, "ui/button_grey", Color::White(), true);
    grid.lockButton = &lock.AddComponent<Button>();
    kit::Picture(kit::Place(scene, lock, name + "LockIcon", {-62, 2}, {40, 40}), "ui/lock");
    // `grid` holds the lock button but not this label, and its name lacks the row's prefix. Code
    // that sets the text has to reach it through the lock's children.
    kit::Label(kit::Place(scene, lock, "Text", {22, 2}, {130, 50}), "", 26, Color::Bytes(70, 70, 80)).bold = true;
    lock.SetActive(false);

    // The badge covers 74 to 126 across and 8 to 60 upwards, so it overlaps the upper left corner
    // of the buy button, which begins at 95 and ends at 42.
    Object& badge = kit::Place(scene, view, name + "Discount", {100, 34}, {52, 52});
    grid.discountBadge = &kit::Picture(badge, "ui/upgrade_discount");
    badge.SetActive(false);
}

// Both tabs take their list from here, so the two viewports share one rect and row step, and
// switching tabs does not move the list.
ScrollView& List(Scene& scene, Object& content, std::string viewportName, std::string listName) {
    return kit::ScrollList(scene, content, std::move(viewportName), std::move(listName), {0, kViewportY}, kViewportSize,
                           kRowStep, kListPadding);
}

void RegisterShopPanel(Scene& scene) {
    scene.resources().RegisterTemplate(std::string(kShopPanelTemplate), [&scene](Object& root) {
        root.anchorMin = {0, 0};
        root.anchorMax = {1, 1};
        root.sizeDelta = {0, 0};
        kit::Picture(root, "", kDim, true);  // keeps touches off the screen behind
        ShopPanel& shop = root.AddComponent<ShopPanel>();
        shop.openImage = "ui/button";
        shop.offImage = "ui/tab_off";
        shop.discountBadgeSprites.assign(kDiscountSteps, "ui/upgrade_discount");

        Object& panel = kit::Place(scene, root, "ShopPanel", {0, -30}, kPanelSize);
        kit::Picture(panel, "ui/panel", Color::White(), true);
        shop.airplanes = &Tab(scene, panel, "ShopTabAirplanes", TextId::ShopTabAirplanes, -130);
        shop.others = &Tab(scene, panel, "ShopTabOthers", TextId::ShopTabUpgrades, 130);

        Object& close = kit::Place(scene, panel, "ShopClose", {306, 520}, {76, 76});
        kit::Picture(close, "ui/close", Color::White(), true);
        shop.closeButton = &close.AddComponent<Button>();

        // The shop's own money display; the shop button shows it, the close button hides it.
        Object& moneyBar = kit::Place(scene, panel, "ShopMoneyBar", {0, 376}, {300, 66});
        kit::Picture(moneyBar, "ui/popup");
        kit::Picture(kit::Place(scene, moneyBar, "ShopMoneyCoin", {-120, 0}, {50, 50}), "ui/coin");
        // The prefix goes in front of each label's name, so the digit "geText" becomes
        // "ShopgeText" and stays distinct from a display built with another prefix.
        BuildMoneyDisplay(scene, moneyBar, "ShopMoneyDisplay", "Shop");
        moneyBar.AddComponent<ShopMoneyBar>();
        moneyBar.SetActive(false);

        // The content fills the panel, so the list's position counts from the panel's centre, as
        // the tabs' and the money bar's do.
        Object& airplanes = kit::Stretch(scene, panel, "ShopAirplanes");
        shop.airplanesContent = &airplanes;
        ScrollView& planes = List(scene, airplanes, "ShopAirplanesViewport", "planesCounts");
        // Levels count from 1 and the last is included, because the level goes straight into the
        // row's name, its tag and its picture's path.
        for (int level = 1; level <= kShopAirplaneRows; ++level) BuildRow(scene, *planes.content, level);
        shop.airplaneRowsRoot = planes.content;

        Object& others = kit::Stretch(scene, panel, "ShopOthers");
        shop.upgradesContent = &others;
        // This must be set before the next line, which dereferences it to tell BuildUpgradeRows
        // where the rows go.
        shop.upgradeRowsRoot = List(scene, others, "ShopOthersViewport", "othersCounts").content;
        BuildUpgradeRows(scene, others, *shop.upgradeRowsRoot);
        others.SetActive(false);

        // The tabs start as the airplanes tab shows them.
        shop.OnAirplanesTab(false);
        root.SetActive(false);  // the shop button's loader shows it
    });
}

}  // namespace

// RegisterShopPanel is local to this source file; this gives other files a way to register the
// template.
void RegisterShopTemplates(Scene& scene) { RegisterShopPanel(scene); }

void BuildShopButtons(Scene& scene, Object& bg, GameManager& /*gm*/) {
    // The template is registered before the button that opens the panel exists, so the button
    // never stands on the screen without it.
    RegisterShopTemplates(scene);

    Object& shop = kit::Place(scene, bg, "ShopButton", {-kDockSideX, kDockButtonY}, {124, 96});
    kit::Picture(shop, "ui/button_blue", Color::White(), true);
    shop.AddComponent<Button>();
    ShopButton& shopButton = shop.AddComponent<ShopButton>();
    shopButton.earningsSprites.assign(kDiscountSteps, "ui/upgrade_earnings");
    shopButton.discountSprites.assign(kDiscountSteps, "ui/upgrade_discount");
    kit::Picture(kit::Place(scene, shop, "ShopButtonIcon", {0, 12}, {60, 60}), "qietu/Airplanes/6-1");
    kit::Caption(kit::Place(scene, shop, "ShopButtonText", {0, -28}, {120, 30}), TextId::ShopButton, 22).bold = true;
    // This lets other code find the button with Service<ShopButton>(). The player panel reaches
    // the shop that way, and without it its links to the shop's tabs would do nothing.
    scene.Provide(shopButton);

    Object& quick = kit::Place(scene, bg, "MaininterfaceShop", {0, kDockButtonY}, {240, 100});
    kit::Picture(quick, "ui/button_green", Color::White(), true);
    quick.AddComponent<Button>();
    QuickBuyButton& buy = quick.AddComponent<QuickBuyButton>();
    // The level 1 airplane and the price "0" below are starting values; both widgets are handed to
    // `buy` so that they can be changed later.
    buy.airplaneImage = &kit::Picture(kit::Place(scene, quick, "MaininterfaceShopImage", {-72, 4}, {84, 84}),
                                      std::string(AirplaneCatalogue::kSpritePath) + "1-1");
    kit::Caption(kit::Place(scene, quick, "MaininterfaceShopBuy", {38, 20}, {140, 34}), TextId::QuickBuy, 24).bold = true;
    kit::Picture(kit::Place(scene, quick, "MaininterfaceShopCoin", {-14, -18}, {28, 28}), "ui/coin");
    // The coin ends at 0 and the price covers 6 to 102 of the button's half width of 120. A long
    // price shrinks within that span and does not run over the edge.
    Text& price = kit::Label(kit::Place(scene, quick, "MaininterfaceShopPrice", {54, -18}, {96, 36}), "0", 22,
                             Color::White(), Text::Align::Left);
    price.bold = true;
    price.shrinkToFit = true;
    buy.priceText = &price;
    scene.Provide(buy);
}

}  // namespace sky
