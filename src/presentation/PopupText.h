#pragma once
// The short message popup ("Buy success!"): it pulses, drifts up and fades out, 2.5 s in all. The
// game manager creates one per message under "Canvas/BG" and destroys the previous one first.
#include <string_view>

#include "core/TextPopup.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class PopupText : public sky::Component, public TextPopup {
public:
    sky::Ref<sky::Text> popupText;
    sky::Ref<sky::Image> image;  // the popup's background

    void ShowMessage(std::string_view text) override;

private:
    void FadeOut();
    void HideSelf();
};
