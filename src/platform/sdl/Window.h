#pragma once
// The game's window: a portrait, phone-shaped window showing the 720 x 1280 canvas scaled to fit,
// stepping the game at a fixed 60 frames per second and turning mouse, touch, focus and keys into
// the app's callbacks. Returns when the window is closed, or at once when there is no display.
#include <functional>
#include <string>
#include <string_view>

#include "platform/sdl/WindowCallbacks.h"

namespace sky {
class Scene;
}

namespace sky::sdl {

class SceneRenderer;

enum class WindowStatus { Closed, NoDisplay, Error };

struct WindowResult {
    WindowStatus status = WindowStatus::Closed;
    std::string message;  // one line for the player when the window could not open
};

struct WindowOptions {
    std::string title = "Skyhangar";
    int height = 0;        // window height in screen points; 0 fits the screen (at most 1280)
    long frameLimit = 0;   // close by itself after this many frames (0: only the player closes it)
    std::string videoDriver;  // empty: SDL's choice; "dummy" runs the whole loop without a display
    // After each picture is presented, with the renderer that drew it (for tests and benchmarks).
    std::function<void(const SceneRenderer&)> afterPresent;
};

// Whether the environment names a display (or a video driver) to open a window on. Without one,
// RunWindow returns NoDisplay at once.
bool HasDisplayEnvironment();

// Whether an OpenGL driver's renderer name (GL_RENDERER) is one that rasterises on the processor:
// the window then draws with SDL's software renderer instead.
bool IsSoftwareGlRenderer(std::string_view glRenderer);

WindowResult RunWindow(Scene& scene, WindowCallbacks& callbacks, const WindowOptions& options = {});

}  // namespace sky::sdl
