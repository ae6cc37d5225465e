#pragma once
// The buy button of one airplane-shop row. A tap buys one airplane of the row's level: it arrives in
// a gift box that drops into the first free hangar slot. The row enables this only while it is
// unlocked and affordable, so the tap itself tests no money.
#include "platform/scene/Component.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Math.h"
#include "presentation/PressScale.h"

class AirplaneShopRow;

class AirplaneShopBuyButton : public sky::Component, public sky::PointerDownHandler, public sky::PointerUpHandler {
public:
    static constexpr double kBoxFallSeconds = 1;
    static constexpr float kBoxFallHeight = 1000;

    sky::Vec2 restScale{1, 1};

    void OnPointerDown(const sky::PointerEvent& e) override;
    void OnPointerUp(const sky::PointerEvent& e) override;
    // The purchase (the button's click).
    void OnBuyClicked();

protected:
    void Start() override;

private:
    AirplaneShopRow& Row() const;
    PressScale press_;
};
