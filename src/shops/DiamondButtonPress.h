#pragma once
// Press feedback for a button whose action costs more diamonds than 5 (the lucky wheel's paid spin
// costs 6): with too few diamonds the button is greyed and does not move when pressed, unless the
// wheel it sits on owes a free spin. The action itself is bound to the button elsewhere.
#include "platform/scene/Component.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Math.h"
#include "presentation/PressScale.h"

class DiamondButtonPress : public sky::Component, public sky::PointerDownHandler, public sky::PointerUpHandler {
public:
    static constexpr int kDiamondsAbove = 5;
    static constexpr float kGrey = 120.0f / 255.0f;

    sky::Vec2 restScale{1, 1};
    bool pressed = true;

    void OnPointerDown(const sky::PointerEvent& e) override;
    void OnPointerUp(const sky::PointerEvent& e) override;

protected:
    void Start() override { restScale = object().localScale; }
    void Update() override;

private:
    PressScale press_;
};
