// The real window under a real (virtual) X server: the game started as a player starts it, driven by
// real pointer events from xdotool (the XTest extension), closed the way a window manager closes a
// window. It checks what only the window can get wrong: that clicks, drags and the wheel reach the game where
// they are seen, that a resized window keeps the canvas letterboxed and its hit testing with it, and
// that closing runs the leaving steps before the save is let go.
//
// It needs Xvfb and xdotool (scripts/setup.sh installs them) and skips with a message without them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/GameFixture.h"
#include "platform/Bitmap.h"
#include "scene/art/Png.h"
#include "platform/sdl/CanvasView.h"
#include "platform/services/Clock.h"
#include "platform/services/DateText.h"
#include "platform/store/Store.h"
#include "support/RunBinary.h"
#include "support/Xvfb.h"

#ifdef SKYHANGAR_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Generous: a loaded machine may take many seconds to start a server, a window or a frame.
constexpr auto kPatience = 90s;

bool WaitFor(const std::function<bool()>& done, std::chrono::steady_clock::duration timeout = kPatience) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(50ms);
    }
}

// How many event lines the game has written that hold `needle`.
int EventsWith(const fs::path& file, const std::string& needle) {
    std::ifstream in(file);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(needle) != std::string::npos;
    return n;
}

// Where the objects a player touches are on the canvas, from the game itself.
struct Places {
    sky::Vec2 shopButton, quickBuy, grid1, grid2, shopClose, shopTab, viewport;
    sky::Vec2 viewportSize;
};

Places FindPlaces() {
    testgame::GameFixture game;
    game.store().SetInt("level", 1);
    game.Wait(1.5);
    auto at = [&](const char* path) { return game.Find(path).WorldPosition(); };
    Places p;
    p.shopButton = at("Canvas/BG/ShopButton");
    p.quickBuy = at("Canvas/BG/MaininterfaceShop");
    p.grid1 = at("Canvas/BG/HangarArea/Grid1");
    p.grid2 = at("Canvas/BG/HangarArea/Grid2");
    p.shopClose = at("Canvas/HMIALL/ShopBG(Clone)/ShopPanel/ShopClose");
    p.shopTab = at("Canvas/HMIALL/ShopBG(Clone)/ShopPanel/ShopTabAirplanes");
    p.viewport = at("Canvas/HMIALL/ShopBG(Clone)/ShopPanel/ShopAirplanes/ShopAirplanesViewport");
    p.viewportSize = game.Find("Canvas/HMIALL/ShopBG(Clone)/ShopPanel/ShopAirplanes/ShopAirplanesViewport").Size();
    return p;
}

#ifdef SKYHANGAR_HAVE_X11

// The test's own connection to the server: it finds the game's window, reads what the window shows
// and asks it to close as a window manager does (WM_DELETE_WINDOW).
class XClient {
public:
    // A window may go between two requests (the game's window is made more than once while SDL
    // sets it up): Xlib's default handler would end the test process on that BadWindow, so errors
    // are ignored and every request's caller checks what it got back instead.
    explicit XClient(const std::string& display) : d_(XOpenDisplay(display.c_str())) {
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~XClient() {
        if (d_) XCloseDisplay(d_);
    }
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;
    bool ok() const { return d_ != nullptr; }

    // A shown top-level window of that title, or 0.
    Window Find(const std::string& title) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(d_, DefaultRootWindow(d_), &root, &parent, &children, &count)) return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            XWindowAttributes a;
            if (XFetchName(d_, children[i], &name) && name && title == name && XGetWindowAttributes(d_, children[i], &a) &&
                a.map_state == IsViewable)
                found = children[i];
            if (name) XFree(name);
        }
        if (children) XFree(children);
        return found;
    }

    struct Box {
        int x = 0, y = 0, width = 0, height = 0;  // on the screen
    };
    Box Geometry(Window w) {
        XWindowAttributes a;
        Box b;
        if (!XGetWindowAttributes(d_, w, &a)) return b;
        Window child = 0;
        XTranslateCoordinates(d_, w, DefaultRootWindow(d_), 0, 0, &b.x, &b.y, &child);
        b.width = a.width;
        b.height = a.height;
        return b;
    }

    // What the window shows, as RGBA.
    sky::Bitmap Grab(Window w) {
        const Box b = Geometry(w);
        sky::Bitmap out;
        XImage* image = XGetImage(d_, w, 0, 0, unsigned(b.width), unsigned(b.height), AllPlanes, ZPixmap);
        if (!image) return out;
        out = sky::Bitmap(b.width, b.height);
        auto channel = [](unsigned long pixel, unsigned long mask) {
            if (mask == 0) return std::uint8_t(0);
            int shift = 0;
            while (((mask >> shift) & 1) == 0) ++shift;
            const unsigned long max = mask >> shift;
            return std::uint8_t(((pixel & mask) >> shift) * 255 / max);
        };
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                out.at(x, y) = {channel(p, image->red_mask), channel(p, image->green_mask), channel(p, image->blue_mask), 255};
            }
        XDestroyImage(image);
        return out;
    }

    void Close(Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d_, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(d_, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d_, w, False, NoEventMask, &e);
        XFlush(d_);
    }

private:
    Display* d_;
};

// The pointer, through xdotool: `steps` is its command chain ("mousemove 10 20 click 1").
void Pointer(const std::string& display, const std::string& steps) {
    const std::string cmd = "DISPLAY=" + display + " xdotool " + steps;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

std::string At(sky::Vec2 screen) {
    return std::to_string(int(std::lround(screen.x))) + " " + std::to_string(int(std::lround(screen.y)));
}

bool IsBlack(const sky::Rgba& p) { return p.r < 8 && p.g < 8 && p.b < 8; }

// The fraction of pixels of a box that differ between two pictures of the same window.
double Changed(const sky::Bitmap& a, const sky::Bitmap& b, int x0, int y0, int x1, int y1) {
    if (a.width != b.width || a.height != b.height) return 1;
    long changed = 0, all = 0;
    for (int y = std::max(0, y0); y < std::min(a.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(a.width, x1); ++x, ++all) {
            const auto &p = a.at(x, y), &q = b.at(x, y);
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
        }
    return all ? double(changed) / double(all) : 0;
}

#endif  // SKYHANGAR_HAVE_X11

}  // namespace

TEST(RealWindow, ClicksDragsAResizeAndClosingUnderX) {
#ifndef SKYHANGAR_HAVE_X11
    GTEST_SKIP() << "built without the X11 client library (libx11-dev): the real window is not tested";
#else
    if (!testx::OnPath("Xvfb") || !testx::OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup.sh installs both: apt-get install xvfb "
                        "xdotool): the real window is not tested";

    const fs::path dir = fs::temp_directory_path() / ("skyhangar_x11_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path events = dir / "events.jsonl", log = dir / "game.log";
    {
        auto store = sky::Store::OpenFile(dir / "save.db");
        store->SetString("FirstGame", "FirstGame");
        store->SetInt("level", 1);
        store->SetInt("maxAirplaneLevel", 1);
        store->SetString("curmoney", "5000");
        store->Commit();
    }
    const Places places = FindPlaces();
    const auto started = std::chrono::steady_clock::now();
    auto step = [&](const char* what) {
        std::cout << "[ window   ] " << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()
                  << " s: " << what << std::endl;
    };

    testx::Xvfb server(1280, 1024, dir / "xvfb.log");
    ASSERT_FALSE(server.display().empty()) << server.error();
    XClient x(server.display());
    ASSERT_TRUE(x.ok()) << "cannot connect to " << server.display();
    auto gameLog = [&] { return "the game's output:\n" + testrun::Slurp(log) + "its events:\n" + testrun::Slurp(events); };

    sky::CivilTime before = sky::SystemClock().LocalNow();
    before.millisecond = 0;
    // In a sanitizer build the X and GL libraries leave allocations behind at exit (some in drivers
    // loaded and unloaded again, past any suppression); the game's own code is checked for leaks by
    // every headless test, so this one run does without the leak check.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string noLeakCheck = "ASAN_OPTIONS=" + std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
    const pid_t game = testx::Spawn({SKYHANGAR_BIN, "--data", dir.string()},
                                    {"DISPLAY=" + server.display(), "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11",
                                     "SDL_AUDIODRIVER=dummy", noLeakCheck},
                                    log);
    struct Reaper {
        pid_t pid;
        ~Reaper() { testx::Stop(pid); }
    } reaper{game};

    // The game's window: the same one found for a whole second (SDL may replace the first one it
    // makes while it chooses the renderer).
    Window window = 0;
    auto settled = [&] {
        Window seen = 0;
        auto since = std::chrono::steady_clock::now();
        return WaitFor([&] {
            const Window now = x.Find("Skyhangar");
            if (now == 0 || now != seen) {
                seen = now;
                since = std::chrono::steady_clock::now();
                return false;
            }
            window = now;
            return std::chrono::steady_clock::now() - since >= 1s;
        });
    };
    ASSERT_TRUE(settled()) << "no window\n" << gameLog();
    step("the window is up");
    XClient::Box box = x.Geometry(window);
    EXPECT_NEAR(double(box.width) / box.height, 720.0 / 1280.0, 0.01) << "a phone-shaped window";

    // A square window: the canvas keeps its shape, centred between black bars.
    // Asked again (of the window shown then) until it has the size: a request to a window that has
    // just gone is lost.
    ASSERT_TRUE(WaitFor([&] {
        if (settled() && x.Geometry(window).width == 700 && x.Geometry(window).height == 700) return true;
        const std::string cmd = "DISPLAY=" + server.display() + " xdotool windowsize " + std::to_string(window) + " 700 700";
        (void)std::system(cmd.c_str());
        return false;
    })) << "the window never took the size 700 x 700\n" << gameLog();
    const sky::sdl::CanvasView view = sky::sdl::CanvasView::Fit(700, 700);
    const int canvasLeft = int(view.left), canvasRight = canvasLeft + view.CanvasPixelWidth();
    ASSERT_GT(canvasLeft, 100);
    const bool letterboxed = WaitFor([&] {
        box = x.Geometry(window);
        if (box.width != 700 || box.height != 700) return false;
        const sky::Bitmap shot = x.Grab(window);
        if (shot.width != 700) return false;
        bool canvasDrawn = false;
        for (int y = 5; y < 700; y += 35) {
            for (int bx : {0, canvasLeft / 2, canvasLeft - 3, canvasRight + 2, (canvasRight + 700) / 2, 699})
                if (!IsBlack(shot.at(bx, y))) return false;
            canvasDrawn |= !IsBlack(shot.at(350, y));
        }
        return canvasDrawn;
    });
    ASSERT_TRUE(letterboxed) << "the resized window does not show the canvas letterboxed\n" << gameLog();
    step("letterboxed after the resize");
    // Canvas units to the screen, as the window now places them.
    auto screen = [&](sky::Vec2 canvas) {
        const sky::Vec2 p = view.ToPixels(canvas);
        return sky::Vec2{p.x + float(box.x), p.y + float(box.y)};
    };
    auto click = [&](sky::Vec2 canvas) { Pointer(server.display(), "mousemove " + At(screen(canvas)) + " click 1"); };
    // A finger's drag: press, a dozen moves over a fifth of a second, release.
    auto drag = [&](sky::Vec2 from, sky::Vec2 to) {
        std::string steps = "mousemove " + At(screen(from)) + " mousedown 1 sleep 0.05";
        for (int i = 1; i <= 12; ++i) steps += " mousemove " + At(screen(sky::Vec2::Lerp(from, to, float(i) / 12))) + " sleep 0.02";
        Pointer(server.display(), steps + " mouseup 1");
    };

    // The shop button opens the shop once the start page has gone; until then a click is the start
    // page's, so the button is clicked again until the shop reports that it opened.
    const bool opened = WaitFor([&] {
        click(places.shopButton);
        return WaitFor([&] { return EventsWith(events, R"("name":"android5_Shop","params":{"open")") > 0; }, 3s);
    });
    ASSERT_TRUE(opened) << "the shop button never answered a click: the window ignores the pointer\n" << gameLog();

    step("the shop opened");
    // The wheel and a drag on the list scroll it (and buy nothing on the way: see the money at the end).
    const sky::Vec2 vp = view.ToPixels(places.viewport);
    const int vx0 = int(vp.x - places.viewportSize.x / 2 * view.scale), vx1 = int(vp.x + places.viewportSize.x / 2 * view.scale);
    const int vy0 = int(vp.y - places.viewportSize.y / 2 * view.scale), vy1 = int(vp.y + places.viewportSize.y / 2 * view.scale);
    sky::Bitmap list;
    // The list is still when two looks a moment apart agree (the panel has opened, a fling has ended).
    auto still = [&] {
        return WaitFor([&] {
            const sky::Bitmap a = x.Grab(window);
            std::this_thread::sleep_for(300ms);
            list = x.Grab(window);
            return Changed(a, list, vx0, vy0, vx1, vy1) < 0.01;
        });
    };
    ASSERT_TRUE(still());
    // Three notches of the wheel down over the list (X buttons 4 and 5 are the wheel), then a drag.
    Pointer(server.display(), "mousemove " + At(screen(places.viewport)) + " click --repeat 3 --delay 50 5");
    // Three whole rows on, the cards fall where cards were: only their pictures and texts change.
    EXPECT_TRUE(WaitFor([&] { return Changed(list, x.Grab(window), vx0, vy0, vx1, vy1) > 0.03; }))
        << "the shop's list did not scroll under the wheel";
    ASSERT_TRUE(still());
    drag(places.viewport, places.shopTab);
    EXPECT_TRUE(WaitFor([&] { return Changed(list, x.Grab(window), vx0, vy0, vx1, vy1) > 0.2; }))
        << "the shop's list did not scroll under the drag";
    click(places.shopClose);
    ASSERT_TRUE(WaitFor([&] { return EventsWith(events, R"("name":"android5_Shop","params":{"turnoff")") > 0; }))
        << gameLog();

    step("the shop scrolled and closed");
    // Two quick buys fill slots 1 and 2 with level-1 airplanes; a drag of slot 1 onto slot 2 merges them.
    const std::string quickBuy = R"("name":"android5_MaininterfaceShop")";
    for (int bought = 1; bought <= 2; ++bought) {
        click(places.quickBuy);
        ASSERT_TRUE(WaitFor([&] { return EventsWith(events, quickBuy) == bought; })) << "quick buy " << bought << "\n" << gameLog();
        step("bought");
    }
    drag(places.grid1, places.grid2);
    step("dragged");
    ASSERT_TRUE(WaitFor([&] { return EventsWith(events, "-> synthesis") > 0; })) << "no merge\n" << gameLog();
    // The merge lands when its animation ends; the new highest level's showcase says it has.
    ASSERT_TRUE(WaitFor([&] { return EventsWith(events, R"("name":"android5_MaxAirplane")") > 0; })) << gameLog();

    step("merged");
    // Closed as a window manager closes it: the leaving steps run, the game ends well.
    x.Close(window);
    const auto status = testx::WaitExit(game, kPatience);
    ASSERT_TRUE(status.has_value()) << "the game did not end after its window was closed\n" << gameLog();
    EXPECT_EQ(*status, 0) << gameLog();
    reaper.pid = -1;
    sky::CivilTime after = sky::SystemClock().LocalNow();

    auto store = sky::Store::OpenFile(dir / "save.db");
    EXPECT_EQ(store->GetString("GirdGrid1"), "null/False");
    EXPECT_EQ(store->GetString("GirdGrid2"), "2/False") << "the merged level-2 airplane";
    EXPECT_EQ(store->GetString("curmoney"), "4799") << "two quick buys (100 and 101) and nothing else paid for";
    ASSERT_TRUE(store->HasKey("offlineEarnings")) << "closing the window did not run the leaving steps";
    const auto left = sky::ParseTimestamp(store->GetString("offlineEarnings"));
    ASSERT_TRUE(left.has_value()) << store->GetString("offlineEarnings");
    EXPECT_LE(before, *left);
    EXPECT_LE(*left, after);
    EXPECT_GT(EventsWith(events, R"("name":"android5_GameBackground")"), 0);
    fs::remove_all(dir);
#endif
}

// A disk that takes no more writes (here a file size limit the save outgrows) while the window
// plays: the game plays on with its notice, and closing the window ends it with a message on
// stderr and a failure status, not an abort, and the save as the last frame that could commit it.
TEST(RealWindow, ClosingWhileTheSaveCannotBeWrittenEndsWithAMessage) {
#ifndef SKYHANGAR_HAVE_X11
    GTEST_SKIP() << "built without the X11 client library (libx11-dev): the real window is not tested";
#else
    if (!testx::OnPath("Xvfb") || !testx::OnPath("xdotool") || !testx::OnPath("bash"))
        GTEST_SKIP() << "Xvfb, xdotool or bash is not installed: the real window is not tested";
    const fs::path dir = fs::temp_directory_path() / ("skyhangar_x11_full_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path log = dir / "game.log";
    testx::Xvfb server(720, 1280, dir / "xvfb.log");
    ASSERT_FALSE(server.display().empty()) << server.error();
    XClient x(server.display());
    ASSERT_TRUE(x.ok()) << "cannot connect to " << server.display();
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string noLeakCheck = "ASAN_OPTIONS=" + std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
    // 96 KiB a file: the save opens (its index takes 32), the first run's rivals do not fit. Writing
    // past the limit fails (EFBIG) instead of ending the process.
    const pid_t game = testx::Spawn({"/bin/bash", "-c", "trap '' XFSZ; ulimit -f 96; exec \"$0\" --data \"$1\"", SKYHANGAR_BIN,
                                     dir.string()},
                                    {"DISPLAY=" + server.display(), "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11",
                                     "SDL_AUDIODRIVER=dummy", noLeakCheck},
                                    log);
    struct Reaper {
        pid_t pid;
        ~Reaper() { testx::Stop(pid); }
    } reaper{game};
    Window window = 0;
    ASSERT_TRUE(WaitFor([&] { return (window = x.Find("Skyhangar")) != 0; })) << "no window\n" << testrun::Slurp(log);
    // A few seconds of play with every commit failing, then the window closed.
    std::this_thread::sleep_for(3s);
    ASSERT_TRUE(WaitFor([&] { return (window = x.Find("Skyhangar")) != 0; }));
    x.Close(window);
    const auto status = testx::WaitExit(game, kPatience);
    ASSERT_TRUE(status.has_value()) << "the game did not end after its window was closed\n" << testrun::Slurp(log);
    reaper.pid = -1;
    const std::string said = testrun::Slurp(log);
    EXPECT_EQ(*status, 1) << said;
    EXPECT_NE(said.find("skyhangar: the last moments of play could not be saved: save file " + (dir / "save.db").string()),
              std::string::npos)
        << said;
    EXPECT_EQ(sky::Store::CheckIntegrity(dir / "save.db"), "ok");
    fs::remove_all(dir);
#endif
}
