// The real game's busiest main screen, as a player at the top of the game sees it: twenty open slots
// with airplanes, eighteen of them flying the track with their trails, the airplane shop open over
// it. Each iteration is one game frame plus drawing it offscreen with SDL's software renderer (on
// one core); "budget_pct" is that as a share of the 16.7 ms a frame has at 60 per second.
//
// SKYHANGAR_BENCH_PICTURE=file.ppm writes the first benchmarked picture, to look at what is measured.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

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

    BusyGame() {
        store->SetInt("level", 33);
        store->SetInt("maxAirplaneLevel", 30);
        store->SetString("curmoney", "123456789012");
        for (int slot = 1; slot <= 20; ++slot)
            store->SetString("GirdGrid" + std::to_string(slot),
                             std::to_string(slot + 10) + (slot <= 18 ? "/True" : "/False"));
        store->Commit();
        host = std::make_unique<GameHost>(*store, services);
        Run(3.0);  // past the start page; every flyer on its lap
        if (Object* shop = host->scene().Find("Canvas/BG/ShopButton")) {
            host->input().PointerDown(shop->WorldPosition());
            Run(1.0 / 60);
            host->input().PointerUp(shop->WorldPosition());
            Run(0.5);
        }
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

void BM_MainScreenFrame(benchmark::State& state) {
    BusyGame game;
    sdl::OffscreenRenderer renderer(720, 1280);
    if (!renderer.ok()) {
        state.SkipWithError(renderer.error().c_str());
        return;
    }
    // Four seconds of frames first: every texture the screen needs is made once.
    for (int i = 0; i < 240; ++i) {
        game.host->Frame();
        renderer.Draw(game.host->scene());
    }
    if (const char* path = std::getenv("SKYHANGAR_BENCH_PICTURE")) {
        Bitmap picture;
        renderer.Read(picture);
        WritePpm(picture, path);
    }
    double total = 0, drawing = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.host->Frame();
        const auto drawn = std::chrono::steady_clock::now();
        renderer.Draw(game.host->scene());
        const auto end = std::chrono::steady_clock::now();
        total += std::chrono::duration<double>(end - start).count();
        drawing += std::chrono::duration<double>(end - drawn).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["budget_pct"] = total / n / (1.0 / 60) * 100;      // game frame and drawing
    state.counters["drawing_pct"] = drawing / n / (1.0 / 60) * 100;   // drawing alone
}

}  // namespace

BENCHMARK(BM_MainScreenFrame)->Arg(1280)->Unit(benchmark::kMillisecond)->UseRealTime();
