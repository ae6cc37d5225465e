#pragma once
// Paints the game's made-by-code sprites ahead of need, a share of each frame at a time: the window
// shows the start page at once and has every picture ready before play asks for it, so that neither
// the start nor a new airplane level costs a long frame. A sprite asked for earlier is painted then,
// as always; the painter skips it.
#include <cstddef>
#include <string>
#include <vector>

namespace sky {
class Resources;
class Scene;
}

namespace sky::art {

class SpritePainter {
public:
    // Seconds of painting a window frame gives: most of the 16.7 ms in the first second (the start
    // page is cheap to draw, and the shop builds its rows of airplane pictures under it at 0.1 s),
    // a quarter of it afterwards.
    static constexpr double kFirstSecondShare = 0.010;
    static constexpr double kShareOfFrame = 0.004;

    // The pictures the scene already shows or hides go first (what the start page covers comes next),
    // then every other sprite of the game.
    explicit SpritePainter(const Scene& scene);
    // Paints the next sprites until `seconds` have gone (one at least, while any is left).
    void PaintFor(Resources& resources, double seconds);
    // One window frame's share.
    void PaintAhead(Resources& resources) { PaintFor(resources, ++frames_ <= 60 ? kFirstSecondShare : kShareOfFrame); }
    bool done() const { return next_ == keys_.size(); }

private:
    std::vector<std::string> keys_;
    std::size_t next_ = 0;
    int frames_ = 0;
};

}  // namespace sky::art
