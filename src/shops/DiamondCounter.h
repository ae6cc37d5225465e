#pragma once
// The diamond counter on the top bar: it shows the player's diamonds, opens the diamond-pack panel
// and keeps the countdown to local midnight that the panel's daily pack shows. It loads the panel
// in the background at start ("Prefabs/HMIAll/IAPManage"); until then a tap does nothing.
#include <chrono>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Widgets.h"

class DiamondPackPanel;

class DiamondCounter : public sky::Component {
public:
    static constexpr const char* kPanelTemplate = "Prefabs/HMIAll/IAPManage";
    static constexpr double kLoadPollSeconds = 0.1;

    sky::Ref<sky::Text> text;      // the diamonds, as SetDiamonds shows them
    sky::Ref<sky::Button> button;  // opens the pack panel
    sky::Ref<DiamondPackPanel> diamondPackPanel; // the pack panel, once loaded
    std::chrono::seconds untilMidnight{0};  // to local midnight, as the countdown shows it

    // The counter's tap: the button sound and the pack panel.
    void OnCounterClicked();
    // Shows the pack panel once it has loaded: the counter's tap, the diamond shop's top-up buttons
    // and the lucky wheel when the diamonds are short.
    void ShowPacks();
    // One second of the countdown. It reads the clock each time, so it starts over at every local
    // midnight (and is right again after time spent away), one second ahead of the clock: started at
    // 23:59:30 it shows 00:00:29, and at midnight 23:59:59.
    void TickMidnightCountdown();

protected:
    void Awake() override;
    void Start() override;

private:
    sky::Routine LoadPanel();
    sky::Routine MidnightCountdown();
};
