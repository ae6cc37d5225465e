/*
 * Keeps a slider's number and a text field's string within their rules and tells listeners only of
 * real changes. SetText filters bytes by content type, then cuts at the limit; Append goes back
 * through it with the joined text. SetText and Backspace both end in Accept, which stores the text
 * before it notifies, so a listener reads the new state.
 */
#include "platform/scene/Widgets.h"

#include <algorithm>
#include <cmath>

namespace sky {

void Slider::SetValue(float v) {
    // std::clamp needs its low bound first, so limits given in reverse order are sorted here.
    float clamped = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) clamped = std::round(clamped);
    if (clamped == value_) return;
    value_ = clamped;
    onValueChanged.Invoke(value_);
}

namespace {
// Counts code points, so a limit never cuts a character in half.
std::size_t Utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}
std::string Utf8Prefix(std::string_view s, std::size_t codePoints) {
    std::size_t n = 0, i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == codePoints) break;
            ++n;
        }
    }
    return std::string(s.substr(0, i));
}
}  // namespace

void InputField::SetText(std::string_view text) {
    std::string accepted;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const bool digit = ch >= '0' && ch <= '9';
        switch (contentType) {
            case Content::Standard: accepted.push_back(ch); break;
            case Content::IntegerNumber:
                // The minus must be the first character kept, not the first typed: "a-5" gives
                // "-5" and "5-3" gives "53".
                if (digit || (ch == '-' && accepted.empty())) accepted.push_back(ch);
                break;
            case Content::DecimalDigits:
                if (digit) accepted.push_back(ch);
                break;
        }
    }
    if (characterLimit > 0 && Utf8Length(accepted) > static_cast<std::size_t>(characterLimit))
        accepted = Utf8Prefix(accepted, characterLimit);
    Accept(std::move(accepted));
}

void InputField::Append(std::string_view typed) { SetText(text_ + std::string(typed)); }

void InputField::Backspace() {
    if (text_.empty()) return;
    std::size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    Accept(text_.substr(0, cut));
}

void InputField::Accept(std::string text) {
    // Written before the equality test, so the label is restored even when the input was refused.
    if (textComponent) textComponent->text = text;
    if (text == text_) return;
    text_ = std::move(text);
    onValueChanged.Invoke(text_);
}

}  // namespace sky
