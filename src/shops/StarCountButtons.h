#pragma once
// The buttons around the star exchange's count field. Plus and minus step the count at once when
// pressed; held for more than a second they keep stepping, at most once every 0.05 s, until
// released. Plus wraps from 9999999 to 1, minus stops at 0. Max and min set 9999999 or 0 when
// released. All of them go down to 0.8 of their rest scale while pressed.
//
// Each finds its panel (the StarExchangePanel on its parent's parent) at start.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "presentation/PressScale.h"

class StarExchangePanel;

// The panel on the button's parent's parent, or a logic_error naming the button.
StarExchangePanel& StarCountPanel(const sky::Component& button);

// Plus and minus: the hold-to-repeat stepping, with the step itself left to each.
class StarStepButton : public sky::Component, public sky::PointerDownHandler, public sky::PointerUpHandler {
public:
    static constexpr float kRepeatAfter = 1.0f;
    static constexpr double kRepeatGap = 0.05;

    sky::Vec2 restScale{1, 1};
    sky::Ref<StarExchangePanel> exchangePanel;
    bool held = false;  // held
    float heldSeconds = 0;     // seconds held
    bool repeating = false;  // a repeat step waits for its gap
    std::int32_t lastWritten = 0;       // the value last written

    void OnPointerDown(const sky::PointerEvent& e) override;
    void OnPointerUp(const sky::PointerEvent& e) override;
    void RepeatStep() { repeating = false; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    // The count after one step from `count`.
    virtual std::uint64_t Next(std::uint64_t count) const = 0;

private:
    void Step();
    PressScale press_;
};

class StarPlusButton : public StarStepButton {
protected:
    std::uint64_t Next(std::uint64_t count) const override;
};

class StarMinusButton : public StarStepButton {
protected:
    std::uint64_t Next(std::uint64_t count) const override;
};

// Max and min: the count is set on release, not on press.
class StarSetButton : public sky::Component, public sky::PointerDownHandler, public sky::PointerUpHandler {
public:
    sky::Vec2 restScale{1, 1};
    sky::Ref<StarExchangePanel> exchangePanel;

    void OnPointerDown(const sky::PointerEvent& e) override;
    void OnPointerUp(const sky::PointerEvent& e) override;

protected:
    void Start() override;
    virtual std::uint64_t Value() const = 0;

private:
    PressScale press_;
};

class StarMaxButton : public StarSetButton {
protected:
    std::uint64_t Value() const override;
};

class StarMinButton : public StarSetButton {
protected:
    std::uint64_t Value() const override { return 0; }
};
