#include <cmath>
#include <string>

#include "core/GameManage.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"

namespace sky {

// The airplanes' loop: an oval over the upper half of the screen, above the hangar and below the
// top bar, its nodes counter-clockwise from the rightmost point. The flight issue may reshape it;
// only the markers' order and count matter to the game manager.
void BuildTrackMarkers(Scene& scene, Object& bg, GameManage& gm) {
    constexpr Vec2 kCentre{0, 230};
    constexpr float kRadiusX = 280;
    constexpr float kRadiusY = 190;
    Object& paths = kit::Place(scene, bg, "paths", {0, 0}, {0, 0});
    for (int i = 0; i < kTrackNodes; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kTrackNodes;
        kit::Place(scene, paths, "pathnode" + std::to_string(i),
                   {kCentre.x + kRadiusX * std::cos(a), kCentre.y + kRadiusY * std::sin(a)}, {8, 8});
    }
    gm.paths = &paths;
    gm.thispath.assign(kTrackNodes, Vec2{});
}

}  // namespace sky
