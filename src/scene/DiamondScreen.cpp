// Diamonds: the diamond counter on the top bar with the diamond-pack panel's template
// "Prefabs/HMIAll/IAPManage" (six packs and the daily pack, each sold by a purchase button), and the
// diamond shop's button on the main screen with its template "Prefabs/HMIAll/ThewholetimeshopBG".
#include <string>

#include "core/GameManager.h"
#include "platform/purchase/PurchaseButton.h"
#include "platform/scene/Resources.h"
#include "presentation/MoneyFontSize.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"
#include "shops/DiamondPackPanel.h"
#include "shops/DiamondCounter.h"
#include "shops/PressFeedback.h"
#include "shops/DiamondShopPanel.h"
#include "shops/DiamondShopButton.h"

namespace sky {

namespace {

// An alpha of 170 out of 255 leaves the screen behind about one third visible.
constexpr Color kDim = Color::Bytes(0, 0, 0, 170);
constexpr Color kTitleInk = Color::Bytes(210, 110, 20);
constexpr Color kInk = Color::Bytes(60, 60, 80);
constexpr Color kCard = Color::Bytes(252, 238, 206);
constexpr Color kDailyCard = Color::Bytes(255, 226, 150);

// A full-screen dim that keeps touches off the screen behind, hidden until its owner shows it.
void DimRoot(Object& root) {
    // Anchors on opposite corners with no extra size make the root follow its parent's size,
    // whatever the screen's shape.
    root.anchorMin = {0, 0};
    root.anchorMax = {1, 1};
    root.sizeDelta = {0, 0};
    kit::Picture(root, "", kDim, true);
}

// Adds no click listener: the caller stores the returned button in its panel's closeButton.
Button& CloseButton(Scene& scene, Object& panel, std::string name, Vec2 at) {
    Object& close = kit::Place(scene, panel, std::move(name), at, {76, 76});
    kit::Picture(close, "ui/close", Color::White(), true);
    return close.AddComponent<Button>();
}

// A pack's purchase button: the product it sells, its price on it.
PurchaseButton& BuyButton(Scene& scene, Object& card, Vec2 at, Vec2 size, Product product) {
    // Each pack's button has this same name, so the card above it is what tells them apart in a
    // path.
    Object& o = kit::Place(scene, card, "iapButton", at, size);
    kit::Picture(o, "ui/button_green", Color::White(), true);
    o.AddComponent<Button>();
    o.AddComponent<PressFeedback>();
    // The price has to be read here, before the product is moved into the purchase button below;
    // after the move its strings can no longer be relied on.
    kit::Label(kit::Stretch(scene, o, "price"), product.price, 26).bold = true;
    PurchaseButton& purchase = o.AddComponent<PurchaseButton>();
    purchase.product = std::move(product);
    return purchase;
}

// Builds one pack's card and connects its purchase to the panel. Packs count from 1 while the
// diamond and price tables count from 0, hence the pack - 1 in both lookups; a number outside 1 to
// kPacks would read past a table. The card is named after the product id, so changing the id also
// changes the path to the card.
void Pack(Scene& scene, Object& all, DiamondPackPanel& packs, int pack, Vec2 at) {
    const std::string id = DiamondPackPanel::ProductId(pack);
    const std::int32_t diamonds = DiamondPackPanel::kDiamonds[static_cast<std::size_t>(pack - 1)];
    Object& card = kit::Place(scene, all, id, at, {190, 250});
    kit::Picture(card, "ui/square", kCard);
    kit::Picture(kit::Place(scene, card, "glow", {0, 40}, {150, 150}), "ui/glow");
    // More diamonds, a bigger heap.
    const float size = 64 + 10.0f * static_cast<float>(pack);
    // The side runs from 74 for pack 1 to 124 for pack 6, which still fits inside the glow of 150.
    kit::Picture(kit::Place(scene, card, "picture", {0, 42}, {size, size}), "ui/diamond");
    Object& amount = kit::Place(scene, card, "jiage", {-30, -38}, {36, 36});
    kit::Picture(amount, "ui/diamond");
    kit::Label(kit::Place(scene, amount, "Text", {62, 0}, {90, 40}), "0", 28, kInk, Text::Align::Left).bold = true;
    // The currency sign is added here, so the table's entries go without one.
    const std::string price = "$" + std::string(DiamondPackPanel::kPrices[static_cast<std::size_t>(pack - 1)]);
    // The braces fill a Product in order: the id, the description and the price that BuyButton
    // prints.
    PurchaseButton& buy = BuyButton(scene, card, {0, -92}, {160, 58}, {id, std::to_string(diamonds) + " diamonds", price});
    // The pack number is captured by value because this function has long returned when a purchase
    // completes. The panel is captured by reference, and is named as the listener's owner too.
    buy.onPurchaseComplete.AddListener(packs, [&packs, pack] {
        // The panel has a separate handler for each pack, and pack 6 takes the default. A seventh
        // pack would be handled as the sixth until it had a case of its own.
        switch (pack) {
            case 1: packs.OnPack1Purchased(); break;
            case 2: packs.OnPack2Purchased(); break;
            case 3: packs.OnPack3Purchased(); break;
            case 4: packs.OnPack4Purchased(); break;
            case 5: packs.OnPack5Purchased(); break;
            default: packs.OnPack6Purchased(); break;
        }
    });
}

// Unlike the six packs, this card takes nothing from the tables. Its 100 diamonds and 24 hours are
// written out on the labels and again in the product's description, so a change has to be made in
// both places, and kept in step with what OnDailyPackPurchased grants.
void DailyPack(Scene& scene, Object& all, DiamondPackPanel& packs) {
    Object& card = kit::Place(scene, all, "today", {0, 250}, {600, 190});
    kit::Picture(card, "ui/square", kDailyCard);
    kit::Caption(kit::Place(scene, card, "title", {-80, 66}, {400, 40}), TextId::DailyPackTitle, 30, kTitleInk).bold = true;
    kit::Picture(kit::Place(scene, card, "glow", {-220, -4}, {150, 150}), "ui/glow");
    kit::Picture(kit::Place(scene, card, "picture", {-220, -4}, {110, 110}), "ui/diamond");
    Object& amount = kit::Place(scene, card, "jiage", {-100, 14}, {40, 40});
    kit::Picture(amount, "ui/diamond");
    kit::Caption(kit::Place(scene, amount, "Text", {66, 0}, {100, 40}), TextId::Amount, 28, kInk, Text::Align::Left, {"100"}).bold = true;
    Object& boost = kit::Place(scene, card, "boost", {-100, -34}, {40, 40});
    kit::Picture(boost, "ui/speed");
    kit::Caption(kit::Place(scene, boost, "Text", {66, 0}, {100, 40}), TextId::BoostHours, 28, kInk, Text::Align::Left, {"24"}).bold = true;
    Object& remain = kit::Place(scene, card, "todayRemain", {160, 44}, {220, 36});
    // The panel keeps this label as untilMidnight; the zeros are just the text it is built with.
    packs.untilMidnight = &kit::Label(remain, "00:00:00", 24, kInk);
    kit::Caption(kit::Place(scene, card, "todayRemainHint", {160, 72}, {220, 26}), TextId::DailyPackRenews, 18, kInk);
    PurchaseButton& buy = BuyButton(scene, card, {160, -30}, {200, 70},
                                    {std::string(DiamondPackPanel::kTodayProduct), "100 diamonds + 24 h boost", "$9.00"});
    buy.onPurchaseComplete.AddListener(packs, [&packs] { packs.OnDailyPackPurchased(); });
}

// Registering builds nothing yet: the function given here runs when the template is instantiated.
// It holds the scene by reference, so the scene must outlive the template.
void RegisterDiamondPackPanel(Scene& scene) {
    scene.resources().RegisterTemplate(DiamondCounter::kPanelTemplate, [&scene](Object& root) {
        DimRoot(root);
        // Added before the cards, because their purchase listeners and the countdown label are
        // tied to this component.
        DiamondPackPanel& packs = root.AddComponent<DiamondPackPanel>();
        // Everything the player sees, and every path the panel finds its packs by, is under "all".
        Object& all = kit::Place(scene, root, "all", {0, 0}, {660, 1000});
        kit::Picture(all, "ui/panel", Color::White(), true);
        kit::Caption(kit::Place(scene, all, "IAPTitle", {0, 430}, {400, 70}), TextId::PacksTitle, 48, kTitleInk).bold = true;
        packs.closeButton = &CloseButton(scene, all, "IAPClose", {290, 440});
        DailyPack(scene, all, packs);
        for (int pack = 1; pack <= DiamondPackPanel::kPacks; ++pack) {
            // Three packs to a row, counted from 0: pack 5 gives column 1 and row 1, which puts it
            // at (0, -280), while pack 1 sits at (-205, -10). Steps of 205 and 270 leave gaps of
            // 15 and 20 between cards of 190 by 250.
            const int column = (pack - 1) % 3;
            const int row = (pack - 1) / 3;
            Pack(scene, all, packs, pack, {-205.0f + 205.0f * static_cast<float>(column), -10.0f - 270.0f * static_cast<float>(row)});
        }
        root.SetActive(false);  // the diamond counter shows it
    });
}

// One pack of the diamond shop: the money it gives, its buy button (the price in diamonds on its
// "Text") and the top-up button shown in its place when the diamonds are short.
void ShopPack(Scene& scene, Object& panel, DiamondShopPanel& shop, int pack, float y, TextId hours) {
    // The pack's number is part of the card's name and of most names below it, so these parts
    // differ from pack to pack; the price label is plain "Text" in all three.
    const std::string name = "Thewholetimeshop" + std::to_string(pack);
    Object& card = kit::Place(scene, panel, name, {0, y}, {600, 170});
    kit::Picture(card, "ui/square", kCard);
    kit::Picture(kit::Place(scene, card, name + "Icon", {-230, 0}, {110, 110}), "ui/money_bag");
    kit::Caption(kit::Place(scene, card, name + "Time", {-40, 36}, {260, 40}), hours, 28, kTitleInk, Text::Align::Left)
        .bold = true;
    kit::Picture(kit::Place(scene, card, name + "Coin", {-150, -22}, {40, 40}), "ui/coin");
    // Built as 0 and handed to the shop below as the pack's amount label.
    Text& amount = kit::Label(kit::Place(scene, card, name + "Money", {-10, -22}, {240, 44}), "0", 30, kInk, Text::Align::Left);
    amount.bold = true;

    Object& buy = kit::Place(scene, card, name + "Buy", {190, 0}, {180, 72});
    kit::Picture(buy, "ui/button_green", Color::White(), true);
    Button& buyButton = buy.AddComponent<Button>();
    buy.AddComponent<PressFeedback>();
    kit::Picture(kit::Place(scene, buy, name + "BuyDiamond", {-52, 0}, {40, 40}), "ui/diamond");
    kit::Label(kit::Place(scene, buy, "Text", {18, 0}, {100, 50}), "0", 30).bold = true;

    // Same place and size as the buy button, so the two are meant to be shown one at a time. A new
    // card starts with the buy button, the top-up being switched off below.
    Object& topUp = kit::Place(scene, card, name + "TopUp", {190, 0}, {180, 72});
    kit::Picture(topUp, "ui/button_yellow", Color::White(), true);
    Button& topUpButton = topUp.AddComponent<Button>();
    kit::Picture(kit::Place(scene, topUp, name + "TopUpDiamond", {-64, 0}, {32, 32}), "ui/diamond");
    kit::Caption(kit::Place(scene, topUp, name + "TopUpText", {20, 0}, {130, 50}), TextId::GetMore, 20).bold = true;
    topUp.SetActive(false);

    // The shop has separate fields for each pack, so the number picks which three to fill, with
    // pack 3 as the default. No click listener is added here; the shop just receives the buttons.
    switch (pack) {
        case 1: shop.pack1Button = &buyButton; shop.pack1TopUp = &topUpButton; shop.pack1Amount = &amount; break;
        case 2: shop.pack2Button = &buyButton; shop.pack2TopUp = &topUpButton; shop.pack2Amount = &amount; break;
        default: shop.pack3Button = &buyButton; shop.pack3TopUp = &topUpButton; shop.pack3Amount = &amount; break;
    }
}

void RegisterDiamondShopPanel(Scene& scene) {
    scene.resources().RegisterTemplate(DiamondShopPanel::kTemplate, [&scene](Object& root) {
        DimRoot(root);
        DiamondShopPanel& shop = root.AddComponent<DiamondShopPanel>();
        Object& panel = kit::Place(scene, root, "ThewholetimeshopPanel", {0, -20}, {660, 800});
        kit::Picture(panel, "ui/panel", Color::White(), true);
        kit::Caption(kit::Place(scene, panel, "ThewholetimeshopTitle", {0, 330}, {480, 70}), TextId::DiamondShopTitle, 40,
                   kTitleInk)
            .bold = true;
        kit::Caption(kit::Place(scene, panel, "ThewholetimeshopHint", {0, 270}, {560, 40}),
                   TextId::DiamondShopHint, 24, kInk);
        shop.closeButton = &CloseButton(scene, panel, "ThewholetimeshopClose", {290, 340});
        // Steps of 190 between cards 170 high leave a gap of 20.
        ShopPack(scene, panel, shop, 1, 150, TextId::DiamondShopHours4);
        ShopPack(scene, panel, shop, 2, -40, TextId::DiamondShopDay1);
        ShopPack(scene, panel, shop, 3, -230, TextId::DiamondShopDays2);
        root.SetActive(false);  // the diamond shop's button shows it
    });
}

}  // namespace

// Registers the pack panel's template first, so that it exists before the counter can be asked to
// show it. Then it builds the counter and makes it reachable in two ways: as a scene service and
// through the game manager's hook.
void BuildJewelCounter(Scene& scene, Object& top, GameManager& gm) {
    RegisterDiamondPackPanel(scene);
    Object& jewel = kit::Place(scene, top, "JewelCounter", {100, 30}, {150, 60});
    kit::Picture(kit::Stretch(scene, jewel, "jewelbg"), "ui/popup", Color::White(), true);
    kit::Picture(kit::Place(scene, jewel, "jewelimage", {-50, 0}, {44, 44}), "ui/diamond");
    Object& label = kit::Place(scene, jewel, "JewelText", {20, 0}, {100, 50});
    DiamondCounter& counterButton = jewel.AddComponent<DiamondCounter>();
    counterButton.text = &kit::Label(label, "0", 28, Color::White());
    label.AddComponent<MoneyFontSize>();
    // The button sits on the whole counter, not on the number, so the icon and the background
    // belong to it too.
    counterButton.button = &jewel.AddComponent<Button>();
    scene.Provide(counterButton);
    // The lucky wheel, below the shops, asks for the packs when the diamonds are short.
    gm.showDiamondPacks = [counter = Ref<DiamondCounter>(&counterButton)] {
        // The reference is tested at each call, so a request made when it is empty does nothing.
        if (counter) counter->ShowPacks();
    };
}

// Registers the shop's template before building the button that shows it. DiamondShopButton is
// given no references here, whereas the diamond counter has its text and button set by its
// builder.
void BuildDiamondShopButton(Scene& scene, Object& bg) {
    RegisterDiamondShopPanel(scene);
    Object& button = kit::Place(scene, bg, "ThewholetimeshopButton", {296, 52}, {92, 92});
    kit::Picture(button, "ui/button_blue", Color::White(), true);
    button.AddComponent<Button>();
    button.AddComponent<DiamondShopButton>();
    kit::Picture(kit::Place(scene, button, "ThewholetimeshopButtonIcon", {0, 10}, {58, 58}), "ui/money_bag");
    kit::Caption(kit::Place(scene, button, "ThewholetimeshopButtonText", {0, -30}, {92, 26}), TextId::PlayerMoney, 20).bold = true;
}

}  // namespace sky
