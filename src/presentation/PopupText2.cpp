/*
 * Copies the given text into its label, with no animation.
 */
#include "presentation/PopupText2.h"

#include <string>

void PopupText2::StartPopupText(std::string_view text) { popupText->text = std::string(text); }
