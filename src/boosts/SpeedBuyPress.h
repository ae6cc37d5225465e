#pragma once
// The press effect of the speed panel's buy button: down to 0.8 of its rest scale while pressed and
// back on release. The panel disables it while buying is not offered, so the button then stays
// still. The buy itself is bound to the button by the panel.
#include "platform/scene/Component.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Math.h"
#include "presentation/PressScale.h"

class SpeedBuyPress : public sky::Component, public sky::PointerDownHandler, public sky::PointerUpHandler {
public:
    sky::Vec2 restScale{1, 1};  // rest scale

    void OnPointerDown(const sky::PointerEvent& e) override;
    void OnPointerUp(const sky::PointerEvent& e) override;
    // The click does nothing here.
    void OnBuyPressed() {}

protected:
    void Start() override;

private:
    PressScale press_;
};
