#pragma once
// What the window tells the app. Every callback may be left empty.
#include <functional>
#include <string>

#include "platform/scene/Math.h"
#include "platform/sdl/ServiceOverlay.h"

namespace sky::sdl {

enum class Key { Backspace, Enter };

struct WindowCallbacks {
    std::function<void(double dt)> step;  // one game frame; the window calls it at 60 per second
    // The window is open and about to draw its first picture: what that picture shows can be made
    // ready here (while the window was being opened, on another thread), so that the first frame
    // is as short as the rest.
    std::function<void()> beforeFirstFrame;
    // The primary pointer (mouse button or first finger) in canvas units, centre origin, y up.
    std::function<void(Vec2)> onPointerDown, onPointerMove, onPointerUp;
    // The mouse wheel turned with the pointer at a canvas point: notches up (positive) or down.
    std::function<void(Vec2, float)> onWheel;
    // Minimised or unfocused / restored or focused again: once per change. Closing the window
    // sends onBackground (when not already there) before RunWindow returns.
    std::function<void()> onBackground, onReturn;
    // Typed text and the two editing keys, for a focused input field.
    std::function<void(const std::string&)> onTextInput;
    std::function<void(Key)> onKey;
    // The services' state, read every frame, and what the player did on it.
    std::function<ServiceOverlay()> overlay;
    std::function<void(bool finished)> onAdClosed;
    std::function<void()> onPurchaseConfirm, onPurchaseCancel;
};

}  // namespace sky::sdl
