// A trail's points: laid where its object is, let go when older than the trail's time, oldest first,
// through the ring that keeps them however long the trail runs and however it grows.
#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <vector>

#include "platform/scene/Effects.h"
#include "platform/scene/Scene.h"

using namespace sky;

namespace {

void ExpectSame(const TrailRenderer::Points& ring, const std::deque<TrailRenderer::Point>& model, int step) {
    ASSERT_EQ(ring.size(), model.size()) << "step " << step;
    ASSERT_EQ(ring.empty(), model.empty()) << "step " << step;
    std::size_t i = 0;
    for (const TrailRenderer::Point& p : ring) {
        EXPECT_EQ(p.born, model[i].born) << "step " << step << " point " << i;
        EXPECT_EQ(ring[i].born, model[i].born) << "step " << step << " point " << i;
        ++i;
    }
    EXPECT_EQ(i, model.size());
    if (!model.empty()) {
        EXPECT_EQ(ring.front().born, model.front().born);
        EXPECT_EQ(ring.back().born, model.back().born);
    }
}

}  // namespace

TEST(Trail, PointsKeepTheirOrderThroughWrappingGrowingAndClearing) {
    // Each row lays `laid` points and then lets `dropped` go: the ring wraps past its end, grows while
    // wrapped (its oldest points in the middle of its room), empties, and starts again after a clear.
    struct Step {
        int laid, dropped;
        bool clear;
    };
    const std::vector<Step> steps = {
        {20, 0, false}, {10, 25, false}, {40, 0, false},   // wrapped, then full while wrapped: grows
        {3, 48, false}, {100, 0, false}, {0, 60, false},   // down to zero, up past two growths
        {0, 0, true},   {5, 0, false},   {70, 74, false},  // cleared with room kept, then wrapped again
    };
    TrailRenderer::Points ring;
    std::deque<TrailRenderer::Point> model;
    double born = 0;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        if (steps[s].clear) ring.clear(), model.clear();
        for (int i = 0; i < steps[s].laid; ++i) {
            const TrailRenderer::Point p{{float(born), -float(born)}, born};
            ring.push_back(p), model.push_back(p);
            born += 1;
        }
        for (int i = 0; i < steps[s].dropped; ++i) ring.pop_front(), model.pop_front();
        ExpectSame(ring, model, int(s));
    }
}

TEST(Trail, ADrawnTrailLaysAPointAFrameAsItMovesAndLetsGoWhatOutlivedItsTime) {
    Scene scene;
    Object& plane = scene.CreateObject("Plane");
    auto& trail = plane.AddComponent<TrailRenderer>();
    trail.time = 0.5f;  // thirty frames
    for (int frame = 0; frame < 200; ++frame) {
        // Moving most frames, standing still (no new point) for a stretch.
        if (frame < 120 || frame >= 130) plane.anchoredPosition = {2.0f * float(frame), 0};
        scene.Frame(1.0 / 60);
        const double now = scene.time();
        ASSERT_FALSE(trail.points().empty());
        double last = -1;
        for (const TrailRenderer::Point& p : trail.points()) {
            EXPECT_GT(p.born, last);
            EXPECT_LE(now - p.born, trail.time);
            last = p.born;
        }
        EXPECT_EQ(trail.points().back().position.x, plane.anchoredPosition.x) << "frame " << frame;
    }
    // About thirty frames of life at a point a frame (the game clock sums sixtieths).
    EXPECT_GE(trail.points().size(), 30u);
    EXPECT_LE(trail.points().size(), 31u);
    trail.SetEnabled(false);
    EXPECT_TRUE(trail.points().empty());
}
