/*
 * Sizes the label in the first Update after each enabling. Text that changes later keeps that size
 * until showbool is set again.
 */
#include "presentation/MoneySize.h"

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

// Only a flag is raised here, as thistext is found in Start and the text may still change before
// Update.
void MoneySize::OnEnable() { showbool = true; }

void MoneySize::Start() { thistext = object().GetComponent<sky::Text>(); }

void MoneySize::Update() {
    if (!showbool) return;
    showbool = false;
    // Characters, not bytes: a name or unit outside ASCII counts once per letter.
    std::size_t characters = 0;
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx, so they are skipped.
    for (const unsigned char c : thistext->text)
        if ((c & 0xC0) != 0x80) ++characters;
    // "12,345K" has 7 characters and gets 16; a scale of 1.5 makes it 24.
    thistext->fontSize = static_cast<int>(std::lround(static_cast<float>(FontSizeFor(characters)) * scale));
}
