#include "core/GameManage.h"
#include "scene/MainScreen.h"
#include "scene/SceneKit.h"

namespace sky {

void BuildDebugPanel(Scene& scene, Object& bg, GameManage& gm) {
    Object& panel = kit::Place(scene, bg, "DebugPanel", {0, -40}, {640, 900});
    kit::Picture(panel, "", Color::Bytes(0, 0, 0, 170));
    panel.SetActive(false);
    gm.debugobj = &panel;

    Object& button = kit::Place(scene, bg, "DebugButton", {-316, -606}, {76, 52});
    kit::Picture(button, "ui/button_grey", Color::White(), true);
    gm.debugbutton = &button.AddComponent<Button>();
    kit::Label(kit::Stretch(scene, button, "DebugButtonText"), "Debug", 18, Color::Bytes(40, 40, 40));
}

}  // namespace sky
