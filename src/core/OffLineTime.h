#pragma once
// The offline-earnings panel: offers what the flying airplanes earned while the game was away. The
// game manager fills it (YanshiMoneySec) and shows it; closing it collects the amount, a watched
// advertisement from its button collects twice the amount. The panel lives under the panel root,
// created at start from "Prefabs/HMIAll/OffLineTime".
#include "core/Money.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class OffLineTime : public sky::Component {
public:
    sky::Ref<sky::Button> turnoff;   // collect and close
    sky::Ref<sky::Text> moneytext;   // "+ " and the amount
    sky::Ref<sky::Button> adsbutton; // the rewarded-advertisement button
    Money offlinemoney;              // the amount offered, as far as it is shown

    // A watched advertisement from the panel: pays the amount twice over.
    void AdsAward();
    // Bound to nothing that pays: the advertisement button carries its own component.
    void OpenAdsOnclick() {}

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Collect();
    void Pay(const Money& amount);
};
