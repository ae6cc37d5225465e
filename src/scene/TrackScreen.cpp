#include <memory>
#include <string>

#include "core/GameManager.h"
#include "hangar/HangarNames.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Effects.h"
#include "platform/scene/Resources.h"
#include "presentation/TapBoostParticles.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"
#include "scene/TrackLayout.h"
#include "progression/PlayerLevel.h"
#include "track/MergeBurst.h"
#include "track/TurningRings.h"
#include "track/FinishLine.h"
#include "track/LapPayoutLabel.h"
#include "track/TrackNames.h"
#include "track/RunwayOrigin.h"
#include "track/RunwayLamp.h"
#include "track/LaunchBurst.h"

namespace sky {

namespace {

// As many lamps as the most airplanes ever allowed in the air (20 slots - 2).
constexpr int kLamps = 18;
constexpr float kLampStep = 17;
constexpr Vec2 kRunwaySize{330, 64};

void BuildLamps(Scene& scene, Object& runway, RunwayOrigin& origin) {
    // The lamps sit on a dark plate of their own, so that even a single one reads as a light.
    Object& row = kit::Place(scene, runway, "TrackoriginGirds", {0, -44}, {kLampStep * kLamps, 22});
    kit::Picture(row, "ui/popup");
    origin.lampStep = kLampStep;
    for (int i = 0; i < kLamps; ++i) {
        const float x = (static_cast<float>(i) - (kLamps - 1) / 2.0f) * kLampStep;
        Object& lamp = kit::Place(scene, row, "TrackoriginGird" + std::to_string(i + 1), {x, 0}, {16, 16});
        kit::Picture(lamp, "ui/lamp_off");
        RunwayLamp& runwayLamp = lamp.AddComponent<RunwayLamp>();
        runwayLamp.offSprite = "ui/lamp_off";
        runwayLamp.litSprite = "ui/lamp_on";
        runwayLamp.chaseSide2 = "ui/lamp_chase_head";
        runwayLamp.chaseMiddle = "ui/lamp_chase_mid";
        runwayLamp.chaseSide = "ui/lamp_chase_tail";
        runwayLamp.displayImage = runwayLamp.offSprite;
        origin.lamps.emplace_back(&runwayLamp);
    }
}

void BuildRunway(Scene& scene, Object& bg, GameManager& /*gm*/) {
    // The drop target is the runway's rect; the strip itself is a picture lying along it.
    Object& runway = kit::Place(scene, bg, "Trackorigin", track::kStart, kRunwaySize);
    runway.SetTag(std::string(kRunwayOriginTag));
    kit::Picture(runway, "", Color::Clear(), true);
    Object& strip = kit::Place(scene, runway, "RunwayStrip", {0, 0}, {kRunwaySize.y - 8, kRunwaySize.x});
    strip.localRotation = 90;
    kit::Picture(strip, "ui/runway", Color{1, 1, 1, 0.9f});
    // Every flight starts here: the runway's own centre, which is the track's first node.
    kit::Place(scene, runway, "skewingparent", {0, 0}, {0, 0});

    RunwayOrigin& origin = runway.AddComponent<RunwayOrigin>();
    // The flash lights where a launched airplane appears: the start point.
    Object& flash = kit::Place(scene, runway, "TrackoriginFlash", {0, 0}, {150, 150});
    origin.launchFlash = &kit::Picture(flash, "ui/flash", Color{1, 1, 1, 0});
    BuildLamps(scene, runway, origin);
    // The count sits just inside the loop, above the runway, out of the airplanes' way: on a dark
    // plate (an image under the text, on the same object), with an airplane on its left that says
    // what it counts.
    Object& count = kit::Place(scene, runway, "AtmostAirplane", {12, 54}, {160, 38});
    kit::Picture(count, "ui/popup");
    Text& label = kit::Label(count, "0/0", 22, Color::Bytes(255, 246, 214));
    label.bold = true;
    origin.flyingLabel = &label;
    kit::Picture(kit::Place(scene, count, "AtmostAirplaneIcon", {-60, 0}, {24, 24}), "ui/runway_planes");
    scene.Provide(origin);
}

void BuildFinishLine(Scene& scene, Object& bg) {
    Object& finish = kit::Place(scene, bg, "TrackFinish", track::kFinish, {0, 0});
    Object& glow = kit::Place(scene, finish, "getmoneyTexiao", {0, 0}, {150, 150});
    kit::Picture(glow, "ui/glow", Color::Bytes(255, 220, 90, 230));
    // Three rings spin in the glow while it shows.
    TurningRings& rings = glow.AddComponent<TurningRings>();
    rings.ring1 = &kit::Picture(kit::Place(scene, glow, "texiao1", {0, 0}, {120, 120}), "ui/ring", Color::Bytes(255, 240, 150));
    rings.ring2 = &kit::Picture(kit::Place(scene, glow, "texiao2", {0, 0}, {90, 90}), "ui/ring", Color::Bytes(255, 255, 220));
    rings.ring3 = &kit::Picture(kit::Place(scene, glow, "texiao3", {0, 0}, {64, 64}), "ui/sparkle");
    glow.SetActive(false);
    // A checkered line across the top straight: lying along x, turned to stand across the track.
    Object& line = kit::Place(scene, finish, "TrackDest", {0, 0}, {64, 20});
    line.localRotation = 90;
    line.SetTag(std::string(kFinishLineTag));
    kit::Picture(line, "ui/finish_line");
    line.AddComponent<BoxCollider2D>(Vec2{64, 20});
    line.AddComponent<FinishLine>();
    kit::Place(scene, finish, "moneypoint", {0, 36}, {0, 0});
}

// The one tap-boost effect all airplanes share, tinted per airplane through its material.
void BuildTapEffect(Scene& scene, GameManager& gm) {
    Object& effect = kit::Place(scene, gm.object(), "onclickpartsym", {0, 0}, {0, 0});
    auto material = std::make_shared<Material>();
    ParticleSystem& sparks = effect.AddComponent<ParticleSystem>();
    sparks.count = 14;
    sparks.speed = 180;
    sparks.startSize = 12;
    sparks.material = material;
    TapBoostParticles& marker = effect.AddComponent<TapBoostParticles>();
    marker.particles = &sparks;
    marker.material = material;
    marker.home = &gm.object();
    scene.Provide(marker);
    effect.SetActive(false);
}

}  // namespace

void BuildTrack(Scene& scene, Object& bg, GameManager& gm) {
    BuildRunway(scene, bg, gm);
    BuildFinishLine(scene, bg);
    BuildTapEffect(scene, gm);
}

void RegisterTrackTemplates(Scene& scene) {
    Resources& resources = scene.resources();
    resources.RegisterTemplate(std::string(kMoneyLabelTemplate), [](Object& root) {
        // The dark plate first, so that it draws under the text: gold on it reads over the sky, the
        // road and the airplanes alike. The label sizes itself to its amount when it starts.
        root.sizeDelta = {220, 34};
        Image& plate = kit::Picture(root, "ui/popup");
        Text& text = kit::Label(root, "", 20, Color::Bytes(255, 222, 60));
        text.bold = true;
        text.overflow = Text::Overflow::Clip;
        LapPayoutLabel& label = root.AddComponent<LapPayoutLabel>();
        label.money = &text;
        label.plate = &plate;
    });
    resources.RegisterTemplate(std::string(kRunwayEffectTemplate), [](Object& root) {
        root.sizeDelta = {0, 0};
        ParticleSystem& burst = root.AddComponent<ParticleSystem>();
        burst.startColor = Color::Bytes(255, 236, 160);
        burst.count = 18;
        burst.speed = 220;
        root.AddComponent<LaunchBurst>().lifeSeconds = 1.0f;
    });
    resources.RegisterTemplate(std::string(kMergeEffectTemplate), [&scene](Object& root) {
        root.sizeDelta = {0, 0};
        MergeBurst& burst = root.AddComponent<MergeBurst>();
        burst.ring1 = &kit::Picture(kit::Place(scene, root, "texiao1", {0, 0}, {150, 150}), "ui/ring",
                                      Color::Bytes(255, 230, 120));
        burst.ring2 = &kit::Picture(kit::Place(scene, root, "texiao2", {0, 0}, {110, 110}), "ui/ring",
                                      Color::Bytes(255, 255, 220));
        Object& sparks = kit::Place(scene, root, "sparks", {0, 0}, {0, 0});
        ParticleSystem& ps = sparks.AddComponent<ParticleSystem>();
        ps.startColor = Color::Bytes(255, 255, 200);
        ps.count = 20;
        ps.speed = 200;
        // A spark trail that flies to the player-level display: the level rises with every merge.
        Object& trail = kit::Place(scene, root, "particleSystem2", {0, 0}, {0, 0});
        Object& glint = kit::Place(scene, trail, "child1", {0, 0}, {40, 40});
        kit::Picture(glint, "ui/sparkle", Color::Bytes(255, 240, 160));
        ParticleSystem& trailSparks = trail.AddComponent<ParticleSystem>();
        trailSparks.startColor = Color::Bytes(255, 240, 160);
        trailSparks.count = 6;
        trailSparks.speed = 40;
        trailSparks.startSize = 8;
        trailSparks.loop = true;
        burst.sparkTrail = &trail;
        // The trail's end: "level" under the level manager's object, or that object itself where the
        // display has no part of that name.
        if (const GameManager& gm = scene.Require<GameManager>("the merge burst"); gm.scene().Service<PlayerLevel>()) {
            Object& display = gm.scene().Service<PlayerLevel>()->object();
            Object* level = display.FindChild("level");
            burst.trailTarget = level != nullptr ? level : &display;
        }
        burst.trailPicture = &glint;
        burst.trailParticles = &trailSparks;
        burst.trailParticlesMain = &trailSparks;
    });
}

}  // namespace sky
