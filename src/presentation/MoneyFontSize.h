#pragma once
// Picks a money label's font size from the length of its text, once each time the label is shown:
// the longer the amount, the smaller the type, so it stays inside its box.
#include <cstddef>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"

class MoneyFontSize : public sky::Component {
public:
    sky::Ref<sky::Text> label;  // the label on the same object, found at start
    bool fitted = false;
    // The sizes of the table times this: a label in a bigger box shows them bigger (the top bar's
    // counters, as large as the money's digits; their text shrinks to fit when it must).
    float scale = 1;

    // The font size for a text of that many characters.
    static int FontSizeFor(std::size_t characters);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
};
