#pragma once
// The star counter on the top bar: it shows the player's stars and opens the star exchange. At its
// start it creates the exchange panel once under the panel root (the template is stored hidden) and
// has the wallet save the stars and tell the counter.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class StarCounter : public sky::Component {
public:
    static constexpr const char* kPanelTemplate = "Prefabs/HMIAll/MoneyCashBG";

    sky::Ref<sky::Text> starCountText;     // the stars, as SetStars writes them
    sky::Ref<sky::Button> starButton;  // opens the panel
    sky::Ref<sky::Object> exchangePanel;  // the panel, once created

    // The counter's tap: its sound, the panel, the shop's money display in place of the level bar.
    void OnStarButtonClicked();

protected:
    void Awake() override;
    void Start() override;
};
