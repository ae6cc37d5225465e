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

// One 45-degree cell of the lucky wheel (140 x 184): its point at the bottom centre (the wheel's
// hub), radius 180, opening upwards. At rest it is a faint sheen with a thin light seam; lit (under
// the pointer) a gold frame over a light wash, so the cell keeps its own colour.
void DialCell(Canvas& c, bool lit) {
    const float h = c.halfHeightUnits();
    const Vec2 tip{0, -h + 2};
    const float r = 2 * h - 4;
    std::vector<Vec2> pts = {tip};
    for (int i = 0; i <= 16; ++i) {
        const float a = -kPi / 8 + float(i) * (kPi / 4) / 16;
        pts.push_back(tip + Vec2{std::sin(a), std::cos(a)} * r);
    }
    c.Fill(BoundsOf(pts), [&](Vec2 p) { return SdPolygon(p, pts); }, [&](Vec2 p, float d) {
        const float seam = 1 - Smooth(0.0f, 4.0f, -d);
        if (!lit) return WithAlpha(kWhite, 0.06f + 0.5f * seam);
        // A gold frame just inside the edge and a light wash over the cell's own colour.
        const float frame = 1 - Smooth(4.0f, 9.0f, -d);
        const float out = Clamp01(Length(p - tip) / r);
        const Colour wash = WithAlpha(kWhite, 0.18f + 0.22f * out);
        return Mix(wash, Rgb(255, 214, 60), frame);
    });
}
void DrawDialCell(Canvas& c) { DialCell(c, false); }
void DrawDialCellLit(Canvas& c) { DialCell(c, true); }

// Motion streaks over a turning wheel (384, the size of ui/wheel): rings of light arcs, each bright
// at its head and fading behind it, as a fast wheel smears under the eye. Drawn for a clockwise turn.
void DrawWheelBlur(Canvas& c) {
    const float s = c.width() / 384.0f;
    const float outer = 178 * s;
    c.Fill(CircleBounds({0, 0}, outer), [&](Vec2 p) { return SdCircle(p, {0, 0}, outer); }, [&](Vec2 p, float d) {
        const float radius = Length(p) / s;
        const int ring = int(radius / 14);
        const float across = radius / 14 - float(ring);
        const float band = Smooth(0.0f, 0.25f, across) * (1 - Smooth(0.6f, 0.95f, across));
        float a = std::atan2(p.x, p.y) / (2 * kPi);  // turns, clockwise from the top
        a = a - std::floor(a);
        const int streaks = 3 + ring % 3;
        const float phase = std::fmod(float(ring) * 0.37f, 1.0f);
        float t = a * float(streaks) + phase;
        t = t - std::floor(t);  // 0 at a streak's tail, 1 at its head (the way the wheel turns)
        const float streak = std::pow(t, 2.2f) * (1 - Smooth(0.97f, 1.0f, t));
        const float edge = Smooth(0.0f, 3.0f * s, -d);
        return WithAlpha(kWhite, band * streak * edge * Clamp01(radius / 60));
    });
}

}  // namespace

const std::vector<SpriteRecipe>& BoostRecipes() {
    static const std::vector<SpriteRecipe> recipes = {
        {"ui/speedometer", 320, 200, DrawSpeedometer},
        {"ui/dial_cell", 140, 184, DrawDialCell},
        {"ui/dial_cell_lit", 140, 184, DrawDialCellLit},
        {"ui/wheel_blur", 384, 384, DrawWheelBlur},
    };
    return recipes;
}

}  // namespace sky::art
