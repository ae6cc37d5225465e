#pragma once
// Sends the primary pointer either to the game or, while a service overlay is up, to the overlay's
// buttons alone. A press the game holds when an overlay appears is released for it at once, so the
// game never waits for a release it will not get.
#include "platform/sdl/ServiceOverlay.h"
#include "platform/sdl/WindowCallbacks.h"

namespace sky::sdl {

class PointerRouter {
public:
    explicit PointerRouter(WindowCallbacks& callbacks) : callbacks_(callbacks) {}

    void Down(Vec2 p, const ServiceOverlay& overlay);
    void Move(Vec2 p, const ServiceOverlay& overlay);
    void Up(Vec2 p, const ServiceOverlay& overlay);
    // Called every frame with the current overlay.
    void Refresh(const ServiceOverlay& overlay);
    bool pressed() const { return gamePressed_ || overlayPressed_; }

private:
    WindowCallbacks& callbacks_;
    bool gamePressed_ = false;
    bool overlayPressed_ = false;
    OverlayButton pressedButton_ = OverlayButton::None;
    Vec2 last_{};
};

}  // namespace sky::sdl
