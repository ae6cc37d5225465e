#pragma once
// The main screen's shop button. At start it loads the airplane shop panel in the background and
// creates it under the panel root once, handing it to the quick-buy button; a tap opens the panel
// with the shop's own money display in place of the player-level bar.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "presentation/PressScale.h"

class ShopButton : public sky::Component, public sky::PointerDownHandler, public sky::PointerUpHandler {
public:
    static constexpr double kLoadPollSeconds = 0.1;

    std::vector<std::string> earningsSprites;    // 8 icons of the earnings upgrade
    std::vector<std::string> discountSprites;  // 8 icons of the discount upgrade
    sky::Ref<sky::Object> shopPanel;
    sky::Vec2 restScale{1, 1};

    void OnPointerDown(const sky::PointerEvent& e) override;
    void OnPointerUp(const sky::PointerEvent& e) override;
    // The button's click: opens the panel.
    void OnShopClicked();

protected:
    void Start() override;

private:
    sky::Routine LoadPanel();
    void Loaded();
    PressScale press_;
};
