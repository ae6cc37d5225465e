/*
 * Opens a gift box lying in a hangar slot, by a tap or by itself after a wait. Both ways run
 * OnBoxTapped, which shakes the box and schedules OpenByItself; that destroys the box and either
 * shows the advertisement offer or reveals the hidden airplane. The countdown in Update stands
 * still while Held is true, and the slot's hasBox flag is cleared when the box is disabled or
 * destroyed.
 */
#include "progression/HangarGiftBox.h"

#include "core/AudioPlayer.h"
#include "progression/AdBoxPanel.h"
#include "core/GameManager.h"
#include "core/TutorialDim.h"
#include "hangar/HangarSlot.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"
#include "presentation/Flash.h"
#include "presentation/PanelPop.h"

namespace {

AudioPlayer* Audio(const sky::Scene& scene) { return scene.Service<AudioPlayer>(); }

}  // namespace

void HangarGiftBox::Awake() { opening = object().GetComponent<sky::Button>(); }

void HangarGiftBox::Start() {
    if (opening)
        opening->onClick.AddListener(*this, [this] { OnBoxTapped(); });
}

bool HangarGiftBox::Held(const sky::Scene& scene) {
    if (TutorialDim::StepShown(scene)) return true;
    const AdBoxPanel* offer = scene.Service<AdBoxPanel>();
    return offer != nullptr && offer->object().activeSelf();
}

void HangarGiftBox::Update() {
    // Time spent held is not counted, so the wait resumes where it stopped.
    if (Held(scene())) return;
    elapsedSeconds += static_cast<float>(scene().deltaTime());
    if (elapsedSeconds > openAfter) {
        elapsedSeconds = 0;
        OnBoxTapped();
    }
}

void HangarGiftBox::OnBoxTapped() {
    if (AudioPlayer* audio = Audio(scene())) audio->PlayBoxWobble();
    elapsedSeconds = 0;
    // A box with neither content only plays its wobble sound and starts its wait again.
    if (!hiddenAirplane && !adBox) return;
    auto& tweens = sky::Tweens(scene());
    // A new tap shakes from the start; the delayed opening of the first tap still comes first.
    shake_.Kill();
    // A killed shake can leave the box tilted, and the new one has to start level.
    object().localRotation = 0;
    sky::Sequence shake = tweens.NewSequence();
    shake.Append(tweens.LocalRotate(object(), 15, kSwingSeconds))
        .Append(tweens.LocalRotate(object(), 0, kSwingSeconds))
        .Append(tweens.LocalRotate(object(), -15, kSwingSeconds))
        .SetLoops(kShakeRounds);
    shake_ = shake;
    Invoke("OpenByItself", kShakeSeconds, [this] { OpenByItself(); });
}

void HangarGiftBox::OpenByItself() {
    // Taps in quick succession each schedule an opening; the first one opens the box.
    if (opened_) return;
    opened_ = true;
    GameManager& gm = scene().Require<GameManager>("a gift box");
    if (AudioPlayer* audio = Audio(scene())) audio->PlayMerge();
    // adBox wins over a hidden airplane: this branch returns before the airplane is shown or the
    // tutorial told.
    if (adBox) {
        scene().Destroy(object());
        if (auto* offer = scene().Service<AdBoxPanel>()) offer->object().SetActive(true);
        return;
    }
    if (hiddenAirplane) {
        sky::Resources& resources = scene().resources();
        // The effect goes under the airplane's parent, as the box itself is destroyed below;
        // without a parent or template only the effect is skipped.
        if (sky::Object* slot = hiddenAirplane->parent(); slot != nullptr && resources.HasTemplate(kOpenEffectTemplate)) {
            sky::Object& effect = resources.Instantiate(kOpenEffectTemplate, slot);
            effect.anchoredPosition = {0, 0};
        }
        hiddenAirplane->SetActive(true);
        // The airplane pops out of a flash of light.
        pop::PopIn(*hiddenAirplane);
        if (sky::Object* slot = hiddenAirplane->parent(); slot != nullptr && resources.HasTemplate(Flash::kBoxTemplate))
            resources.Instantiate(Flash::kBoxTemplate, slot).anchoredPosition = {0, 0};
    }
    scene().Destroy(object());
    // Opened while the tutorial root is shown, this was the tutorial's box: its step is done and the
    // buying step follows.
    if (TutorialDim::StepShown(scene()) && gm.tutorialBoxOpened) gm.tutorialBoxOpened();
}

// Runs on disable and again on destroy; setting false a second time is harmless. A box whose
// parent has no HangarSlot changes nothing.
void HangarGiftBox::FreeSlot() {
    if (sky::Object* parent = object().parent())
        if (auto* slot = parent->GetComponent<HangarSlot>()) slot->hasBox = false;
}

void HangarGiftBox::OnDisable() { FreeSlot(); }
void HangarGiftBox::OnDestroy() { FreeSlot(); }
