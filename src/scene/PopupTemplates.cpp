#include "presentation/PopupText.h"
#include "presentation/DebugMessageLine.h"
#include "platform/scene/Resources.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"

namespace sky {

namespace {

constexpr float kPopupY = 150;

}  // namespace

void RegisterPopupTemplates(Scene& scene) {
    scene.resources().RegisterTemplate("Prefabs/PopupText", [&scene](Object& root) {
        root.sizeDelta = {460, 72};
        // Over the track, inside its loop: clear of the hangar's slots, the dock's buttons and the top
        // bar, which are what most notices are about ("the hangar is full", a purchase).
        root.anchoredPosition = {0, kPopupY};
        // Notices such as "Buy success!" come while a panel is open: they draw above the panels
        // (and below the start page), and never catch the pointer.
        Canvas& layer = root.AddComponent<Canvas>();
        layer.overrideSorting = true;
        layer.sortingOrder = kPopupSortOrder;
        PopupText& popup = root.AddComponent<PopupText>();
        popup.image = &kit::Picture(root, "ui/popup");
        popup.popupText = &kit::Label(kit::Stretch(scene, root, "Text"), "", 28);
    });
    scene.resources().RegisterTemplate("Prefabs/Popupdebug", [&scene](Object& root) {
        root.sizeDelta = {620, 26};
        // Lines stack down the panel in the order they come (the root is already in its parent).
        if (Object* panel = root.parent())
            root.anchoredPosition = {0, 430.0f - 28.0f * static_cast<float>((panel->childCount() - 1) % 31)};
        DebugMessageLine& line = root.AddComponent<DebugMessageLine>();
        line.image = &kit::Picture(root, "", Color::Bytes(0, 0, 0, 60));
        line.popupText = &kit::Label(kit::Stretch(scene, root, "Text"), "", 16, Color::White(), Text::Align::Left);
    });
}

}  // namespace sky
