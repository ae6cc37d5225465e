#pragma once
// An upgrade row as the player panel reads it: the shop's upgrade rows (which lie above the player
// panel) implement this, so the panel can show the owned steps without knowing the shop.
#include <cstdint>
#include <string>
#include <string_view>

class UpgradeRowView {
public:
    virtual ~UpgradeRowView() = default;
    // The name of what the row sells: "Earnings10" ... "depreciate85"; its first letter tells the
    // ladder, "E" earnings and "d" discount.
    virtual std::string_view UpgradeName() const = 0;
    virtual std::int32_t UpgradeStep() const = 0;  // 1-8 within its ladder
    virtual std::string UpgradeSprite() const = 0;  // its icon
    virtual std::string UpgradeExplain() const = 0;  // its description
};
