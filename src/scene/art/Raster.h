#pragma once
// The little painter behind every made-by-code sprite. A shape is a signed distance function (negative
// inside, in drawing units); filling it gives anti-aliased edges for free, since the coverage of a pixel
// is read from how far its centre lies from the edge. A paint function colours each covered pixel from
// its position and its distance to the edge, which is how outlines, bevels and gradients are made.
//
// The canvas keeps premultiplied float colour so that many translucent layers blend without banding;
// ToBitmap turns it into the straight 8-bit colour the window expects.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/Bitmap.h"

namespace sky::art {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
};
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
inline Vec2 Rotate(Vec2 p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Straight colour, components 0..1.
struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};
Colour FromRgba(Rgba c);
Colour Rgb(int r, int g, int b, float a = 1.0f);
Colour Mix(Colour a, Colour b, float t);
Colour Darker(Colour c, float amount);   // towards a deep shade of the same hue, amount 0..1
Colour Lighter(Colour c, float amount);  // towards white, amount 0..1
Colour WithAlpha(Colour c, float a);
float Luma(Colour c);

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Smooth(float e0, float e1, float v) {
    const float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Signed distances, negative inside.
float SdCircle(Vec2 p, Vec2 centre, float radius);
float SdEllipse(Vec2 p, Vec2 centre, Vec2 radii);
float SdRoundBox(Vec2 p, Vec2 centre, Vec2 half, float corner);
float SdCapsule(Vec2 p, Vec2 a, Vec2 b, float radius);
float SdPolygon(Vec2 p, std::span<const Vec2> points);  // any simple polygon, either winding

// An axis-aligned box in drawing units, used to limit the pixels a fill visits.
struct Bounds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Bounds Grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};
Bounds BoundsOf(std::span<const Vec2> points);
inline Bounds CircleBounds(Vec2 c, float r) { return {c.x - r, c.y - r, c.x + r, c.y + r}; }

class Canvas {
public:
    // A canvas of w x h pixels. Drawing units: `unitsAcross` units span the width, the origin is the
    // centre and y grows upwards, so a sprite is designed independently of its pixel size.
    Canvas(int width, int height, float unitsAcross);

    int width() const { return width_; }
    int height() const { return height_; }
    float pixelsPerUnit() const { return scale_; }
    float pixel() const { return 1.0f / scale_; }  // one pixel in drawing units
    float halfWidthUnits() const { return width_ * 0.5f / scale_; }
    float halfHeightUnits() const { return height_ * 0.5f / scale_; }

    // Fills the shape `sdf(p)` inside `bounds` with the colour `paint(p, d)`.
    template <class Sdf, class Paint>
    void Fill(Bounds bounds, Sdf&& sdf, Paint&& paint) {
        const Bounds b = bounds.Grown(pixel());
        const int px0 = std::max(0, int(std::floor(b.x0 * scale_ + width_ * 0.5f)));
        const int px1 = std::min(width_ - 1, int(std::ceil(b.x1 * scale_ + width_ * 0.5f)));
        const int py0 = std::max(0, int(std::floor(height_ * 0.5f - b.y1 * scale_)));
        const int py1 = std::min(height_ - 1, int(std::ceil(height_ * 0.5f - b.y0 * scale_)));
        for (int py = py0; py <= py1; ++py) {
            const float y = (height_ * 0.5f - (py + 0.5f)) / scale_;
            for (int px = px0; px <= px1; ++px) {
                const Vec2 p{(px + 0.5f - width_ * 0.5f) / scale_, y};
                const float d = sdf(p);
                const float coverage = Clamp01(0.5f - d * scale_);
                if (coverage <= 0.0f) continue;
                Blend(px, py, paint(p, d), coverage);
            }
        }
    }
    // Fills the whole canvas (gradients, backgrounds).
    template <class Paint>
    void FillAll(Paint&& paint) {
        Fill(Bounds{-halfWidthUnits(), -halfHeightUnits(), halfWidthUnits(), halfHeightUnits()},
             [](Vec2) { return -1e6f; }, paint);
    }

    // The alpha already painted at a pixel, for effects that follow a finished picture.
    float AlphaAt(int px, int py) const { return data_[(std::size_t(py) * width_ + px) * 4 + 3]; }
    Bitmap ToBitmap() const;

private:
    void Blend(int px, int py, Colour c, float coverage);

    int width_, height_;
    float scale_;
    std::vector<float> data_;  // premultiplied r, g, b, a per pixel
};

// The usual cartoon paint: a body colour with a darker rim (bevel) fading in from the edge and a
// crisp outline `outlineWidth` wide, all in drawing units.
struct Toon {
    Colour body;
    Colour outline;
    float outlineWidth;
    float bevel;
    float pixel;  // one pixel in drawing units, for the anti-aliased seam between outline and body
    Colour operator()(Vec2, float d) const {
        const float inside = -d;
        const float rim = Smooth(0.0f, bevel, inside - outlineWidth);
        const Colour shaded = Mix(Darker(body, 0.28f), body, rim);
        return Mix(outline, shaded, Clamp01((inside - outlineWidth) / pixel + 0.5f));
    }
};

struct Flat {
    Colour colour;
    Colour operator()(Vec2, float) const { return colour; }
};

}  // namespace sky::art
