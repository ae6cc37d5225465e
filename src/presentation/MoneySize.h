#pragma once
// Picks a money label's font size from the length of its text, once each time the label is shown:
// the longer the amount, the smaller the type, so it stays inside its box.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class MoneySize : public sky::Component {
public:
    sky::Ref<sky::Text> thistext;  // the label on the same object, found at start
    bool showbool = false;
    // How a label shows the sizes: `scale` times the size for its length, and when `fitWidth` is set,
    // never wider than that many units (checked again whenever the text changes, so a longer amount
    // shrinks rather than breaking onto a second line).
    float scale = 1;
    float fitWidth = 0;

    // The font size for a text of that many characters.
    static int FontSizeFor(std::size_t characters);
    // The largest font size at which `text` is at most `width` units wide, by the font's advances
    // (digits 0.64 of the size, commas and points half that, letters up to 0.7).
    static int FontSizeToFit(std::string_view text, float width);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    int chosen_ = 0;          // the size picked at the last showing
    std::string fittedText_;  // the text the size was last fitted to
};
