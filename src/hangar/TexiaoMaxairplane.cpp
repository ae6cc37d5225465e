#include "hangar/TexiaoMaxairplane.h"

#include "core/GameManage.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

void TexiaoMaxairplane::Awake() {
    if (imageairplane) imagescale = imageairplane->object().localScale;
    if (onclick) onclick->onClick.AddListener([self = sky::Ref<TexiaoMaxairplane>(this)] {
        if (self) self->Close();
    });
}

void TexiaoMaxairplane::OnEnable() {
    if (GameManage::instance != nullptr) GameManage::instance->openHMIlist.Add(object());
    if (!imageairplane) return;
    sky::Object& picture = imageairplane->object();
    picture.localScale = {0, 0};
    sky::Tweens(scene()).Scale(picture, imagescale, 0.5);
}

void TexiaoMaxairplane::OnDisable() {
    if (GameManage::instance != nullptr) GameManage::instance->openHMIlist.Remove(object());
}

void TexiaoMaxairplane::Close() {
    if (GameManage::instance != nullptr) GameManage::instance->OpenListway(object());
    object().SetActive(false);
}
