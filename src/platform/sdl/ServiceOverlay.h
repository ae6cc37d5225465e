#pragma once
// The local services made visible: a placeholder advertisement with a countdown and a close button,
// and the test store's purchase confirmation. The app fills this plain state every frame from its
// services; the window draws it over the scene and, while it is up, sends the pointer to it alone.
#include <string>

#include "platform/scene/Math.h"

namespace sky::sdl {

class SceneRenderer;

struct ServiceOverlay {
    bool adShowing = false;
    double adElapsed = 0;  // seconds since the advertisement opened
    double adLength = 5;   // closing after this long earns the reward
    bool purchasePending = false;
    std::string purchaseTitle, purchasePrice;

    bool active() const { return adShowing || purchasePending; }
    bool adFinished() const { return adElapsed >= adLength; }
};

enum class OverlayButton { None, AdClose, PurchaseConfirm, PurchaseCancel };

// The button under a canvas point; the advertisement covers the purchase dialog when both are up.
OverlayButton OverlayButtonAt(const ServiceOverlay& overlay, Vec2 canvasPoint);

void DrawServiceOverlay(SceneRenderer& renderer, const ServiceOverlay& overlay);

}  // namespace sky::sdl
