/*
 * Turns two counts, open slots and airplanes flying, into the label, the lamp row and the idle
 * chase, and plays the effects of a launch. RefreshLamps is the centre: it stores both counts, and
 * the layout, the chase and HasRoom work from those stored values, so they are only as fresh as
 * its last call. The launch flash stands apart from the lamps and keeps its two sequences as
 * members so that the next launch can end them.
 */
#include "track/RunwayOrigin.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"
#include "track/TrackNames.h"
#include "track/RunwayLamp.h"

void RunwayOrigin::Start() { launchEffectObject = std::string(kRunwayEffectTemplate); }

// Gives null for an index outside the row or an empty entry, so the chase can write to a place
// without checking it first.
sky::Image* RunwayOrigin::Lamp(int i) const {
    if (i < 0 || i >= static_cast<int>(lamps.size()) || !lamps[static_cast<std::size_t>(i)])
        return nullptr;
    return lamps[static_cast<std::size_t>(i)]->image();
}

void RunwayOrigin::PlaceAtStart(sky::Object& heldAirplane) {
    sky::Object* start = object().FindChild("skewingparent");
    sky::Object* root = heldAirplane.parent();
    if (start == nullptr || root == nullptr) return;
    // The start point moves under the airplane's parent so that its anchored position can be
    // copied directly; both are then measured from the same parent. It must go back afterwards,
    // since the next call looks it up among the runway's children.
    start->SetParent(root, true);
    heldAirplane.anchoredPosition = start->anchoredPosition;
    start->SetParent(&object(), false);
    start->anchoredPosition = {0, 0};
}

void RunwayOrigin::RefreshLamps() {
    // With 6 open slots 4 may fly. Without a wired question the result is -2, which hides every
    // lamp and makes HasRoom false.
    maxFlying = (openSlots ? openSlots() : 0) - 2;
    flyingNow = flyingCount ? flyingCount() : 0;
    if (flyingLabel) flyingLabel->text = std::to_string(flyingNow) + "/" + std::to_string(maxFlying);
    LayOutLamps();
    // All lamps go back to off first, which also wipes what a chase left painted; the loop below
    // then lights the first ones.
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        RunwayLamp* lamp = lamps[i].get();
        if (lamp == nullptr) continue;
        lamp->object().SetActive(static_cast<int>(i) < maxFlying);
        lamp->displayImage = lamp->offSprite;
        lamp->Show(lamp->displayImage);
    }
    for (int i = 0; i < flyingNow; ++i) {
        // Reached only when something flies, so a refresh with an empty sky leaves a running chase
        // alone.
        StopRoutine("ChaseRoutine");
        if (i >= static_cast<int>(lamps.size()) || !lamps[static_cast<std::size_t>(i)]) continue;
        RunwayLamp& lamp = *lamps[static_cast<std::size_t>(i)];
        lamp.displayImage = lamp.litSprite;
        lamp.Show(lamp.displayImage);
    }
    // The count may change during the delay, so StartChase checks it again.
    if (flyingNow == 0) Invoke("StartChase", kChaseDelay, [this] { StartChase(); });
}

void RunwayOrigin::LayOutLamps() {
    // The lamps shown stand centred under the runway, their row's plate just around them.
    const int shown = std::clamp(maxFlying, 0, static_cast<int>(lamps.size()));
    // Four lamps at a step of 17 stand at -25.5, -8.5, 8.5 and 25.5; their plate is 4 * 17 + 10.2
    // = 78.2 wide.
    for (int i = 0; i < shown; ++i)
        if (RunwayLamp* lamp = lamps[static_cast<std::size_t>(i)].get())
            lamp->object().anchoredPosition = {(static_cast<float>(i) - (shown - 1) / 2.0f) * lampStep, 0};
    if (!lamps.empty() && lamps[0]) {
        sky::Object* row = lamps[0]->object().parent();
        if (row != nullptr) row->sizeDelta.x = static_cast<float>(std::max(shown, 1)) * lampStep + lampStep * 0.6f;
    }
}

void RunwayOrigin::StartChase() {
    if (flyingNow == 0) StartRoutine("ChaseRoutine", ChaseRoutine());
}

sky::Routine RunwayOrigin::ChaseRoutine() {
    // Every lamp carries the same five pictures; the first lamp's stand for all of them.
    for (;;) {
        // Counted anew on each pass, so a changed limit takes effect when the streak starts over.
        // Below four lamps the routine ends.
        const int n = std::min(maxFlying, static_cast<int>(lamps.size()));
        if (n < 4 || !lamps[0]) co_return;
        const RunwayLamp& art = *lamps[0];
        // Writes the picture only and leaves displayImage alone, so the chase never changes a
        // lamp's resting picture.
        auto set = [this](int i, const std::string& sprite) {
            if (sky::Image* lamp = Lamp(i)) lamp->sprite = sprite;
        };
        // With n = 4, the step i = 3 turns lamp 0 off and shows tail, middle and head on lamps 1,
        // 2 and 3. The steps after the loop let the streak run out at the end, so a pass takes n +
        // 3 steps, here 7 * 0.2 = 1.4 s.
        for (int i = 0; i < n; ++i) {
            if (i >= 3) set(i - 3, art.offSprite);
            set(i, art.chaseSide2);
            if (i >= 1) set(i - 1, art.chaseMiddle);
            if (i >= 2) set(i - 2, art.chaseSide);
            co_await sky::WaitSeconds(kChaseStep);
        }
        set(n - 3, art.offSprite);
        set(n - 1, art.chaseMiddle);
        set(n - 2, art.chaseSide);
        co_await sky::WaitSeconds(kChaseStep);
        set(n - 2, art.offSprite);
        set(n - 1, art.chaseSide);
        co_await sky::WaitSeconds(kChaseStep);
        set(n - 1, art.offSprite);
        co_await sky::WaitSeconds(kChaseStep);
    }
}

void RunwayOrigin::PlayLaunchBurst() {
    // The flash of an earlier launch gives way to this one. Its sequences are killed rather than only
    // paused, so that launches do not pile up paused sequences that never end.
    chaseLoop.Kill();
    chaseLoop2.Kill();
    if (!launchFlash) return;
    sky::Image& flash = *launchFlash;
    flash.object().localScale = {1, 1};
    auto& tweens = sky::Tweens(scene());
    // Full at once, held 0.5 s, faded over 0.3 s: 0.8 s in all, the same as the growth below.
    chaseLoop = tweens.NewSequence();
    chaseLoop.Append(tweens.Fade(flash, 1, 0)).AppendInterval(0.5).Append(tweens.Fade(flash, 0, 0.3));
    chaseLoop2 = tweens.NewSequence();
    chaseLoop2.Append(tweens.Scale(flash.object(), 1.5f, 0.8));
    sky::Resources& resources = scene().resources();
    if (!launchEffectObject.empty() && resources.HasTemplate(launchEffectObject)) {
        sky::Object& burst = resources.Instantiate(launchEffectObject, nullptr);
        burst.SetWorldPosition(flash.object().WorldPosition());
    }
}
