#pragma once
// The speed button on the main screen and the owner of the boost time. While any boost time is
// left the game-wide boost flag is on and every flying airplane laps in half its time. The time
// runs down one second per second of play (never while the game is away) and is saved at once on
// every change, so a restart resumes it and a kill loses at most the second under way.
//
// The countdown lives here, not on the speed panel, so it keeps running while the panel is hidden.
// Whoever grants boost time (the panel's buy and advertisement, the lucky wheel, the daily pack)
// adds it with AddBoostTime; the countdown picks it up on the next frame.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "presentation/PressScale.h"

class SpeedPanel;

class SpeedBoost : public sky::Component,
                      public sky::PointerDownHandler,
                      public sky::PointerUpHandler,
                      public sky::PointerClickHandler {
public:
    static constexpr const char* kPanelTemplate = "Prefabs/HMIAll/SpeedxxBG";

    sky::Ref<SpeedPanel> speedPanel;  // the speed panel; created at start when the scene set none
    sky::Vec2 restScale{1, 1};       // rest scale of the button, for the press effect
    std::int64_t slidertime = 0;    // boost time left, whole seconds
    bool countingDown = false;          // the countdown routine runs

    // Saves the time left under "slidertime". Every change of slidertime is followed by this.
    void SaveBoostTime();
    // Adds boost time (whole seconds) and saves it.
    void AddBoostTime(std::int64_t seconds);
    // Switches the game-wide boost flag; the money per second on the top bar follows it.
    void SetBoost(bool on);

    // The button handles its own press, release and click: no button component is involved.
    void OnPointerDown(const sky::PointerEvent& e) override;
    void OnPointerUp(const sky::PointerEvent& e) override;
    void OnPointerClick(const sky::PointerEvent& e) override;
    // Opens the speed panel.
    void OnSpeedClicked();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    sky::Routine Countdown();
    PressScale press_;
};
