#pragma once
// The booted game with the track: the hangar fixture plus the runway, the finish line and a way to
// tell how many times an airplane has reached the finish line from its lap tween alone.
#include <cmath>
#include <string>
#include <vector>

#include "hangar/HangarFixture.h"
#include "scene/TrackLayout.h"
#include "track/Airplane.h"
#include "track/RunwayOrigin.h"
#include "track/RunwayLamp.h"
#include "track/TrackPath.h"

namespace testtrack {

class TrackGame : public testhangar::HangarGame {
public:
    using HangarGame::HangarGame;

    sky::Object& Runway() { return Find("Canvas/BG/Trackorigin"); }
    RunwayOrigin& Origin() { return *Runway().GetComponent<RunwayOrigin>(); }
    std::string Count() { return Find("Canvas/BG/Trackorigin/AtmostAirplane").GetComponent<sky::Text>()->text; }
    Airplane& Plane(int slot) { return *Grid(slot).Move(); }
    void Launch(int slot) { DragTo(slot, Runway()); }
    std::string Money() { return wallet().Balance().digits(); }
    // The lamp picture i shows now, or "<hidden>".
    std::string Lamp(int i) {
        const RunwayLamp& lamp = *Origin().lamps[static_cast<std::size_t>(i)];
        return lamp.object().activeSelf() ? lamp.image()->sprite : "<hidden>";
    }

    // The lap's length and where on it (as a fraction) an airplane's collider first touches the
    // finish line: 30 units of airplane radius and 10 of half line ahead of the line itself.
    double LapLength() {
        const auto& nodes = scene().Require<TrackPath>("the track's path").Nodes();
        double total = 0;
        for (std::size_t i = 0; i < nodes.size(); ++i) total += (nodes[(i + 1) % nodes.size()] - nodes[i]).Length();
        return total;
    }
    double ContactFraction() {
        const auto& nodes = scene().Require<TrackPath>("the track's path").Nodes();
        double arc = 0;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const sky::Vec2 a = nodes[i], b = nodes[(i + 1) % nodes.size()];
            const sky::Vec2 f = sky::track::kFinish;
            const bool onLeg = std::abs(a.y - f.y) < 0.01f && std::abs(b.y - f.y) < 0.01f &&
                               std::min(a.x, b.x) <= f.x && f.x <= std::max(a.x, b.x);
            if (onLeg) return (arc + (f - a).Length() - 40.0) / LapLength();
            arc += (b - a).Length();
        }
        return -1;
    }
    // How many times an airplane that started its lap tween at the first node has reached the line.
    long FinishesSinceLaunch(const Airplane& plane) {
        const double laps = static_cast<double>(plane.curPathTween.CompletedLoops()) + plane.curPathTween.CompletedFraction();
        return static_cast<long>(std::floor(laps - ContactFraction())) + 1;
    }
};

}  // namespace testtrack
