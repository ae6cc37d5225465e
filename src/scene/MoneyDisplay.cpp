#include "platform/scene/Widgets.h"
#include "presentation/RollingMoneyCounter.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"

namespace sky {

Object& BuildMoneyDisplay(Scene& scene, Object& parent, std::string_view name, std::string_view labelPrefix) {
    Object& display = kit::Place(scene, parent, std::string(name), {22, 0}, {220, 60});
    RollingMoneyCounter& money = display.AddComponent<RollingMoneyCounter>();
    struct Slot {
        const char* field;
        float x;
        Ref<Text> RollingMoneyCounter::*label;
    };
    const Slot slots[] = {
        {"shiwanText", -92, &RollingMoneyCounter::hundredThousandsText}, {"wanText", -70, &RollingMoneyCounter::tenThousandsText},
        {"qianText", -48, &RollingMoneyCounter::thousandsText},     {"douhao", -32, &RollingMoneyCounter::commaLabel},
        {"baiText", -16, &RollingMoneyCounter::hundredsText},       {"shiText", 6, &RollingMoneyCounter::tensText},
        {"geText", 28, &RollingMoneyCounter::onesText},          {"units", 68, &RollingMoneyCounter::unitLabel},
    };
    constexpr int kDigitSize = 34;
    for (const Slot& s : slots) {
        // The unit starts right after the last digit and has room for two letters ("aa", "cc"),
        // which a box sized for one letter broke onto a second line.
        const bool unit = s.label == &RollingMoneyCounter::unitLabel;
        Object& o = kit::Place(scene, display, std::string(labelPrefix) + s.field, {s.x, 0}, {unit ? 56.0f : 22.0f, 50});
        money.*(s.label) = &kit::Label(o, "0", kDigitSize, Color::White(), unit ? Text::Align::Left : Text::Align::Center);
    }
    return display;
}

}  // namespace sky
