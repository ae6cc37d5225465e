/*
 * Measures the loop once, at construction, so that later look-ups can find a segment without
 * adding up lengths again.
 */
#include "platform/tween/ClosedPath.h"

#include <algorithm>
#include <cmath>

namespace sky {

ClosedPath::ClosedPath(std::vector<Vec2> nodes) : nodes_(std::move(nodes)) {
    cumulative_.reserve(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        cumulative_.push_back(total_);
        // The modulo closes the loop: with 3 nodes, segment 2 runs from node 2 back to node 0.
        const Vec2 next = nodes_[(i + 1) % nodes_.size()];
        total_ += std::hypot(double(next.x) - nodes_[i].x, double(next.y) - nodes_[i].y);
    }
}

Vec2 ClosedPath::Direction(double fraction) const {
    if (total_ <= 0) return {0, 1};
    double along = 0;
    const std::size_t i = Segment(fraction, along);
    const Vec2 d = nodes_[(i + 1) % nodes_.size()] - nodes_[i];
    const float len = d.Length();
    return len > 0 ? d / len : Vec2{0, 1};
}

}  // namespace sky
