/*
 * Keeps the lamp row, the count label and the launch effects in step with two questions asked from
 * outside: how many slots are open and how many airplanes fly. GetMarqueeAirplaneNumber asks both
 * and stores the answers; the layout, the marquee and its delayed start read the stored numbers.
 * TrackoriginTexiao works independently of them, replacing the previous launch's flash and then
 * placing a particle burst over it.
 */
#include "track/Trackorigin.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"
#include "track/TrackNames.h"
#include "track/TrackoriginGird.h"

void Trackorigin::Start() { curteixaoobj = std::string(kRunwayEffectTemplate); }

// An index off either end or an unset lamp gives null, which the marquee's setter skips.
sky::Image* Trackorigin::Lamp(int i) const {
    if (i < 0 || i >= static_cast<int>(trackoriginGirds.size()) || !trackoriginGirds[static_cast<std::size_t>(i)])
        return nullptr;
    return trackoriginGirds[static_cast<std::size_t>(i)]->image();
}

void Trackorigin::PlaceAtStart(sky::Object& airplaneOneself) {
    sky::Object* start = object().FindChild("skewingparent");
    sky::Object* root = airplaneOneself.parent();
    if (start == nullptr || root == nullptr) return;
    // Position in the world is kept while the start point changes parent, which makes its anchored
    // position valid for the airplane too. The last two lines return it to the runway's centre,
    // where the next launch expects it.
    start->SetParent(root, true);
    airplaneOneself.anchoredPosition = start->anchoredPosition;
    start->SetParent(&object(), false);
    start->anchoredPosition = {0, 0};
}

void Trackorigin::GetMarqueeAirplaneNumber() {
    // Two slots always stay out of the count: 10 open slots allow 8 flights. With 2 or fewer the
    // limit is zero or negative and no lamp is shown.
    maxnumber = (openSlots ? openSlots() : 0) - 2;
    curnumber = flyingCount ? flyingCount() : 0;
    if (atmostAirplane) atmostAirplane->text = std::to_string(curnumber) + "/" + std::to_string(maxnumber);
    LayOutLamps();
    // Lamps past the limit are hidden, and the rest start from the off picture, so a lamp whose
    // airplane has landed does not stay lit.
    for (std::size_t i = 0; i < trackoriginGirds.size(); ++i) {
        TrackoriginGird* lamp = trackoriginGirds[i].get();
        if (lamp == nullptr) continue;
        lamp->object().SetActive(static_cast<int>(i) < maxnumber);
        lamp->displayImage = lamp->nullairplane;
        lamp->Show(lamp->displayImage);
    }
    for (int i = 0; i < curnumber; ++i) {
        // Stopping the marquee before painting keeps its next step from overwriting a lit lamp.
        // With no airplane flying, this loop does not run at all.
        StopRoutine("OpenMarqueeIE");
        // More airplanes than lamps is allowed for: the extra ones show only in the label.
        if (i >= static_cast<int>(trackoriginGirds.size()) || !trackoriginGirds[static_cast<std::size_t>(i)]) continue;
        TrackoriginGird& lamp = *trackoriginGirds[static_cast<std::size_t>(i)];
        lamp.displayImage = lamp.beairplane;
        lamp.Show(lamp.displayImage);
    }
    // The marquee waits 2 s, and OpenMarquee starts it only if the stored count is still zero.
    if (curnumber == 0) Invoke("OpenMarquee", kChaseDelay, [this] { OpenMarquee(); });
}

void Trackorigin::LayOutLamps() {
    // The lamps shown stand centred under the runway, their row's plate just around them.
    const int shown = std::clamp(maxnumber, 0, static_cast<int>(trackoriginGirds.size()));
    // The middle of the row is at 0: three lamps at a step of 17 stand at -17, 0 and 17. The plate
    // below is then 3 * 17 + 10.2 = 61.2 wide, and never narrower than for one lamp.
    for (int i = 0; i < shown; ++i)
        if (TrackoriginGird* lamp = trackoriginGirds[static_cast<std::size_t>(i)].get())
            lamp->object().anchoredPosition = {(static_cast<float>(i) - (shown - 1) / 2.0f) * lampStep, 0};
    if (!trackoriginGirds.empty() && trackoriginGirds[0]) {
        sky::Object* row = trackoriginGirds[0]->object().parent();
        if (row != nullptr) row->sizeDelta.x = static_cast<float>(std::max(shown, 1)) * lampStep + lampStep * 0.6f;
    }
}

void Trackorigin::OpenMarquee() {
    if (curnumber == 0) StartRoutine("OpenMarqueeIE", OpenMarqueeIE());
}

sky::Routine Trackorigin::OpenMarqueeIE() {
    // Every lamp carries the same five pictures; the first lamp's stand for all of them.
    for (;;) {
        // The smaller of limit and lamp count, so hidden lamps are left out of the streak. It is
        // taken again at the start of every pass.
        const int n = std::min(maxnumber, static_cast<int>(trackoriginGirds.size()));
        if (n < 4 || !trackoriginGirds[0]) co_return;
        const TrackoriginGird& art = *trackoriginGirds[0];
        // Resting pictures stay as they were, because only the image on show is written.
        auto set = [this](int i, const std::string& sprite) {
            if (sky::Image* lamp = Lamp(i)) lamp->sprite = sprite;
        };
        // Each step moves the three-lamp streak one place on and switches off the lamp it leaves.
        // With n = 5 the loop ends with lamps 2, 3 and 4 lit; three more steps shrink the streak
        // to two, one and no lamps, the last being a dark pause before the next pass.
        for (int i = 0; i < n; ++i) {
            if (i >= 3) set(i - 3, art.nullairplane);
            set(i, art.otherMarquee1);
            if (i >= 1) set(i - 1, art.centerMarquee);
            if (i >= 2) set(i - 2, art.otherMarquee);
            co_await sky::WaitSeconds(kChaseStep);
        }
        set(n - 3, art.nullairplane);
        set(n - 1, art.centerMarquee);
        set(n - 2, art.otherMarquee);
        co_await sky::WaitSeconds(kChaseStep);
        set(n - 2, art.nullairplane);
        set(n - 1, art.otherMarquee);
        co_await sky::WaitSeconds(kChaseStep);
        set(n - 1, art.nullairplane);
        co_await sky::WaitSeconds(kChaseStep);
    }
}

void Trackorigin::TrackoriginTexiao() {
    // The flash of an earlier launch gives way to this one. Its sequences are killed rather than only
    // paused, so that launches do not pile up paused sequences that never end.
    curseq1.Kill();
    curseq2.Kill();
    if (!texiaoimage) return;
    sky::Image& flash = *texiaoimage;
    // The previous launch may have left the image enlarged, so growth to 1.5 has to begin from
    // normal size again.
    flash.object().localScale = {1, 1};
    auto& tweens = sky::Tweens(scene());
    curseq1 = tweens.NewSequence();
    curseq1.Append(tweens.Fade(flash, 1, 0)).AppendInterval(0.5).Append(tweens.Fade(flash, 0, 0.3));
    curseq2 = tweens.NewSequence();
    curseq2.Append(tweens.Scale(flash.object(), 1.5f, 0.8));
    sky::Resources& resources = scene().resources();
    // Without a name or a registered template the launch still has its flash, only no particles.
    if (!curteixaoobj.empty() && resources.HasTemplate(curteixaoobj)) {
        sky::Object& burst = resources.Instantiate(curteixaoobj, nullptr);
        burst.SetWorldPosition(flash.object().WorldPosition());
    }
}
