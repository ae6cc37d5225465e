#include "platform/scene/Widgets.h"
#include "presentation/MoneyText.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"

namespace sky {

Object& BuildMoneyDisplay(Scene& scene, Object& parent, std::string_view name, std::string_view labelPrefix) {
    Object& display = kit::Place(scene, parent, std::string(name), {22, 0}, {220, 60});
    MoneyText& money = display.AddComponent<MoneyText>();
    struct Slot {
        const char* field;
        float x;
        Ref<Text> MoneyText::*label;
    };
    const Slot slots[] = {
        {"shiwanText", -92, &MoneyText::shiwanText}, {"wanText", -70, &MoneyText::wanText},
        {"qianText", -48, &MoneyText::qianText},     {"douhao", -32, &MoneyText::douhao},
        {"baiText", -16, &MoneyText::baiText},       {"shiText", 6, &MoneyText::shiText},
        {"geText", 28, &MoneyText::geText},          {"units", 68, &MoneyText::units},
    };
    constexpr int kDigitSize = 34;
    for (const Slot& s : slots) {
        // The unit starts right after the last digit and has room for two letters ("aa", "cc"),
        // which a box sized for one letter broke onto a second line.
        const bool unit = s.label == &MoneyText::units;
        Object& o = kit::Place(scene, display, std::string(labelPrefix) + s.field, {s.x, 0}, {unit ? 56.0f : 22.0f, 50});
        money.*(s.label) = &kit::Label(o, "0", kDigitSize, Color::White(), unit ? Text::Align::Left : Text::Align::Center);
    }
    return display;
}

}  // namespace sky
