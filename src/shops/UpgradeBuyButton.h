#pragma once
// The buy button of an upgrade row. It stays enabled; each frame it is white while the stars pay the
// row's price and black at alpha 150/255 while they do not, it goes down under the finger only when
// affordable, and a tap tests the stars again before it buys.
#include "platform/scene/Component.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "presentation/PressScale.h"

class UpgradeShopRow;

class UpgradeBuyButton : public sky::Component, public sky::PointerDownHandler, public sky::PointerUpHandler {
public:
    sky::Vec2 restScale{1, 1};
    sky::Ref<UpgradeShopRow> upgradeRow;  // the row, the button's parent

    // The stars pay the row's price (compared in full digit form: "1,000K" is 1000000 stars).
    bool Affordable() const;
    void OnPointerDown(const sky::PointerEvent& e) override;
    void OnPointerUp(const sky::PointerEvent& e) override;
    // The tap: buys the row's step.
    void OnBuyClicked();

protected:
    void Start() override;
    void Update() override;

private:
    PressScale press_;
};
