/*
 * Turns airplane contacts into one pulse at a time. OnTriggerEnter merely raises a flag, Update
 * starts the pulse from it and clears it each frame, and EndPulse reopens the line for the next
 * one.
 */
#include "track/FinishLine.h"

#include "track/Airplane.h"
#include "track/TrackNames.h"
#include "core/AudioPlayer.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

void FinishLine::Start() {
    if (sky::Object* parent = object().parent()) glow = parent->FindChild("getmoneyTexiao");
}

void FinishLine::OnTriggerEnter(sky::Collider2D& other) {
    // The airplane's collider sits on "airplaneOneself": its parent is the airplane root, tagged
    // "Airplane", whose parent is the slot.
    const sky::Object* root = other.object().parent();
    if (root == nullptr || !root->CompareTag(kAirplaneTag) || root->parent() == nullptr) return;
    const AirplaneHolder* slot = Airplane::Holder(*root);
    if (slot != nullptr && slot->HoldsFlyingAirplane()) pulsing = true;
}

void FinishLine::Update() {
    if (!pulsing) return;
    if (!pulseEnding) {
        pulseEnding = true;
        // The resting scale is read at the start of each pulse. The two tweens take 0.4 + 0.1 s,
        // matching kPulseSeconds; if they ran longer, the next pulse could take a swollen scale as
        // its rest.
        const sky::Vec2 rest = object().localScale;
        auto& tweens = sky::Tweens(scene());
        tweens.NewSequence().Append(tweens.Scale(object(), rest * 1.2f, 0.4)).Append(tweens.Scale(object(), rest, 0.1));
        if (glow) glow->SetActive(true);
        if (auto* audio = scene().Service<AudioPlayer>())
            audio->PlayLapCoin();
        Invoke("EndPulse", kPulseSeconds, [this] { EndPulse(); });
    }
    pulsing = false;
}

void FinishLine::EndPulse() {
    if (glow) glow->SetActive(false);
    pulseEnding = false;
}
