#pragma once
// A closed polyline through world-space nodes, read by the fraction of its length: the path tween
// moves at constant speed however unevenly the nodes are spaced. After the last node it runs
// back to the first.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/Math.h"

namespace sky {

class ClosedPath {
public:
    ClosedPath() = default;
    explicit ClosedPath(std::vector<Vec2> nodes);

    const std::vector<Vec2>& nodes() const { return nodes_; }
    double length() const { return total_; }
    // fraction 0 (and 1) is the first node; values outside [0, 1) wrap round.
    Vec2 At(double fraction) const;
    // Unit direction of travel at that point; (0, 1) for a path without length.
    Vec2 Direction(double fraction) const;

private:
    // The segment that holds the point at `fraction`, and how far along it (0 to 1).
    std::size_t Segment(double fraction, double& along) const;

    std::vector<Vec2> nodes_;
    std::vector<double> cumulative_;  // path length at the start of each segment
    double total_ = 0;
    // Where the last look-up landed: a mover goes on along the same segment or the next one, so
    // those are tried before a search.
    mutable std::size_t lastSegment_ = 0;
};

// Inline: the laps read a place every frame.
inline std::size_t ClosedPath::Segment(double fraction, double& along) const {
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

inline Vec2 ClosedPath::At(double fraction) const {
    if (nodes_.empty()) return {};
    if (total_ <= 0) return nodes_.front();
    double along = 0;
    const std::size_t i = Segment(fraction, along);
    const Vec2 a = nodes_[i], b = nodes_[(i + 1) % nodes_.size()];
    return {static_cast<float>(a.x + (double(b.x) - a.x) * along),
            static_cast<float>(a.y + (double(b.y) - a.y) * along)};
}

}  // namespace sky
