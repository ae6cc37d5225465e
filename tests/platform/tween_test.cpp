// Tweens: the easing curves, timing and loops, sequences, the controls, what happens when a target
// goes, and the lap tween of the flying airplanes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenSystem.h"

using namespace sky;

namespace {

// A power of two, so that frame times add up exactly: 16 frames are 0.25 s.
constexpr double kDt = 1.0 / 64.0;

class Tweening : public ::testing::Test {
protected:
    Tweening() {
        scene.SetLogSink([this](std::string_view line) { log.emplace_back(line); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kDt);
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kDt))); }

    Scene scene;
    TweenSystem& tw = scene.SetSystem(FramePhase::Tweens, std::make_unique<TweenSystem>(scene));
    std::vector<std::string> log;
    std::vector<std::string> journal;
};

}  // namespace

// Easing ---------------------------------------------------------------------------------------------

TEST(EaseCurves, EndpointsMidpointsAndSymmetry) {
    struct Row {
        Ease in, out, inOut;
        double inAtHalf;         // the in curve at t = 0.5
        bool inOutFromIn = true;  // in-out back and elastic have constants of their own
    };
    const Row families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, 1 - std::sqrt(0.5)},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, 0.25},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, 0.125},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, 0.0625},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, 0.03125},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, 0.03125},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, 1 - std::sqrt(0.75)},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, 2.70158 * 0.125 - 1.70158 * 0.25, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, -0.015625, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, 0.234375},
    };
    for (const Row& f : families) {
        SCOPED_TRACE(static_cast<int>(f.in));
        for (Ease e : {f.in, f.out, f.inOut}) {
            EXPECT_DOUBLE_EQ(EaseAt(e, 0), 0);
            EXPECT_DOUBLE_EQ(EaseAt(e, 1), 1);
            EXPECT_DOUBLE_EQ(EaseAt(e, -1), 0);  // clamped
            EXPECT_DOUBLE_EQ(EaseAt(e, 2), 1);
        }
        EXPECT_NEAR(EaseAt(f.in, 0.5), f.inAtHalf, 1e-6);
        EXPECT_NEAR(EaseAt(f.inOut, 0.5), 0.5, 1e-9);
        for (double t : {0.1, 0.3, 0.45, 0.7, 0.9}) {
            // Out is in mirrored; in-out is in squeezed into the first half, mirrored in the second.
            EXPECT_NEAR(EaseAt(f.out, t), 1 - EaseAt(f.in, 1 - t), 1e-9) << t;
            if (f.inOutFromIn) {
                EXPECT_NEAR(EaseAt(f.inOut, t), t < 0.5 ? EaseAt(f.in, 2 * t) / 2 : 1 - EaseAt(f.in, 2 - 2 * t) / 2,
                            1e-9)
                    << t;
            }
            // Every in-out curve is symmetric about its middle.
            EXPECT_NEAR(EaseAt(f.inOut, t) + EaseAt(f.inOut, 1 - t), 1, 1e-9) << t;
        }
    }
    EXPECT_DOUBLE_EQ(EaseAt(Ease::Linear, 0.3), 0.3);
    EXPECT_NEAR(EaseAt(Ease::OutBounce, 0.5), 0.765625, 1e-9);
    EXPECT_NEAR(EaseAt(Ease::OutElastic, 0.5), 1.015625, 1e-9);
    EXPECT_NEAR(EaseAt(Ease::InOutElastic, 0.25), -std::pow(2, -5) * std::sin(-6.125 * 2 * std::numbers::pi / 4.5) / 2, 1e-9);
    EXPECT_NEAR(EaseAt(Ease::InOutBack, 0.25), (3.5949095 * 0.125 - 2.5949095 * 0.25) / 2, 1e-6);
}

// One tween ---------------------------------------------------------------------------------------------

TEST_F(Tweening, MoveReachesItsEndExactlyAndStartsFromWhereTheDelayLeftIt) {
    Object& box = scene.CreateObject("Box");
    box.anchoredPosition = {0, 1000};
    int completed = 0;
    Tween t = tw.AnchorMove(box, {0.1f, 0.7f}, 0.5).SetEase(Ease::InOutBounce).SetDelay(0.25).OnComplete([&] {
        ++completed;
        EXPECT_EQ(box.anchoredPosition, (Vec2{0.1f, 0.7f}));
    });
    Frames(8);
    box.anchoredPosition = {0, 500};  // still in the delay: the tween has not read its start yet
    Frames(8);
    EXPECT_EQ(box.anchoredPosition, (Vec2{0, 500}));  // the delay just ended: at the start
    Frames(16);
    EXPECT_NEAR(box.anchoredPosition.y, 0.7 + (500 - 0.7) * 0.5, 1e-3);  // in-out: half way at half time
    Frames(15);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(box.anchoredPosition, (Vec2{0.1f, 0.7f}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    Frames(10);
    EXPECT_EQ(completed, 1);
}

TEST_F(Tweening, EachKindChangesItsProperty) {
    Object& parent = scene.CreateObject("Parent");
    parent.anchoredPosition = {100, 0};
    Object& a = scene.CreateObject("A", &parent);
    Image& img = a.AddComponent<Image>();
    Text& txt = a.AddComponent<Text>();
    img.color = {1, 1, 1, 1};
    a.localRotation = 350;
    float value = -1;
    tw.Move(a, {0, 50}, 1).SetEase(Ease::Linear);  // world: the parent's offset is taken out
    tw.Scale(a, 2.0f, 1).SetEase(Ease::Linear);
    tw.LocalRotate(a, 10, 1).SetEase(Ease::Linear);  // shortest: through 360, not back through 180
    tw.Fade(img, 0, 1).SetEase(Ease::Linear);
    tw.ColorTo(txt, Color{0, 0, 1, 0.5f}, 1).SetEase(Ease::Linear);
    tw.Value(10, 20, 1, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(a.WorldPosition().x, 50, 1e-4);
    EXPECT_NEAR(a.WorldPosition().y, 25, 1e-4);
    EXPECT_EQ(a.localScale, (Vec2{1.5f, 1.5f}));
    EXPECT_FLOAT_EQ(a.localRotation, 360);
    EXPECT_FLOAT_EQ(img.color.a, 0.5f);
    EXPECT_FLOAT_EQ(img.color.r, 1);  // a fade leaves the colour channels alone
    EXPECT_EQ(txt.color, (Color{0.5f, 0.5f, 1, 0.75f}));
    EXPECT_FLOAT_EQ(value, 15);
    Seconds(0.5);
    EXPECT_NEAR(a.anchoredPosition.x, -100, 1e-4);
    EXPECT_FLOAT_EQ(a.localRotation, 370);
    EXPECT_EQ(txt.color, (Color{0, 0, 1, 0.5f}));
    EXPECT_FLOAT_EQ(value, 20);
    EXPECT_EQ(tw.ActiveCount(), 0u);
}

TEST_F(Tweening, RotationModesRelativeAndFrom) {
    struct Row {
        float start, end;
        RotateMode mode;
        float half, last;
    };
    const Row rows[] = {
        {350, 10, RotateMode::Shortest, 360, 370},
        {350, 10, RotateMode::Beyond360, 180, 10},
        {0, 360, RotateMode::Additive, 180, 360},
        {0, 360, RotateMode::Shortest, 0, 0},
        {90, -90, RotateMode::Shortest, 0, -90},  // half a turn keeps the way the numbers give
        {90, -90, RotateMode::Beyond360, 0, -90},
    };
    for (const Row& r : rows) {
        Object& o = scene.CreateObject("R");
        o.localRotation = r.start;
        tw.LocalRotate(o, r.end, 1, r.mode).SetEase(Ease::Linear);
        Seconds(0.5);
        EXPECT_FLOAT_EQ(o.localRotation, r.half) << r.start << " -> " << r.end;
        Seconds(0.5);
        EXPECT_FLOAT_EQ(o.localRotation, r.last) << r.start << " -> " << r.end;
    }

    Object& o = scene.CreateObject("Label");
    o.anchoredPosition = {5, 5};
    tw.AnchorMove(o, {10, -5}, 1).SetRelative().SetEase(Ease::Linear);
    o.localScale = {2, 2};
    tw.Scale(o, 0.0f, 1).From().SetEase(Ease::Linear);
    EXPECT_EQ(o.localScale, (Vec2{0, 0}));  // From puts it at the given value at once
    Seconds(0.5);
    EXPECT_EQ(o.localScale, (Vec2{1, 1}));
    Seconds(0.5);
    EXPECT_EQ(o.anchoredPosition, (Vec2{15, 0}));
    EXPECT_EQ(o.localScale, (Vec2{2, 2}));
}

TEST_F(Tweening, LoopsRestartYoyoAndIncremental) {
    struct Row {
        LoopType type;
        float at1_25, at1_5, last;
    };
    const Row rows[] = {
        {LoopType::Restart, 2.5f, 5, 10},
        {LoopType::Yoyo, 7.5f, 5, 10},
        {LoopType::Incremental, 12.5f, 15, 30},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.type));
        float v = -1;
        int steps = 0, done = 0;
        Tween t = tw.Value(0, 10, 1, [&](float x) { v = x; })
                      .SetEase(Ease::Linear)
                      .SetLoops(3, r.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++done; });
        Seconds(1.25);
        EXPECT_FLOAT_EQ(v, r.at1_25);
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(t.CompletedLoops(), 1);
        EXPECT_DOUBLE_EQ(t.CompletedFraction(), 0.25);
        EXPECT_NEAR(t.ElapsedPercentage(), 1.25 / 3, 1e-12);
        Seconds(0.25);
        EXPECT_FLOAT_EQ(v, r.at1_5);
        Seconds(1.5);
        EXPECT_FLOAT_EQ(v, r.last);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(Tweening, PausePlayRestartKillCompleteAndTimeScale) {
    float v = -1;
    int done = 0;
    Tween t = tw.Value(0, 1, 1, [&](float x) { v = x; }).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Seconds(0.25);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    Seconds(0.25);
    EXPECT_FLOAT_EQ(v, 0.25f);
    t.Play();
    Seconds(0.25);
    EXPECT_FLOAT_EQ(v, 0.5f);
    t.SetTimeScale(2);
    Seconds(0.125);
    EXPECT_FLOAT_EQ(v, 0.75f);
    t.Restart();  // back to the start values at once, and running
    EXPECT_FLOAT_EQ(v, 0);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(v, 0.5f);  // still at twice the speed
    t.SetTimeScale(0);
    Seconds(1);
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_TRUE(t.IsPlaying());

    t.Kill();
    EXPECT_FALSE(t.IsActive());
    Seconds(1);
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(v, 0.5f);
    // Dead handles do nothing.
    t.Play();
    t.Restart();
    t.Complete();
    t.SetElapsed(0.5).SetDuration(3);
    Seconds(0.5);
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_FALSE(Tween().IsActive());

    // Kill with completion: the end values and the callback, at once.
    float w = -1;
    int wDone = 0;
    Tween u = tw.Value(0, 4, 1, [&](float x) { w = x; }).SetDelay(5).OnComplete([&] { ++wDone; });
    u.Kill(true);
    EXPECT_FLOAT_EQ(w, 4);
    EXPECT_EQ(wDone, 1);
    EXPECT_FALSE(u.IsActive());

    // An endless tween completes at the end of the loop it is in.
    float z = -1;
    Tween e = tw.Value(0, 1, 1, [&](float x) { z = x; }).SetEase(Ease::Linear).SetLoops(kLoopForever);
    Seconds(2.5);
    EXPECT_FLOAT_EQ(z, 0.5f);
    e.Complete();
    EXPECT_FLOAT_EQ(z, 1);
    EXPECT_FALSE(e.IsActive());
    EXPECT_EQ(tw.ActiveCount(), 0u);
}

// Sequences -----------------------------------------------------------------------------------------------

TEST_F(Tweening, SequencePlacesAppendJoinInsertIntervalAndCallbacks) {
    Object& a = scene.CreateObject("A");
    Image& img = a.AddComponent<Image>();
    float d = -1;
    const auto note = [&](std::string s) { return [this, s] { journal.push_back(s); }; };
    Sequence s = tw.NewSequence();
    s.Append(tw.AnchorMove(a, {100, 0}, 0.5).SetEase(Ease::Linear).OnComplete(note("A")))  // 0 - 0.5
        .Join(tw.Fade(img, 0, 0.5).SetEase(Ease::Linear).OnComplete(note("B")))          // 0 - 0.5
        .AppendInterval(0.25)                                                             // 0.5 - 0.75
        .AppendCallback(note("wait over"))                                                // 0.75
        .Append(tw.AnchorMove(a, {0, 0}, 0.25).SetEase(Ease::Linear).OnComplete(note("C")))  // 0.75 - 1
        .Insert(0.25, tw.Value(0, 1, 0.25, [&](float x) { d = x; }).SetEase(Ease::Linear).OnComplete(note("D")))
        .InsertCallback(0.6, note("0.6"));
    s.OnComplete(note("sequence"));
    EXPECT_DOUBLE_EQ(s.Duration(), 1.0);

    Seconds(0.25);
    EXPECT_EQ(a.anchoredPosition, (Vec2{50, 0}));
    EXPECT_FLOAT_EQ(img.color.a, 0.5f);
    EXPECT_FLOAT_EQ(d, 0);  // D has just started
    Seconds(0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B", "D"}));
    Frames(6);  // 0.59375
    EXPECT_EQ(journal.size(), 3u);
    Frames(1);
    EXPECT_EQ(journal.back(), "0.6");
    Seconds(0.125);  // 0.734375 + ...
    EXPECT_EQ(journal.size(), 4u);
    Frames(1);  // 0.75
    EXPECT_EQ(journal.back(), "wait over");
    EXPECT_EQ(a.anchoredPosition, (Vec2{100, 0}));
    Seconds(0.125);
    EXPECT_EQ(a.anchoredPosition, (Vec2{50, 0}));  // C started from where A left it
    Seconds(0.125);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B", "D", "0.6", "wait over", "C", "sequence"}));
    EXPECT_FALSE(s.IsActive());

    // A sequence takes nothing once it has started, and a tween only once.
    Sequence late = tw.NewSequence();
    Tween x = tw.Interval(1);
    late.Append(x);
    Frames(1);
    late.Append(tw.Interval(1));
    EXPECT_DOUBLE_EQ(late.Duration(), 1.0);
    Sequence other = tw.NewSequence();
    other.Append(x);
    EXPECT_DOUBLE_EQ(other.Duration(), 0.0);
    EXPECT_FALSE(log.empty());
}

TEST_F(Tweening, LoopingSequenceStartsEachLoopFromItsStartValues) {
    // The tutorial's ring: scale at once, grow, fade out, wait, show again at once, and again.
    Object& ring = scene.CreateObject("Ring");
    Image& img = ring.AddComponent<Image>();
    ring.localScale = {3, 3};
    int steps = 0;
    Sequence s = tw.NewSequence();
    s.Append(tw.Scale(ring, 1.0f, 0))
        .Append(tw.Scale(ring, 1.5f, 0.5).SetEase(Ease::Linear))
        .Append(tw.Fade(img, 0, 0.5).SetEase(Ease::Linear))
        .AppendInterval(0.5)
        .Append(tw.Fade(img, 1, 0));
    s.SetLoops(kLoopForever).OnStepComplete([&] { ++steps; });
    s.Pause();
    Seconds(1);
    EXPECT_EQ(ring.localScale, (Vec2{3, 3}));  // paused from the start: untouched
    s.Restart();
    Seconds(0.25);
    EXPECT_EQ(ring.localScale, (Vec2{1.25f, 1.25f}));
    Seconds(0.5);
    EXPECT_FLOAT_EQ(img.color.a, 0.5f);
    Seconds(0.75);  // 1.5: the end of the first loop is the start of the second
    EXPECT_EQ(steps, 1);
    EXPECT_FLOAT_EQ(img.color.a, 1);
    EXPECT_EQ(ring.localScale, (Vec2{1, 1}));
    Seconds(0.25);
    EXPECT_EQ(ring.localScale, (Vec2{1.25f, 1.25f}));
    EXPECT_FLOAT_EQ(img.color.a, 1);
    Seconds(3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(ring.localScale, (Vec2{1.25f, 1.25f}));

    // A shake repeated four times, yoyo on a sequence plays it backwards.
    Object& box = scene.CreateObject("Box");
    Sequence shake = tw.NewSequence();
    shake.Append(tw.LocalRotate(box, 15, 0.25).SetEase(Ease::Linear))
        .Append(tw.LocalRotate(box, 0, 0.25).SetEase(Ease::Linear))
        .Append(tw.LocalRotate(box, -15, 0.25).SetEase(Ease::Linear));
    shake.SetLoops(2, LoopType::Yoyo);
    Seconds(0.125);
    EXPECT_FLOAT_EQ(box.localRotation, 7.5f);
    Seconds(0.625);
    EXPECT_FLOAT_EQ(box.localRotation, -15);
    Seconds(0.125);  // back through the last step
    EXPECT_FLOAT_EQ(box.localRotation, -7.5f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(box.localRotation, 7.5f);
    Seconds(0.125);
    EXPECT_FLOAT_EQ(box.localRotation, 0);
    EXPECT_FALSE(shake.IsActive());
}

// Targets and the frame ------------------------------------------------------------------------------------

TEST_F(Tweening, DestroyedTargetsDieQuietly) {
    Object& plane = scene.CreateObject("Plane");
    Object& child = scene.CreateObject("Child", &plane);
    Image& img = child.AddComponent<Image>();
    Object& other = scene.CreateObject("Other");
    int calls = 0;
    const auto count = [&] { ++calls; };
    Tween move = tw.AnchorMove(child, {100, 0}, 1).OnUpdate(count).OnComplete(count);
    Tween fade = tw.Fade(img, 0, 1).OnComplete(count);
    Sequence seq = tw.NewSequence();
    seq.Append(tw.Scale(child, 2.0f, 0.5)).AppendCallback(count).Append(tw.Scale(other, 2.0f, 0.5));
    Tween linked = tw.Interval(0.5).SetLink(plane).OnComplete(count);
    Tween survivor = tw.Scale(other, 3.0f, 1);
    Frames(2);
    calls = 0;
    scene.Destroy(plane);  // the child and its image go with it at the end of the frame
    EXPECT_FALSE(move.IsActive());
    Seconds(2);
    EXPECT_EQ(calls, 0);
    for (const Tween& t : {move, fade, Tween(seq), linked}) EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(other.localScale, (Vec2{3, 3}));
    EXPECT_FALSE(survivor.IsActive());  // completed

    // A component alone.
    Object& label = scene.CreateObject("Label");
    Text& text = label.AddComponent<Text>();
    Tween t = tw.Fade(text, 0, 1).OnComplete(count);
    Frames(1);
    scene.Destroy(text);
    Seconds(2);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(t.IsActive());

    // Killing everything on one object.
    Object& box = scene.CreateObject("Box");
    Image& boxImg = box.AddComponent<Image>();
    tw.AnchorMove(box, {0, 0}, 1).OnComplete(count);
    tw.Fade(boxImg, 0, 1).OnComplete(count);
    Tween elsewhere = tw.Scale(other, 1.0f, 1);
    EXPECT_EQ(tw.KillTweensOf(box), 2);
    EXPECT_TRUE(elsewhere.IsActive());
    Seconds(2);
    EXPECT_EQ(calls, 0);
}

TEST_F(Tweening, CreationOrderNextFrameStartAndTheExceptionBoundary) {
    Object& o = scene.CreateObject("O");
    tw.AnchorMove(o, {10, 0}, 1).SetEase(Ease::Linear);
    tw.AnchorMove(o, {20, 0}, 1).SetEase(Ease::Linear);  // made later, applied later: it wins
    Seconds(0.5);
    // The second read its start in the first frame, after the first had taken its first step.
    const double firstStep = 10 * kDt;
    EXPECT_NEAR(o.anchoredPosition.x, firstStep + (20 - firstStep) * 0.5, 1e-4);

    float later = -1;
    bool secondRan = false;
    tw.Interval(0.25).OnComplete([&] {
        // Made in the tween phase: it first steps in the next frame.
        tw.Value(0, 1, 1, [&](float x) { later = x; }).SetEase(Ease::Linear);
        throw std::runtime_error("bad callback");
    });
    tw.Interval(0.25).OnComplete([&] { secondRan = true; });
    Seconds(0.25);
    EXPECT_TRUE(secondRan);
    EXPECT_FLOAT_EQ(later, -1);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("bad callback"), std::string::npos);
    Frames(1);
    EXPECT_FLOAT_EQ(later, static_cast<float>(kDt));
}

// The lap tween ------------------------------------------------------------------------------------------------

namespace {

// A track of 800 units: 300 along the bottom, 100 up, 300 back, 100 down to the start.
const std::vector<Vec2> kTrack{{0, 0}, {300, 0}, {300, 100}, {0, 100}};

// Where a point of that track lies along it.
double ArcOf(Vec2 p) {
    if (std::fabs(p.y) < 1e-3 && p.x > 0) return p.x;
    if (std::fabs(p.x - 300) < 1e-3) return 300 + p.y;
    if (std::fabs(p.y - 100) < 1e-3) return 400 + (300 - p.x);
    return p.y > 0 ? 700 + (100 - p.y) : 0;
}

}  // namespace

TEST_F(Tweening, PathTweenRunsTheClosedLapAtConstantSpeed) {
    Object& slot = scene.CreateObject("Slot");
    slot.anchoredPosition = {-200, 400};  // the airplane flies in world space, away from its slot
    Object& plane = scene.CreateObject("Plane", &slot);
    int laps = 0;
    Tween lap = tw.MovePath(plane, kTrack, 8).OnStepComplete([&] { ++laps; });
    const double step = 800 / 8.0 * kDt;
    double arc = 0;
    for (int frame = 1; frame <= 8 * 64; ++frame) {
        scene.Frame(kDt);
        const double now = ArcOf(plane.WorldPosition());
        const double expected = frame == 8 * 64 ? 0 : arc + step;
        ASSERT_NEAR(now, expected, 1e-3) << "frame " << frame;  // the same arc every frame, corners too
        arc = now;
    }
    EXPECT_EQ(laps, 1);
    EXPECT_NEAR(plane.WorldPosition().x, 0, 1e-3);  // closed: back on the first node
    EXPECT_NEAR(plane.WorldPosition().y, 0, 1e-3);
    EXPECT_TRUE(lap.IsActive());
    Seconds(3.5);
    EXPECT_NEAR(plane.WorldPosition().x, 300, 1e-3);
    EXPECT_NEAR(plane.WorldPosition().y, 50, 1e-3);
    EXPECT_DOUBLE_EQ(lap.CompletedFraction(), 3.5 / 8);
}

TEST_F(Tweening, PathTweenKeepsItsPlaceWhenTheLapTimeChanges) {
    Object& plane = scene.CreateObject("Plane");
    plane.anchoredPosition = {-500, -500};
    Tween lap = tw.MovePath(plane, kTrack, 8);
    lap.Pause();  // made parked
    Seconds(1);
    EXPECT_EQ(plane.anchoredPosition, (Vec2{-500, -500}));

    // Resume at a point of the lap: the running time is set, the airplane follows once it plays.
    lap.SetElapsed(0.25 * lap.Duration());
    EXPECT_DOUBLE_EQ(lap.CompletedFraction(), 0.25);
    Frames(1);
    EXPECT_EQ(plane.anchoredPosition, (Vec2{-500, -500}));
    lap.Play();
    Frames(1);
    EXPECT_NEAR(ArcOf(plane.WorldPosition()), 200 + 100 * kDt, 1e-3);

    // Boost: half the lap time, same place on the lap, twice the speed.
    const double before = ArcOf(plane.WorldPosition());
    lap.SetDuration(4);
    EXPECT_NEAR(lap.CompletedFraction(), before / 800, 1e-9);
    lap.SetElapsed(lap.CompletedFraction() * lap.Duration());  // the game's own restatement changes nothing
    Frames(1);
    EXPECT_NEAR(ArcOf(plane.WorldPosition()), before + 200 * kDt, 1e-3);
    Seconds(1);
    EXPECT_NEAR(ArcOf(plane.WorldPosition()), before + 200 * kDt * 65, 1e-3);
    // And back.
    const double boosted = ArcOf(plane.WorldPosition());
    lap.SetDuration(8);
    Seconds(1);
    EXPECT_NEAR(ArcOf(plane.WorldPosition()), boosted + 100, 1e-3);

    // Recall: parked again with the lap reset; the airplane stays where it is until the next launch,
    // which starts on the first node.
    const Vec2 where = plane.WorldPosition();
    lap.Pause();
    lap.SetElapsed(0);
    EXPECT_DOUBLE_EQ(lap.CompletedFraction(), 0);
    EXPECT_DOUBLE_EQ(lap.Elapsed(), 0);
    Seconds(1);
    EXPECT_EQ(plane.WorldPosition(), where);
    lap.Play();
    Frames(1);
    EXPECT_NEAR(ArcOf(plane.WorldPosition()), 100 * kDt, 1e-3);

    // Orientation along the path, when asked: the up axis points along the travel.
    lap.OrientToPath();
    lap.GotoFraction(0.5);  // 400: at the corner, heading left
    Frames(1);
    EXPECT_NEAR(plane.localRotation, 90, 1e-3);
}

TEST(LapStep, TheDedicatedStepPutsALapWhereTheGenericStepDoesToTheBit) {
    // One scene twice, laps stepped by their dedicated path in one and by the generic tween step in
    // the other, driven alike through the controls the game uses (and a few it does not) with a frame
    // time that does not add up exactly: the positions and the running times agree to the bit.
    struct Control {
        int frame;
        void (*apply)(Tween&);
    };
    const Control script[] = {
        {30, [](Tween& t) { t.SetDuration(2.5); t.SetElapsed(t.CompletedFraction() * t.Duration()); }},
        {200, [](Tween& t) { t.SetDuration(5); t.SetElapsed(t.CompletedFraction() * t.Duration()); }},
        {260, [](Tween& t) { t.Pause(); t.SetElapsed(0); }},
        {300, [](Tween& t) { t.Play(); }},
        {420, [](Tween& t) { t.Pause(); }},
        {430, [](Tween& t) { t.SetElapsed(0.37 * t.Duration()); t.Play(); }},
        {500, [](Tween& t) { t.SetTimeScale(1.75); }},
        {560, [](Tween& t) { t.GotoFraction(0.999); }},
        {600, [](Tween& t) { t.OnStepComplete([] {}); }},  // someone listens: the generic step
        {640, [](Tween& t) { t.OnStepComplete({}); t.SetEase(Ease::OutQuad); }},
        {700, [](Tween& t) { t.SetEase(Ease::Linear); t.SetTimeScale(1); }},
        {760, [](Tween& t) { t.Restart(); }},
        {2500, [](Tween& t) { t.Kill(); }},
    };
    const auto fly = [&](bool fast, std::size_t& fastSteps) {
        Scene scene;
        TweenSystem& tw = scene.SetSystem(FramePhase::Tweens, std::make_unique<TweenSystem>(scene));
        tw.SetFastLaps(fast);
        Object& slot = scene.CreateObject("Slot");
        slot.anchoredPosition = {-213.7f, 401.3f};
        slot.localScale = {1.25f, 0.8f};
        slot.localRotation = 7.5f;
        Object& root = scene.CreateObject("Root", &slot);
        root.anchoredPosition = {3.3f, -1.1f};
        Object& plane = scene.CreateObject("Plane", &root);
        // Uneven legs, one of them short, so that the frames land on corners at every kind of rounding.
        Tween lap = tw.MovePath(plane, {{0, 0}, {301.7f, 3.2f}, {310.1f, 97.9f}, {308.3f, 99.1f}, {-4.4f, 120.3f}, {-50.5f, 60}}, 5);
        std::vector<double> trace;
        std::size_t next = 0;
        for (int frame = 0; frame < 2600; ++frame) {
            for (; next < std::size(script) && script[next].frame == frame; ++next) script[next].apply(lap);
            scene.Frame(1.0 / 60);
            fastSteps += tw.fastLapsLastRun();
            trace.push_back(plane.anchoredPosition.x);
            trace.push_back(plane.anchoredPosition.y);
            trace.push_back(lap.Elapsed(true));
            trace.push_back(static_cast<double>(lap.CompletedLoops()));
        }
        return trace;
    };
    std::size_t fastSteps = 0, genericFastSteps = 0;
    const std::vector<double> dedicated = fly(true, fastSteps), generic = fly(false, genericFastSteps);
    ASSERT_EQ(dedicated.size(), generic.size());
    for (std::size_t i = 0; i < dedicated.size(); ++i)
        ASSERT_EQ(std::bit_cast<std::uint64_t>(dedicated[i]), std::bit_cast<std::uint64_t>(generic[i]))
            << "frame " << i / 4 << ", value " << i % 4;
    // Both ways were really taken: the dedicated one most frames, never in the reference.
    EXPECT_GT(fastSteps, 2000u);
    EXPECT_LT(fastSteps, 2600u);
    EXPECT_EQ(genericFastSteps, 0u);
}

TEST_F(Tweening, LapsInARowShareTheirAncestorsChecksAndStillSeeEachOthersMoves) {
    // Laps run one after another in one steady span; a lap flown inside a moving lap (the inner
    // one's parent is the outer one's airplane) must see where that parent has just been put. The
    // same scene with a tween of game code between them (which ends the span) gives the same bits.
    const auto fly = [](bool spanBroken) {
        Scene scene;
        TweenSystem& tw = scene.SetSystem(FramePhase::Tweens, std::make_unique<TweenSystem>(scene));
        Object& slot = scene.CreateObject("Slot");
        slot.anchoredPosition = {-200, 400};
        slot.localScale = {1.25f, 0.8f};
        Object& outer = scene.CreateObject("Outer", &slot);
        Object& before = scene.CreateObject("Before", &outer);
        Object& inner = scene.CreateObject("Inner", &outer);
        outer.localRotation = 10;
        // `before` reads the outer airplane's matrix, then it moves, then `inner` reads it again.
        tw.MovePath(before, kTrack, 5);
        if (spanBroken) tw.Value(0, 1, 100, [](float) {});
        tw.MovePath(outer, kTrack, 8);
        if (spanBroken) tw.Value(0, 1, 100, [](float) {});
        tw.MovePath(inner, kTrack, 3);
        std::vector<Vec2> places;
        for (int frame = 0; frame < 200; ++frame) {
            scene.Frame(kDt);
            places.push_back(outer.anchoredPosition);
            places.push_back(before.anchoredPosition);
            places.push_back(inner.anchoredPosition);
            places.push_back(inner.WorldPosition());
        }
        return places;
    };
    const std::vector<Vec2> shared = fly(false), broken = fly(true);
    ASSERT_EQ(shared.size(), broken.size());
    for (std::size_t i = 0; i < shared.size(); ++i)
        ASSERT_EQ(std::bit_cast<std::uint64_t>(shared[i]), std::bit_cast<std::uint64_t>(broken[i])) << i;
    // The inner lap is flown in world space: where its airplane is, is its track's point.
    EXPECT_NEAR(ArcOf(shared.back()), 200.0 / 64 * 800 / 3 - 800, 1e-2);
}
