/*
 * Plain value types and constants for canvas geometry and colour, with arithmetic that neither
 * clamps nor checks its input.
 */
#pragma once
// Small value types of the 2D canvas: points, colours, rectangles.
#include <cmath>

namespace sky {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // A zero divisor is not caught: the components become infinite or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison, so results of different calculations may differ by rounding.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // `t` outside 0 to 1 extrapolates: from x 0 to x 10, t = 1.5 gives 15.
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

// Colour channels from 0 to 1; byte values ("alpha 150/255") convert through Bytes.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Transparent black, not transparent white: halfway from White to Clear is grey 0.5 at alpha
    // 0.5, so a fade also darkens.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Bytes(int r, int g, int b, int a = 255) {
        // The float divisor avoids integer division: 150 gives about 0.588, where 150 / 255 would
        // give 0.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

// The logical canvas: 720 x 1280 units, origin at the screen centre, y up.
inline constexpr float kCanvasWidth = 720.0f;
// With the origin central, x runs from -360 to 360 and y from -640 to 640.
inline constexpr float kCanvasHeight = 1280.0f;

inline constexpr float kPi = 3.14159265358979323846f;
inline float Radians(float degrees) { return degrees * kPi / 180.0f; }
inline float Degrees(float radians) { return radians * 180.0f / kPi; }

}  // namespace sky
