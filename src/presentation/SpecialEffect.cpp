/*
 * Plays a reward flight in which a row of images pops up and then flies to a counter.
 * PendDiamondFlight creates the flight ahead of time, Start hides it, and showing it again runs
 * OnEnable, which starts the routines. Dress must have set the picture and the target before the
 * images fly. The images go in two overlapping halves, and the second half's routine ends the
 * flight by raising played and destroying the object.
 */
#include "presentation/SpecialEffect.h"

#include <stdexcept>

#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "presentation/SpecialEffectUnit.h"

void SpecialEffect::Dress(const std::string& sprite, const sky::Ref<sky::Object>& target) {
    for (auto& item : imagetrans)
        if (item)
            if (auto* image = item->GetComponent<sky::Image>()) image->sprite = sprite;
    point = target;
}

void SpecialEffect::PendDiamondFlight(const sky::Component& owner, sky::Ref<SpecialEffect>& pending) {
    // One flight per slot: until the waiting one has played, further calls do nothing.
    if (pending) return;
    sky::Scene& scene = owner.scene();
    sky::Object* canvas = scene.Find("Canvas");
    if (canvas == nullptr) throw std::logic_error("the scene has no Canvas for the diamond flight");
    sky::Object& effect = scene.resources().Instantiate(kTemplate, canvas);
    auto* flight = effect.GetComponent<SpecialEffect>();
    if (flight == nullptr) throw std::logic_error("the diamond flight template lacks its SpecialEffect");
    flight->Zuanshitexiao();
    // The listener keeps a reference to the caller's slot, so that slot must live as long as the
    // owner. Clearing it lets the next call create a new flight.
    flight->played.AddListener(owner, [&pending] { pending.reset(); });
    pending = flight;
}

void SpecialEffect::Zuanshitexiao() { Dress(zuanshi, jewelimage); }

void SpecialEffect::Jinbitexiao() { Dress(jinbi, starimage); }

// Created shown, the flight hides itself in its first frame (stopping what that showing began) and
// waits for its owner to show it again.
void SpecialEffect::Start() { object().SetActive(false); }

void SpecialEffect::OnEnable() {
    for (auto& item : imagetrans)
        if (item) item->SetActive(false);
    ThisEffect();
}

void SpecialEffect::ThisEffect() { StartRoutine("ThisEffectIE", ThisEffectIE()); }

void SpecialEffect::Pop(std::size_t i) {
    sky::Object& item = *imagetrans.at(i);
    item.SetActive(true);
    if (auto* unit = item.GetComponent<SpecialEffectUnit>()) unit->UnitEffect(static_cast<float>(kPopSeconds));
}

void SpecialEffect::Fly(std::size_t i) {
    if (!point) throw std::logic_error("the reward flight has no counter to fly to");
    if (auto* unit = imagetrans.at(i)->GetComponent<SpecialEffectUnit>())
        unit->UnitEffect2(static_cast<float>(kFlySeconds), *point);
}

sky::Routine SpecialEffect::ThisEffectIE() {
    // An odd count leaves the extra image to the second half: 5 images split into 0 to 1 and 2 to
    // 4.
    const std::size_t half = imagetrans.size() / 2;
    for (std::size_t j = 0; j < half; ++j) {
        Pop(j);
        co_await sky::WaitSeconds(kStepSeconds);
    }
    // The second half pops up while the first half flies off. It starts later and is at least as
    // long, so it is the one that calls Finish.
    StartRoutine("ThisEffectIE2", ThisEffectIE2());
    for (std::size_t i = 0; i < half; ++i) {
        Fly(i);
        co_await sky::WaitSeconds(kStepSeconds);
    }
}

sky::Routine SpecialEffect::ThisEffectIE2() {
    const std::size_t half = imagetrans.size() / 2;
    for (std::size_t i = half; i < imagetrans.size(); ++i) {
        Pop(i);
        co_await sky::WaitSeconds(kStepSeconds);
    }
    for (std::size_t i = half; i < imagetrans.size(); ++i) {
        Fly(i);
        co_await sky::WaitSeconds(kStepSeconds);
    }
    co_await sky::WaitSeconds(kLingerSeconds);
    Finish();
}

void SpecialEffect::Finish() {
    // Listeners are told before the object is destroyed, so the owner's slot is cleared first.
    played.Invoke();
    scene().Destroy(object());
}
