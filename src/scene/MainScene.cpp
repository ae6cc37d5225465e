#include "scene/MainScene.h"

#include "platform/scene/Widgets.h"
#include "scene/GameHost.h"

namespace sky {

void BuildMainScene(GameHost& host) {
    Scene& scene = host.scene();
    Object& canvas = scene.CreateObject("Canvas");
    canvas.sizeDelta = {kCanvasWidth, kCanvasHeight};
    canvas.AddComponent<Canvas>();
    Object& bg = scene.CreateObject("BG", &canvas);
    bg.anchorMin = {0, 0};
    bg.anchorMax = {1, 1};
    bg.sizeDelta = {0, 0};
    bg.AddComponent<Image>().color = Color::Bytes(126, 200, 240);
}

}  // namespace sky
