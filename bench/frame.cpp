// The cost of one frame of a busy scene: 1000 objects in a tree a few levels deep (some with images
// and texts), 200 running tweens of every common kind (lap tweens among them) and, where the trigger
// system is part of the build, 40 colliders. Reported also as the fraction of a 60 fps frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/TweenSystem.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/TriggerSystem.h"

namespace {

using namespace sky;

constexpr double kFrameTime = 1.0 / 60.0;
constexpr double kFrameBudget = 0.0167;  // seconds

struct BusyScene {
    Scene scene;
    TweenSystem& tweens = scene.SetSystem(FramePhase::Tweens, std::make_unique<TweenSystem>(scene));
    std::vector<Object*> leaves;

    BusyScene() {
        // 1 canvas, 9 panels, 90 groups, 900 leaves: 1000 objects.
        Object& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        for (int p = 0; p < 9; ++p) {
            Object& panel = scene.CreateObject("Panel", &canvas);
            panel.AddComponent<Image>();
            for (int g = 0; g < 10; ++g) {
                Object& group = scene.CreateObject("Group", &panel);
                group.anchoredPosition = {float(g * 40 - 180), float(p * 100 - 450)};
                for (int l = 0; l < 10; ++l) {
                    Object& leaf = scene.CreateObject("Leaf", &group);
                    leaf.anchoredPosition = {float(l * 4), 0};
                    const int n = static_cast<int>(leaves.size());
                    if (n % 3 == 0) leaf.AddComponent<Image>();
                    if (n % 7 == 0) leaf.AddComponent<Text>().text = "123,456K";
                    leaves.push_back(&leaf);
                }
            }
        }
        std::vector<Vec2> track;
        for (int i = 0; i < 24; ++i) {
            const double a = 2 * std::numbers::pi * i / 24;
            track.push_back({float(300 * std::cos(a)), float(500 * std::sin(a))});
        }
        // 200 tweens: 40 laps, 50 moves, 40 scales, 40 fades, 20 turns, 10 pulsing sequences.
        std::size_t next = 0;
        const auto leaf = [&]() -> Object& { return *leaves[(next++ * 7) % leaves.size()]; };
        const auto imageLeaf = [&]() -> Image& {
            for (;;)
                if (auto* img = leaf().GetComponent<Image>()) return *img;
        };
        for (int i = 0; i < 40; ++i) tweens.MovePath(leaf(), track, 5 + i % 7).SetElapsed(i * 0.1);
        for (int i = 0; i < 50; ++i)
            tweens.AnchorMove(leaf(), {float(i), 30}, 0.5 + i % 5 * 0.1).SetLoops(kLoopForever, LoopType::Yoyo);
        for (int i = 0; i < 40; ++i)
            tweens.Scale(leaf(), 1.2f, 0.5).SetEase(Ease::InOutSine).SetLoops(kLoopForever, LoopType::Yoyo);
        for (int i = 0; i < 40; ++i)
            tweens.Fade(imageLeaf(), 0.2f, 0.7).SetLoops(kLoopForever, LoopType::Yoyo);
        for (int i = 0; i < 20; ++i)
            tweens.LocalRotate(leaf(), 360, 4, RotateMode::Additive).SetEase(Ease::Linear).SetLoops(kLoopForever);
        for (int i = 0; i < 10; ++i) {
            Object& o = leaf();
            Sequence pulse = tweens.NewSequence();
            pulse.Append(tweens.Scale(o, 1.3f, 0.4)).Append(tweens.Scale(o, 1.0f, 0.1)).AppendInterval(0.5);
            pulse.SetLoops(kLoopForever);
        }
        // The trigger phase with a track's worth of colliders: on the 40 lap fliers.
        scene.SetSystem(FramePhase::Triggers, std::make_unique<TriggerSystem>(scene));
        for (std::size_t i = 0; i < 40; ++i) leaves[(i * 7) % leaves.size()]->AddComponent<BoxCollider2D>();
        scene.Frame(kFrameTime);  // everything started
    }
};

void BM_Frame(benchmark::State& state) {
    BusyScene busy;
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) busy.scene.Frame(kFrameTime);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - began;
    state.counters["tweens"] = static_cast<double>(busy.tweens.ActiveCount());
#if SKYHANGAR_BENCH_TRIGGERS
    state.counters["colliders"] = 40;
#else
    state.counters["colliders"] = 0;
#endif
    // Time per frame as a percentage of the 16.7 ms of a 60 fps frame.
    if (state.iterations() > 0)
        state.counters["percent_of_16.7ms"] =
            100 * spent.count() / static_cast<double>(state.iterations()) / kFrameBudget;
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
