/*
 * Replaces the line's text with a copy of the message; `popupText` must be set beforehand.
 */
#include "presentation/DebugMessageLine.h"

#include <string>

void DebugMessageLine::ShowMessage(std::string_view text) { popupText->text = std::string(text); }
