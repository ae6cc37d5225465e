#pragma once
// One row of the upgrades tab: one step of the earnings ladder or of the discount ladder, paid in
// stars. The row takes its step's attributes at its start (the first time the tab shows) and shows
// its state each time it is shown: bought (moved to the end of the list), next to buy (moved to the
// top: earnings first, discount second) or locked. Steps are bought strictly in order.
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"
#include "progression/UpgradeRowView.h"
#include "shops/UpgradeKind.h"

class UpgradeShopRow : public sky::Component, public UpgradeRowView {
public:
    // One step of the table.
    struct Step {
        std::int32_t stepNumber;
        const char* price;  // stars, display form
        const char* suffix;  // the step's share, as its description says it: "20%"
        float multiplier;
    };
    // The step a value sells, or null for NULL.
    static const Step* StepOf(UpgradeKind type);

    UpgradeKind upgradeKind = UpgradeKind::NULL_;
    std::int32_t stepNumber = 0;
    sky::Ref<sky::Image> stepIcon;
    sky::Ref<sky::Button> button;  // child "Text": the price; carries a UpgradeBuyButton
    sky::Ref<sky::Text> explainText;
    sky::Ref<sky::Object> lockMark;       // the lock
    sky::Ref<sky::Object> boughtMark;  // bought
    std::string price;               // stars, display form
    float multiplier = 1;
    bool attributesTaken = false;

    void TakeStepAttributes();
    // Shows the row's state (for sale, locked or owned); `reorder`: the next steps lead the list and
    // the owned go to its end, as when the tab opens.
    void ShowState(bool reorder = true);
    // The owned step of this row's ladder (0: none).
    std::int32_t OwnedStep() const;

    std::string_view UpgradeName() const override { return UpgradeKindName(upgradeKind); }
    std::int32_t UpgradeStep() const override { return stepNumber; }
    std::string UpgradeSprite() const override { return stepIcon ? stepIcon->sprite : std::string(); }
    std::string UpgradeExplain() const override { return explainText ? explainText->text : std::string(); }

protected:
    void Start() override;
    void OnEnable() override;

private:
    void MoveTo(int index);
};
