#include "app/Finger.h"

#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/scene/ClipRect.h"
#include "platform/scene/Object.h"
#include "scene/GameHost.h"

namespace sky::app {

namespace {

constexpr float kBelowCanvas = -kCanvasHeight / 2 - 60;
constexpr int kDragSteps = 12;  // a finger's move over a fifth of a second

}  // namespace

Vec2 Finger::TouchPoint(Object& target, const std::string& name) const {
    const Vec2 p = target.WorldPosition();
    // A panel waiting out of view (the task panel) is shown, but no finger reaches it.
    if (!OnScreen(p))
        throw TouchRefused("'" + name + "' is off the screen");
    // A row of a list cut by the list's edge shows, but its centre may lie in the hidden part.
    if (!InsideClips(target, p)) throw TouchRefused("'" + name + "' is scrolled out of sight");
    Object* hit = host_.input().Raycast(p);
    if (hit && hit != &target && !hit->IsChildOf(target) && !target.IsChildOf(*hit))
        throw TouchRefused("'" + name + "' is covered by '" + hit->Path() + "'");
    return p;
}

void Finger::Tap(Object& target, const std::string& name) {
    const Vec2 p = TouchPoint(target, name);
    host_.input().PointerDown(p);
    frames_(1);
    host_.input().PointerUp(p);
    frames_(1);
}

void Finger::Drag(Object& from, const std::string& name, Vec2 to) {
    const Vec2 start = TouchPoint(from, name);
    InputSystem& input = host_.input();
    input.PointerDown(start);
    frames_(1);
    for (int i = 1; i <= kDragSteps; ++i) {
        input.PointerMove(Vec2::Lerp(start, to, float(i) / kDragSteps));
        frames_(1);
    }
    input.PointerUp(to);
    frames_(1);
}

bool Finger::OnScreen(Vec2 p) { return std::fabs(p.x) <= kCanvasWidth / 2 && std::fabs(p.y) <= kCanvasHeight / 2; }

Vec2 Finger::BelowCanvas(Vec2 start) { return {start.x, kBelowCanvas}; }

}  // namespace sky::app
