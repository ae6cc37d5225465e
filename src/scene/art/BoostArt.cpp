// The pictures of the speed boost and the lucky wheel that the shared icon set lacks.
#include <cmath>
#include <numbers>

#include "scene/art/ArtKit.h"

namespace sky::art {
namespace {
using namespace palette;

constexpr float kPi = std::numbers::pi_v<float>;

// A speedometer's face (320 x 200): a dark half dial whose hub lies 50 below the centre, a band
// running from green on the left through yellow to red on the right, and white ticks. The needle
// (ui/needle) turns about the hub.
void DrawSpeedometer(Canvas& c) {
    const float s = c.width() / 320.0f;
    const Vec2 hub{0, -50 * s};
    const float outer = 146 * s;
    const auto face = [&](Vec2 p) { return std::max(SdCircle(p, hub, outer), hub.y - 44 * s - p.y); };
    c.Fill({-outer, hub.y - 44 * s, outer, hub.y + outer}, face, Gloss{Rgb(44, 52, 96), kInk, InkWidth(c), hub.y + outer, hub.y - 44 * s});
    // The coloured band over the upper half.
    const float mid = 120 * s, half = 11 * s;
    c.Fill({-mid - half, hub.y, mid + half, hub.y + mid + half},
           [&](Vec2 p) { return std::max(std::abs(Length(p - hub) - mid) - half, hub.y - p.y); },
           [&](Vec2 p, float d) {
               const float along = Clamp01(std::atan2(p.y - hub.y, -(p.x - hub.x)) / kPi);  // 0 left, 1 right
               const Colour col = along < 0.5f ? Mix(kGreen, kYellow, along * 2) : Mix(kYellow, kRed, along * 2 - 1);
               return Mix(Darker(col, 0.3f), col, Smooth(0.0f, 3.0f * s, -d));
           });
    for (int i = 0; i <= 8; ++i) {
        const float a = kPi - float(i) * kPi / 8;
        const Vec2 dir{std::cos(a), std::sin(a)};
        const Vec2 from = hub + dir * (92 * s), to = hub + dir * ((i % 2 == 0 ? 74 : 82) * s);
        const float w = (i % 2 == 0 ? 3.2f : 2.2f) * s;
        const Bounds b{std::min(from.x, to.x) - w, std::min(from.y, to.y) - w, std::max(from.x, to.x) + w, std::max(from.y, to.y) + w};
        c.Fill(b, [&](Vec2 p) { return SdCapsule(p, from, to, w); }, Flat{kWhite});
    }
    // A soft shine over the top of the glass.
    const Vec2 shine{-30 * s, hub.y + 104 * s};
    c.Fill({shine.x - 70 * s, shine.y - 16 * s, shine.x + 70 * s, shine.y + 16 * s},
           [&](Vec2 p) { return SdEllipse(p, shine, {70 * s, 16 * s}); }, Shine{shine.y + 16 * s, shine.y - 16 * s, 0.22f});
}

}  // namespace

const std::vector<SpriteRecipe>& BoostRecipes() {
    static const std::vector<SpriteRecipe> recipes = {
        {"ui/speedometer", 320, 200, DrawSpeedometer},
    };
    return recipes;
}

}  // namespace sky::art
