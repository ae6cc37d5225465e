// The real game's busiest main screen, as a player at the top of the game sees it: twenty open slots
// with airplanes, eighteen of them flying the track with their trails, the airplane shop open over
// it. Each iteration is one game frame plus drawing it offscreen with SDL's software renderer (on
// one core); "budget_pct" is that as a share of the 16.7 ms a frame has at 60 per second, "p99_pct"
// the 99th percentile frame. The argument "boost" turns the game-wide boost on (every flyer at double
// speed with its boost trail). The offscreen picture keeps its pixels and is drawn again only where
// it changed, as the window's software renderer is; MainScreenWholeFrame draws every frame whole, as
// a window's first frame after a resize is; TrackScreenFrame is the same game with the shop closed.
//
//   build/bench_main_screen --benchmark_filter='MainScreenFrame/boost:0'
//   build/bench_main_screen --benchmark_filter='MainScreenFrame/boost:1'
//   build/bench_main_screen --benchmark_filter='MainScreenWholeFrame'
//   build/bench_main_screen --benchmark_filter='TrackScreenFrame'   # the shop closed
//   build/bench_main_screen --benchmark_filter='DrawnLogicCounted'  # under callgrind, toggled on GameHost::Frame
//
// SKYHANGAR_BENCH_PICTURE=file.ppm writes the first benchmarked picture, to look at what is measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/Wallet.h"
#include "BenchGame.h"
#include "core/GameManager.h"
#include "platform/input/InputSystem.h"
#include "platform/sdl/Offscreen.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "scene/GameHost.h"

namespace {

using namespace sky;

struct BusyGame {
    std::unique_ptr<Store> store = Store::InMemory();
    Services services = Services::Deterministic(7);
    std::unique_ptr<GameHost> host;

    explicit BusyGame(bool boost = false, bool shopOpen = true) {
        benchgame::SeedFullHangar(*store);
        host = std::make_unique<GameHost>(*store, services);
        Run(3.0);  // past the start page; every flyer on its lap
        if (Object* shop = shopOpen ? host->scene().Find("Canvas/BG/ShopButton") : nullptr) {
            host->input().PointerDown(shop->WorldPosition());
            Run(1.0 / 60);
            host->input().PointerUp(shop->WorldPosition());
            Run(0.5);
        }
        if (auto* wallet = host->scene().Service<Wallet>(); boost && wallet != nullptr) wallet->SetBoosted(true);
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += GameHost::kFrameTime) host->Frame();
    }
};

void WritePpm(const Bitmap& b, const char* path) {
    std::ofstream f(path, std::ios::binary);
    f << "P6\n" << b.width << " " << b.height << "\n255\n";
    for (const Rgba& p : b.pixels) f.put(char(p.r)).put(char(p.g)).put(char(p.b));
}

// Drawn whole every frame or only where it changed; with the shop open over the hangar and the
// track (as the wave-1 figure was taken) or closed, the whole track screen in view; after `warm`
// frames of play first.
void MainScreenFrames(benchmark::State& state, bool whole, bool shopOpen = true, int warm = 240) {
    BusyGame game(state.range(0) != 0, shopOpen);
    sdl::OffscreenRenderer renderer(720, 1280);
    if (!renderer.ok()) {
        state.SkipWithError(renderer.error().c_str());
        return;
    }
    if (whole) renderer.sceneRenderer()->SetTargetKeepsPixels(false);
    // Four seconds of frames first: every texture the screen needs is made once.
    for (int i = 0; i < warm; ++i) {
        game.host->Frame();
        renderer.Draw(game.host->scene());
    }
    if (const char* path = std::getenv("SKYHANGAR_BENCH_PICTURE")) {
        Bitmap picture;
        renderer.Read(picture);
        WritePpm(picture, path);
    }
    const auto bakesBefore = renderer.sceneRenderer()->bakeStats();
    double total = 0, drawing = 0, redrawn = 0;
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.host->Frame();
        const auto drawn = std::chrono::steady_clock::now();
        renderer.Draw(game.host->scene());
        const auto end = std::chrono::steady_clock::now();
        total += std::chrono::duration<double>(end - start).count();
        frames.push_back(std::chrono::duration<double>(end - start).count());
        drawing += std::chrono::duration<double>(end - drawn).count();
        redrawn += renderer.sceneRenderer()->redrawnShare();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["budget_pct"] = total / n / (1.0 / 60) * 100;      // game frame and drawing
    state.counters["drawing_pct"] = drawing / n / (1.0 / 60) * 100;   // drawing alone
    state.counters["logic_us"] = (total - drawing) / n * 1e6;          // the game frame alone, as drawn
    state.counters["redrawn_pct"] = redrawn / n * 100;  // of the picture's pixels, drawn again a frame
    const auto bakes = renderer.sceneRenderer()->bakeStats();
    const double seconds = n / 60;  // of game time
    state.counters["bakes_per_s"] = double(bakes.bakes - bakesBefore.bakes) / seconds;
    state.counters["evictions_per_s"] = double(bakes.evictions - bakesBefore.evictions) / seconds;
    state.counters["baked_MiB"] = double(bakes.bytes) / (1 << 20);
    if (!frames.empty()) {
        std::sort(frames.begin(), frames.end());
        state.counters["p99_pct"] = frames[frames.size() * 99 / 100] / (1.0 / 60) * 100;
    }
}

void BM_MainScreenFrame(benchmark::State& state) { MainScreenFrames(state, false); }
void BM_MainScreenWholeFrame(benchmark::State& state) { MainScreenFrames(state, true); }
// The shop closed: the track and the hangar in view, after a minute of play (every heading of every
// flyer seen, so its turned copies are made), as a player watches the laps.
void BM_TrackScreenFrame(benchmark::State& state) { MainScreenFrames(state, false, false, 3600); }

// The boosted track screen, drawn, a fixed number of frames, for counting the game frame's
// instructions under callgrind (toggled on GameHost::Frame): the difference of the two counts over
// 500 frames is what a steady drawn game frame costs, to set beside bench_game's LogicFrameCounted.
void BM_DrawnLogicCounted(benchmark::State& state) {
    BusyGame game(true, false);
    sdl::OffscreenRenderer renderer(720, 1280);
    if (!renderer.ok()) {
        state.SkipWithError(renderer.error().c_str());
        return;
    }
    for (int i = 0; i < 60; ++i) {
        game.host->Frame();
        renderer.Draw(game.host->scene());
    }
    for (auto _ : state) {
        game.host->Frame();
        renderer.Draw(game.host->scene());
    }
}

}  // namespace

BENCHMARK(BM_DrawnLogicCounted)->Iterations(100);
BENCHMARK(BM_DrawnLogicCounted)->Iterations(600);
BENCHMARK(BM_MainScreenFrame)->ArgName("boost")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MainScreenWholeFrame)->ArgName("boost")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TrackScreenFrame)->ArgName("boost")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
