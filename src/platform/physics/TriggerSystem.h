#pragma once
// Trigger contacts between 2D colliders, recomputed once a frame from world positions.
//
// Colliders join the system when they become active and enabled and leave when they stop being so
// (hidden, disabled, destroyed); the frame looks only at the colliders in play, never at the rest of
// the scene. A sweep over the shapes' bounding boxes along x picks the pairs worth testing.
//
// Every pair of live colliders (active in the hierarchy, enabled, object not being destroyed; at
// least one side a trigger; not both on the same object; not both of one group) is tested. A pair that starts overlapping
// gets OnTriggerEnter, one that stops gets OnTriggerExit, on every active TriggerHandler component of
// BOTH objects, each told about the other collider. Staying in contact is silent. Order: exits, then
// enters, each by pair in collider creation order, the older collider's object first.
// A collider that is hidden, disabled or destroyed ends its contacts at once: the other side hears
// OnTriggerExit while both are still in memory (and its own object too, if that is still shown).
// An object being destroyed is never told about the contacts it leaves.
//
// Usage:
//   scene.SetSystem(FramePhase::Triggers, std::make_unique<TriggerSystem>(scene));
//   line.AddComponent<BoxCollider2D>(Vec2{4, 300});  line.SetTag("TrackDest");
//   struct Plane : Component, TriggerHandler {
//       void OnTriggerEnter(Collider2D& other) override { if (other.object().CompareTag("TrackDest")) ... }
//   };
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

namespace sky {

class Collider2D;

class TriggerSystem : public FrameSystem {
public:
    // Offers itself as the scene's TriggerSystem service; it must live as long as the scene.
    explicit TriggerSystem(Scene& scene);
    ~TriggerSystem() override;
    TriggerSystem(const TriggerSystem&) = delete;
    TriggerSystem& operator=(const TriggerSystem&) = delete;

    void Run(double dt) override;

    bool Touching(const Collider2D& a, const Collider2D& b) const;
    std::size_t contactCount() const { return contacts_.size(); }

    // A collider comes into play (its OnEnable) / goes out of it (its OnDisable, or its end): leaving
    // delivers the exits of its contacts at once.
    void Join(Collider2D& collider);
    void Leave(Collider2D& collider);
    // A collider freed without leaving play (the scene closing): forgotten, nobody told.
    void Forget(Collider2D& collider);
    std::size_t colliderCount() const { return colliders_.size(); }

private:
    struct Contact {
        std::uint64_t first, second;  // creation indexes, first < second
        Ref<Collider2D> a, b;
        bool operator<(const Contact& o) const { return first != o.first ? first < o.first : second < o.second; }
        bool Same(const Contact& o) const { return first == o.first && second == o.second; }
    };

    void Tell(Collider2D& self, Collider2D& other, bool enter);
    void Exit(const Contact& c, bool tellFirst, bool tellSecond);
    void EndContacts(Collider2D& collider);
    bool Remove(Collider2D& collider);
    bool StillTouching(const Contact& c) const;

    Scene& scene_;
    std::vector<Collider2D*> colliders_;  // in play, by creation order
    std::vector<Contact> contacts_;  // sorted
    // The pass's working lists, kept from frame to frame so that a frame allocates nothing.
    struct Pass;
    std::unique_ptr<Pass> pass_;
};

}  // namespace sky
