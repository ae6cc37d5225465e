// The upgrades tab of the shop panel: the player's stars above the list, and the sixteen upgrade rows
// in `upgradeRowsRoot`, eight earnings steps then eight discount steps. Each row is named after what it
// sells ("ShopOtherEarnings10" ... "ShopOtherdepreciate85").
#include <string>

#include "scene/MainScreen.h"
#include "scene/SceneKit.h"
#include "shops/UpgradeShopRow.h"
#include "shops/UpgradeBuyButton.h"
#include "shops/StarCountLabel.h"

namespace sky {

namespace {

constexpr Color kOwnedInk = Color::Bytes(226, 246, 214);


constexpr Vec2 kRowSize{620, 128};
constexpr Color kInk = Color::Bytes(60, 60, 80);
constexpr Color kRowCard = Color::Bytes(255, 248, 230);
constexpr Color kIconWell = Color::Bytes(250, 210, 120);

// A marker in the buy button's place: an icon and a word, in an ink that reads on the marker.
Object& Marker(Scene& scene, Object& view, const std::string& name, std::string_view sprite, std::string_view icon,
               TextId word, Color ink) {
    Object& o = kit::Place(scene, view, name, {195, 0}, {200, 84});
    kit::Picture(o, sprite);
    kit::Picture(kit::Place(scene, o, name + "Icon", {-62, 2}, {44, 44}), icon);
    Text& text = kit::Caption(kit::Place(scene, o, name + "Text", {22, 2}, {130, 50}), word, 26, ink);
    text.bold = true;
    text.shrinkToFit = true;
    o.SetActive(false);
    return o;
}

void BuildRow(Scene& scene, Object& list, UpgradeKind type) {
    const std::string name = "ShopOther" + std::string(UpgradeKindName(type));
    Object& rowObject = kit::Place(scene, list, name, {0, 0}, kRowSize);
    UpgradeShopRow& row = rowObject.AddComponent<UpgradeShopRow>();
    row.upgradeKind = type;

    Object& view = kit::Stretch(scene, rowObject, "RowView");
    kit::RowCard(scene, view, name + "Card", kRowCard);
    Object& well = kit::PictureWell(scene, view, name + "Well", {-240, 0}, {112, 112}, kIconWell);
    row.stepIcon = &kit::Picture(kit::Place(scene, well, name + "Icon", {0, 0}, {84, 84}), "");
    Object& tag = kit::Place(scene, well, name + "Step", {-36, 40}, {44, 30});
    kit::Picture(tag, "ui/level_badge");
    kit::Label(tag, std::to_string(UpgradeShopRow::StepOf(type)->stepNumber), 18).bold = true;
    row.explainText = &kit::Label(kit::Place(scene, view, name + "Explain", {-40, 0}, {250, 100}), "", 26, kInk,
                              Text::Align::Left);
    row.explainText->bold = true;

    Object& buy = kit::Place(scene, view, name + "Buy", {195, 0}, {200, 84});
    kit::Picture(buy, "ui/button_green", Color::White(), true);
    row.button = &buy.AddComponent<Button>();
    buy.AddComponent<UpgradeBuyButton>();
    kit::Picture(kit::Place(scene, buy, name + "Currency", {-66, 2}, {40, 40}), "ui/star");
    Text& price = kit::Label(kit::Place(scene, buy, "Text", {28, 2}, {124, 50}), "", 28);
    price.bold = true;
    price.shrinkToFit = true;  // clear of the star, one line however many stars
    buy.SetActive(false);  // the row shows it when its step is the next to buy

    // Dark on the light grey button; light on the dark plate.
    row.lockMark = &Marker(scene, view, name + "Lock", "ui/button_grey", "ui/lock", TextId::UpgradeLocked, Color::Bytes(70, 70, 80));
    row.boughtMark = &Marker(scene, view, name + "Bought", "ui/popup", "ui/check", TextId::UpgradeOwned, kOwnedInk);
}

}  // namespace

void BuildUpgradeRows(Scene& scene, Object& tab, Object& upgradeRowsRoot) {
    Object& stars = kit::Place(scene, tab, "ShopOthersStars", {236, 376}, {170, 60});
    kit::Picture(stars, "ui/popup");
    kit::Picture(kit::Place(scene, stars, "ShopOthersStarsIcon", {-56, 0}, {44, 44}), "ui/star");
    Object& count = kit::Place(scene, stars, "ShopOthersStarsText", {22, 0}, {110, 50});
    kit::Label(count, "0", 26).shrinkToFit = true;  // the largest counts stay on one line
    count.AddComponent<StarCountLabel>();
    for (int value = 1; value <= 2 * kUpgradeSteps; ++value) BuildRow(scene, upgradeRowsRoot, static_cast<UpgradeKind>(value));
}

}  // namespace sky
