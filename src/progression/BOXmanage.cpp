#include "progression/BOXmanage.h"

#include "progression/BOXAds.h"
#include "core/GameManage.h"
#include "hangar/AirplaneGrid.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"
#include "presentation/Flash.h"
#include "presentation/Pop.h"

namespace {

AudioManage* Audio(const sky::Scene& scene) { return scene.Service<AudioManage>(); }

}  // namespace

void BOXmanage::Awake() { buttononclick = object().GetComponent<sky::Button>(); }

void BOXmanage::Start() {
    if (buttononclick)
        buttononclick->onClick.AddListener(*this, [this] { BoxbuttonOnclick(); });
}

bool BOXmanage::Held(const sky::Scene& scene) {
    const GameManage& gm = scene.Require<GameManage>("a gift box");
    if (gm.processGuidance && gm.processGuidance->activeSelf()) return true;
    const BOXAds* offer = scene.Service<BOXAds>();
    return offer != nullptr && offer->object().activeSelf();
}

void BOXmanage::Update() {
    if (Held(scene())) return;
    curtime += static_cast<float>(scene().deltaTime());
    if (curtime > maxtime) {
        curtime = 0;
        BoxbuttonOnclick();
    }
}

void BOXmanage::BoxbuttonOnclick() {
    if (AudioManage* audio = Audio(scene())) audio->BoxwobbleAudio();
    curtime = 0;
    if (!airplaneObj && !adsbool) return;
    auto& tweens = sky::Tweens(scene());
    // A new tap shakes from the start; the delayed opening of the first tap still comes first.
    shake_.Kill();
    object().localRotation = 0;
    sky::Sequence shake = tweens.NewSequence();
    shake.Append(tweens.LocalRotate(object(), 15, kSwingSeconds))
        .Append(tweens.LocalRotate(object(), 0, kSwingSeconds))
        .Append(tweens.LocalRotate(object(), -15, kSwingSeconds))
        .SetLoops(kShakeRounds);
    shake_ = shake;
    Invoke("Yanshis", kShakeSeconds, [this] { Yanshis(); });
}

void BOXmanage::Yanshis() {
    // Taps in quick succession each schedule an opening; the first one opens the box.
    if (opened_) return;
    opened_ = true;
    GameManage& gm = scene().Require<GameManage>("a gift box");
    if (AudioManage* audio = Audio(scene())) audio->SynthesisAudio();
    if (adsbool) {
        scene().Destroy(object());
        if (auto* offer = scene().Service<BOXAds>()) offer->object().SetActive(true);
        return;
    }
    if (airplaneObj) {
        sky::Resources& resources = scene().resources();
        if (sky::Object* slot = airplaneObj->parent(); slot != nullptr && resources.HasTemplate(kOpenEffectTemplate)) {
            sky::Object& effect = resources.Instantiate(kOpenEffectTemplate, slot);
            effect.anchoredPosition = {0, 0};
        }
        airplaneObj->SetActive(true);
        // The airplane pops out of a flash of light.
        pop::PopIn(*airplaneObj);
        if (sky::Object* slot = airplaneObj->parent(); slot != nullptr && resources.HasTemplate(Flash::kBoxTemplate))
            resources.Instantiate(Flash::kBoxTemplate, slot).anchoredPosition = {0, 0};
    }
    scene().Destroy(object());
    // Opened while the tutorial root is shown, this was the tutorial's box: its step is done and the
    // buying step follows.
    if (gm.processGuidance && gm.processGuidance->activeSelf() && gm.tutorialBoxOpened) gm.tutorialBoxOpened();
}

void BOXmanage::FreeSlot() {
    if (sky::Object* parent = object().parent())
        if (auto* slot = parent->GetComponent<AirplaneGrid>()) slot->boxbool = false;
}

void BOXmanage::OnDisable() { FreeSlot(); }
void BOXmanage::OnDestroy() { FreeSlot(); }
