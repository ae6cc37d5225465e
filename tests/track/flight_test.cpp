// Airplanes on the track through the booted game: set-up, launch and recall with the money per
// second, the restore of a flying airplane at a random point of the lap, laps paying over minutes,
// the tap boost and the game-wide boost.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "core/MoneySystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Widgets.h"
#include "platform/services/Events.h"
#include "platform/tween/TweenSystem.h"
#include "presentation/TapBoostParticles.h"
#include "track/LapIncome.h"
#include "track/FinishLine.h"
#include "track/LapPayoutLabel.h"
#include "track/TrackNames.h"
#include "track/TrackFixture.h"

using testtrack::TrackGame;

namespace {

// Actions logged since `cursor` whose one pair's value is `value`.
int Logged(TrackGame& game, std::size_t cursor, const std::string& value) {
    int n = 0;
    for (const auto& e : game.services().events->Since(cursor))
        if (e.to == sky::EventSink::Analytics && e.params)
            for (const auto& [k, v] : *e.params)
                if (v == value) ++n;
    return n;
}

double Arc(const Airplane& plane) { return plane.curPathTween.CompletedFraction(); }

// The shared tap effect's object, or null when the scene has none.
sky::Object* TapEffect(TrackGame& game) {
    auto* tap = game.scene().Service<TapBoostParticles>();
    return tap != nullptr ? &tap->object() : nullptr;
}

}  // namespace

TEST(Flight, ANewAirplaneIsSetUpParkedWithItsLapWaiting) {
    TrackGame game;
    game.Seed({{1, "5/False"}, {2, "32/False"}, {3, "46/False"}}, 33, 46);
    game.BootAndSettle();
    Airplane& plane = game.Plane(1);
    EXPECT_FLOAT_EQ(plane.lapSeconds, 5.0f);
    EXPECT_FLOAT_EQ(plane.originalLapSeconds, 5.0f);
    EXPECT_FLOAT_EQ(plane.boostedLapSeconds, 2.5f);
    EXPECT_EQ(plane.progressWeight, 16);
    EXPECT_EQ(game.Plane(2).progressWeight, 2147483648LL);
    EXPECT_EQ(game.Plane(3).progressWeight, 35184372088832LL);
    ASSERT_TRUE(plane.curPathTween.IsActive());
    EXPECT_FALSE(plane.curPathTween.IsPlaying());
    EXPECT_DOUBLE_EQ(plane.curPathTween.Duration(), 5.0);
    EXPECT_EQ(game.Grid(1).heldAirplane->anchoredPosition, (sky::Vec2{0, 0}));
    EXPECT_FALSE(game.Grid(1).heldAirplane->GetComponent<sky::Image>()->raycastTarget);
    // The boost trail carries the level colour, divided into 0..1.
    ASSERT_TRUE(plane.boostTrailRenderer);
    EXPECT_FLOAT_EQ(plane.boostTrailRenderer->startColor.r, 227 / 255.0f);
}

TEST(Flight, LaunchRefusalAndRecallMoveTheMoneyPerSecondAndTheCount) {
    TrackGame game;
    // Level 2: four open slots, two may fly.
    game.Seed({{1, "12/False"}, {2, "7/False"}, {3, "1/False"}}, 2, 12);
    game.BootAndSettle();
    EXPECT_EQ(game.Count(), "0/2");
    std::size_t cursor = game.services().events->Cursor();

    game.Launch(1);
    EXPECT_TRUE(game.Grid(1).inFlight);
    EXPECT_EQ(game.Record(1), "12/True");
    EXPECT_EQ(game.wallet().ShownIncomePerSecond().Display(), "15,520");
    EXPECT_EQ(game.LabelText("Canvas/BG/TopBar/MoneySecText"), "15,520/s");
    EXPECT_EQ(game.Count(), "1/2");
    EXPECT_EQ(game.Lamp(0), "ui/lamp_on");
    EXPECT_EQ(game.Lamp(1), "ui/lamp_off");
    EXPECT_EQ(game.Lamp(2), "<hidden>");
    EXPECT_EQ(Logged(game, cursor, "-> move"), 1);
    EXPECT_TRUE(game.Plane(1).curPathTween.IsPlaying());
    // Along the runway, heading right: its nose (up axis) turned a quarter clockwise.
    game.Wait(0.3);
    EXPECT_NEAR(game.Grid(1).heldAirplane->localRotation, -90, 0.5);
    game.Wait(0.7);
    // Flying: it left its slot for the track, nose along its way, catching the pointer.
    EXPECT_GT(game.Grid(1).heldAirplane->WorldPosition().y, 8.0f);
    EXPECT_TRUE(game.Grid(1).heldAirplane->GetComponent<sky::Image>()->raycastTarget);
    EXPECT_NEAR(Arc(game.Plane(1)), (1 + 1.0 / 60) / 4.05, 0.02);

    game.Launch(2);
    EXPECT_EQ(game.wallet().ShownIncomePerSecond().Display(), "15,895");
    EXPECT_EQ(game.Count(), "2/2");
    // Full: the third is refused, only logged, and snaps back.
    cursor = game.services().events->Cursor();
    game.Launch(3);
    EXPECT_FALSE(game.Grid(3).inFlight);
    EXPECT_EQ(game.Record(3), "1/False");
    EXPECT_EQ(game.Grid(3).heldAirplane->anchoredPosition, (sky::Vec2{0, 0}));
    EXPECT_EQ(Logged(game, cursor, "-> Trackorigin_max"), 1);
    EXPECT_EQ(game.wallet().ShownIncomePerSecond().Display(), "15,895");

    // Recall: the income goes at once, the lap stops and rewinds, the slot saves parked 0.3 s later.
    game.Tap(game.Slot(1));
    EXPECT_EQ(game.wallet().ShownIncomePerSecond().Display(), "375");
    EXPECT_FALSE(game.Plane(1).curPathTween.IsPlaying());
    EXPECT_DOUBLE_EQ(Arc(game.Plane(1)), 0.0);
    EXPECT_EQ(game.Record(1), "12/True");
    game.Wait(0.35);
    EXPECT_EQ(game.Record(1), "12/False");
    EXPECT_EQ(game.Count(), "1/2");
    EXPECT_EQ(game.Grid(1).heldAirplane->anchoredPosition, (sky::Vec2{0, 0}));
    // The next launch starts at the beginning of the lap.
    game.Launch(1);
    game.Frames(1);
    EXPECT_LT(Arc(game.Plane(1)), 3.0 / 60 / 4.05);
    EXPECT_EQ(game.Count(), "2/2");
}

TEST(Flight, TheTrailStartsOnceTheNoseFollowsTheTrackAndNeverHooksUnderTheRunway) {
    TrackGame game;
    game.Seed({{1, "3/False"}}, 2, 3);
    game.BootAndSettle();
    game.Launch(1);
    const auto& trail = *game.Grid(1).heldAirplane->FindChild("tuoweishader1")->GetComponent<sky::TrailRenderer>();
    bool emptyWhilePointingUp = true;
    float lowest = 1e9f;
    for (int f = 0; f < 40; ++f) {
        game.Frames(1);
        if (game.Grid(1).heldAirplane->localRotation == 0) emptyWhilePointingUp &= trail.points().empty();
        for (const auto& p : trail.points()) lowest = std::min(lowest, p.position.y);
    }
    EXPECT_TRUE(emptyWhilePointingUp);
    EXPECT_FALSE(trail.points().empty());
    // Along the runway's middle line, heading right: the trail lies on that line behind the tail (a
    // trail laid while the nose still pointed up reached 20 below it).
    EXPECT_GT(lowest, sky::track::kStart.y - 3);
}

TEST(Flight, ARestoredFlyingAirplaneResumesAtASeededRandomPointOfTheLap) {
    double resumed[2];
    for (std::uint64_t seed : {1u, 2u}) {
        TrackGame game(seed);
        game.Seed({{1, "12/True"}, {2, "12/True"}, {3, "12/True"}}, 33, 12);
        game.BootAndSettle();
        for (int slot : {1, 2, 3}) {
            EXPECT_TRUE(game.Grid(slot).inFlight);
            EXPECT_EQ(game.Record(slot), "12/True");
            EXPECT_TRUE(game.Plane(slot).curPathTween.IsPlaying());
        }
        EXPECT_EQ(game.wallet().ShownIncomePerSecond().Display(), "46,560");
        EXPECT_EQ(game.Count(), "3/18");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(game.Lamp(i), "ui/lamp_on") << i;
        EXPECT_EQ(game.Lamp(3), "ui/lamp_off");
        EXPECT_NE(Arc(game.Plane(1)), Arc(game.Plane(2)));
        resumed[seed - 1] = Arc(game.Plane(1));
    }
    EXPECT_NE(resumed[0], resumed[1]);
    // The same seed gives the same game.
    TrackGame again(1);
    again.Seed({{1, "12/True"}, {2, "12/True"}, {3, "12/True"}}, 33, 12);
    again.BootAndSettle();
    EXPECT_DOUBLE_EQ(Arc(again.Plane(1)), resumed[0]);
}

TEST(Flight, RestoredFlyersCountAgainstTheRunway) {
    TrackGame game;
    // Level 1: three slots, one may fly.
    game.Seed({{1, "3/True"}, {2, "3/False"}}, 1, 3);
    game.BootAndSettle();
    EXPECT_EQ(game.Count(), "1/1");
    EXPECT_EQ(game.wallet().ShownIncomePerSecond().Display(), "19");
    const std::size_t cursor = game.services().events->Cursor();
    game.Launch(2);
    EXPECT_FALSE(game.Grid(2).inFlight);
    EXPECT_EQ(Logged(game, cursor, "-> Trackorigin_max"), 1);
}

TEST(Flight, LapsKeepPayingOverMinutesEvenAtTheFastestBoostedSpeed) {
    TrackGame game;
    game.Seed({{1, "1/False"}, {2, "46/False"}}, 5, 46);
    game.BootAndSettle();
    // No gift boxes or their panels over these minutes: only laps change the money here.
    game.gm().giftBoxPeriod = 1e9f;
    const std::string start = game.Money();
    game.Launch(1);
    game.Wait(300);
    const long laps = game.FinishesSinceLaunch(game.Plane(1));
    EXPECT_EQ(laps, 48);
    EXPECT_EQ(game.Money(), MoneySystem::AddDigits(start, MoneySystem::MultiplyDigits("25", std::to_string(laps))));
    EXPECT_EQ(game.wallet().LifetimeMoney().digits(), game.Money());
    EXPECT_EQ(game.store().GetString("curmoney"), game.Money());

    // Level 46 under the game-wide boost: a lap in 0.885 s, and not one finish is skipped.
    game.Tap(game.Slot(1));
    game.Wait(0.5);
    game.wallet().SetBoosted(true);
    const std::string before = game.Money();
    game.Launch(2);
    game.Wait(120);
    const long fast = game.FinishesSinceLaunch(game.Plane(2));
    EXPECT_NEAR(static_cast<double>(fast), 120 / 0.885, 1.5);
    EXPECT_EQ(game.Money(), MoneySystem::AddDigits(before, MoneySystem::MultiplyDigits("2699250000000000", std::to_string(fast))));
}

TEST(Flight, TheFinishLinePaysEveryFlyerButPulsesOnce) {
    TrackGame game;
    game.Seed({{1, "1/True"}, {2, "1/True"}, {3, "1/False"}}, 5, 1);
    game.BootAndSettle();
    Airplane& a = game.Plane(1);
    Airplane& b = game.Plane(2);
    // Where the flyers resumed is drawn at random: let a pulse of an earlier pass end first.
    sky::Object& glow = game.Find("Canvas/BG/TrackFinish/getmoneyTexiao");
    for (int f = 0; f < 60 && glow.activeSelf(); ++f) game.Frames(1);
    ASSERT_FALSE(glow.activeSelf());
    // Both a little before the line, the second a fifth of a second behind the first.
    const double c = game.ContactFraction();
    a.ResumeAt(c - 0.02);
    b.ResumeAt(c - 0.02 - 0.2 / 6.25);
    game.Frames(1);
    const std::string before = game.Money();
    auto& line = *game.Find("Canvas/BG/TrackFinish/TrackDest").GetComponent<FinishLine>();
    int pulses = 0;
    bool wasShown = false;
    for (int f = 0; f < 40; ++f) {
        game.Frames(1);
        if (glow.activeSelf() && !wasShown) ++pulses;
        wasShown = glow.activeSelf();
    }
    EXPECT_EQ(game.Money(), MoneySystem::AddDigits(before, "50"));
    EXPECT_EQ(pulses, 1);
    // The label shows the amount at the label point, then goes.
    sky::Object& point = game.Find("Canvas/BG/TrackFinish/moneypoint");
    ASSERT_GE(point.childCount(), 1u);
    EXPECT_EQ(point.child(0)->GetComponent<sky::Text>()->text, "+25");
    game.Wait(0.6);
    EXPECT_FALSE(glow.activeSelf());
    EXPECT_FALSE(line.pulseEnding);
    EXPECT_EQ(point.childCount(), 0u);

    // A parked airplane held over the line earns nothing and does not pulse it.
    const std::string parked = game.Money();
    game.Grid(3).heldAirplane->SetWorldPosition(sky::track::kFinish);
    game.Frames(2);
    EXPECT_FALSE(line.pulseEnding);
    EXPECT_EQ(game.Money(), MoneySystem::AddDigits(parked, "0"));
}

// Five laps paid a tenth of a second apart: each has its label; four lanes keep the first four apart,
// the fifth takes the lane of the oldest, which is fading by then; none reaches the top bar, and each
// fades before it goes.
TEST(Flight, LapLabelsPaidCloseTogetherStandApartBelowTheTopBarAndFadeOut) {
    TrackGame game;
    game.Seed({{1, "1/False"}}, 5, 1);
    game.BootAndSettle();
    sky::Object& point = game.Find("Canvas/BG/TrackFinish/moneypoint");
    std::vector<LapPayoutLabel*> labels;  // each only while it stands
    std::vector<int> lanes;
    const std::vector<std::string> amounts{"+25", "+337,629K", "+999,999aa", "+4,606K", "+1"};
    float highest = 0;
    int overlaps = 0;
    for (int f = 0; f < 60; ++f) {
        if (f % 6 == 0 && labels.size() < amounts.size()) {
            auto& label = game.scene().resources().Instantiate(kMoneyLabelTemplate, &point);
            labels.push_back(label.GetComponent<LapPayoutLabel>());
            labels.back()->Show(amounts[labels.size() - 1]);
            lanes.push_back(labels.back()->lane);
        }
        game.Frames(1);
        if (labels.size() == amounts.size()) {
            EXPECT_EQ(lanes.back(), lanes.front());
            continue;
        }
        std::vector<std::pair<sky::Vec2, sky::Vec2>> boxes;  // world centre and half size of each standing label
        for (std::size_t i = 0; i < point.childCount(); ++i) {
            sky::Object& o = *point.child(i);
            const sky::Vec2 half = o.sizeDelta * (0.5f * o.localScale.x);
            boxes.emplace_back(o.WorldPosition(), half);
            highest = std::max(highest, o.WorldPosition().y + half.y);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const sky::Vec2 d = boxes[i].first - boxes[j].first, room = boxes[i].second + boxes[j].second;
                overlaps += std::abs(d.x) < room.x && std::abs(d.y) < room.y;
            }
        if (f == 22) {
            EXPECT_LT(labels[0]->money->color.a, 0.5f) << "the first label fades at the end of its 0.4 s";
        }
    }
    EXPECT_EQ(overlaps, 0);
    // The top bar's lowest text ("x1.0") starts above 490.
    EXPECT_LT(highest, 490.0f);
    EXPECT_EQ(point.childCount(), 0u);
}

TEST(Flight, ATapBoostHalvesTheLapFor1Point5SecondsAndKeepsThePlace) {
    TrackGame game;
    game.Seed({{1, "5/False"}, {2, "1/False"}}, 5, 5);
    game.BootAndSettle();
    game.Launch(1);
    game.Launch(2);
    game.Wait(0.5);
    Airplane& plane = game.Plane(1);
    sky::Object& body = *game.Grid(1).heldAirplane;
    sky::Object& effect = *TapEffect(game);

    const sky::Vec2 at = body.WorldPosition();
    game.host().input().PointerDown(at);
    game.Frames(1);
    const double fractionBefore = Arc(plane);
    game.host().input().PointerUp(body.WorldPosition());
    game.Frames(1);
    // Boosted from this frame on: 2.5 s a lap, the same place, the boost trail instead of the normal one.
    EXPECT_DOUBLE_EQ(plane.curPathTween.Duration(), 2.5);
    EXPECT_TRUE(plane.boostApplied);
    EXPECT_NEAR(Arc(plane), fractionBefore + 1.0 / 60 / 2.5, 1e-6);
    EXPECT_TRUE(body.FindChild("tuoweishader2")->activeSelf());
    game.Frames(1);
    EXPECT_FALSE(body.FindChild("tuoweishader1")->activeSelf());
    // The shared tap effect rides on the airplane, in its colour.
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_EQ(effect.parent(), &body);
    EXPECT_FLOAT_EQ(game.scene().Service<TapBoostParticles>()->material->color.g, 227 / 255.0f);

    // A second tap while boosted does nothing.
    game.Tap(body);
    EXPECT_DOUBLE_EQ(plane.curPathTween.Duration(), 2.5);

    game.Wait(0.8);
    EXPECT_FALSE(effect.activeSelf());
    EXPECT_EQ(effect.parent(), &game.gm().object());

    // Back to 5 s a lap 1.5 s after the tap, again from where it is.
    const double lastBoosted = Arc(plane);  // 52 frames after the tap
    game.Wait(0.7);
    EXPECT_DOUBLE_EQ(plane.curPathTween.Duration(), 5.0);
    EXPECT_FALSE(plane.boostApplied);
    EXPECT_FALSE(body.FindChild("tuoweishader2")->activeSelf());
    game.Frames(1);
    EXPECT_TRUE(body.FindChild("tuoweishader1")->activeSelf());
    // Since then: boosted until 1.5 s after the tap, then at the normal speed (a frame either way).
    const double since = 43 / 60.0;
    const double boosted = 1.5 - 52 / 60.0;
    EXPECT_NEAR(Arc(plane) - lastBoosted, boosted / 2.5 + (since - boosted) / 5.0, 1.0 / 60 / 2.5 + 1e-6);
}

TEST(Flight, TheGameWideBoostDoublesEveryFlyerAndHoldsOffTaps) {
    TrackGame game;
    game.Seed({{1, "5/False"}, {2, "1/False"}}, 5, 5);
    game.BootAndSettle();
    game.Launch(1);
    game.Wait(0.5);
    Airplane& flying = game.Plane(1);
    Airplane& parked = game.Plane(2);

    const double fraction = Arc(flying);
    game.wallet().SetBoosted(true);
    game.Frames(1);
    EXPECT_DOUBLE_EQ(flying.curPathTween.Duration(), 2.5);
    EXPECT_NEAR(Arc(flying), fraction + 1.0 / 60 / 2.5, 1e-6);
    EXPECT_TRUE(flying.speedBoostOn);
    EXPECT_TRUE(flying.boostApplied);
    EXPECT_TRUE(game.Grid(1).heldAirplane->FindChild("tuoweishader2")->activeSelf());
    // A parked airplane takes the boost without showing it.
    EXPECT_TRUE(parked.speedBoostOn);
    EXPECT_FALSE(game.Grid(2).heldAirplane->FindChild("tuoweishader2")->activeSelf());
    // Taps do nothing meanwhile.
    game.Tap(*game.Grid(1).heldAirplane);
    EXPECT_FALSE(TapEffect(game)->activeSelf());

    // Launched during the boost, an airplane takes it on its next frame.
    game.Launch(2);
    game.Frames(1);
    EXPECT_DOUBLE_EQ(parked.curPathTween.Duration(), 3.125);
    EXPECT_TRUE(game.Grid(2).heldAirplane->FindChild("tuoweishader2")->activeSelf());

    game.wallet().SetBoosted(false);
    game.Frames(1);
    EXPECT_DOUBLE_EQ(flying.curPathTween.Duration(), 5.0);
    EXPECT_FALSE(flying.boostApplied);
    EXPECT_FALSE(game.Grid(1).heldAirplane->FindChild("tuoweishader2")->activeSelf());
    // Taps work again.
    game.Wait(0.3);
    game.Tap(*game.Grid(1).heldAirplane);
    EXPECT_DOUBLE_EQ(flying.curPathTween.Duration(), 2.5);
}

TEST(Flight, TheSharedTapEffectOutlivesTheAirplaneItRidesOn) {
    TrackGame game;
    game.Seed({{1, "5/False"}}, 5, 5);
    game.BootAndSettle();
    game.Launch(1);
    game.Wait(0.5);
    game.Tap(*game.Grid(1).heldAirplane);
    ASSERT_EQ(TapEffect(game)->parent(), game.Grid(1).heldAirplane.get());
    // Called back and recycled within the effect's 0.8 s.
    game.Tap(game.Slot(1));
    game.Wait(0.32);
    game.DragTo(1, game.Find("Canvas/BG/DestoryAirplane"));
    game.Frames(2);
    EXPECT_EQ(game.LevelIn(1), 0);
    ASSERT_TRUE(TapEffect(game));
    EXPECT_EQ(TapEffect(game)->parent(), &game.gm().object());
    EXPECT_FALSE(TapEffect(game)->activeSelf());
}

TEST(Flight, TrailsLayNoPointsInAGameNothingDrawsAndTheFlightIsTheSame) {
    // The same flight twice, once in a scene that nothing will draw: the airplane goes exactly the
    // same way, and only the drawn scene's trail holds points.
    TrackGame drawn, headless;
    for (TrackGame* game : {&drawn, &headless}) {
        game->Seed({{1, "3/False"}}, 2, 3);
        game->BootAndSettle();
        if (game == &headless) game->host().scene().SetDrawn(false);
        game->Launch(1);
        game->Frames(40);
    }
    const auto trailOf = [](TrackGame& game) {
        return game.Grid(1).heldAirplane->FindChild("tuoweishader1")->GetComponent<sky::TrailRenderer>();
    };
    EXPECT_FALSE(trailOf(drawn)->points().empty());
    EXPECT_TRUE(trailOf(headless)->points().empty());
    EXPECT_EQ(drawn.Grid(1).heldAirplane->anchoredPosition, headless.Grid(1).heldAirplane->anchoredPosition);
    EXPECT_EQ(drawn.Grid(1).heldAirplane->localRotation, headless.Grid(1).heldAirplane->localRotation);
    // Drawn again from here on, it lays points at once.
    headless.host().scene().SetDrawn(true);
    headless.Frames(2);
    EXPECT_FALSE(trailOf(headless)->points().empty());
}

TEST(Flight, LapsSteppedByTheirOwnPathFlyAndPayExactlyAsTheGenericTweenStep) {
    // The same game twice, the laps stepped by their dedicated path in one and by the generic tween
    // step in the other, through launches, recalls, tap boosts and the game-wide boost over many laps:
    // every airplane's place and heading agree to the bit every frame, and so do the frames laps pay.
    TrackGame fast, generic;
    for (TrackGame* game : {&fast, &generic}) {
        // Slot 5's airplane was flying when the game was saved: it resumes at a seeded point of its lap.
        game->Seed({{1, "5/False"}, {2, "1/False"}, {3, "12/False"}, {4, "30/False"}, {5, "20/True"}}, 33, 30);
        game->BootAndSettle();
        sky::Tweens(game->scene()).SetFastLaps(game == &fast);
    }
    std::size_t fastSteps = 0;
    int frame = 0;
    const auto compare = [&] {
        ASSERT_EQ(fast.Money(), generic.Money()) << "frame " << frame;
        for (int slot = 1; slot <= 5; ++slot) {
            const sky::Object* a = fast.Grid(slot).heldAirplane.get();
            const sky::Object* b = generic.Grid(slot).heldAirplane.get();
            ASSERT_TRUE(a && b);
            ASSERT_EQ(std::bit_cast<std::uint64_t>(a->anchoredPosition), std::bit_cast<std::uint64_t>(b->anchoredPosition))
                << "slot " << slot << ", frame " << frame;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(a->localRotation), std::bit_cast<std::uint32_t>(b->localRotation))
                << "slot " << slot << ", frame " << frame;
        }
    };
    const auto both = [&](const std::function<void(TrackGame&)>& action) {
        action(fast);
        action(generic);
        compare();
    };
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i, ++frame) {
            both([](TrackGame& game) { game.Frames(1); });
            fastSteps += sky::Tweens(fast.scene()).fastLapsLastRun();
        }
    };
    for (int slot = 1; slot <= 4; ++slot) both([slot](TrackGame& game) { game.Launch(slot); });
    frames(600);
    both([](TrackGame& game) { game.Tap(*game.Grid(2).heldAirplane); });  // a tap boost
    frames(300);
    both([](TrackGame& game) { game.wallet().SetBoosted(true); });
    frames(900);
    both([](TrackGame& game) { game.Tap(game.Slot(3)); });  // recalled while boosted
    frames(120);
    both([](TrackGame& game) { game.Launch(3); });
    frames(600);
    both([](TrackGame& game) { game.wallet().SetBoosted(false); });
    frames(400);
    both([](TrackGame& game) { game.Tap(*game.Grid(1).heldAirplane); });
    frames(1200);
    EXPECT_GT(fastSteps, 3u * static_cast<std::size_t>(frame));  // the dedicated step was taken
    // Many laps were paid, on the same frames in both.
    long laps = 0;
    for (int slot : {1, 2, 4}) laps += fast.FinishesSinceLaunch(fast.Plane(slot));
    EXPECT_TRUE(fast.Plane(5).curPathTween.IsPlaying());
    EXPECT_GT(laps, 15);
}
