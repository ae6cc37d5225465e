// One busy frame of the main screen drawn offscreen with SDL's software renderer: twenty hangar
// slots with airplanes, eighteen airplanes flying the track with trails, an open panel with texts
// and buttons, about forty texts (the money counter changing every frame). The "budget_pct" counter
// is one frame's drawing as a share of the 16.7 ms a frame has at 60 per second, once every
// texture the screen needs has been made.
//
// SKYHANGAR_BENCH_PICTURE=file.ppm writes the benchmarked picture, to look at what is measured.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Effects.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/sdl/Offscreen.h"

using namespace sky;

namespace {

// Builds a synthetic game screen once, then measures how long drawing it takes. BenchSprite
// supplies the bitmaps by key, and BusyScreen registers it with its scene, creates the objects and
// keeps pointers to those that change. Step moves these and advances the scene by a fixed sixtieth
// of a second, so the animation does not depend on the machine's speed. The benchmark alternates
// Step and Draw: first untimed until a whole lap has been drawn, then with only Draw on the clock.
Rgba Shade(Rgba c, float f) {
    // The cap comes before the cast because a float above 255 does not fit the byte; alpha is
    // passed through unshaded.
    auto ch = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255.0f, v * f)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Shapes enough to look like the game: airplanes by level colour, rounded tiles and panels.
bool BenchSprite(std::string_view key, Bitmap& out) {
    // atoi below needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string k(key);
    auto rounded = [&](int w, int h, int radius, Rgba fill, Rgba edge) {
        // Pixels outside the shape keep the fill's colour at zero alpha, so blending neighbours
        // while scaling brings in no foreign colour.
        out = Bitmap(w, h, {fill.r, fill.g, fill.b, 0});
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // (cx, cy) is the nearest point of the rectangle inset by the radius, so one
                // distance test serves corners and straight sides. For the 140-pixel slot with
                // radius 22, pixel (0, 0) is 30.4 away and skipped, while (0, 70) is 21.5 away and
                // drawn. Both sides must be at least twice the radius, or clamp gets reversed
                // bounds.
                const float cx = std::clamp(x + 0.5f, float(radius), float(w - radius));
                const float cy = std::clamp(y + 0.5f, float(radius), float(h - radius));
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                if (d > radius) continue;
                Rgba c = d > radius - 4 || x < 4 || y < 4 || x >= w - 4 || y >= h - 4 ? edge : fill;
                // The outermost pixel fades by its distance to the rim: at 21.5 of 22 the alpha is
                // 127.
                c.a = static_cast<std::uint8_t>(255 * std::clamp(radius - d, 0.0f, 1.0f));
                out.at(x, y) = c;
            }
    };
    // The helper returns nothing; the comma operator runs it and then yields true, meaning the key
    // was drawn.
    if (k == "ui/slot") return rounded(140, 140, 22, {70, 86, 120, 255}, {120, 140, 180, 255}), true;
    if (k == "ui/panel") return rounded(320, 380, 36, {245, 240, 228, 255}, {250, 190, 60, 255}), true;
    if (k == "ui/button") return rounded(200, 80, 30, {60, 170, 90, 255}, {30, 120, 60, 255}), true;
    if (k.rfind("plane/", 0) == 0) {
        const int level = std::atoi(k.c_str() + 6);
        // Each remainder keeps its channel at 249 or less, so the bytes cannot wrap. Level 5 gives
        // 80 + 15, 60 + 165 and 90 + 105, that is (95, 225, 195).
        const Rgba body{std::uint8_t(80 + level * 37 % 170), std::uint8_t(60 + level * 71 % 190),
                        std::uint8_t(90 + level * 53 % 160), 255};
        out = Bitmap(128, 128, {body.r, body.g, body.b, 0});
        auto ellipse = [&](float cx, float cy, float rx, float ry, Rgba c) {
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < 128; ++x) {
                    const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
                    // d is 1 at the centre and 0 on the rim; multiplied by rx it becomes roughly a
                    // distance in pixels, used below to soften the edge.
                    const float d = 1 - std::sqrt(dx * dx + dy * dy);
                    if (d <= 0) continue;
                    Rgba p = c;
                    // Keeping the larger alpha stops the soft rim of a later ellipse from cutting
                    // a translucent gap into one already painted. The colour itself is replaced.
                    p.a = std::max(out.at(x, y).a, static_cast<std::uint8_t>(255 * std::min(1.0f, d * rx)));
                    out.at(x, y) = p;
                }
        };
        // Later ellipses paint over earlier ones, so the fuselage must follow the wings and the
        // cockpit must come last.
        ellipse(64, 66, 58, 14, Shade(body, 0.8f));  // wings
        ellipse(64, 108, 24, 8, Shade(body, 0.7f));  // tail
        ellipse(64, 64, 12, 56, body);               // fuselage
        ellipse(64, 30, 6, 10, {200, 230, 255, 255});  // cockpit
        return true;
    }
    return false;
}

struct BusyScreen {
    Scene scene;
    // These pointers, like money, refer to things created through the scene; Step uses them
    // without any lookup or null check.
    std::vector<Object*> flyers;
    Text* money = nullptr;
    long frame = 0;

    // Returns the component so that a caller can set what has no parameter here, such as the
    // alignment of the shop's rows.
    Text& AddText(Object* parent, Vec2 at, Vec2 size, std::string s, int fontSize, Color color, bool bold = false) {
        Object& o = scene.CreateObject("Text", parent);
        o.anchoredPosition = at;
        o.sizeDelta = size;
        Text& t = o.AddComponent<Text>();
        t.text = std::move(s);
        t.fontSize = fontSize;
        t.color = color;
        t.bold = bold;
        return t;
    }
    Image& AddImage(Object* parent, Vec2 at, Vec2 size, std::string sprite, Color color = Color::White()) {
        Object& o = scene.CreateObject("Image", parent);
        o.anchoredPosition = at;
        o.sizeDelta = size;
        Image& i = o.AddComponent<Image>();
        i.sprite = std::move(sprite);
        i.color = color;
        return i;
    }

    BusyScreen() {
        scene.resources().SetSpriteSource(BenchSprite);
        Object* canvas = &scene.CreateObject("Canvas");
        canvas->sizeDelta = {720, 1280};
        canvas->AddComponent<Canvas>();
        AddImage(canvas, {0, 0}, {720, 1280}, "", Color::Bytes(96, 150, 210));
        AddImage(canvas, {0, 300}, {660, 480}, "", Color::Bytes(110, 170, 110));  // the track's field
        // Top bar: money, stars, level.
        AddImage(canvas, {0, 600}, {720, 80}, "", Color::Bytes(30, 40, 70, 220));
        money = &AddText(canvas, {-150, 600}, {300, 60}, "$0", 34, Color::Bytes(250, 210, 70), true);
        AddText(canvas, {120, 600}, {160, 60}, "★ 1.25K", 28, Color::White());
        AddText(canvas, {290, 600}, {120, 60}, "Lv 12", 28, Color::White());
        // The hangar: 4 x 5 slots with parked airplanes and their levels.
        for (int i = 0; i < 20; ++i) {
            // Four columns 160 apart and rows 130 apart, going down: i = 7 is column 3, row 1, at
            // (240, -210).
            const Vec2 at{-240.0f + 160 * (i % 4), -80.0f - 130 * (i / 4)};
            Image& slot = AddImage(canvas, at, {140, 120}, "ui/slot");
            Image& plane = AddImage(&slot.object(), {0, 0}, {100, 100}, "plane/" + std::to_string(i % 12 + 1));
            plane.preserveAspect = true;
            AddText(&slot.object(), {-44, 40}, {50, 30}, std::to_string(i % 12 + 1), 20, Color::White(), true);
        }
        // The track: eighteen airplanes with trails.
        for (int i = 0; i < 18; ++i) {
            // Levels run from 10 to 21 and then repeat from 10 for the last six. The position is a
            // placeholder until Step sets it.
            Image& plane = AddImage(canvas, {0, 0}, {70, 70}, "plane/" + std::to_string(i % 12 + 10));
            auto& trail = plane.object().AddComponent<TrailRenderer>();
            trail.startColor = Color{1, 1, 1, 0.7f};
            trail.startWidth = 14;
            trail.time = 0.4f;
            flyers.push_back(&plane.object());
        }
        // An open panel with texts and buttons, above everything.
        Object& panel = scene.CreateObject("Panel", canvas);
        auto& panelCanvas = panel.AddComponent<Canvas>();
        panelCanvas.overrideSorting = true;
        panelCanvas.sortingOrder = 10;
        AddImage(&panel, {0, 0}, {720, 1280}, "", Color{0, 0, 0, 0.45f});
        AddImage(&panel, {0, 40}, {600, 720}, "ui/panel");
        AddText(&panel, {0, 350}, {560, 60}, "AIRPLANE SHOP", 40, Color::Bytes(60, 40, 20), true);
        for (int r = 0; r < 5; ++r) {
            const float y = 240.0f - 110 * r;
            AddImage(&panel, {-200, y}, {80, 80}, "plane/" + std::to_string(r + 3));
            AddText(&panel, {-40, y + 18}, {200, 36}, "Level " + std::to_string(r + 3) + " biplane", 24,
                    Color::Bytes(40, 40, 50), false).align = Text::Align::Left;
            AddText(&panel, {-40, y - 18}, {200, 30}, "Earns 12.5K / lap", 18, Color::Bytes(90, 90, 100))
                .align = Text::Align::Left;
            AddImage(&panel, {170, y}, {160, 64}, "ui/button");
            AddText(&panel, {170, y}, {150, 50}, "$" + std::to_string(15 * (r + 1)) + ".8M", 26, Color::White(), true);
        }
        AddText(&panel, {0, -290}, {560, 40}, "Prices rise with each airplane you buy.", 20,
                Color::Bytes(90, 80, 60));
        // Without this first step all the flyers would still sit at the canvas origin.
        Step();
    }

    void Step() {
        ++frame;
        for (std::size_t i = 0; i < flyers.size(); ++i) {
            // An airplane advances 0.02 radians a frame, so a lap takes about 314 frames; eighteen
            // flyers are spaced 20 degrees apart.
            const float a = static_cast<float>(frame * 0.02 + i * 2 * kPi / flyers.size());
            // The ellipse shares its centre (0, 300) with the field, and its half-axes of 290 and
            // 200 keep the airplanes' centres inside the field's 330 and 240.
            flyers[i]->anchoredPosition = {290 * std::cos(a), 300 + 200 * std::sin(a)};
            flyers[i]->localRotation = Degrees(a) + 180;
        }
        money->text = "$" + std::to_string(1234567 + frame * 137);
        scene.Frame(1.0 / 60);
    }
};

void WritePpm(const Bitmap& b, const char* path) {
    // Binary mode matters: newline translation would corrupt pixel bytes that happen to equal a
    // line feed. The format holds three bytes per pixel, so alpha is dropped.
    std::ofstream f(path, std::ios::binary);
    f << "P6\n" << b.width << " " << b.height << "\n255\n";
    for (const Rgba& p : b.pixels) f.put(char(p.r)).put(char(p.g)).put(char(p.b));
}

void BM_RenderBusyScreen(benchmark::State& state) {
    const int height = static_cast<int>(state.range(0));
    BusyScreen screen;
    sdl::OffscreenRenderer offscreen(height * 9 / 16, height);
    if (!offscreen.ok()) {
        state.SkipWithError(offscreen.error().c_str());
        return;
    }
    // Textures are made once, before the clock runs: one lap of the track turns every flying
    // airplane through all its headings.
    for (int i = 0; i < 330; ++i) {
        screen.Step();
        offscreen.Draw(screen.scene);
    }
    // Reading back and writing the file happen before the timed loop, so asking for a picture adds
    // nothing to the measured time.
    if (const char* path = std::getenv("SKYHANGAR_BENCH_PICTURE")) {
        Bitmap picture;
        offscreen.Read(picture);
        WritePpm(picture, path);
    }
    double drawing = 0;
    for (auto _ : state) {
        state.PauseTiming();
        screen.Step();
        state.ResumeTiming();
        // A separate stopwatch around Draw alone feeds the counters, keeping the cost of pausing
        // and resuming the library's timer out of them.
        const auto start = std::chrono::steady_clock::now();
        offscreen.Draw(screen.scene);
        drawing += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perFrame = drawing / static_cast<double>(state.iterations());
    // At 0.004 seconds a frame this gives 24 percent, and frame_ms gives 4.
    state.counters["budget_pct"] = perFrame / (1.0 / 60) * 100;
    state.counters["frame_ms"] = perFrame * 1000;
}
// The arguments are picture heights; at 9:16 they give 720 x 1280 and 1440 x 2560, four times the
// pixels.
BENCHMARK(BM_RenderBusyScreen)->Arg(1280)->Arg(2560)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
