/*
 * Draws the two placeholder service dialogs and says which of their buttons lies under a point.
 * The same Box constants place the buttons on screen and test the pointer, so moving a box moves
 * its drawing and its touch area together. Nothing is kept between calls: everything shown comes
 * from the ServiceOverlay passed in. Drawing and hit testing both let the advertisement win over
 * the purchase dialog and must keep agreeing on that.
 */
#include "platform/sdl/ServiceOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/sdl/SceneRenderer.h"

namespace sky::sdl {

namespace {

// A rectangle given by its centre and full size in canvas units, with y up. Points exactly on the
// edge count as inside: kAdClose takes x from 165 to 335 and y from 532 to 608.
struct Box {
    Vec2 centre, size;
    bool Contains(Vec2 p) const {
        return std::fabs(p.x - centre.x) <= size.x * 0.5f && std::fabs(p.y - centre.y) <= size.y * 0.5f;
    }
};

constexpr Box kAdClose{{250, 570}, {170, 76}};
constexpr Box kPurchasePanel{{0, 0}, {600, 520}};
constexpr Box kPurchaseCancel{{-140, -170}, {240, 90}};
constexpr Box kPurchaseConfirm{{140, -170}, {240, 90}};

// The border is a larger rectangle drawn first, and the fill covers all but its outer rim. The rim
// lies outside the box, so it does not react to the pointer.
void Panel(SceneRenderer& r, const Box& box, Color fill, Color border, float width = 3) {
    r.FillRect(box.centre, box.size + Vec2{2 * width, 2 * width}, border);
    r.FillRect(box.centre, box.size, fill);
}

void Button(SceneRenderer& r, const Box& box, Color fill, std::string_view label) {
    Panel(r, box, fill, Color::Bytes(255, 255, 255, 200));
    r.DrawText(label, box.centre, box.size, 32, Color::White(), TextAlign::Center, true);
}

void DrawAd(SceneRenderer& r, const ServiceOverlay& o) {
    r.FillRect({0, 0}, {kCanvasWidth, kCanvasHeight}, Color::Bytes(18, 20, 32));
    // A striped placeholder where a real network's creative would be.
    const Box creative{{0, 10}, {600, 640}};
    Panel(r, creative, Color::Bytes(46, 52, 84), Color::Bytes(250, 200, 60), 6);
    for (int i = 0; i < 8; ++i)
        r.FillRect({0, creative.centre.y + 260 - i * 74.0f}, {560, 30}, Color::Bytes(62, 70, 112));
    r.DrawText("TEST ADVERTISEMENT", {0, 420}, {660, 70}, 46, Color::Bytes(250, 200, 60), TextAlign::Center, true);
    r.DrawText("A local placeholder: nothing is loaded or sent", {0, 360}, {620, 60}, 22,
               Color::Bytes(200, 205, 225));
    r.DrawText("Advertisement", creative.centre, {560, 80}, 40, Color::White(), TextAlign::Center, true);

    // Rounding up keeps the countdown at 1 or more until the reward is earned: 3.2 s into a 5 s
    // advertisement leaves 1.8 s and reads 2 s.
    const double left = std::max(0.0, o.adLength - o.adElapsed);
    const std::string countdown = o.adFinished()
                                      ? std::string("Reward earned: close to collect")
                                      : "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
    r.DrawText(countdown, {0, -400}, {640, 60}, 34, Color::White(), TextAlign::Center, true);
    // The floor of 0.001 avoids a division by zero when the length is zero.
    const float f = static_cast<float>(std::clamp(o.adElapsed / std::max(0.001, o.adLength), 0.0, 1.0));
    r.FillRect({0, -460}, {560, 18}, Color::Bytes(60, 64, 90));
    // The centre moves as the bar widens, so its left end stays at -280. At half time the centre
    // is -140 and the width 280, which spans -280 to 0.
    r.FillRect({-280 + 280 * f, -460}, {560 * f, 18}, Color::Bytes(90, 200, 90));
    if (!o.adFinished())
        r.DrawText("Closing now skips the reward", {0, -510}, {640, 40}, 22, Color::Bytes(170, 175, 200));
    Button(r, kAdClose, o.adFinished() ? Color::Bytes(60, 160, 80) : Color::Bytes(90, 90, 110), "Close");
}

void DrawPurchase(SceneRenderer& r, const ServiceOverlay& o) {
    r.FillRect({0, 0}, {kCanvasWidth, kCanvasHeight}, Color{0, 0, 0, 0.6f});
    Panel(r, kPurchasePanel, Color::Bytes(245, 243, 236), Color::Bytes(250, 200, 60), 5);
    r.FillRect({0, 215}, {600, 90}, Color::Bytes(250, 200, 60));
    r.DrawText("TEST STORE", {0, 225}, {580, 50}, 38, Color::Bytes(40, 30, 10), TextAlign::Center, true);
    r.DrawText("No real payment is made", {0, 187}, {580, 30}, 20, Color::Bytes(70, 55, 20));
    r.DrawText(o.purchaseTitle, {0, 90}, {540, 110}, 32, Color::Bytes(30, 30, 40), TextAlign::Center, true);
    r.DrawText(o.purchasePrice, {0, -20}, {540, 70}, 44, Color::Bytes(30, 110, 50), TextAlign::Center, true);
    Button(r, kPurchaseCancel, Color::Bytes(120, 120, 132), "Cancel");
    Button(r, kPurchaseConfirm, Color::Bytes(50, 160, 80), "Confirm");
}

}  // namespace

OverlayButton OverlayButtonAt(const ServiceOverlay& o, Vec2 p) {
    if (o.adShowing) return kAdClose.Contains(p) ? OverlayButton::AdClose : OverlayButton::None;
    if (o.purchasePending) {
        if (kPurchaseConfirm.Contains(p)) return OverlayButton::PurchaseConfirm;
        if (kPurchaseCancel.Contains(p)) return OverlayButton::PurchaseCancel;
    }
    return OverlayButton::None;
}

void DrawServiceOverlay(SceneRenderer& r, const ServiceOverlay& o) {
    if (o.purchasePending && !o.adShowing) DrawPurchase(r, o);
    if (o.adShowing) DrawAd(r, o);
}

}  // namespace sky::sdl
