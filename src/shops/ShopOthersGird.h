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
#include "shops/ShopotherType.h"

class ShopOthersGird : public sky::Component, public UpgradeRowView {
public:
    // One step of the table.
    struct Step {
        std::int32_t suolevel;
        const char* price;  // stars, display form
        const char* suffix;  // the step's share, as its description says it: "20%"
        float beishu;
    };
    // The step a value sells, or null for NULL.
    static const Step* StepOf(ShopotherType type);

    ShopotherType shopotherType = ShopotherType::NULL_;
    std::int32_t suolevel = 0;
    sky::Ref<sky::Image> thissprite;
    sky::Ref<sky::Button> button;  // child "Text": the price; carries a ShopOthersGirdButton
    sky::Ref<sky::Text> explain;
    sky::Ref<sky::Object> suo;       // the lock
    sky::Ref<sky::Object> yigoumai;  // bought
    std::string price;               // stars, display form
    float beishu = 1;
    bool yesorno = false;

    void Getthisattribute();
    // Shows the row's state (for sale, locked or owned); `reorder`: the next steps lead the list and
    // the owned go to its end, as when the tab opens.
    void ShopotherInfo(bool reorder = true);
    // The owned step of this row's ladder (0: none).
    std::int32_t OwnedStep() const;

    std::string_view UpgradeName() const override { return ShopotherTypeName(shopotherType); }
    std::int32_t UpgradeStep() const override { return suolevel; }
    std::string UpgradeSprite() const override { return thissprite ? thissprite->sprite : std::string(); }
    std::string UpgradeExplain() const override { return explain ? explain->text : std::string(); }

protected:
    void Start() override;
    void OnEnable() override;

private:
    void MoveTo(int index);
};
