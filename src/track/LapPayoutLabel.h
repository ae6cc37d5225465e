#pragma once
// The "+amount" label a lap leaves at the finish line: it climbs for 0.4 s, fading at the end, then
// goes. Every lap has its label; labels of laps paid close together stand apart, each in a lane of
// its own over the top straight (the oldest label's lane when all are taken), all below the top bar.
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class LapPayoutLabel : public sky::Component {
public:
    static constexpr double kSeconds = 0.4;
    static constexpr double kFadeSeconds = 0.15;  // the end of its time
    // A label climbs no more than the gap between two rows less its height, so that an older label
    // below never reaches a newer one above.
    static constexpr float kRise = 8;
    // Where the labels stand from the label point: two by two in the room over the top straight
    // between the ranking medal and the player-level badge, each one as far from the one before as
    // that room allows.
    static constexpr sky::Vec2 kLanes[] = {{-80, 0}, {65, 36}, {65, 0}, {-80, 36}};
    static constexpr int kLaneCount = sizeof(kLanes) / sizeof(kLanes[0]);

    sky::Ref<sky::Text> money;
    sky::Ref<sky::Image> plate;  // the dark plate under the text, on the same object
    int lane = -1;               // set when shown
    double born = 0;

    // The lane a new label takes beside the labels already standing at `point`.
    static int FreeLane(const sky::Object& point, const LapPayoutLabel* self);
    // Room for one line of `text` at `fontSize` on its plate.
    static sky::Vec2 PlateSize(std::string_view text, int fontSize);

    // Shows `amount` in the free lane, on a plate its size; the lap calls it as it makes the label.
    void Show(std::string amount);
    void RemoveLabel();

protected:
    void Start() override;
};
