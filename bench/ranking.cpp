// What the ranking costs the main loop, on the real SQLite save:
// - the first run's frame in which the panel starts, makes the 1000 rivals and the frame's commit
//   writes their 3000 keys (all in one transaction); "budget_pct" is that frame's wall time as a
//   share of the 16.7 ms a frame has at 60 per second, "cpu_pct" its processor time alone (without
//   the wait for the disk's sync, and steadier on a busy machine);
// - the same frame on a later run, when the rivals are loaded from the save and nothing is written;
// - a later showing of the panel: the player's entry refreshed, the 1001 entries sorted again and the
//   50 rows and the place label filled.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/PlayerProgress.h"
#include "BenchGame.h"
#include "core/GameManager.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "progression/RankingPanel.h"
#include "progression/RankingButton.h"
#include "scene/GameHost.h"

namespace {

using namespace sky;
constexpr double kBudget = 1.0 / 60;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct FrameTime {
    double wall = 0, cpu = 0;
};

// Boots the game on the save file and runs frames until the ranking panel has started; returns the
// time of the frame (scene frame and commit) in which it did.
FrameTime RankingStartFrame(const std::filesystem::path& save) {
    auto store = Store::OpenFile(save);
    Services services = Services::Deterministic(3);
    GameHost host(*store, services);
    for (int frame = 0; frame < 10; ++frame) {
        const GameManager* gm = host.scene().Service<GameManager>();
        const bool before = gm != nullptr && gm->scene().Service<RankingButton>() && gm->scene().Service<RankingButton>()->rankingPanel &&
                            gm->scene().Service<RankingButton>()->rankingPanel->playerEntry() != nullptr;
        const double cpu = ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        host.Frame();
        const FrameTime seconds{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                                ThreadCpuSeconds() - cpu};
        const auto& manage = host.scene().Service<RankingButton>();
        if (!before && manage && manage->rankingPanel && manage->rankingPanel->playerEntry() != nullptr) {
            if (store->Values().count("999Otherplayerlevelempo") == 0) throw std::logic_error("no rivals were saved");
            return seconds;
        }
    }
    throw std::logic_error("the ranking panel never started");
}

void Report(benchmark::State& state, const FrameTime& total) {
    const double n = static_cast<double>(state.iterations());
    state.counters["budget_pct"] = total.wall / n / kBudget * 100;
    state.counters["cpu_pct"] = total.cpu / n / kBudget * 100;
}

void BM_FirstRunRankingFrame(benchmark::State& state) {
    FrameTime total;
    for (auto _ : state) {
        state.PauseTiming();
        const auto folder = benchgame::TempFolder();
        state.ResumeTiming();
        const FrameTime frame = RankingStartFrame(folder / "save.db");
        state.SetIterationTime(frame.wall);
        total.wall += frame.wall;
        total.cpu += frame.cpu;
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    Report(state, total);
}
BENCHMARK(BM_FirstRunRankingFrame)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LaterRunRankingFrame(benchmark::State& state) {
    const auto folder = benchgame::TempFolder();
    RankingStartFrame(folder / "save.db");  // the first run makes and saves the rivals
    FrameTime total;
    for (auto _ : state) {
        const FrameTime frame = RankingStartFrame(folder / "save.db");
        state.SetIterationTime(frame.wall);
        total.wall += frame.wall;
        total.cpu += frame.cpu;
    }
    Report(state, total);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LaterRunRankingFrame)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RankingShowing(benchmark::State& state) {
    auto store = Store::InMemory();
    Services services = Services::Deterministic(3);
    GameHost host(*store, services);
    for (int frame = 0; frame < 120; ++frame) host.Frame();
    Object& panel = host.scene().Service<RankingButton>()->rankingPanel->object();
    PlayerProgress& player = host.scene().Require<PlayerProgress>("the player's record");
    std::int32_t progress = 0;
    for (auto _ : state) {
        player.AddPoints((++progress % 500) - player.Points());
        panel.SetActive(true);  // refresh, sort, place, rows
        panel.SetActive(false);
    }
}
BENCHMARK(BM_RankingShowing)->Unit(benchmark::kMicrosecond);

}  // namespace
