#pragma once
// The press feedback of the shops' and the boosts' buttons: down to 0.8 of the rest scale over 0.3 s
// while pressed, back over 0.3 s on release. A new move replaces the one under way, so a quick tap
// never leaves two tweens fighting over the scale.
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

class PressScale {
public:
    static constexpr float kPressed = 0.8f;
    static constexpr double kSeconds = 0.3;

    void Down(sky::Object& button, sky::Vec2 rest) { To(button, rest * kPressed); }
    void Up(sky::Object& button, sky::Vec2 rest) { To(button, rest); }
    // At rest at once, the move under way dropped (a button disabled or hidden in mid-press).
    void Rest(sky::Object& button, sky::Vec2 rest) {
        tween_.Kill();
        button.localScale = rest;
    }

private:
    void To(sky::Object& button, sky::Vec2 scale) {
        tween_.Kill();
        tween_ = sky::Tweens(button.scene()).Scale(button, scale, kSeconds);
    }
    sky::Tween tween_;
};
