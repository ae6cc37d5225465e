#include <cmath>
#include <stdexcept>
#include <vector>
#include <string>

#include "core/GameManage.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"
#include "scene/TrackLayout.h"

namespace sky {

namespace {

Vec2 OnTurn(Vec2 centre, float degrees) {
    const float a = degrees * kPi / 180.0f;
    return {centre.x + track::kTurnRadius * std::cos(a), centre.y + track::kTurnRadius * std::sin(a)};
}

// The road under the loop: one band per leg, a little longer than the leg so that the
// turns close up.
void BuildRoad(Scene& scene, Object& bg, const std::vector<Vec2>& nodes) {
    constexpr float kWidth = 48;
    constexpr float kOverlap = 6;
    Object& road = kit::Place(scene, bg, "TrackRoad", {0, 0}, {0, 0});
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Vec2 a = nodes[i];
        const Vec2 b = nodes[(i + 1) % nodes.size()];
        const Vec2 way = b - a;
        Object& leg = kit::Place(scene, road, "TrackLeg" + std::to_string(i), (a + b) * 0.5f, {way.Length() + kOverlap, kWidth});
        leg.localRotation = std::atan2(way.y, way.x) * 180.0f / kPi;
        kit::Picture(leg, "ui/square", Color::Bytes(92, 132, 190));
    }
}

}  // namespace

// The airplanes' loop: a stadium over the upper half of the screen, above the hangar and below the top
// bar, run counter-clockwise from the middle of its bottom straight (the runway). Its turns are
// polylines of 15-degree steps. A road runs under it, each marker a faint dot along its middle.
void BuildTrackMarkers(Scene& scene, Object& bg, GameManage& gm) {
    using namespace track;
    std::vector<Vec2> nodes{kStart, {kHalfStraight, kStart.y}};
    const Vec2 right{kHalfStraight, kCentre.y};
    const Vec2 left{-kHalfStraight, kCentre.y};
    for (int d = -75; d <= 90; d += 15) nodes.push_back(OnTurn(right, static_cast<float>(d)));
    for (int d = 90; d <= 270; d += 15) nodes.push_back(OnTurn(left, static_cast<float>(d)));
    BuildRoad(scene, bg, nodes);
    Object& paths = kit::Place(scene, bg, "paths", {0, 0}, {0, 0});
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Object& marker = kit::Place(scene, paths, "pathnode" + std::to_string(i), nodes[i], {10, 10});
        kit::Picture(marker, "ui/square", Color{1, 1, 1, 0.35f});
    }
    if (nodes.size() != static_cast<std::size_t>(kTrackNodes)) throw std::logic_error("the track's node count changed");
    gm.paths = &paths;
    gm.thispath.assign(nodes.size(), Vec2{});
}

}  // namespace sky
