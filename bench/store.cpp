// What the save costs the main loop: the end-of-frame commit of a few changed keys on a save of a
// realistic size (the rivals list alone is 3000 keys), the first run's commit of those 3000 keys,
// and opening that save at start-up.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/store/Store.h"

namespace {

constexpr int kKeys = 3000;

std::filesystem::path MakeSave() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyhangar-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    const auto file = std::filesystem::path(pattern) / "store.db";
    auto store = sky::Store::OpenFile(file);
    for (int i = 0; i < kKeys / 3; ++i) {
        store->SetString(std::to_string(i) + "Otherplayername", "Player" + std::to_string(i * 7919));
        store->SetString(std::to_string(i) + "Otherplayerlevel", std::to_string(i % 60 + 1));
        store->SetString(std::to_string(i) + "Otherplayerlevelempo", std::to_string(i * 13 % 100));
    }
    store->Commit();
    return file;
}

// The save opened as the game opens it: no other process may write it meanwhile.
void FrameCommitOfFiveKeys(benchmark::State& state) {
    const auto file = MakeSave();
    {
        auto store = sky::Store::OpenFile(file, sky::SaveWriters::OnlyThisStore);
        std::int32_t frame = 0;
        for (auto _ : state) {
            ++frame;
            store->SetString("curmoney", std::to_string(1000000 + frame * 37));
            store->SetString("curmoneyAll", std::to_string(5000000 + frame * 37));
            store->SetInt("leveltempo", frame);
            store->SetFloat("airplaneEarnings", 1.0f + frame * 0.01f);
            store->SetString("Gird" + std::to_string(frame % 12), std::to_string(frame % 46 + 1) + "/False");
            store->Commit();
        }
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(FrameCommitOfFiveKeys)->Unit(benchmark::kMicrosecond);

// The first run's frame that saves the 1000 rivals: 3000 new keys in one commit.
void CommitOf3000NewKeys(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::string pattern = (std::filesystem::temp_directory_path() / "skyhangar-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        const auto file = std::filesystem::path(pattern) / "store.db";
        {
            auto store = sky::Store::OpenFile(file);
            for (int i = 0; i < kKeys / 3; ++i) {
                store->SetString(std::to_string(i) + "Otherplayername", "User" + std::to_string(1000000000 + i * 7919));
                store->SetString(std::to_string(i) + "Otherplayerlevel", std::to_string(i % 60 + 1));
                store->SetString(std::to_string(i) + "Otherplayerlevelempo", std::to_string(i * 13 % 499 + 1));
            }
            state.ResumeTiming();
            store->Commit();
            state.PauseTiming();
        }
        std::filesystem::remove_all(file.parent_path());
        state.ResumeTiming();
    }
}
BENCHMARK(CommitOf3000NewKeys)->Unit(benchmark::kMillisecond);

void OpenSaveOf3000Keys(benchmark::State& state) {
    const auto file = MakeSave();
    for (auto _ : state) {
        auto store = sky::Store::OpenFile(file);
        benchmark::DoNotOptimize(store->Values().size());
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(OpenSaveOf3000Keys)->Unit(benchmark::kMillisecond);

}  // namespace
