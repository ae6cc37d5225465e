#pragma once
// Where the 720 x 1280 canvas sits in a window or picture: scaled to fit, centred, letterboxed.
// Canvas units have their origin at the centre and y up; pixels start top left with y down.
#include <algorithm>
#include <cmath>

#include "platform/scene/Math.h"

namespace sky::sdl {

struct CanvasView {
    float scale = 1;             // pixels per canvas unit
    float left = 0, top = 0;     // the canvas's top-left corner in pixels
    int width = 720, height = 1280;  // the whole output, bars included

    static CanvasView Fit(int w, int h) {
        CanvasView v;
        v.width = w;
        v.height = h;
        v.scale = std::max(1e-3f, std::min(w / kCanvasWidth, h / kCanvasHeight));
        v.left = std::round((w - kCanvasWidth * v.scale) * 0.5f);
        v.top = std::round((h - kCanvasHeight * v.scale) * 0.5f);
        return v;
    }
    Vec2 ToPixels(Vec2 c) const {
        return {left + (c.x + kCanvasWidth * 0.5f) * scale, top + (kCanvasHeight * 0.5f - c.y) * scale};
    }
    Vec2 ToCanvas(float px, float py) const {
        return {(px - left) / scale - kCanvasWidth * 0.5f, kCanvasHeight * 0.5f - (py - top) / scale};
    }
    // The canvas area in whole pixels, for clipping.
    int CanvasPixelWidth() const { return static_cast<int>(std::lround(kCanvasWidth * scale)); }
    int CanvasPixelHeight() const { return static_cast<int>(std::lround(kCanvasHeight * scale)); }
};

}  // namespace sky::sdl
