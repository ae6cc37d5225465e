// The whole game headless, on its heaviest scene: twenty open slots with airplanes, eighteen of them
// flying the track, the game-wide boost on. What a logic frame costs (save in memory, or the SQLite
// save committed every frame), how many times real time a headless fast-forward plays, and how the
// heap behaves over game hours. Per-frame figures are also given as a share ("budget_pct") of the
// 16.7 ms a frame has at 60 per second.
//
//   build/bench_game --benchmark_filter=LogicFrame      # logic per frame, memory and SQLite save
//   build/bench_game --benchmark_filter=EmptyMainScene  # a fresh game's main scene, nothing flying
//   build/bench_game --benchmark_filter=FastForward     # times real time, memory and --data alike
//   build/bench_game --benchmark_filter=HeadlessMemory  # heap and RSS over two game hours
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/Wallet.h"
#include "BenchGame.h"
#include "core/GameManager.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenSystem.h"
#include "scene/GameHost.h"

namespace {

using namespace sky;

constexpr double kBudget = 1.0 / 60;

struct Game {
    std::filesystem::path folder;  // empty: the save lives in memory
    std::unique_ptr<Store> store;
    Services services = Services::Deterministic(7);
    std::unique_ptr<GameHost> host;

    Game(bool onDisk, bool fullHangar, bool boost) {
        if (onDisk) {
            folder = benchgame::TempFolder();
            store = Store::OpenFile(folder / "save.db", SaveWriters::OnlyThisStore);  // as the game holds it
            services.events->OpenFile(folder / "events.jsonl");
            services.debugLog->OpenFile(folder / "debug.log");
        } else {
            store = Store::InMemory();
        }
        if (fullHangar) benchgame::SeedFullHangar(*store);
        host = std::make_unique<GameHost>(*store, services);
        host->scene().SetDrawn(false);  // headless, as `skyhangar run` without a picture
        Run(3.0);  // past the start page; every flyer on its lap
        if (auto* wallet = host->scene().Service<Wallet>(); boost && wallet != nullptr) wallet->SetBoosted(true);
        Run(1.0);
    }
    ~Game() {
        host.reset();
        store.reset();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += GameHost::kFrameTime) host->Frame();
    }
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BudgetCounter(benchmark::State& state, double seconds) {
    if (state.iterations() > 0)
        state.counters["budget_pct"] = 100 * seconds / static_cast<double>(state.iterations()) / kBudget;
}

// One logic frame of the heaviest scene: Arg 0 the save in memory, Arg 1 the SQLite save.
void BM_LogicFrame(benchmark::State& state) {
    Game game(state.range(0) != 0, true, true);
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) game.host->Frame();
    BudgetCounter(state, Seconds(began));
}
BENCHMARK(BM_LogicFrame)->ArgName("sqlite")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same frames a fixed number of times, for counting instructions under callgrind: the difference
// of the two counts over 3000 frames is what a steady frame costs, the set-up left out. Arg: the laps
// step by their dedicated path (1) or by the generic tween step (0).
void BM_LogicFrameCounted(benchmark::State& state) {
    Game game(false, true, true);
    Tweens(game.host->scene()).SetFastLaps(state.range(0) != 0);
    for (auto _ : state) game.host->Frame();
}
BENCHMARK(BM_LogicFrameCounted)->ArgName("fastLaps")->Arg(0)->Arg(1)->Iterations(500);
BENCHMARK(BM_LogicFrameCounted)->ArgName("fastLaps")->Arg(0)->Arg(1)->Iterations(3500);

// A fresh game's main scene: the runtime's floor under any frame.
void BM_EmptyMainScene(benchmark::State& state) {
    Game game(false, false, false);
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) game.host->Frame();
    BudgetCounter(state, Seconds(began));
}
BENCHMARK(BM_EmptyMainScene)->Unit(benchmark::kMicrosecond);

// Ten game minutes as fast as they go; "x_real_time" is game time over wall time.
// Arg 0: the save in memory (a plain `skyhangar run`); Arg 1: `--data`, save, events and log on disk.
void BM_FastForward(benchmark::State& state) {
    Game game(state.range(0) != 0, true, true);
    constexpr int kFrames = 10 * 60 * 60;
    double wall = 0;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) game.host->Frame();
        wall += Seconds(began);
    }
    state.counters["x_real_time"] = static_cast<double>(state.iterations()) * kFrames * GameHost::kFrameTime / wall;
}
BENCHMARK(BM_FastForward)->ArgName("data")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

double HeapMiB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// Two game hours of the full hangar, headless: the heap in use after the first hour and its growth
// over the second, and the resident size at the end.
void BM_HeadlessMemory(benchmark::State& state) {
    for (auto _ : state) {
        Game game(false, true, true);
        constexpr int kHour = 60 * 60 * 60;
        for (int i = 0; i < kHour; ++i) game.host->Frame();
        const double firstHour = HeapMiB();
        for (int i = 0; i < kHour; ++i) game.host->Frame();
        state.counters["heap_MiB_after_1h"] = firstHour;
        state.counters["heap_growth_MiB_per_h"] = HeapMiB() - firstHour;
        state.counters["rss_MiB_after_2h"] = benchgame::ResidentMiB();
    }
}
BENCHMARK(BM_HeadlessMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
