#include <cmath>
#include <stdexcept>
#include <vector>
#include <string>

#include "track/TrackPath.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"
#include "scene/TrackLayout.h"

namespace sky {

namespace {

Vec2 OnTurn(Vec2 centre, float degrees) {
    const float a = degrees * kPi / 180.0f;
    return {centre.x + track::kTurnRadius * std::cos(a), centre.y + track::kTurnRadius * std::sin(a)};
}

// The road under the loop: one continuous road of four pieces, each painted to its size and never
// turned, so that they meet edge to edge. TrackLeg0 … TrackLeg26 stay in the road as the frames of
// the legs (placed and turned along each), with no picture of their own.
void BuildRoad(Scene& scene, Object& bg, const std::vector<Vec2>& nodes) {
    using namespace track;
    Object& road = kit::Place(scene, bg, "TrackRoad", {0, 0}, {0, 0});
    const Vec2 straight{2 * (kHalfStraight + kRoadJoin), kRoadWidth};
    const Vec2 turn{static_cast<float>(kRoadTurnPixels), 2.0f * kRoadTurnPixels};
    kit::Picture(kit::Place(scene, road, "TrackRoadBottom", {0, kCentre.y - kTurnRadius}, straight), "ui/road");
    kit::Picture(kit::Place(scene, road, "TrackRoadTop", {0, kCentre.y + kTurnRadius}, straight), "ui/road");
    kit::Picture(kit::Place(scene, road, "TrackRoadRight", {kHalfStraight + turn.x / 2, kCentre.y}, turn),
                 "ui/road_turn_right");
    kit::Picture(kit::Place(scene, road, "TrackRoadLeft", {-kHalfStraight - turn.x / 2, kCentre.y}, turn),
                 "ui/road_turn_left");
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Vec2 a = nodes[i];
        const Vec2 b = nodes[(i + 1) % nodes.size()];
        const Vec2 way = b - a;
        Object& leg = kit::Place(scene, road, "TrackLeg" + std::to_string(i), (a + b) * 0.5f, {way.Length(), kRoadWidth});
        leg.localRotation = std::atan2(way.y, way.x) * 180.0f / kPi;
    }
}

}  // namespace

// The airplanes' loop: a stadium over the upper half of the screen, above the hangar and below the top
// bar, run counter-clockwise from the middle of its bottom straight (the runway). Its turns are
// polylines of 15-degree steps. A road runs under it, each marker a faint dash along its middle.
void BuildTrackMarkers(Scene& scene, Object& bg) {
    using namespace track;
    std::vector<Vec2> nodes{kStart, {kHalfStraight, kStart.y}};
    const Vec2 right{kHalfStraight, kCentre.y};
    const Vec2 left{-kHalfStraight, kCentre.y};
    for (int d = -75; d <= 90; d += 15) nodes.push_back(OnTurn(right, static_cast<float>(d)));
    for (int d = 90; d <= 270; d += 15) nodes.push_back(OnTurn(left, static_cast<float>(d)));
    BuildRoad(scene, bg, nodes);
    Object& paths = kit::Place(scene, bg, "paths", {0, 0}, {0, 0});
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // A short faint dash along the road's middle, turned the way the road runs there.
        const Vec2 way = nodes[(i + 1) % nodes.size()] - nodes[(i + nodes.size() - 1) % nodes.size()];
        Object& marker = kit::Place(scene, paths, "pathnode" + std::to_string(i), nodes[i], {14, 4});
        marker.localRotation = std::atan2(way.y, way.x) * 180.0f / kPi;
        kit::Picture(marker, "ui/square", Color{1, 1, 1, 0.35f});
    }
    if (nodes.size() != static_cast<std::size_t>(kTrackNodes)) throw std::logic_error("the track's node count changed");
    scene.Provide(paths.AddComponent<TrackPath>());
}

}  // namespace sky
