#pragma once
// The start page: the loading screen over the main screen at launch. It starts the advertisement
// network, reports the start of the game, fills its bar and then steps aside, switching the sound on.
// Its going is the cue for what must not happen under it: the offline-earnings panel (and the
// tutorial's start).
#include <string>
#include <vector>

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
    float elapsedSeconds = 0;

    // Switches the sound player on (which starts the music) and hides the page.
    void StepAside();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
};

// The start page's looks while it is up, and nothing else: the clouds drift across the sky, the
// airplane bobs, and from the moment the bar is full to the page's going (StartPage::kCloseDelay)
// the whole page fades out, uncovering the game under it. The page's timing is StartPage's alone.
class StartPageMotion : public sky::Component {
public:
    struct Drift {
        sky::Ref<sky::Object> cloud;
        float speed = 0;  // units a second, to the right when positive
    };
    std::vector<Drift> clouds;
    sky::Ref<sky::Object> airplane;
    sky::Ref<StartPage> page;

    static constexpr float kBobHeight = 10;   // units above and below its place
    static constexpr float kBobPeriod = 1.2f;  // seconds for one bob
    static constexpr float kRoll = 3;          // degrees either way as it bobs

    // How opaque the page is drawn: 1 until the bar is full, then down to 0 as its going nears.
    float opacity() const { return opacity_; }

protected:
    void Start() override;
    void Update() override;

private:
    struct Faded {
        sky::Ref<sky::Graphic> graphic;
        float alpha;
    };
    struct FadedSlider {
        sky::Ref<sky::Slider> slider;
        float fill, back;
    };
    std::vector<Faded> graphics_;
    std::vector<FadedSlider> sliders_;
    std::vector<sky::Vec2> cloudHomes_;
    sky::Vec2 airplaneHome_{};
    float time_ = 0;
    float fullFor_ = -1;  // seconds since the bar filled; below 0 while it fills
    float opacity_ = 1;
};
