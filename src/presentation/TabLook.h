#pragma once
// How a panel's tab button shows whether it is selected: the selected tab gets its open sprite, its
// label ("Text") the selected colour and its marker ("sanjiao") shown, and its content is shown; the
// other tab gets the off sprite, the other colour, no marker, and its content hidden. Colours are
// given with channels 0-255, as the panels keep them.
#include <string_view>

#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Widgets.h"

namespace tablook {

inline sky::Color Unit(sky::Color bytes) { return {bytes.r / 255, bytes.g / 255, bytes.b / 255, bytes.a / 255}; }

inline void Show(sky::Button& button, sky::Object& content, bool selected, std::string_view openImage,
                 std::string_view offImage, sky::Color selectedColour, sky::Color otherColour) {
    sky::Object& tab = button.object();
    if (auto* image = tab.GetComponent<sky::Image>()) image->sprite = std::string(selected ? openImage : offImage);
    if (sky::Object* label = tab.FindChild("Text"))
        if (auto* text = label->GetComponent<sky::Text>()) text->color = Unit(selected ? selectedColour : otherColour);
    if (sky::Object* marker = tab.FindChild("sanjiao")) marker->SetActive(selected);
    content.SetActive(selected);
}

}  // namespace tablook
