/*
 * Plays a reward flight as two overlapping routines. PendDiamondFlight creates and dresses the
 * effect, and each enabling hides the items and starts PopRoutine, which starts FlyRoutine halfway
 * through. FlyRoutine ends in Finish, whose signal empties the owner's `pending` before the effect
 * is destroyed.
 */
#include "presentation/DiamondFlight.h"

#include <stdexcept>

#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"
#include "presentation/FlightItem.h"

void DiamondFlight::Dress(const std::string& sprite, const sky::Ref<sky::Object>& target) {
    for (auto& item : itemsRoot)
        if (item)
            if (auto* image = item->GetComponent<sky::Image>()) image->sprite = sprite;
    point = target;
}

void DiamondFlight::PendDiamondFlight(const sky::Component& owner, sky::Ref<DiamondFlight>& pending) {
    if (pending) return;
    sky::Scene& scene = owner.scene();
    sky::Object* canvas = scene.Find("Canvas");
    if (canvas == nullptr) throw std::logic_error("the scene has no Canvas for the diamond flight");
    sky::Object& effect = scene.resources().Instantiate(kTemplate, canvas);
    auto* flight = effect.GetComponent<DiamondFlight>();
    if (flight == nullptr) throw std::logic_error("the diamond flight template lacks its SpecialEffect");
    // Dressing sets `point`, without which Fly throws.
    flight->DiamondFlightItems();
    // The listener captures `pending` by reference, so the owner's Ref must stay in place until
    // the flight has played.
    flight->played.AddListener(owner, [&pending] { pending.reset(); });
    pending = flight;
}

void DiamondFlight::DiamondFlightItems() { Dress(diamondSprite, diamondPicture); }

void DiamondFlight::CoinFlightItems() { Dress(coinSprite, starPicture); }

// Created shown, the flight hides itself in its first frame (stopping what that showing began) and
// waits for its owner to show it again.
void DiamondFlight::Start() { object().SetActive(false); }

// Items may still be visible from a showing that was cut short, so each showing hides them before
// popping them again.
void DiamondFlight::OnEnable() {
    for (auto& item : itemsRoot)
        if (item) item->SetActive(false);
    PlayFlight();
}

void DiamondFlight::PlayFlight() { StartRoutine("PopRoutine", PopRoutine()); }

void DiamondFlight::Pop(std::size_t i) {
    sky::Object& item = *itemsRoot.at(i);
    item.SetActive(true);
    if (auto* unit = item.GetComponent<FlightItem>()) unit->PopUp(static_cast<float>(kPopSeconds));
}

void DiamondFlight::Fly(std::size_t i) {
    if (!point) throw std::logic_error("the reward flight has no counter to fly to");
    if (auto* unit = itemsRoot.at(i)->GetComponent<FlightItem>())
        unit->FlyTo(static_cast<float>(kFlySeconds), *point);
}

// An odd item falls in the second half. With 5 items, 0 and 1 pop at about 0 and 0.2 s and leave
// at 0.4 and 0.6 s; meanwhile 2, 3 and 4 pop from 0.4 s, then leave at 1.0, 1.2 and 1.4 s, and
// Finish runs at 2.6 s.
sky::Routine DiamondFlight::PopRoutine() {
    const std::size_t half = itemsRoot.size() / 2;
    for (std::size_t j = 0; j < half; ++j) {
        Pop(j);
        co_await sky::WaitSeconds(kStepSeconds);
    }
    StartRoutine("FlyRoutine", FlyRoutine());
    for (std::size_t i = 0; i < half; ++i) {
        Fly(i);
        co_await sky::WaitSeconds(kStepSeconds);
    }
}

// The second half is never shorter than the first, so this routine outlasts PopRoutine and is the
// one to call Finish.
sky::Routine DiamondFlight::FlyRoutine() {
    const std::size_t half = itemsRoot.size() / 2;
    for (std::size_t i = half; i < itemsRoot.size(); ++i) {
        Pop(i);
        co_await sky::WaitSeconds(kStepSeconds);
    }
    for (std::size_t i = half; i < itemsRoot.size(); ++i) {
        Fly(i);
        co_await sky::WaitSeconds(kStepSeconds);
    }
    // The last item needs 0.25 s to land, and its sparkle is a child of the item, so the effect
    // must stay long enough to show it.
    co_await sky::WaitSeconds(kLingerSeconds);
    Finish();
}

void DiamondFlight::Finish() {
    played.Invoke();
    scene().Destroy(object());
}
