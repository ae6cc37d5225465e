/*
 * Creates popup texts and debug lines from prefabs under the objects the scene hands over, then
 * fills in their text through TextOf.
 */
#include "core/Popups.h"

#include <stdexcept>
#include <string>

#include "core/TextPopup.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"

namespace {

TextPopup& TextOf(const sky::Object& popup) {
    auto* text = popup.GetComponent<TextPopup>();
    if (text == nullptr) throw std::logic_error("'" + popup.name() + "' lacks the component the popups need");
    return *text;
}

}  // namespace

void Popups::OnDestroy() { scene().Withdraw(*this); }

void Popups::ShowText(std::string_view text) {
    if (last_) scene().Destroy(*last_);
    if (!popupParent) throw std::logic_error("the popups have nothing to show over");
    sky::Object& popup = scene().resources().Instantiate("Prefabs/PopupText", popupParent.get());
    // Remembered before the text is set, so a popup that fails in TextOf is still replaced by the
    // next call.
    last_ = &popup;
    TextOf(popup).ShowMessage(text);
}

void Popups::ShowDebugLine(std::string_view text) {
    if (!debugPanel) throw std::logic_error("the popups have no debug panel");
    // Counted before the new line is added: 30 children stay, at 31 the first goes.
    if (debugPanel->childCount() > kDebugLines) scene().Destroy(*debugPanel->child(0));
    sky::Object& line = scene().resources().Instantiate("Prefabs/Popupdebug", debugPanel.get());
    TextOf(line).ShowMessage(text);
}
