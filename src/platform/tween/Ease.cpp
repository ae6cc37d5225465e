/*
 * Maps progress from 0 to 1 onto an eased value, without any state. EaseAt settles the ends first,
 * then picks a formula; many in-out curves are built by InOut from their in curve, and the bounces
 * all come from OutBounce. Back and elastic curves leave the range 0 to 1 on the way, so callers
 * must accept such values.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sky {
namespace {

constexpr double kBack = 1.70158;          // overshoot of the back curves (about 10%)
// InOut halves its curve, so this larger factor overshoots by about 20% to leave about 10%.
constexpr double kBackInOut = kBack * 1.525;
// With the factor 10 on t, one swing of the sine takes 0.3 of the tween; the in-out version, with
// 20, takes 0.225.
constexpr double kElastic = 2 * std::numbers::pi / 3;
constexpr double kElasticInOut = 2 * std::numbers::pi / 4.5;

double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// In-out from an in curve: the first half eases in, the second half is its mirror.
template <typename In>
double InOut(double t, In in) {
    // Both halves meet at 0.5 provided in(1) is 1. With a square, t = 0.25 gives 0.125 and t =
    // 0.75 gives 0.875.
    return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

double InPower(double t, int n) { return std::pow(t, n); }
double OutPower(double t, int n) { return 1 - std::pow(1 - t, n); }

}  // namespace

double EaseAt(Ease ease, double t) {
    // Every curve starts and ends exactly where it should, whatever the rounding of its formula.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    using std::numbers::pi;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOut(t, [](double x) { return InPower(x, 2); });
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOut(t, [](double x) { return InPower(x, 3); });
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOut(t, [](double x) { return InPower(x, 4); });
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOut(t, [](double x) { return InPower(x, 5); });
        // The power is still about 0.001 near t = 0, so the exact 0 comes from the early return
        // above.
        case Ease::InExpo: return t == 0 ? 0 : std::pow(2, 10 * t - 10);
        case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc: return InOut(t, [](double x) { return 1 - std::sqrt(1 - x * x); });
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, which makes this 1 - InBack(1 - t).
            const double u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return InOut(t, [](double x) { return (kBackInOut + 1) * x * x * x - kBackInOut * x * x; });
        case Ease::InElastic:
            if (t == 0 || t == 1) return t;
            // The offset 10.75 puts the sine at -1 when t = 1, so the curve arrives at 1.
            return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * kElastic);
        case Ease::OutElastic:
            if (t == 0 || t == 1) return t;
            return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * kElastic) + 1;
        case Ease::InOutElastic:
            if (t == 0 || t == 1) return t;
            // At t = 0.5 the sine is -1 and the power 1, so both branches give 0.5.
            return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * kElasticInOut)) / 2
                           : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * kElasticInOut)) / 2 + 1;
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(t, [](double x) { return 1 - OutBounce(1 - x); });
    }
    // A value matching no case eases linearly.
    return t;
}

}  // namespace sky
