#include "platform/sdl/Window.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/input/InputSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/sdl/CanvasView.h"
#include "platform/sdl/PointerRouter.h"
#include "platform/sdl/SceneRenderer.h"

namespace sky::sdl {

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Video subsystem, window and renderer, released in the right order on every path.
struct VideoSession {
    // Set only after the subsystem has started, so a failed start is not followed by a quit.
    bool videoUp = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    ~VideoSession() {
        // The scene renderer was built on the SDL renderer, and members are destroyed only after
        // this body has run. It must therefore be reset by hand before the renderer goes, and the
        // renderer before its window.
        scene.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// Minimising a window can bring both a minimise and a focus event. The flag lets only the first of
// them through, so the app hears one onBackground and one onReturn per change, in alternation.
class Lifecycle {
public:
    explicit Lifecycle(WindowCallbacks& cb) : cb_(cb) {}
    void Leave() {
        if (background_) return;
        // The flag changes before the callback runs, so a nested Leave does nothing.
        background_ = true;
        if (cb_.onBackground) cb_.onBackground();
    }
    void Return() {
        if (!background_) return;
        background_ = false;
        if (cb_.onReturn) cb_.onReturn();
    }
    bool background() const { return background_; }

private:
    WindowCallbacks& cb_;
    bool background_ = false;
};

// Text input is on exactly while a field has the text focus, so that an input method composes only
// for a field, and its candidate window opens by that field.
class TextInputFollower {
public:
    // Called on every frame, but it touches SDL only when the focused field differs from the last
    // one seen, moving from one field straight to another included. A scene without an InputSystem
    // counts as having no focus.
    void Follow(const Scene& scene, SDL_Window* window) {
        const auto* input = scene.Service<InputSystem>();
        const InputField* field = input != nullptr ? input->Focused() : nullptr;
        if (field == focused_) return;
        focused_ = field;
        if (field == nullptr) {
            SDL_StopTextInput();
            return;
        }
        int w = 1, h = 1;
        SDL_GetWindowSize(window, &w, &h);
        const CanvasView view = CanvasView::Fit(w, h);
        const Object& o = field->object();
        const Vec2 half = o.Size() * 0.5f;
        // Canvas y grows upwards and pixel y downwards, so the top left corner is at minus half
        // the width and plus half the height. Mixing up the signs would give SDL a rectangle of
        // negative height.
        const Vec2 topLeft = view.ToPixels(o.WorldPosition() + Vec2{-half.x, half.y});
        const Vec2 bottomRight = view.ToPixels(o.WorldPosition() + Vec2{half.x, -half.y});
        SDL_Rect rect{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                      static_cast<int>(bottomRight.x - topLeft.x), static_cast<int>(bottomRight.y - topLeft.y)};
        SDL_SetTextInputRect(&rect);
        SDL_StartTextInput();
    }

private:
    const InputField* focused_ = nullptr;
};

// The window events after which the window's buffer may be a new one, or its picture spoilt.
bool MayRemakeTheBuffer(Uint8 event) {
    switch (event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            return true;
        default:
            return false;
    }
}

// Whether an OpenGL renderer's driver rasterises on the processor (Mesa's llvmpipe, softpipe or
// swrast: a machine without a graphics card, a virtual display).
bool DrawsOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
    if (std::string_view(info.name).find("opengl") == std::string_view::npos) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return false;
    constexpr unsigned int kRenderer = 0x1F01;  // GL_RENDERER
    const unsigned char* name = getString(kRenderer);
    return name != nullptr && IsSoftwareGlRenderer(reinterpret_cast<const char*>(name));
}

// Whether SDL's display is an X server that offers no direct rendering (neither DRI3, DRI2 nor
// NVIDIA's: a virtual X server, a machine without a graphics card, a display over the network),
// where OpenGL can only draw on the processor. Asked through the X client library SDL itself
// loads; false when it cannot tell.
bool NoDirectRendering() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::string_view(driver) != "x11") return false;
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (x11 == nullptr) return false;
    using OpenDisplay = void* (*)(const char*);
    using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
    using CloseDisplay = int (*)(void*);
    const auto open = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
    const auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
    const auto close = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
    bool none = false;
    if (open && query && close) {
        if (void* display = open(nullptr)) {
            int opcode = 0, event = 0, error = 0;
            // NVIDIA's own driver renders direct through an extension of its own.
            none = true;
            for (const char* direct : {"DRI3", "DRI2", "NV-GLX"})
                if (query(display, direct, &opcode, &event, &error)) none = false;
            close(display);
        }
    }
    dlclose(x11);
    return none;
}

}  // namespace

bool IsSoftwareGlRenderer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(soft) != std::string::npos) return true;
    return false;
}

// A variable that is set but empty counts as missing.
bool HasDisplayEnvironment() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

WindowResult RunWindow(Scene& scene, WindowCallbacks& callbacks, const WindowOptions& options) {
    if (options.videoDriver.empty() && !HasDisplayEnvironment())
        return {WindowStatus::NoDisplay, "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"};
    if (!options.videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str());
    // Fingers are handled as fingers; the mouse copies SDL would make of them would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
#ifdef SDL_HINT_IME_SHOW_UI
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");  // the input method shows what it is composing
#endif

    VideoSession video;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return {WindowStatus::NoDisplay, std::string("no display: ") + SDL_GetError()};
    video.videoUp = true;

    int height = options.height;
    if (height <= 0) {
        SDL_Rect usable{0, 0, 720, 1280};
        height = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? std::min(1280, usable.h * 9 / 10) : 960;
    }
    height = std::max(320, height);
    const int width = static_cast<int>(std::lround(height * kCanvasWidth / kCanvasHeight));
    video.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!video.window) return {WindowStatus::Error, std::string("cannot open the window: ") + SDL_GetError()};
    SDL_SetWindowMinimumSize(video.window, 180, 320);
    // A graphics driver that draws on the processor is no faster than SDL's software renderer and
    // costs far more (many cores, and its own tens of megabytes): without a graphics card the game
    // draws in software, unless the player asked SDL for a renderer by name. An X server without
    // direct rendering is known before any driver is loaded; otherwise the driver names itself.
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool chooses = named == nullptr || *named == '\0';
    if (!chooses || !NoDirectRendering())
        video.renderer = SDL_CreateRenderer(video.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (video.renderer && chooses && DrawsOnTheProcessor(video.renderer)) {
        SDL_DestroyRenderer(video.renderer);
        video.renderer = nullptr;
    }
    if (!video.renderer) {
        // Its picture goes to the display as it is, not through another renderer's texture. A
        // display that takes no such picture (SDL asks once) gets whichever renderer SDL has.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        video.renderer = SDL_CreateRenderer(video.window, -1, SDL_RENDERER_SOFTWARE);
        if (!video.renderer) video.renderer = SDL_CreateRenderer(video.window, -1, 0);
    }
    if (!video.renderer) return {WindowStatus::Error, std::string("cannot draw in the window: ") + SDL_GetError()};
    // SDL's software renderer draws into the window's buffer, which keeps the last picture until
    // the window remakes it (a resize, a move to another display): after such a window event the
    // next picture is drawn whole, and between them only what changed is drawn again.
    video.scene = std::make_unique<SceneRenderer>(video.renderer);

    PointerRouter router(callbacks);
    Lifecycle life(callbacks);
    TextInputFollower textInput;
    SDL_StopTextInput();  // on until a field takes the focus
    ServiceOverlay overlay = callbacks.overlay ? callbacks.overlay() : ServiceOverlay{};
    SDL_FingerID primaryFinger = 0;
    bool fingerDown = false, mouseDown = false, minimised = false;

    // Window points (mouse) or fractions of the window (fingers) to canvas units.
    auto toCanvas = [&](float x, float y) {
        int w = 1, h = 1;
        SDL_GetWindowSize(video.window, &w, &h);
        return CanvasView::Fit(w, h).ToCanvas(x, y);
    };
    auto fingerToCanvas = [&](const SDL_TouchFingerEvent& f) {
        int w = 1, h = 1;
        SDL_GetWindowSize(video.window, &w, &h);
        return toCanvas(f.x * w, f.y * h);
    };

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [&] { return SDL_GetPerformanceCounter() / ticksPerSecond; };
    if (callbacks.beforeFirstFrame) callbacks.beforeFirstFrame();  // owes the game no time
    double last = now(), owed = 0;
    long frames = 0;
    bool running = true;
    while (running) {
        const double frameStart = now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET:
                    video.scene->ForgetTargetPixels();
                    break;
                case SDL_WINDOWEVENT:
                    if (MayRemakeTheBuffer(e.window.event)) video.scene->ForgetTargetPixels();
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_CLOSE: running = false; break;
                        case SDL_WINDOWEVENT_MINIMIZED: minimised = true; life.Leave(); break;
                        case SDL_WINDOWEVENT_FOCUS_LOST: life.Leave(); break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_SHOWN:
                            if (minimised) {
                                minimised = false;
                                life.Return();
                            }
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED: minimised = false; life.Return(); break;
                        default: break;
                    }
                    break;
                case SDL_APP_WILLENTERBACKGROUND: life.Leave(); break;
                case SDL_APP_DIDENTERFOREGROUND: life.Return(); break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown) break;
                    mouseDown = true;
                    router.Down(toCanvas(float(e.button.x), float(e.button.y)), overlay);
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
                    router.Move(toCanvas(float(e.motion.x), float(e.motion.y)), overlay);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
                    mouseDown = false;
                    router.Up(toCanvas(float(e.button.x), float(e.button.y)), overlay);
                    break;
                case SDL_MOUSEWHEEL: {
                    if (e.wheel.which == SDL_TOUCH_MOUSEID || overlay.active() || !callbacks.onWheel) break;
                    const float notches = (e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y)) *
                                          (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
                    int mx = 0, my = 0;
                    SDL_GetMouseState(&mx, &my);
                    if (notches != 0) callbacks.onWheel(toCanvas(float(mx), float(my)), notches);
                    break;
                }
                case SDL_FINGERDOWN:
                    if (fingerDown || mouseDown) break;  // the first finger is the pointer; others are ignored
                    fingerDown = true;
                    primaryFinger = e.tfinger.fingerId;
                    router.Down(fingerToCanvas(e.tfinger), overlay);
                    break;
                case SDL_FINGERMOTION:
                    if (fingerDown && e.tfinger.fingerId == primaryFinger) router.Move(fingerToCanvas(e.tfinger), overlay);
                    break;
                case SDL_FINGERUP:
                    if (!fingerDown || e.tfinger.fingerId != primaryFinger) break;
                    fingerDown = false;
                    router.Up(fingerToCanvas(e.tfinger), overlay);
                    break;
                case SDL_TEXTINPUT:
                    if (callbacks.onTextInput) callbacks.onTextInput(e.text.text);
                    break;
                case SDL_KEYDOWN:
                    if (!callbacks.onKey) break;
                    if (e.key.keysym.sym == SDLK_BACKSPACE) callbacks.onKey(Key::Backspace);
                    else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) callbacks.onKey(Key::Enter);
                    break;
                default:
                    break;
            }
        }
        if (!running) break;

        // The game runs on fixed 1/60 s steps, as many as real time owes (a few at most after a
        // stall); in the background it is suspended, as on a phone, and owes nothing.
        const double t = now();
        if (life.background()) {
            owed = 0;
        } else {
            owed += std::min(t - last, 0.25);
            int steps = 0;
            while (owed + 0.002 >= kFrame && steps < 4) {
                if (callbacks.step) callbacks.step(kFrame);
                owed -= kFrame;
                ++steps;
            }
            if (steps == 4 || owed < -kFrame) owed = 0;
        }
        last = t;

        overlay = callbacks.overlay ? callbacks.overlay() : ServiceOverlay{};
        router.Refresh(overlay);
        textInput.Follow(scene, video.window);
        if (!minimised) {
            video.scene->Draw(scene, overlay.active() ? &overlay : nullptr);
            SDL_RenderPresent(video.renderer);
            if (options.afterPresent) options.afterPresent(*video.scene);
        }
        if (options.frameLimit > 0 && ++frames >= options.frameLimit) running = false;

        // A limiter for when vsync is missing or faster than 60 Hz; slower still in the background.
        const double target = frameStart + (life.background() ? 0.1 : kFrame);
        for (double left = target - now(); left > 0.0015; left = target - now())
            SDL_Delay(std::max<Uint32>(1, static_cast<Uint32>((left - 0.001) * 1000)));
    }
    life.Leave();  // closing the window is leaving the game: its leaving steps run now
    return {WindowStatus::Closed, {}};
}

}  // namespace sky::sdl
