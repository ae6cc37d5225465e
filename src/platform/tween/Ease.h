#pragma once
// Easing curves: map the time fraction of one run (0 to 1) to the fraction of the way covered.
// Every curve starts at 0 and ends at 1; back and elastic overshoot in between.
namespace sky {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// t outside [0, 1] is clamped.
double EaseAt(Ease ease, double t);

}  // namespace sky
