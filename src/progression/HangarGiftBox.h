#pragma once
// A gift box standing on a hangar slot ("Prefabs/Box"). It hides the slot's new airplane (or, for an
// advertisement box, nothing) until it opens: when tapped, or by itself after 5 s of waiting. It
// does not count its 5 s while the tutorial runs or the advertisement box panel is shown. Opening
// shakes it for 0.6 s; then the airplane appears (or the advertisement box panel comes up) and the
// box is gone. Its slot is free of it as soon as it is hidden or destroyed.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/Tween.h"

class HangarGiftBox : public sky::Component {
public:
    static constexpr const char* kOpenEffectTemplate = "Prefabs/Texiao/TexiaoTwo";
    // One swing of the shake, and how often the three swings repeat (0.6 s in all).
    static constexpr double kSwingSeconds = 0.05;
    static constexpr int kShakeRounds = 4;
    static constexpr double kShakeSeconds = 0.6;

    sky::Ref<sky::Object> hiddenAirplane;  // the hidden airplane's root; none for an advertisement box
    std::string shopBoxSprite;          // the look of a box bought in the shop
    std::string levelBoxSprite;         // the look of a gift box
    bool adBox = false;

    void OnBoxTapped();
    void OpenByItself();

    float waited() const { return elapsedSeconds; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // While the tutorial root or the advertisement box panel is shown, boxes wait to be tapped.
    static bool Held(const sky::Scene& scene);
    void FreeSlot();

    sky::Ref<sky::Button> opening;
    float elapsedSeconds = 0;
    float openAfter = 5;
    bool opened_ = false;
    sky::Tween shake_;
};
