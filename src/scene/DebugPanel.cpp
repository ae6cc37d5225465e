#include "core/Popups.h"
#include "presentation/FpsReadout.h"
#include "scene/MainScene.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"

namespace sky {

void BuildDebugPanel(Scene& scene, Object& bg) {
    Object& panel = kit::Place(scene, bg, "DebugPanel", {0, -40}, {640, 900});
    kit::Picture(panel, "", Color::Bytes(0, 0, 0, 170));
    panel.SetActive(false);
    scene.Require<Popups>("the popups").debugPanel = &panel;

    // The frame-rate readout draws its own box at the screen's top-left; it comes and goes with the
    // debug panel. It is not under the panel, whose children are its message lines.
    Object& fps = kit::Place(scene, bg, "ShowFPS", {0, 0}, {0, 0});
    fps.AddComponent<FpsReadout>();
    fps.SetActive(false);

    // In the bottom-left corner, beside the dock's shop button; hidden unless the developers' tools
    // are asked for.
    Object& button = kit::Place(scene, bg, "DebugButton", {-322, -612}, {64, 44});
    kit::Picture(button, "ui/button_grey", Color::White(), true);
    button.SetActive(false);
    Button& tap = button.AddComponent<Button>();
    // Both start hidden and one tap turns both, so the readout shows exactly while the panel does.
    tap.onClick.AddListener([readout = Ref<Object>(&fps)] {
        if (readout) readout->SetActive(!readout->activeSelf());
    });
    tap.onClick.AddListener([shown = Ref<Object>(&panel)] {
        if (shown) shown->SetActive(!shown->activeSelf());
    });
    kit::Caption(kit::Stretch(scene, button, "DebugButtonText"), TextId::DebugButton, 16, Color::Bytes(40, 40, 40));
}

void ShowDebugTools(Scene& scene) {
    if (Object* button = scene.Find("Canvas/BG/DebugButton")) button->SetActive(true);
}

}  // namespace sky
