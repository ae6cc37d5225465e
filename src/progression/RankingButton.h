#pragma once
// The ranking on the main screen: the button that opens the ranking panel and the label with the
// player's place. At start it creates the panel under the panel root and shows it for a second, so
// that the rivals exist and the place is on the screen from the first second on; it also keeps the
// time since the rivals' last level-up pass (not saved: a new run starts from 0).
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class RankingPanel;

class RankingButton : public sky::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/HMIAll/RankingListBG";
    // How long the panel stays shown at start (hidden behind the start page meanwhile).
    static constexpr double kFirstShowingSeconds = 1;
    // Where the panel stands during that first showing: beside the screen, wholly out of view.
    static constexpr sky::Vec2 kOutOfView{2 * sky::kCanvasWidth, 0};

    sky::Ref<RankingPanel> rankingPanel;
    sky::Ref<sky::Button> rankingPanelButton;
    sky::Ref<sky::Text> ranking;  // the player's place
    float sinceLevelUpPass = 0;        // seconds since the rivals' last level-up pass

    // The button: logged, the click sound, the panel shown.
    void OnRankingClicked();

protected:
    void Start() override;
    void Update() override;
};
