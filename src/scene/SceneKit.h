#pragma once
// Small helpers for the scene builders: a named object placed in its parent, a label, a picture.
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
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

inline Image& Picture(Object& o, std::string_view sprite, Color color = Color::White(), bool catchesPointer = false) {
    Image& i = o.AddComponent<Image>();
    i.sprite = std::string(sprite);
    i.color = color;
    i.raycastTarget = catchesPointer;
    return i;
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

}  // namespace sky::kit
