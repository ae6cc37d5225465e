#pragma once
// The fully opaque middle of a picture, found from its pixels: the painter finds it when it paints
// (on its own thread), the renderer for the copies it bakes. Copying that part without blending is
// several times faster in software, and what it covers need not be drawn.
#include <algorithm>
#include <vector>

#include "platform/Bitmap.h"

namespace sky {

// The largest centred rectangle of fully opaque pixels, found from the middle outwards (the inside
// of a panel or a tile), and with it the centred rectangle that adds the most opaque pixels to it
// (taller and narrower, or wider and shorter: around a rounded corner). Copying those without
// blending is several times faster in software.
template <class Opaque>
OpaqueCross OpaqueCrossOf(Opaque opaque, int w, int h) {
    const int cx = w / 2, cy = h / 2;
    if (w < 16 || h < 16 || !opaque(cx, cy)) return {};
    int ya = cy, yb = cy;
    while (ya > 0 && opaque(cx, ya - 1)) --ya;
    while (yb + 1 < h && opaque(cx, yb + 1)) ++yb;
    std::vector<int> xl(static_cast<std::size_t>(h)), xr(static_cast<std::size_t>(h));
    for (int y = ya; y <= yb; ++y) {
        int l = cx, r = cx;
        while (l > 0 && opaque(l - 1, y)) --l;
        while (r + 1 < w && opaque(r + 1, y)) ++r;
        xl[std::size_t(y)] = l, xr[std::size_t(y)] = r;
    }
    std::vector<PixelRect> candidates;  // from the tallest to the shortest
    const int span = (yb - ya) / 2, step = std::max(1, span / 48);
    for (int k = 0; k <= span; k += step) {
        int l = 0, r = w - 1;
        for (int y = ya + k; y <= yb - k; ++y) l = std::max(l, xl[std::size_t(y)]), r = std::min(r, xr[std::size_t(y)]);
        candidates.push_back({l, ya + k, r - l + 1, yb - ya - 2 * k + 1});
    }
    auto area = [](const PixelRect& c) { return c.w > 0 && c.h > 0 ? c.w * c.h : 0; };
    std::size_t best = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i)
        if (area(candidates[i]) > area(candidates[best])) best = i;
    const PixelRect core = candidates[best];
    if (area(core) < 256) return {};
    // Candidates are nested: a taller one is no wider, so what it adds is its area less the overlap.
    std::size_t extra = best;
    int gain = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i == best || area(candidates[i]) == 0) continue;
        const PixelRect& c = candidates[i];
        const int overlap = std::min(c.w, core.w) * std::min(c.h, core.h);
        if (area(c) - overlap > gain) gain = area(c) - overlap, extra = i;
    }
    // A second rectangle costs more copies: worth it only for a good number of pixels.
    if (gain < 2048) return {core, core};
    return extra < best ? OpaqueCross{candidates[extra], core} : OpaqueCross{core, candidates[extra]};
}

// The whole shape of a painted picture.
OpaqueShape ShapeOf(const Bitmap& bitmap);

}  // namespace sky
