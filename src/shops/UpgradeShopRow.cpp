/*
 * Fills an upgrade row from the step tables and shows where it stands on its ladder. Start copies
 * the step's attributes into the row, and ShowState then compares its step number with the step
 * the wallet holds for that ladder. The row stores no bought flag: the wallet alone decides, so
 * calling ShowState again is enough after a purchase. UpgradeBuyButton does that for all rows of
 * the list.
 */
#include "shops/UpgradeShopRow.h"

#include "core/Strings.h"
#include "core/Wallet.h"
#include "platform/scene/ScrollView.h"
#include "shops/ShopButton.h"

namespace {

// The two ladders, in step order. The prices are the same on both; the values are not cumulative:
// each step replaces the one before it.
constexpr UpgradeShopRow::Step kEarnings[kUpgradeSteps] = {
    {1, "100", "10%", 0.1f},         {2, "1,000", "20%", 0.2f},       {3, "10,000", "30%", 0.3f},
    {4, "100,000", "40%", 0.4f},     {5, "1,000K", "70%", 0.7f},      {6, "10,000K", "110%", 1.1f},
    {7, "100,000K", "160%", 1.6f},   {8, "1,000M", "230%", 2.3f},
};
// The entries must keep the order of the UpgradeKind values, because StepOf finds them by
// position.
constexpr UpgradeShopRow::Step kDiscounts[kUpgradeSteps] = {
    {1, "100", "5%", 0.05f},       {2, "1,000", "25%", 0.25f},   {3, "10,000", "35%", 0.35f},
    {4, "100,000", "50%", 0.5f},   {5, "1,000K", "55%", 0.55f},  {6, "10,000K", "65%", 0.65f},
    {7, "100,000K", "75%", 0.75f}, {8, "1,000M", "85%", 0.85f},
};

// Where the next step of each ladder stands in the list.
constexpr int kNextEarningsAt = 0;
constexpr int kNextDiscountAt = 1;

}  // namespace

// The index is the distance from the ladder's first value: depreciate35 is 11 and depreciate5 is
// 9, so index 2 gives discount step 3, "35%".
const UpgradeShopRow::Step* UpgradeShopRow::StepOf(UpgradeKind type) {
    const auto value = static_cast<std::int32_t>(type);
    if (IsEarnings(type)) return &kEarnings[value - static_cast<std::int32_t>(UpgradeKind::Earnings10)];
    if (IsDiscount(type)) return &kDiscounts[value - static_cast<std::int32_t>(UpgradeKind::depreciate5)];
    return nullptr;
}

void UpgradeShopRow::Start() {
    // Must come before ShowState: with stepNumber still 0 the row would count as bought, since 0
    // <= owned.
    TakeStepAttributes();
    if (button)
        if (sky::Object* label = button->object().FindChild("Text"))
            if (auto* text = label->GetComponent<sky::Text>()) text->text = price;
    ShowState();
}

void UpgradeShopRow::OnEnable() {
    // A row enabled before its Start has no step number yet; Start shows the state itself once the
    // attributes are in.
    if (attributesTaken) ShowState();
}

void UpgradeShopRow::TakeStepAttributes() {
    const Step* step = StepOf(upgradeKind);
    if (step == nullptr) return;  // a NULL row gets no attributes and no price
    stepNumber = step->stepNumber;
    price = step->price;
    multiplier = step->multiplier;
    const bool earnings = IsEarnings(upgradeKind);
    if (explainText)
        explainText->text = StringsOf(*this).Format(earnings ? TextId::UpgradeEarnings : TextId::UpgradeDiscount, {step->suffix});
    if (const ShopButton* shop = scene().Service<ShopButton>(); stepIcon && shop != nullptr) {
        const auto& icons = earnings ? shop->earningsSprites : shop->discountSprites;
        // Steps count from 1 and sprites from 0, so step 8 uses icons[7] and needs at least eight
        // icons. With a shorter list the row keeps the sprite it has.
        if (icons.size() >= static_cast<std::size_t>(stepNumber)) stepIcon->sprite = icons[static_cast<std::size_t>(stepNumber - 1)];
    }
    // UpgradeBuyButton::OnBuyClicked refuses to buy until this is set.
    attributesTaken = true;
}

std::int32_t UpgradeShopRow::OwnedStep() const {
    const Wallet& wallet = scene().Require<Wallet>("the wallet");
    if (IsEarnings(upgradeKind)) return wallet.EarningsStep();
    if (IsDiscount(upgradeKind)) return wallet.DiscountStep();
    return 0;
}

// With 3 steps owned, rows 1 to 3 are bought, row 4 is next and rows 5 to 8 are locked; with 8
// owned, no row is next. Exactly one of button, lock and bought mark is on. Locked rows are not
// moved themselves, they only shift as others move around them.
void UpgradeShopRow::ShowState(bool reorder) {
    if (StepOf(upgradeKind) == nullptr) return;
    const std::int32_t owned = OwnedStep();
    const bool bought = stepNumber <= owned;
    const bool next = stepNumber == owned + 1;
    if (button) button->object().SetActive(next);
    if (lockMark) lockMark->SetActive(!bought && !next);
    if (boughtMark) boughtMark->SetActive(bought);
    if (!reorder) return;
    if (bought)
        MoveTo(-1);
    else if (next)
        MoveTo(IsEarnings(upgradeKind) ? kNextEarningsAt : kNextDiscountAt);
}

// -1: the last place. The list lays its rows out again at once.
void UpgradeShopRow::MoveTo(int index) {
    sky::Object& row = object();
    if (index < 0)
        row.SetAsLastSibling();
    else
        row.SetSiblingIndex(index);
    // The scroll view is looked for two levels up, on the parent of the list. If any link is
    // missing, the row still moves but no refresh is asked for.
    if (sky::Object* list = row.parent())
        if (sky::Object* viewport = list->parent())
            if (auto* scroll = viewport->GetComponent<sky::ScrollView>()) scroll->Refresh();
}
