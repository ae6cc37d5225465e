#include "presentation/MoneySize.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Object.h"

int MoneySize::FontSizeFor(std::size_t characters) {
    if (characters <= 5) return 18;
    if (characters <= 8) return 16;
    if (characters == 9) return 13;
    if (characters == 10) return 12;
    if (characters <= 12) return 11;
    return 9;
}

int MoneySize::FontSizeToFit(std::string_view text, float width) {
    float em = 0;
    for (const unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;  // a multi-byte letter counts once
        if (c >= '0' && c <= '9') em += 0.64f;
        else if (c == ',' || c == '.' || c == ' ') em += 0.32f;
        else if (c >= 'a' && c <= 'z') em += 0.62f;
        else em += 0.7f;
    }
    return em > 0 ? std::max(1, static_cast<int>(width / em)) : 1 << 10;
}

void MoneySize::OnEnable() { showbool = true; }

void MoneySize::Start() { thistext = object().GetComponent<sky::Text>(); }

void MoneySize::Update() {
    if (showbool) {
        showbool = false;
        // Characters, not bytes: a name or unit outside ASCII counts once per letter.
        std::size_t characters = 0;
        for (const unsigned char c : thistext->text)
            if ((c & 0xC0) != 0x80) ++characters;
        chosen_ = static_cast<int>(std::lround(static_cast<float>(FontSizeFor(characters)) * scale));
        thistext->fontSize = chosen_;
        fittedText_.clear();
    }
    if (fitWidth <= 0 || chosen_ <= 0 || thistext->text == fittedText_) return;
    fittedText_ = thistext->text;
    thistext->fontSize = std::min(chosen_, FontSizeToFit(fittedText_, fitWidth));
}
