#pragma once
// The lucky wheel's result: a card over the wheel that names what the spin won, with the prize's
// picture and amount, for a little over two seconds after the wheel stops. It pops in, then goes by
// itself; a tap on it, the next spin or the panel closing takes it away at once.
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class WheelPrizeCard : public sky::Component {
public:
    static constexpr double kShowSeconds = 2.2;
    static constexpr double kPopSeconds = 0.15;
    static constexpr float kPopFromScale = 0.6f;

    sky::Ref<sky::Image> icon;  // the prize's picture
    sky::Ref<sky::Text> prize;  // what was won, with its amount

    // Shows the card from the start with this picture and text.
    void Show(std::string_view sprite, std::string text);
    void Hide();
    bool shown() const { return object().activeSelf(); }

protected:
    void Update() override;

private:
    double shownFor_ = 0;
};
