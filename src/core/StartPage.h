#pragma once
// The start page: the loading screen over the main screen at launch. It starts the advertisement
// network, reports the start of the game, fills its bar and then steps aside, switching the sound on.
// Its going is the cue for what must not happen under it: the offline-earnings panel (and the
// tutorial's start).
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class StartPage : public sky::Component {
public:
    // The bar fills by this much every frame once the page has been up for kBarDelay seconds.
    static constexpr float kBarStep = 3;
    static constexpr float kBarDelay = 0.2f;
    // How long the full bar stays before the page goes.
    static constexpr double kCloseDelay = 0.3;

private:
    std::string gameId;

public:
    sky::Ref<sky::Slider> slider;  // range from the scene
    float curtime = 0;

    // Switches the sound player on (which starts the music) and hides the page.
    void YanshiSETACTIVE();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
};
