#pragma once
// One line of the debug message panel: it shows its text until the game manager drops the oldest
// lines.
#include <string_view>

#include "core/TextPopup.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class DebugMessageLine : public sky::Component, public TextPopup {
public:
    sky::Ref<sky::Text> popupText;
    sky::Ref<sky::Image> image;

    void ShowMessage(std::string_view text) override;
};
