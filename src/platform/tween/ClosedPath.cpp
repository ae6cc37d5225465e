/*
 * Turns nodes into a table of the path length at each segment's start, then answers look-ups by
 * scaling a wrapped fraction to a distance, finding its segment and interpolating. Const look-ups
 * still update lastSegment_, so one path must not be read from two threads at once.
 */
#include "platform/tween/ClosedPath.h"

#include <algorithm>
#include <cmath>

namespace sky {

ClosedPath::ClosedPath(std::vector<Vec2> nodes) : nodes_(std::move(nodes)) {
    cumulative_.reserve(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        cumulative_.push_back(total_);
        // The modulo adds the closing segment: nodes (0,0), (3,0), (3,4) give starts 0, 3, 7 and
        // total 12.
        const Vec2 next = nodes_[(i + 1) % nodes_.size()];
        total_ += std::hypot(double(next.x) - nodes_[i].x, double(next.y) - nodes_[i].y);
    }
}

std::size_t ClosedPath::Segment(double fraction, double& along) const {
    // Wraps negatives too: -0.25 becomes 0.75.
    double f = fraction - std::floor(fraction);
    if (f >= 1) f = 0;  // rounding of a fraction just below a whole number
    const double s = f * total_;
    // The last segment whose start is at or before s, skipping zero-length ones.
    const std::size_t n = cumulative_.size();
    const auto holds = [&](std::size_t k) { return cumulative_[k] <= s && (k + 1 == n || s < cumulative_[k + 1]); };
    std::size_t i = lastSegment_;
    if (!holds(i)) {
        if (i + 1 < n && holds(i + 1)) {
            ++i;
        } else {
            // The first start is 0 and s is never negative, so stepping back one is valid. With
            // starts 0, 3, 7 and s = 6 the segment is 1, and along is 3/4.
            auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
            i = static_cast<std::size_t>(std::distance(cumulative_.begin(), it)) - 1;
        }
    }
    lastSegment_ = i;
    const double segStart = cumulative_[i];
    const double segEnd = i + 1 < cumulative_.size() ? cumulative_[i + 1] : total_;
    along = segEnd > segStart ? std::clamp((s - segStart) / (segEnd - segStart), 0.0, 1.0) : 0.0;
    return i;
}

Vec2 ClosedPath::At(double fraction) const {
    if (nodes_.empty()) return {};
    if (total_ <= 0) return nodes_.front();
    double along = 0;
    const std::size_t i = Segment(fraction, along);
    const Vec2 a = nodes_[i], b = nodes_[(i + 1) % nodes_.size()];
    return {static_cast<float>(a.x + (double(b.x) - a.x) * along),
            static_cast<float>(a.y + (double(b.y) - a.y) * along)};
}

Vec2 ClosedPath::Direction(double fraction) const {
    // Also covers an empty path, where the modulo below would divide by zero.
    if (total_ <= 0) return {0, 1};
    double along = 0;
    const std::size_t i = Segment(fraction, along);
    const Vec2 d = nodes_[(i + 1) % nodes_.size()] - nodes_[i];
    const float len = d.Length();
    return len > 0 ? d / len : Vec2{0, 1};
}

}  // namespace sky
