/*
 * Reports its panel to GameManage on show and hide, and replays the picture's growth from zero
 * each time it is enabled.
 */
#include "hangar/TexiaoMaxairplane.h"

#include "core/GameManage.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

void TexiaoMaxairplane::Awake() {
    if (imageairplane) imagescale = imageairplane->object().localScale;
    if (onclick) onclick->onClick.AddListener(*this, [this] { Close(); });
}

void TexiaoMaxairplane::OnEnable() {
    GameManage::PanelShown(object());
    // Without a picture the panel still counts as shown; only the growth is skipped.
    if (!imageairplane) return;
    sky::Object& picture = imageairplane->object();
    picture.localScale = {0, 0};
    sky::Tweens(scene()).Scale(picture, imagescale, 0.5);
}

void TexiaoMaxairplane::OnDisable() {
    GameManage::PanelHidden(object());
}

void TexiaoMaxairplane::Close() {
    scene().Require<GameManage>("the showcase").OpenListway(object());
    // OnDisable reports PanelHidden from here, after OpenListway.
    object().SetActive(false);
}
