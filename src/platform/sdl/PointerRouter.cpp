/*
 * Tracks who holds the current press, the game or the overlay, and reports the outcome through
 * callbacks. Down picks the holder by whether an overlay is active, and Up settles it. Down and
 * Move store last_ before calling Refresh, so a release forced there carries the newest position.
 */
#include "platform/sdl/PointerRouter.h"

namespace sky::sdl {

void PointerRouter::Refresh(const ServiceOverlay& overlay) {
    if (overlay.active() && gamePressed_) {
        gamePressed_ = false;
        if (callbacks_.onPointerUp) callbacks_.onPointerUp(last_);
    }
    // A press must not outlive its overlay, or its release could count as a click on the next one.
    if (!overlay.active()) {
        overlayPressed_ = false;
        pressedButton_ = OverlayButton::None;
    }
}

void PointerRouter::Down(Vec2 p, const ServiceOverlay& overlay) {
    last_ = p;
    Refresh(overlay);
    if (overlay.active()) {
        overlayPressed_ = true;
        pressedButton_ = OverlayButtonAt(overlay, p);
        return;
    }
    gamePressed_ = true;
    if (callbacks_.onPointerDown) callbacks_.onPointerDown(p);
}

void PointerRouter::Move(Vec2 p, const ServiceOverlay& overlay) {
    last_ = p;
    Refresh(overlay);
    if (gamePressed_ && callbacks_.onPointerMove) callbacks_.onPointerMove(p);
}

void PointerRouter::Up(Vec2 p, const ServiceOverlay& overlay) {
    last_ = p;
    // Tested before the overlay, so a press begun in the game ends there even if an overlay has
    // just appeared.
    if (gamePressed_) {
        gamePressed_ = false;
        if (callbacks_.onPointerUp) callbacks_.onPointerUp(p);
        return;
    }
    if (!overlayPressed_) return;
    overlayPressed_ = false;
    const OverlayButton pressed = pressedButton_;
    pressedButton_ = OverlayButton::None;
    // A click needs press and release on the same button: pressing PurchaseConfirm and letting go
    // over PurchaseCancel runs neither.
    if (!overlay.active() || pressed == OverlayButton::None || OverlayButtonAt(overlay, p) != pressed) return;
    switch (pressed) {
        case OverlayButton::AdClose:
            if (callbacks_.onAdClosed) callbacks_.onAdClosed(overlay.adFinished());
            break;
        case OverlayButton::PurchaseConfirm:
            if (callbacks_.onPurchaseConfirm) callbacks_.onPurchaseConfirm();
            break;
        case OverlayButton::PurchaseCancel:
            if (callbacks_.onPurchaseCancel) callbacks_.onPurchaseCancel();
            break;
        case OverlayButton::None:
            break;
    }
}

}  // namespace sky::sdl
