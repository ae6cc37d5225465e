#pragma once
// The lucky wheel's panel ("Prefabs/HMIAll/BigDialBG"). A spin costs 6 diamonds; the wheel speeds
// up and slows down by a per-frame rule with fresh random steps and, when it stops, the cell that
// last came under the pointer pays its prize. While it turns, another spin and closing are refused.
//
// A paid spin is owed until its prize is paid: the charge saves "BigDialSpin" = 1 with the diamonds
// and the prize clears it in the frame it pays, so a game killed mid-spin spins again for nothing
// rather than keeping the diamonds and the prize both lost.
//
// Each prize has its moment: the result card names it over the wheel as soon as it is paid, and
// when the panel closes, won diamonds fly to the diamond counter; closed with its close button after
// a money prize, a coin flies from the wheel's button to the money counter.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class WheelPrizeCell;
class DiamondFlight;
class WheelPrizeCard;
class WheelPointer;

class WheelPanel : public sky::Component {
public:
    static constexpr std::int32_t kPrice = 6;  // diamonds a spin
    static constexpr const char* kOwedKey = "BigDialSpin";

    sky::Ref<sky::Button> closeButton;
    sky::Ref<WheelPrizeCell> cellUnderPointer;  // the cell that last entered the pointer
    sky::Ref<sky::Button> go;
    sky::Ref<sky::Button> spinPrice;  // the price button: spins too
    sky::Ref<sky::Object> wheelDisc;  // the wheel that turns
    bool turning = false;  // a spin is running
    float speed = 0;           // degrees a second
    float time = 0;            // seconds since the spin began

    // The pointer, for telling the cell under it before the first contact is reported.
    sky::Ref<WheelPointer> pointerObject;
    // Motion streaks over the wheel, as bright as the wheel is fast (full from kBlurSpeed on).
    sky::Ref<sky::Image> blur;
    static constexpr float kBlurSpeed = 500;
    // The card that names the prize when the wheel stops.
    sky::Ref<WheelPrizeCard> prizeCard;

    void OnBuyClicked();
    void OnCloseClicked();
    // A paid spin never paid its prize (the game went down during it): the next spin is free.
    bool SpinOwed() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Spin(float dt);
    void Stop();
    void ShowBlur();
    // The cell whose collider the pointer's touches now, the last in the wheel's order.
    WheelPrizeCell* CellUnderPointer() const;
    // The card for the prize just paid, and the flight it earns when the panel closes.
    void Celebrate(const WheelPrizeCell& cell);

    sky::Ref<DiamondFlight> diamondFlight_;  // waits, hidden, for the panel to close
    bool moneyWon_ = false;                  // a coin flies to the money counter as the panel closes
};
