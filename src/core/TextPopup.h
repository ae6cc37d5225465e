#pragma once
// A message that shows a text and goes by itself: the popup texts and the debug panel's lines. The
// game manager starts them without knowing how they look.
#include <string_view>

class TextPopup {
public:
    virtual ~TextPopup() = default;
    virtual void ShowMessage(std::string_view text) = 0;
};
