#pragma once
// The diamond flight ("Prefabs/Texiao/SpecialEffect"): a row of diamond pictures pops up one by one
// and flies, one by one, to the diamond counter. The task panel creates it when a reward is
// collected; the flight then waits, hidden, until the panel closes and shows it again. Each showing
// plays the flight from the start; when it has played it says so and removes itself.
//
// With n items and h = n / 2: items 0 .. h-1 pop up 0.2 s apart; then, while items h .. n-1 pop up
// 0.2 s apart, the first half flies, 0.2 s apart; then the second half flies, 0.2 s apart; each
// lands 0.25 s after it leaves. The flight ends 1 s after its last departure plus 0.2 s.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Signal.h"

class DiamondFlight : public sky::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Texiao/SpecialEffect";
    static constexpr double kPopSeconds = 0.2;
    static constexpr double kStepSeconds = 0.2;
    static constexpr double kFlySeconds = 0.25;
    static constexpr double kLingerSeconds = 1;

    std::vector<sky::Ref<sky::Object>> itemsRoot;  // the items, each an image with a FlightItem
    std::string diamondSprite;                            // diamond picture
    std::string coinSprite;                              // coin picture
    sky::Ref<sky::Object> point;                    // where the items fly to
    // The icons of the diamond counter and the star counter, which the template finds on the top bar.
    sky::Ref<sky::Object> diamondPicture;
    sky::Ref<sky::Object> starPicture;
    // The flight has played and goes: its owner (the task panel, which makes a new flight only
    // while it holds none) lets go of it.
    sky::Signal<> played;

    // A diamond flight for `owner`'s panel, made under the screen's root "Canvas": it waits, hidden,
    // until the owner shows it (its panel has closed) and lets go of `pending` when it has played.
    // Nothing new while `pending` still holds one: one flight says it for every reward meanwhile.
    static void PendDiamondFlight(const sky::Component& owner, sky::Ref<DiamondFlight>& pending);

    // Diamonds flying to the diamond counter.
    void DiamondFlightItems();
    // Coins flying to the star counter.
    void CoinFlightItems();
    void PlayFlight();

protected:
    void OnEnable() override;
    void Start() override;

private:
    void Dress(const std::string& sprite, const sky::Ref<sky::Object>& target);
    sky::Routine PopRoutine();
    sky::Routine FlyRoutine();
    void Pop(std::size_t i);
    void Fly(std::size_t i);
    void Finish();
};
