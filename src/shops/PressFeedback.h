#pragma once
// The plain press feedback of a button that does its work elsewhere (the star exchange's confirm
// button, the offline panel's advertisement button, the diamond packs): down to 0.8 of the rest
// scale over 0.3 s while pressed, back over 0.3 s on release, nothing else. The owner disables the
// component while its button is unusable, and a disabled component does not animate; one disabled
// in mid-press is put back at rest.
#include "platform/scene/Component.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Math.h"
#include "presentation/PressScale.h"

class PressFeedback : public sky::Component, public sky::PointerDownHandler, public sky::PointerUpHandler {
public:
    sky::Vec2 restScale{1, 1};  // the rest scale, taken at creation

    void OnPointerDown(const sky::PointerEvent& e) override;
    void OnPointerUp(const sky::PointerEvent& e) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    PressScale press_;
};
