#pragma once
// A trail as the window draws it: a strip of two vertices a point, in pixels, its width tapering
// and its colour fading with each point's age. The strip is filled into a picture of the trail's
// own (one per trail, kept while it is drawn) and copied out, blended, in pieces of whole 16-pixel
// tiles: only the tiles it inks, so that a frame that draws again only where something changed
// draws again only along the trail.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/scene/Effects.h"
#include "platform/sdl/CanvasView.h"

namespace sky::sdl {

class TrailPainter {
public:
    TrailPainter();
    ~TrailPainter();
    TrailPainter(const TrailPainter&) = delete;
    TrailPainter& operator=(const TrailPainter&) = delete;

    // Takes the trail's points at `now`, with its newest end where its object is now; false when
    // there is nothing to draw (fewer than two points, or points that live no time).
    bool Gather(const TrailRenderer& trail, double now);
    // The strip of the points gathered last, through `view`: triangles of vertices().
    void LayStrip(const TrailRenderer& trail, double now, const CanvasView& view);
    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

    // A part of a trail's picture to copy, blended, same size. `serial` names its pixels: a piece
    // with the same texture, rectangles and serial as one drawn before shows the same pixels.
    struct Piece {
        SDL_Texture* texture = nullptr;
        SDL_Rect src{0, 0, 0, 0}, dst{0, 0, 0, 0};
        std::uint64_t serial = 0;
    };
    // Fills the strip laid last into `trail`'s picture (only when it differs from the one filled
    // last) and gives the pieces that show it, within the output. `frame` counts the renderer's
    // pictures: pictures of trails not drawn for a while are let go.
    const std::vector<Piece>& Paint(const TrailRenderer& trail, SDL_Renderer* renderer, int outputW, int outputH,
                                    long frame);
    static constexpr int kTile = 16;  // the pieces' grid, in output pixels from the output's corner
    // The pictures kept, for tests.
    std::size_t pictures() const { return pictures_.size(); }


private:
    struct Picture;
    std::vector<TrailRenderer::Point> points_;  // the trail being drawn, with its live end
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::unordered_map<const TrailRenderer*, std::unique_ptr<Picture>> pictures_;
    std::vector<std::size_t> openPieces_, nextOpenPieces_;  // scratch for joining pieces down a trail
    std::uint64_t nextSerial_ = 1;
    long lastSweep_ = 0;
    static constexpr long kKeepFrames = 120;  // a picture not drawn for this long is let go
};

}  // namespace sky::sdl
