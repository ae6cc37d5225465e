#pragma once
// The offline-earnings panel: offers what the flying airplanes earned while the game was away. The
// offline earnings (core/OfflineEarnings.h) fill it and show it; closing it collects the amount, a watched
// advertisement from its button collects twice the amount. The panel lives under the panel root,
// created at start from "Prefabs/HMIAll/OffLineTime".
#include "core/Money.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class OfflineEarningsPanel : public sky::Component {
public:
    sky::Ref<sky::Button> closeButton;   // collect and close
    sky::Ref<sky::Text> amountText;   // "+ " and the amount
    sky::Ref<sky::Button> adButtonObject; // the rewarded-advertisement button
    Money offlineAmount;              // the amount offered, as far as it is shown

    // A watched advertisement from the panel: pays the amount twice over.
    void PayTwice();
    // Bound to nothing that pays: the advertisement button carries its own component.
    void OnAdClicked() {}

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Collect();
    void Pay(const Money& amount);
};
