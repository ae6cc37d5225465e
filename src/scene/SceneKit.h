#pragma once
// Small helpers for the scene builders: a named object placed in its parent, a label, a picture, a
// scrolling list.
#include <string>
#include <string_view>
#include <vector>

#include "core/TranslatedText.h"
#include "platform/scene/ClipRect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ScrollView.h"
#include "platform/scene/Widgets.h"

namespace sky::kit {

inline Object& Place(Scene& scene, Object& parent, std::string name, Vec2 position, Vec2 size) {
    Object& o = scene.CreateObject(std::move(name), &parent);
    o.anchoredPosition = position;
    o.sizeDelta = size;
    return o;
}

// Fills the parent's rect.
inline Object& Stretch(Scene& scene, Object& parent, std::string name) {
    Object& o = scene.CreateObject(std::move(name), &parent);
    o.anchorMin = {0, 0};
    o.anchorMax = {1, 1};
    o.sizeDelta = {0, 0};
    return o;
}

inline Text& Label(Object& o, std::string_view text, int fontSize, Color color = Color::White(),
                   Text::Align align = Text::Align::Center) {
    Text& t = o.AddComponent<Text>();
    t.text = std::string(text);
    t.fontSize = fontSize;
    t.color = color;
    t.align = align;
    return t;
}

// One of the game's texts in the game's language now, for a label the game itself says again as it
// plays (empty in a scene without the game's strings).
inline std::string Say(Scene& scene, TextId id, std::initializer_list<std::string_view> args = {}) {
    const ::Strings* strings = scene.Service<::Strings>();
    return strings != nullptr ? strings->Format(id, args) : std::string();
}

// Makes a label say one of the game's texts from now on, in the game's language, following a change
// of it; said at once, so that the label has its words before the object first shows.
inline TranslatedText& Translate(Text& label, TextId id, std::vector<std::string> args = {}) {
    TranslatedText& said = label.object().AddComponent<TranslatedText>();
    said.id = id;
    said.args = std::move(args);
    said.Refresh();
    return said;
}

// A label that says one of the game's texts, in the game's language, and follows a change of it.
inline Text& Caption(Object& o, TextId id, int fontSize, Color color = Color::White(),
                     Text::Align align = Text::Align::Center, std::vector<std::string> args = {}) {
    Text& t = Label(o, "", fontSize, color, align);
    Translate(t, id, std::move(args));
    return t;
}

inline Image& Picture(Object& o, std::string_view sprite, Color color = Color::White(), bool catchesPointer = false) {
    Image& i = o.AddComponent<Image>();
    i.sprite = std::string(sprite);
    i.color = color;
    i.raycastTarget = catchesPointer;
    return i;
}

// A list row's card: rounded, a little inside the row so that its corners keep clear of a rounded
// panel's frame; it catches the pointer, so a drag on it scrolls the list.
inline Image& RowCard(Scene& scene, Object& view, std::string name, Color color) {
    Object& card = Stretch(scene, view, std::move(name));
    card.sizeDelta = {-16, 0};
    return Picture(card, "ui/card", color, true);
}

// A row's picture well: the slot tile without its cross (it always holds a picture), tinted.
inline Object& PictureWell(Scene& scene, Object& view, std::string name, Vec2 at, Vec2 size, Color tint) {
    Object& well = Place(scene, view, std::move(name), at, size);
    Picture(well, "ui/slot_taken", tint);
    return well;
}

// A one-shot effect that removes itself `seconds` after it starts (a spark burst once it is over).
class RemoveAfter : public Component {
public:
    double seconds = 1;

protected:
    void Start() override {
        Invoke("RemoveAfter", seconds, [this] { scene().Destroy(object()); });
    }
};

// A vertical scrolling list: the viewport `viewportName` (transparent, yet it catches the pointer, so
// a drag between items scrolls too) holding the list `listName`, whose children are the items, each
// `itemHeight` apart; the viewport clips them, and each item's `itemView` child is shown while any
// part of the item is in sight.
inline ScrollView& ScrollList(Scene& scene, Object& parent, std::string viewportName, std::string listName, Vec2 position,
                              Vec2 size, float itemHeight, float topPadding, std::string itemView = "RowView") {
    Object& viewport = Place(scene, parent, std::move(viewportName), position, size);
    Picture(viewport, "", Color::Clear(), true);
    viewport.AddComponent<ClipRect>();
    ScrollView& scroll = viewport.AddComponent<ScrollView>();
    scroll.content = &Place(scene, viewport, std::move(listName), {0, 0}, {size.x, 0});
    scroll.itemView = std::move(itemView);
    scroll.itemHeight = itemHeight;
    scroll.topPadding = topPadding;
    return scroll;
}

}  // namespace sky::kit
