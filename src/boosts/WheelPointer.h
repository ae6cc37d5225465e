#pragma once
// The lucky wheel's fixed pointer. Its trigger collider touches the cells' colliders (tagged
// "zhuanpan") as the wheel turns: the cell that last entered becomes the one the wheel pays and is
// lit; a cell the pointer leaves goes dark again but stays the one to pay until another enters.
// Each entry flicks the pointer's arrow as a peg would.
#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

class WheelPointer : public sky::Component, public sky::TriggerHandler {
public:
    static constexpr const char* kCellTag = "zhuanpan";
    static constexpr float kFlick = 16;  // degrees the arrow is pushed by a passing cell

    sky::Ref<sky::Object> arrow;  // the picture that flicks; may be absent

    void OnTriggerEnter(sky::Collider2D& other) override;
    void OnTriggerExit(sky::Collider2D& other) override;

private:
    sky::Tween flick_;
};
