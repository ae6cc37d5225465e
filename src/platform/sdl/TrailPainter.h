#pragma once
// A trail as the window draws it: a strip of two vertices a point, in pixels, its width tapering
// and its colour fading with each point's age.
#include <SDL.h>

#include <vector>

#include "platform/scene/Effects.h"
#include "platform/sdl/CanvasView.h"

namespace sky::sdl {

class TrailPainter {
public:
    // Takes the trail's points at `now`, with its newest end where its object is now; false when
    // there is nothing to draw (fewer than two points, or points that live no time).
    bool Gather(const TrailRenderer& trail, double now);
    // The strip of the points gathered last, through `view`: triangles of vertices().
    void LayStrip(const TrailRenderer& trail, double now, const CanvasView& view);
    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<TrailRenderer::Point> points_;  // the trail being drawn, with its live end
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace sky::sdl
