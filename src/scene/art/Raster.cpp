/*
 * Colour arithmetic, signed distances to basic shapes, and a float canvas that collects blended
 * pixels. The distance functions return negative values inside a shape and positive ones outside,
 * which can be turned into edge coverage for Blend. The canvas stores colour premultiplied by
 * alpha, and ToBitmap undoes that when it rounds to bytes.
 */
#include "scene/art/Raster.h"

namespace sky::art {

Colour FromRgba(Rgba c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
Colour Rgb(int r, int g, int b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour Darker(Colour c, float amount) {
    // Shadows lean slightly to blue, which keeps dark edges of warm colours from turning muddy.
    const float k = 1.0f - amount;
    return {c.r * k * 0.96f, c.g * k * 0.98f, std::min(1.0f, c.b * k + 0.04f * amount), c.a};
}

Colour Lighter(Colour c, float amount) { return Mix(c, Colour{1, 1, 1, c.a}, amount); }
Colour WithAlpha(Colour c, float a) { return {c.r, c.g, c.b, a}; }
float Luma(Colour c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

float SdCircle(Vec2 p, Vec2 centre, float radius) { return Length(p - centre) - radius; }

float SdEllipse(Vec2 p, Vec2 centre, Vec2 radii) {
    // The distance of the scaled circle, corrected by the gradient: exact enough for anti-aliasing.
    const Vec2 q = p - centre;
    const float k0 = Length({q.x / radii.x, q.y / radii.y});
    const float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
    // At the centre both lengths are zero, so the depth is given directly instead of dividing by
    // zero.
    if (k1 <= 1e-9f) return -std::min(radii.x, radii.y);
    return k0 * (k0 - 1.0f) / k1;
}

float SdRoundBox(Vec2 p, Vec2 centre, Vec2 half, float corner) {
    // The box is shrunk by the corner radius, which the last line subtracts again. With half (10,
    // 5) and corner 2, the centre gives q = (-8, -3) and a distance of -3 - 2 = -5.
    const Vec2 q{std::abs(p.x - centre.x) - half.x + corner, std::abs(p.y - centre.y) - half.y + corner};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

float SdCapsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    // The nearest point is clamped to the segment; equal ends leave h at 0, which makes a circle.
    const float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0.0f;
    return Length(pa - ba * h) - radius;
}

float SdPolygon(Vec2 p, std::span<const Vec2> v) {
    // Fewer than three points enclose nothing, so every position counts as far outside.
    if (v.size() < 3) return 1e6f;
    float best = Dot(p - v[0], p - v[0]);
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const float len2 = Dot(e, e);
        const float h = len2 > 0 ? Clamp01(Dot(w, e) / len2) : 0.0f;
        const Vec2 b = w - e * h;
        best = std::min(best, Dot(b, b));
        // Even-odd crossing test on a ray towards +x.
        if ((v[i].y > p.y) != (v[j].y > p.y)) {
            const float xCross = v[i].x + (p.y - v[i].y) * (v[j].x - v[i].x) / (v[j].y - v[i].y);
            if (p.x < xCross) inside = !inside;
        }
    }
    const float d = std::sqrt(best);
    return inside ? -d : d;
}

Bounds BoundsOf(std::span<const Vec2> points) {
    // Starts inside out so the first point sets all sides; an empty span returns it that way, with
    // x0 above x1.
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec2 p : points) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

Canvas::Canvas(int width, int height, float unitsAcross)
    : width_(width), height_(height), scale_(width / unitsAcross), data_(std::size_t(width) * height * 4, 0.0f) {}

// Source-over blending onto premultiplied values. px and py must lie inside the canvas, since they
// index the buffer directly.
void Canvas::Blend(int px, int py, Colour c, float coverage) {
    float* d = &data_[(std::size_t(py) * width_ + px) * 4];
    const float a = Clamp01(c.a) * coverage;
    const float keep = 1.0f - a;
    d[0] = c.r * a + d[0] * keep;
    d[1] = c.g * a + d[1] * keep;
    d[2] = c.b * a + d[2] * keep;
    d[3] = a + d[3] * keep;
}

Bitmap Canvas::ToBitmap() const {
    Bitmap out(width_, height_);
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        const float* s = &data_[i * 4];
        const float a = Clamp01(s[3]);
        const auto byte = [](float v) { return std::uint8_t(std::lround(Clamp01(v) * 255.0f)); };
        if (a <= 0.0f) {
            out.pixels[i] = {0, 0, 0, 0};
            continue;
        }
        // Dividing by alpha restores straight colour: full red at half coverage on an empty pixel
        // is stored as 0.5 with alpha 0.5, and comes out as 255 with alpha 128.
        out.pixels[i] = {byte(s[0] / a), byte(s[1] / a), byte(s[2] / a), byte(a)};
    }
    return out;
}

}  // namespace sky::art
