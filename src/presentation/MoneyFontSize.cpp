/*
 * Sizes the label in the first Update after each showing. OnEnable raises `fitted`, which here
 * means that a fitting is due, and Update clears it, so later text changes wait for the next
 * showing.
 */
#include "presentation/MoneyFontSize.h"

#include <cmath>

#include "platform/scene/Object.h"

int MoneyFontSize::FontSizeFor(std::size_t characters) {
    if (characters <= 5) return 18;
    if (characters <= 8) return 16;
    if (characters == 9) return 13;
    if (characters == 10) return 12;
    if (characters <= 12) return 11;
    return 9;
}

void MoneyFontSize::OnEnable() { fitted = true; }

void MoneyFontSize::Start() { label = object().GetComponent<sky::Text>(); }

void MoneyFontSize::Update() {
    if (!fitted) return;
    fitted = false;
    // Characters, not bytes: a name or unit outside ASCII counts once per letter.
    std::size_t characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped.
    for (const unsigned char c : label->text)
        if ((c & 0xC0) != 0x80) ++characters;
    // Nine characters at scale 1.5 give 13 * 1.5 = 19.5, rounded to 20.
    label->fontSize = static_cast<int>(std::lround(static_cast<float>(FontSizeFor(characters)) * scale));
}
