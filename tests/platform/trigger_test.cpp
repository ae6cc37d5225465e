// Trigger contacts: enter and exit once per contact on both sides, exits when a side leaves play,
// oriented shapes, and a fast airplane crossing a thin finish line at 60 frames per second.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/TriggerSystem.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Scene.h"

using namespace sky;

namespace {

constexpr double kDt = 1.0 / 60.0;
using Lines = std::vector<std::string>;

class Contacts : public Component, public TriggerHandler {
public:
    explicit Contacts(Lines& log) : log_(log) {}
    void OnTriggerEnter(Collider2D& other) override { log_.push_back(object().name() + " enter " + other.object().name()); }
    void OnTriggerExit(Collider2D& other) override { log_.push_back(object().name() + " exit " + other.object().name()); }

private:
    Lines& log_;
};

struct TriggerFixture : ::testing::Test {
    Scene scene;
    TriggerSystem& triggers = scene.SetSystem(FramePhase::Triggers, std::make_unique<TriggerSystem>(scene));
    Lines log;

    Object& At(std::string name, Vec2 pos, Object* parent = nullptr) {
        Object& o = scene.CreateObject(std::move(name), parent);
        o.anchoredPosition = pos;
        return o;
    }
    Lines Frame() {
        log.clear();
        scene.Frame(kDt);
        return log;
    }
};

}  // namespace

TEST_F(TriggerFixture, EnterOnceSilentWhileTouchingExitOnSeparationBothSidesTold) {
    Object& line = At("Line", {0, 0});
    line.AddComponent<BoxCollider2D>(Vec2{4, 300});
    line.AddComponent<Contacts>(log);
    Object& plane = At("Plane", {-100, 0});
    plane.AddComponent<BoxCollider2D>(Vec2{60, 60});
    plane.AddComponent<Contacts>(log);

    EXPECT_EQ(Frame(), Lines{});
    plane.anchoredPosition.x = -33;  // 1 unit from touching
    EXPECT_EQ(Frame(), Lines{});
    plane.anchoredPosition.x = -20;
    EXPECT_EQ(Frame(), (Lines{"Line enter Plane", "Plane enter Line"}));  // older collider first
    EXPECT_TRUE(triggers.Touching(*line.GetComponent<Collider2D>(), *plane.GetComponent<Collider2D>()));
    plane.anchoredPosition.x = 10;
    EXPECT_EQ(Frame(), Lines{});
    plane.anchoredPosition.x = 40;
    EXPECT_EQ(Frame(), (Lines{"Line exit Plane", "Plane exit Line"}));
    EXPECT_EQ(triggers.contactCount(), 0u);

    // Two solid colliders never report; colliders on one object never touch each other.
    line.GetComponent<Collider2D>()->isTrigger = false;
    plane.GetComponent<Collider2D>()->isTrigger = false;
    plane.anchoredPosition.x = 0;
    plane.AddComponent<CircleCollider2D>(10.0f).isTrigger = false;
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(TriggerFixture, ASideLeavingPlayEndsItsContactsAtOnce) {
    Object& line = At("Line", {0, 0});
    line.SetTag("TrackDest");
    line.AddComponent<BoxCollider2D>(Vec2{4, 300});
    line.AddComponent<Contacts>(log);
    Object& plane = At("Plane", {0, 0});
    plane.AddComponent<BoxCollider2D>(Vec2{60, 60});
    plane.AddComponent<Contacts>(log);
    EXPECT_EQ(Frame(), (Lines{"Line enter Plane", "Plane enter Line"}));

    // Hidden: the other side hears at once, the hidden side's handlers are off.
    log.clear();
    plane.SetActive(false);
    EXPECT_EQ(log, Lines{"Line exit Plane"});
    EXPECT_EQ(Frame(), Lines{});
    plane.SetActive(true);
    EXPECT_EQ(Frame(), (Lines{"Line enter Plane", "Plane enter Line"}));

    // Only the collider disabled: its still-shown object hears too.
    log.clear();
    plane.GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(log, (Lines{"Line exit Plane", "Plane exit Line"}));
    plane.GetComponent<Collider2D>()->SetEnabled(true);
    EXPECT_EQ(Frame(), (Lines{"Line enter Plane", "Plane enter Line"}));

    // Destroyed in a frame: the survivor is told that frame, and nothing reads the freed object later.
    scene.Destroy(plane);
    EXPECT_EQ(Frame(), Lines{"Line exit Plane"});
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_EQ(triggers.contactCount(), 0u);
}

TEST_F(TriggerFixture, AHandlerDestroyingTheOtherSideOnEnter) {
    // The line destroys whatever touches it. Everything still exists until the frame ends, so the
    // enters computed this frame all go out; the exits at teardown skip the objects being destroyed.
    struct Eater : Component, TriggerHandler {
        void OnTriggerEnter(Collider2D& other) override { scene().Destroy(other.object()); }
    };
    Object& line = At("Line", {0, 0});
    line.AddComponent<BoxCollider2D>(Vec2{4, 300});
    line.AddComponent<Eater>();
    Object& plane = At("Plane", {0, 0});
    plane.AddComponent<CircleCollider2D>(30.0f);
    plane.AddComponent<Contacts>(log);
    Object& second = At("Second", {0, 50});
    second.AddComponent<CircleCollider2D>(30.0f);
    second.AddComponent<Contacts>(log);
    EXPECT_EQ(Frame(), (Lines{"Plane enter Line", "Second enter Line", "Plane enter Second", "Second enter Plane"}));
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_EQ(scene.Find("Plane"), nullptr);
}

TEST_F(TriggerFixture, ShapesFollowRotationAndScale) {
    Object& parent = At("Parent", {0, 0});
    Object& a = At("A", {0, 0}, &parent);
    Object& b = At("B", {0, 0});
    auto& boxA = a.AddComponent<BoxCollider2D>(Vec2{100, 10});
    auto& boxB = b.AddComponent<BoxCollider2D>(Vec2{10, 10});
    Object& c = At("C", {0, 0});
    auto& circle = c.AddComponent<CircleCollider2D>(10.0f);

    struct Case {
        const char* what;
        float rotation;       // of A, degrees
        Vec2 parentScale;     // of A's parent
        Vec2 b, c;            // positions of the small box and the circle
        bool aB, aC, bC;
    };
    const Case cases[] = {
        {"flat: box end and circle on the long side", 0, {1, 1}, {52, 0}, {0, 14}, true, true, false},
        {"flat: just clear", 0, {1, 1}, {56, 0}, {0, 15.5f}, false, false, false},
        // Turned 45 degrees: (35, -35) lies inside A's bounding square but across from its length.
        {"turned: bounding boxes overlap, shapes do not", 45, {1, 1}, {35, -35}, {-35, 35}, false, false, false},
        {"turned: along the diagonal", 45, {1, 1}, {35, 35}, {-30, -30}, true, true, false},
        {"box and circle: clear of the corner", 0, {1, 1}, {200, 0}, {213, 13}, false, false, false},
        {"box and circle: edge", 0, {1, 1}, {200, 0}, {200, 14}, false, false, true},
        {"a scaled parent stretches the box", 0, {2, 1}, {100, 0}, {0, 300}, true, false, false},
        {"scale and rotation together", 90, {1, 3}, {0, 140}, {0, -155}, true, true, false},
    };
    for (const Case& k : cases) {
        a.localRotation = k.rotation;
        parent.localScale = k.parentScale;
        b.anchoredPosition = k.b;
        c.anchoredPosition = k.c;
        EXPECT_EQ(boxA.Overlaps(boxB), k.aB) << k.what;
        EXPECT_EQ(boxA.Overlaps(circle), k.aC) << k.what;
        EXPECT_EQ(circle.Overlaps(boxB), k.bC) << k.what;
        EXPECT_EQ(boxB.Overlaps(boxA), k.aB) << k.what << " (either way round)";
    }

    // A circle grows with the larger world scale of its object.
    c.localScale = {1, 3};
    c.anchoredPosition = {0, 300};
    b.anchoredPosition = {0, 270};
    EXPECT_TRUE(circle.Overlaps(boxB));
}

TEST_F(TriggerFixture, AFastAirplaneAlwaysCrossesTheFinishLine) {
    // One lap's pass over a zero-width line at 60 frames per second, from every sub-frame phase.
    // Seen when the collider's extent along the path is at least speed x frame time.
    struct Case {
        float speed, planeSize;
        bool alwaysSeen;
    };
    const Case cases[] = {{1000, 60, true}, {2000, 60, true}, {1000, 17, true}, {1000, 12, false}};
    for (const Case& k : cases) {
        int missed = 0, doubled = 0;
        for (int phase = 0; phase < 20; ++phase) {
            Scene s;
            s.SetSystem(FramePhase::Triggers, std::make_unique<TriggerSystem>(s));
            Lines hits;
            Object& line = s.CreateObject("Line");
            line.SetTag("TrackDest");
            line.AddComponent<BoxCollider2D>(Vec2{0, 300});
            Object& plane = s.CreateObject("Plane");
            plane.AddComponent<BoxCollider2D>(Vec2{k.planeSize, k.planeSize});
            plane.AddComponent<Contacts>(hits);
            const float step = k.speed * static_cast<float>(kDt);
            plane.anchoredPosition = {-200 + step * phase / 20.0f, 10};
            while (plane.anchoredPosition.x < 200) {
                s.Frame(kDt);
                plane.anchoredPosition.x += step;
            }
            const auto enters = std::count(hits.begin(), hits.end(), "Plane enter Line");
            missed += enters == 0;
            doubled += enters > 1;
        }
        EXPECT_EQ(doubled, 0) << k.speed << " " << k.planeSize;
        EXPECT_EQ(missed == 0, k.alwaysSeen) << k.speed << " " << k.planeSize;
    }
}

TEST_F(TriggerFixture, TheSweepFindsEveryPairTheShapesMakeAndNothingElse) {
    // A crowd of boxes and circles, turned, scaled, touching edge to edge, some hidden, disabled or
    // added after the others, moved about over many frames: the contacts are exactly the pairs whose
    // shapes overlap (the test every pair once got), in creation order.
    std::vector<Collider2D*> all;
    std::uint32_t seed = 12345;
    const auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    const auto add = [&](int i) {
        Object& o = At("O" + std::to_string(i), {float(next(400) - 200), float(next(400) - 200)});
        o.localRotation = float(next(4) * 45);
        o.localScale = {1 + next(3) * 0.5f, 1};
        if (i % 3 == 0)
            all.push_back(&o.AddComponent<CircleCollider2D>(float(5 + next(30))));
        else
            all.push_back(&o.AddComponent<BoxCollider2D>(Vec2{float(next(2) ? 0 : 10 + next(60)), float(10 + next(60))}));
        all.back()->isTrigger = i % 5 != 0;
    };
    for (int i = 0; i < 40; ++i) add(i);
    // Exactly touching: edge to edge, side by side, far from the others.
    Object& left = At("Left", {1000, 1000});
    all.push_back(&left.AddComponent<BoxCollider2D>(Vec2{20, 20}));
    Object& right = At("Right", {1020, 1000});
    all.push_back(&right.AddComponent<BoxCollider2D>(Vec2{20, 20}));

    std::size_t contacts = 0;
    for (int frame = 0; frame < 60; ++frame) {
        if (frame == 10)
            for (int i = 40; i < 50; ++i) add(i);
        // Hide or disable one of the crowd now and then (the first 40), or show it again.
        if (frame % 7 == 3) all[std::size_t(next(40))]->object().SetActive(frame % 2 == 0);
        if (frame % 5 == 1) all[std::size_t(next(40))]->SetEnabled(frame % 3 != 0);
        for (Collider2D* c : all) c->object().anchoredPosition += Vec2{float(next(21) - 10), float(next(21) - 10)};
        left.anchoredPosition = {1000, 1000};
        right.anchoredPosition = {1020, 1000};
        Frame();
        std::size_t expected = 0;
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                Collider2D& a = *all[i];
                Collider2D& b = *all[j];
                const bool inPlay = a.isActiveAndEnabled() && b.isActiveAndEnabled() && (a.isTrigger || b.isTrigger);
                const bool touching = inPlay && a.Overlaps(b);
                expected += touching;
                ASSERT_EQ(triggers.Touching(a, b), touching) << "frame " << frame << ": " << a.object().name()
                                                             << " and " << b.object().name();
            }
        ASSERT_EQ(triggers.contactCount(), expected) << "frame " << frame;
        contacts += expected;
    }
    EXPECT_GT(contacts, 200u);  // a crowd indeed
    EXPECT_TRUE(triggers.Touching(*left.GetComponent<Collider2D>(), *right.GetComponent<Collider2D>()));
}

TEST_F(TriggerFixture, CollidersInPlayBeforeTheSystemCameJoinIt) {
    Scene s;
    Object& a = s.CreateObject("A");
    a.AddComponent<CircleCollider2D>(10.0f);
    Object& b = s.CreateObject("B");
    b.AddComponent<CircleCollider2D>(10.0f);
    s.Frame(kDt);
    TriggerSystem& late = s.SetSystem(FramePhase::Triggers, std::make_unique<TriggerSystem>(s));
    EXPECT_EQ(late.colliderCount(), 2u);
    s.Frame(kDt);
    EXPECT_EQ(late.contactCount(), 1u);
    b.SetActive(false);
    EXPECT_EQ(late.colliderCount(), 1u);
    EXPECT_EQ(late.contactCount(), 0u);
}

TEST_F(TriggerFixture, ACircleOnItsObjectsCentreIsWhereTheObjectsMatrixPutsIt) {
    // Under turned, scaled and stretched parents, and turned itself: the circle's centre is, to the
    // bit, where the object's whole world matrix puts its centre, with or without an offset.
    Object& top = At("top", {13.25f, -7.5f});
    top.localRotation = 33.3f;
    top.localScale = {1.5f, 0.75f};
    Object& middle = At("middle", {-41.1f, 19.7f}, &top);
    middle.anchorMin = {0.2f, 0.1f};
    middle.anchorMax = {0.9f, 0.6f};
    middle.localRotation = -12.5f;
    Object& flyer = At("flyer", {5.3f, 88.1f}, &middle);
    auto& circle = flyer.AddComponent<CircleCollider2D>(30.0f);
    for (float turn : {0.0f, 17.0f, 181.5f, -95.25f}) {
        flyer.localRotation = turn;
        const auto centre = std::get<WorldCircle>(circle.Shape()).centre;
        const Vec2 byMatrix = flyer.WorldMatrix().Apply({0, 0});
        EXPECT_EQ(std::bit_cast<std::uint64_t>(centre), std::bit_cast<std::uint64_t>(byMatrix)) << turn;
        circle.offset = {3, -4};
        EXPECT_EQ(std::get<WorldCircle>(circle.Shape()).centre, flyer.LocalToWorld({3, -4}));
        circle.offset = {0, 0};
    }
}

TEST_F(TriggerFixture, AHandlerAddedOrRemovedBetweenContactsIsToldOrNotFromTheNextContactOn) {
    // The handlers an object has are found again whenever its component list changes.
    Object& line = At("Line", {0, 0});
    line.AddComponent<BoxCollider2D>(Vec2{4, 300});
    Object& plane = At("Plane", {0, 0});
    plane.AddComponent<BoxCollider2D>(Vec2{60, 60});
    plane.AddComponent<Contacts>(log);
    EXPECT_EQ(Frame(), Lines{"Plane enter Line"});
    line.AddComponent<Contacts>(log);
    plane.anchoredPosition.x = 100;
    EXPECT_EQ(Frame(), (Lines{"Line exit Plane", "Plane exit Line"}));
    scene.Destroy(*plane.GetComponent<Contacts>());
    EXPECT_EQ(Frame(), Lines{});
    plane.anchoredPosition.x = 0;
    EXPECT_EQ(Frame(), Lines{"Line enter Plane"});
}

TEST_F(TriggerFixture, CollidersOfOneGroupPassThroughEachOtherAndStillTouchTheRest) {
    Object& line = At("Line", {0, 0});
    line.AddComponent<BoxCollider2D>(Vec2{4, 300});
    line.AddComponent<Contacts>(log);
    Object& a = At("A", {0, 0});
    a.AddComponent<CircleCollider2D>(30.0f).group = 1;
    a.AddComponent<Contacts>(log);
    Object& b = At("B", {10, 0});
    b.AddComponent<CircleCollider2D>(30.0f).group = 1;
    b.AddComponent<Contacts>(log);
    EXPECT_EQ(Frame(), (Lines{"Line enter A", "A enter Line", "Line enter B", "B enter Line"}));
    // Another group, or none, touches them again.
    b.GetComponent<CircleCollider2D>()->group = 2;
    EXPECT_EQ(Frame(), (Lines{"A enter B", "B enter A"}));
    b.GetComponent<CircleCollider2D>()->group = 1;
    EXPECT_EQ(Frame(), (Lines{"A exit B", "B exit A"}));
}
