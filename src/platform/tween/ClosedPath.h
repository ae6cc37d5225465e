#pragma once
// A closed polyline through world-space nodes, read by the fraction of its length: the path tween
// moves at constant speed however unevenly the nodes are spaced. After the last node it runs
// back to the first.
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

}  // namespace sky
