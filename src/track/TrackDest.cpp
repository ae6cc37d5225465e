/*
 * The trigger only raises a flag, and the next update turns it into one pulse of the finish line
 * with its sound and effect. A second flag marks a pulse under way until the delayed call clears
 * it.
 */
#include "track/TrackDest.h"

#include "track/AirplaneMove.h"
#include "track/TrackNames.h"
#include "core/AudioManage.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

void TrackDest::Start() {
    if (sky::Object* parent = object().parent()) texiao = parent->FindChild("getmoneyTexiao");
}

void TrackDest::OnTriggerEnter(sky::Collider2D& other) {
    // The airplane's collider sits on "airplaneOneself": its parent is the airplane root, tagged
    // "Airplane", whose parent is the slot.
    const sky::Object* root = other.object().parent();
    // Tag and parents are checked first because the slot lookup needs an airplane root that stands
    // in a slot.
    if (root == nullptr || !root->CompareTag(kAirplaneTag) || root->parent() == nullptr) return;
    const AirplaneHolder* slot = AirplaneMove::Holder(*root);
    if (slot != nullptr && slot->HoldsFlyingAirplane()) airplanePassing = true;
}

void TrackDest::Update() {
    if (!airplanePassing) return;
    if (!airplanePassing2) {
        airplanePassing2 = true;
        // The scale is read before the tween starts, so the pulse returns to it.
        const sky::Vec2 rest = object().localScale;
        auto& tweens = sky::Tweens(scene());
        tweens.NewSequence().Append(tweens.Scale(object(), rest * 1.2f, 0.4)).Append(tweens.Scale(object(), rest, 0.1));
        if (texiao) texiao->SetActive(true);
        if (auto* audio = scene().Service<AudioManage>())
            audio->EndpointmoneyAudio();
        Invoke("AirplanePassing2", kPulseSeconds, [this] { AirplanePassing2(); });
    }
    // Cleared even while a pulse runs, so an airplane crossing then is not saved up for a second
    // pulse.
    airplanePassing = false;
}

void TrackDest::AirplanePassing2() {
    if (texiao) texiao->SetActive(false);
    airplanePassing2 = false;
}
