#pragma once
// Pieces shared by the panels' templates: the palette, the full-screen dim every panel stands on,
// and a one-line text field.
#include <string>

#include "scene/SceneKit.h"

namespace sky::panelkit {

inline constexpr Color kDim = Color::Bytes(0, 0, 0, 150);
inline constexpr Color kTitleInk = Color::Bytes(210, 110, 20);
inline constexpr Color kInk = Color::Bytes(60, 60, 80);
inline constexpr Color kFieldBack = Color::Bytes(228, 236, 246);

// The panel's root fills the screen and dims it, catching every touch meant for what lies behind.
inline void DimScreen(Object& root) {
    root.anchorMin = {0, 0};
    root.anchorMax = {1, 1};
    root.sizeDelta = {0, 0};
    kit::Picture(root, "", kDim, true);
}

// A field to type into: its background catches the tap that gives it the focus, and its text (the
// child `name` + "Text") is one line, cut at the field's edges.
inline InputField& TextField(Scene& scene, Object& parent, const std::string& name, Vec2 at, Vec2 size,
                             int fontSize, Text::Align align) {
    Object& field = kit::Place(scene, parent, name, at, size);
    kit::Picture(field, "", kFieldBack, true);
    InputField& input = field.AddComponent<InputField>();
    Text& shown = kit::Label(kit::Place(scene, field, name + "Text", {0, 0}, {size.x - 20, size.y - 8}), "", fontSize,
                             kInk, align);
    shown.overflow = Text::Overflow::Clip;
    input.textComponent = &shown;
    return input;
}

}  // namespace sky::panelkit
