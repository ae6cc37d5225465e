// The game as the window runs it, drawn offscreen with SDL's software renderer at the window's
// 720 x 1280: how long from start to the first picture, how long the worst frames are while the start
// page is up and when a merge brings a new airplane and a level-up, and how much memory a window's
// worth of play holds. Frame figures are also shares of the 16.7 ms a frame has at 60 per second.
//
//   build/bench_window --benchmark_filter=WindowStart    # start to first picture, start-page frames
//   build/bench_window --benchmark_filter=LevelUpFrames  # the worst frame of a merge and a level-up
//   build/bench_window --benchmark_filter=PanelOpenFrames  # the frames of the shop opening, twice
//   build/bench_window --benchmark_filter=WindowMemory   # resident size after 60 s and 5 min of play
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <time.h>

#include "core/Wallet.h"
#include "BenchGame.h"
#include "core/GameManager.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Resources.h"
#include "platform/sdl/Offscreen.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "scene/GameHost.h"
#include "scene/art/SpriteArt.h"
#include "scene/art/SpritePainter.h"

namespace {

using namespace sky;
using Clock = std::chrono::steady_clock;

constexpr double kBudget = 1.0 / 60;

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// The main thread's processor time: on a shared machine a frame's wall time also holds the moments
// the thread waited for a core, so both are given.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The worst of a run of frames, by wall time and by the main thread's processor time.
struct Worst {
    double wall = 0, cpu = 0;
    void Add(double frameWall, double frameCpu) { wall = std::max(wall, frameWall), cpu = std::max(cpu, frameCpu); }
};
double lastFrameCpu = 0;  // the processor time of the last WindowFrame

// One window frame: the game's step (what the painter has ready handed over first, as the window
// does) and the picture. Paced, it then waits for the rest of its 16.7 ms, as the window waits for the
// display.
double WindowFrame(GameHost& host, sdl::OffscreenRenderer& renderer, art::SpritePainter* painter,
                   bool paced = false) {
    const auto start = Clock::now();
    const double cpu = ThreadSeconds();
    if (painter) painter->HandOver(host.scene().resources());
    host.Frame();
    renderer.Draw(host.scene());
    const double spent = Since(start);
    lastFrameCpu = ThreadSeconds() - cpu;
    if (paced) std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    return spent;
}

// A first start on a fresh save: the game built, the start page's pictures painted, the first
// picture drawn, then the start page's three seconds at 60 frames a second with the rest of the art
// painted on the side.
void BM_WindowStart(benchmark::State& state) {
    double host = 0, first = 0, painted = 0;
    Worst worst, worstFirst;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto store = Store::InMemory();
        Services services = Services::Deterministic(7);
        GameHost game(*store, services);
        art::SpritePainter painter(game.scene());
        sdl::OffscreenRenderer renderer(720, 1280);  // the window opens while the painter starts
        painter.WaitForFirst(game.scene().resources());  // as the window does once it is open
        host = Since(start);
        const double firstFrame = WindowFrame(game, renderer, &painter, true);
        worstFirst.Add(firstFrame, lastFrameCpu);
        first = firstFrame + host;
        worst = {};
        for (int i = 0; i < 180; ++i) {
            const double t = WindowFrame(game, renderer, &painter, true);
            worst.Add(t, lastFrameCpu);
        }
        painted = painter.done() ? 1 : 0;
    }
    state.counters["start_to_first_picture_ms"] = first * 1000;
    state.counters["building_ms"] = host * 1000;  // the game built and the start page's pictures painted
    state.counters["first_frame_pct"] = 100 * worstFirst.wall / kBudget;  // the worst of the runs
    state.counters["first_frame_cpu_pct"] = 100 * worstFirst.cpu / kBudget;
    state.counters["worst_start_page_frame_pct"] = 100 * worst.wall / kBudget;
    state.counters["worst_start_page_frame_cpu_pct"] = 100 * worst.cpu / kBudget;
    state.counters["all_art_painted_in_3s"] = painted;
}
BENCHMARK(BM_WindowStart)->Iterations(3)->Unit(benchmark::kMillisecond);

// The first shown object of that name, anywhere in the scene.
Object* Named(Scene& scene, std::string_view name) {
    Object* found = nullptr;
    scene.ForEachObject([&](Object& o) {
        if (!found && o.name() == name && o.ActiveInHierarchy()) found = &o;
    });
    return found;
}

// Two airplanes of the highest level merged on a fresh hangar: the showcase of the new airplane, and
// the level-up panel that waits behind it until the showcase is closed. The worst frame of the two
// seconds after the drop, and of the second after the showcase is closed.
void BM_LevelUpFrames(benchmark::State& state) {
    Worst worst, levelUp;
    long bakes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = Store::InMemory();
        store->SetInt("level", 1);
        store->SetInt("maxAirplaneLevel", 1);
        store->SetString("GirdGrid1", "1/False");
        store->SetString("GirdGrid2", "1/False");
        store->SetString("GuidanceType", "GuidanceThree/0");  // a player past the tutorial, which would hold the drag
        store->Commit();
        Services services = Services::Deterministic(7);
        sdl::OffscreenRenderer renderer(720, 1280);
        GameHost game(*store, services);
        art::SpritePainter painter(game.scene());
        for (int i = 0; i < 240; ++i) WindowFrame(game, renderer, &painter);  // past the start page
        painter.Finish();  // as four seconds in a window would have it
        painter.HandOver(game.scene().resources());
        Object* from = game.scene().Find("Canvas/BG/HangarArea/Grid1");
        Object* to = game.scene().Find("Canvas/BG/HangarArea/Grid2");
        if (!from || !to) {
            state.SkipWithError("no slots Grid1 and Grid2");
            return;
        }
        state.ResumeTiming();
        const long bakesBefore = renderer.sceneRenderer()->bakeStats().bakes;
        const Vec2 a = from->WorldPosition(), b = to->WorldPosition();
        game.input().PointerDown(a);
        WindowFrame(game, renderer, &painter);
        for (int i = 1; i <= 12; ++i) {
            game.input().PointerMove(a + (b - a) * (float(i) / 12));
            WindowFrame(game, renderer, &painter);
        }
        game.input().PointerUp(b);
        worst = levelUp = {};
        for (int i = 0; i < 120; ++i) worst.Add(WindowFrame(game, renderer, &painter), lastFrameCpu);
        Object* close = Named(game.scene(), "MaxairplaneOnclick");
        if (!close) {
            state.SkipWithError("the merge showed no new airplane");
            return;
        }
        const Vec2 c = close->WorldPosition();
        game.input().PointerDown(c);
        levelUp.Add(WindowFrame(game, renderer, &painter), lastFrameCpu);
        game.input().PointerUp(c);
        for (int i = 0; i < 60; ++i) levelUp.Add(WindowFrame(game, renderer, &painter), lastFrameCpu);
        if (!Named(game.scene(), "LevelupTurnoff")) {
            state.SkipWithError("no level-up panel after the showcase");
            return;
        }
        bakes = renderer.sceneRenderer()->bakeStats().bakes - bakesBefore;
    }
    state.counters["merge_worst_frame_pct"] = 100 * worst.wall / kBudget;
    state.counters["level_up_worst_frame_pct"] = 100 * levelUp.wall / kBudget;
    state.counters["merge_worst_frame_cpu_pct"] = 100 * worst.cpu / kBudget;
    state.counters["level_up_worst_frame_cpu_pct"] = 100 * levelUp.cpu / kBudget;
    state.counters["bakes"] = static_cast<double>(bakes);  // sprite copies made for a new size or tint
}
BENCHMARK(BM_LevelUpFrames)->Iterations(3)->Unit(benchmark::kMillisecond);

// The busiest hangar's game in an offscreen window of 720 x 1280, with its painter.
struct FullHangarWindow {
    static std::unique_ptr<Store> Seeded() {
        auto store = Store::InMemory();
        benchgame::SeedFullHangar(*store);
        return store;
    }
    std::unique_ptr<Store> store = Seeded();
    Services services = Services::Deterministic(7);
    sdl::OffscreenRenderer renderer{720, 1280};
    GameHost game{*store, services};
    art::SpritePainter painter{game.scene()};
};

// The shop opened on the busiest hangar, closed and opened again: the worst frame and the mean
// frame of the half second after each opening (the panel's first sight, then a second one).
void BM_PanelOpenFrames(benchmark::State& state) {
    double worst[2] = {0, 0}, mean[2] = {0, 0};
    constexpr int kFrames = 30;
    for (auto _ : state) {
        state.PauseTiming();
        FullHangarWindow window;
        GameHost& game = window.game;
        sdl::OffscreenRenderer& renderer = window.renderer;
        art::SpritePainter& painter = window.painter;
        for (int i = 0; i < 240; ++i) WindowFrame(game, renderer, &painter);
        painter.Finish();
        painter.HandOver(game.scene().resources());
        state.ResumeTiming();
        auto tap = [&](std::string_view name) {
            Object* o = Named(game.scene(), name);
            if (!o) return false;
            const Vec2 p = o->WorldPosition();
            game.input().PointerDown(p);
            WindowFrame(game, renderer, &painter);
            game.input().PointerUp(p);
            return true;
        };
        for (int open = 0; open < 2; ++open) {
            if (!tap("ShopButton")) {
                state.SkipWithError("no shop button");
                return;
            }
            worst[open] = mean[open] = 0;
            for (int i = 0; i < kFrames; ++i) {
                const double t = WindowFrame(game, renderer, &painter);
                worst[open] = std::max(worst[open], t);
                mean[open] += t / kFrames;
            }
            if (!tap("ShopClose")) {
                state.SkipWithError("the shop did not open");
                return;
            }
            for (int i = 0; i < kFrames; ++i) WindowFrame(game, renderer, &painter);
        }
    }
    state.counters["first_open_worst_frame_pct"] = 100 * worst[0] / kBudget;
    state.counters["first_open_mean_frame_pct"] = 100 * mean[0] / kBudget;
    state.counters["second_open_worst_frame_pct"] = 100 * worst[1] / kBudget;
    state.counters["second_open_mean_frame_pct"] = 100 * mean[1] / kBudget;
}
BENCHMARK(BM_PanelOpenFrames)->Iterations(3)->Unit(benchmark::kMillisecond);

// The busiest hangar played with drawing, the boost on: resident size after one and five minutes.
// SKYHANGAR_BENCH_QUICK=1 stops after the first minute and a second one.
void BM_WindowMemory(benchmark::State& state) {
    const int kMinutesAfter = std::getenv("SKYHANGAR_BENCH_QUICK") ? 1 : 4;
    for (auto _ : state) {
        FullHangarWindow window;
        GameHost& game = window.game;
        sdl::OffscreenRenderer& renderer = window.renderer;
        art::SpritePainter& painter = window.painter;
        for (int i = 0; i < 180; ++i) WindowFrame(game, renderer, &painter);
        if (auto* wallet = game.scene().Service<Wallet>()) wallet->SetBoosted(true);
        for (int i = 180; i < 60 * 60; ++i) WindowFrame(game, renderer, &painter);
        state.counters["rss_MiB_60s"] = benchgame::ResidentMiB();
        for (int i = 0; i < kMinutesAfter * 60 * 60; ++i) WindowFrame(game, renderer, &painter);
        state.counters["rss_MiB_5min"] = benchgame::ResidentMiB();
        // Where it goes: the painted art (kept by the scene's resources) and the baked copies.
        state.counters["painted_art_MiB"] = double(game.scene().resources().SpriteBytes()) / (1 << 20);
        state.counters["baked_MiB"] = double(renderer.sceneRenderer()->bakeStats().bytes) / (1 << 20);
        const auto textures = renderer.sceneRenderer()->textureStats();
        state.counters["sprite_textures_MiB"] = double(textures.spriteBytes) / (1 << 20);
        state.counters["text_textures_MiB"] = double(textures.textBytes) / (1 << 20);
    }
}
BENCHMARK(BM_WindowMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
