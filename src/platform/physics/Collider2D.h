#pragma once
// 2D colliders on scene objects. They follow their object's world transform (position, rotation,
// scale) every frame; while active and enabled they are in the scene's TriggerSystem.
//
// Thin lines and fast movers: contacts are found by overlap once per frame, with no sweep. A mover
// is seen touching a line in at least one frame when its collider's extent along its path plus the
// line's thickness is at least its speed times the frame time. An airplane at 1000 units/s at 60
// frames per second moves 16.7 units a frame, so a 60-unit airplane collider crosses even a
// zero-width finish line safely; at twice that speed (a boost) 34 units of extent are needed.
#include <cstdint>
#include <vector>

#include "platform/physics/Shapes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace sky {

class TriggerSystem;
class TriggerHandler;

class Collider2D : public Component {
public:
    // Contacts are reported for pairs in which at least one side is a trigger. There is no solid
    // collision response, so this defaults to true.
    bool isTrigger = true;
    Vec2 offset{0, 0};  // the shape's centre in the object's local units
    // Colliders of one group other than 0 never touch each other (airplanes pass through airplanes);
    // each still touches everything outside its group.
    int group = 0;

    // The shape in canvas units now.
    virtual WorldShape Shape() const = 0;
    bool Overlaps(const Collider2D& other) const { return sky::Overlaps(Shape(), other.Shape()); }
    // Order of creation across the process; contacts are delivered in this order.
    std::uint64_t creationIndex() const { return creationIndex_; }

protected:
    Collider2D();
    ~Collider2D() override;
    // In play: joins the scene's trigger system.
    void OnEnable() final;
    // Hidden, disabled or destroyed: its contacts end at once (the other sides hear OnTriggerExit).
    void OnDisable() final;

private:
    friend class TriggerSystem;
    std::uint64_t creationIndex_;
    TriggerSystem* triggers_ = nullptr;  // the system it is in, while in play
    // The trigger handlers among its object's components, found at the object's component version
    // `handlersAt_` (0: not yet), so that a contact asks no component what it is.
    struct Handler {
        Component* component;
        TriggerHandler* handler;
    };
    std::vector<Handler> handlers_;
    std::uint64_t handlersAt_ = 0;
};

// A rectangle centred on the offset, in the object's local units: rotated and scaled with it.
class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 size_ = {100, 100}, Vec2 offset_ = {0, 0}) : size(size_) { offset = offset_; }
    Vec2 size;
    WorldShape Shape() const override;
};

// A circle around the offset; its radius grows with the larger of the object's world scales.
class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius_ = 50, Vec2 offset_ = {0, 0}) : radius(radius_) { offset = offset_; }
    float radius;
    WorldShape Shape() const override;
};

}  // namespace sky
