#pragma once
// The interface widgets as plain state: what they show and how they react. The window draws them;
// the input system drives buttons and fields. Nothing here knows SDL.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Signal.h"

namespace sky {


// Something drawn: it has a colour and may catch the pointer.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    std::string sprite;  // sprite key; empty draws a plain rectangle in `color`
    Type type = Type::Simple;
    float fillAmount = 1;  // Filled: the visible fraction, left to right
    bool preserveAspect = false;
};

class Text : public Graphic {
public:
    enum class Align { Left, Center, Right };
    // Wrap: lines wrapped at the rect's width, the lines that do not fit cut off below. Clip: one
    // line, cut at the rect's edges (a text field shows the end of its text while it is edited).
    // Ellipsis: one line that, when it is wider than the rect, ends in "…" after as many whole
    // characters as fit (names of any length).
    enum class Overflow { Wrap, Clip, Ellipsis };
    Text() { raycastTarget = false; }
    std::string text;
    Overflow overflow = Overflow::Wrap;
    int fontSize = 28;
    Align align = Align::Center;
    bool bold = false;
    // When set, the glyphs are coloured from .first at the top of the whole text block to .second at
    // its bottom, replacing `color` (its alpha still applies). A text effect on the object sets it.
    std::optional<std::pair<Color, Color>> verticalGradient;
    // One line that shrinks to fit: drawn at fontSize while it fits the rect's width, else at the
    // largest smaller size that fits (never below minFontSize, where it is cut at the rect's edge).
    // Prices on buttons use it, so a long amount never wraps or runs into its coin.
    bool shrinkToFit = false;
    int minFontSize = 12;
    // A ring of `color` round every glyph, `width` units wide, moved by `offset` (units, y up): with
    // no offset an outline, moved down-right a drop shadow. It keeps a text readable over the sky,
    // the track or a bright fill, whatever lies behind it.
    struct Outline {
        Color color = Color::Bytes(22, 26, 44);
        float width = 2;
        Vec2 offset{0, 0};
    };
    std::optional<Outline> outline;
};

// Clicks on press and release over the same button while interactable.
class Button : public Component, public PointerClickHandler {
public:
    bool interactable = true;
    Signal<> onClick;
    void OnPointerClick(const PointerEvent&) override {
        if (interactable && isActiveAndEnabled()) onClick.Invoke();
    }
};

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Color fillColor = Color::Bytes(90, 200, 90);
    Color backColor = Color::Bytes(40, 40, 60, 200);
    Signal<float> onValueChanged;
    float value() const { return value_; }
    void SetValue(float v);
    float normalizedValue() const { return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0; }

private:
    float value_ = 0;
};

// A one-line text field. The window (or a script) types into the field that has the text focus;
// every way in obeys the field's content rules and character limit, so the text never holds what
// the field refuses. `textComponent` shows the text; the field writes it on every change.
class InputField : public Component {
public:
    // Standard: any text. IntegerNumber: digits with an optional leading minus. DecimalDigits:
    // decimal digits only (a count).
    enum class Content { Standard, IntegerNumber, DecimalDigits };
    Content contentType = Content::Standard;
    int characterLimit = 0;  // in characters (code points); 0: no limit
    bool interactable = true;
    Ref<Text> textComponent;
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onSubmit;  // Enter: the edit ends by the player's choice
    Signal<const std::string&> onEndEdit;  // any end of the edit: Enter, a press elsewhere, a hide
    const std::string& text() const { return text_; }
    // Replaces the whole text, as pasting over it does: the characters the rules refuse are left
    // out and the rest is cut at the limit.
    void SetText(std::string_view text);
    // Typed at the end (a key, or what an input method composed): the same rules.
    void Append(std::string_view typed);
    // Removes the last whole character (never half of a multi-byte one).
    void Backspace();
    void EndEdit() { onEndEdit.Invoke(text_); }

private:
    void Accept(std::string text);
    std::string text_;
};

// Objects below a canvas draw and catch the pointer in the canvas's sort order, higher on top.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;
};

}  // namespace sky
