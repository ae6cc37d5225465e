#pragma once
// The speed panel ("Prefabs/HMIAll/SpeedxxBG"): what the boost time left is, a buy of 150 s for 3
// diamonds, and an advertisement for 150 s more. Both are offered only while 1050 s or less are
// left, so the bar (full at 1200 s) never overflows from the panel alone, and at most three
// advertisements' worth of time can stand ahead of the countdown: each advertisement books the
// 150-second window above the last one, and each window the countdown falls below gives one back.
//
// Closing the panel after time was added shows the dark overlay with the time left for a while.
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class SpeedBoost;
class BoostTimeOverlay;
class SpeedBuyPress;
class SpeedAdButton;

class SpeedPanel : public sky::Component {
public:
    static constexpr const char* kOverlayTemplate = "Prefabs/HMIAll/Speedxxblackbg";
    static constexpr std::int32_t kPrice = 3;            // diamonds for one buy
    static constexpr std::int64_t kStep = 150;           // seconds a buy or an advertisement adds
    static constexpr std::int64_t kOfferUpTo = 1050;     // buying and advertisements while T <= this
    static constexpr std::int64_t kBarSeconds = 1200;    // the bar's full scale
    static constexpr std::int32_t kMaxAds = 3;           // advertisements ahead of the countdown

    sky::Ref<sky::Object> pointer;  // the speedometer needle, may be absent
    sky::Ref<SpeedBoost> speedBoost;
    sky::Ref<sky::Text> slidertime;  // time-left label
    sky::Ref<sky::Slider> progressSlider;
    sky::Ref<BoostTimeOverlay> boostTimeOverlay;
    bool showOverlayOnClose = false;  // time was added while open: show the overlay on closing
    sky::Ref<sky::Button> closeButton;
    sky::Ref<sky::Object> confirmButton;  // buy
    sky::Color unavailableTint{0, 0, 0, 150};  // the buy button's tint while unavailable, on a 0-255 scale
    sky::Ref<sky::Image> buyButtonImage;
    sky::Ref<sky::Button> buyButton;
    sky::Ref<SpeedBuyPress> buyPress;
    sky::Ref<sky::Text> priceText1, priceText2, priceText3;
    sky::Ref<SpeedAdButton> adButton2;
    std::int32_t bookedUpTo = 0;  // upper bound of the window last booked; not saved
    std::int32_t adCount = 0;    // advertisements counted against the limit; "speedxxadscount"

    // The time-left label: "mm:ss", "hh:mm:ss" once there are hours, "dd:hh:mm:ss" once there are days.
    static std::string TimeText(std::int64_t seconds);
    // The overlay's reading: minutes and seconds only.
    static std::string MinutesSeconds(std::int64_t seconds);

    // Whether buying (and an advertisement) is offered with `jewel` diamonds and `seconds` left.
    static bool BuyAvailable(std::int32_t jewel, std::int64_t seconds);

    void OnConfirmClicked();
    void OnAdClicked();
    void OnCloseClicked();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    SpeedBoost& Manager();
    void AddTime();
    void SetBuyable(bool available);
    void BookAdvertisements(std::int64_t seconds);
    void SaveAdCount();
};
