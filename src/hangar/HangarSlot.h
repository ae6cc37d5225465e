#pragma once
// One hangar slot. It may hold one airplane (an instance of the airplane template as its child),
// parked in the slot or flying on the track with its shadow left behind. The slot saves its content
// under "Gird" + its object's name on every change and rebuilds it from that record at start:
//   "null/False" empty, otherwise the level, "/", and "True" or "False" for flying ("7/True").
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/SavedKeys.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Widgets.h"
#include "platform/tween/Tween.h"
#include "track/AirplaneHolder.h"

class Airplane;

class HangarSlot : public sky::Component, public AirplaneHolder {
public:
    sky::Ref<sky::Object> heldAirplane;
    sky::Ref<sky::Object> shadow;
    bool inFlight = false;  // flying on the track
    bool HoldsFlyingAirplane() const override { return inFlight; }
    bool dragging = false;   // the player is dragging this slot's airplane right now
    bool hasBox = false;    // a gift box sits on the slot and hides its airplane

    void SaveContent();
    // A new airplane of `level` from the airplane template in this slot, at its centre, painted from
    // the catalogue; hidden when asked (a gift box's). Null, with the object already on its way out,
    // for a level the catalogue does not have. The caller re-reads the slot.
    sky::Object* AddAirplane(int level, bool hidden);
    void FindAirplane();
    void DelayedFindAirplane();
    void RestoreFromSave();
    void RecallOnShadowTap();
    void MarkLanded();
    void ResumeRestoredFlight();  // flight track: resumes a restored flight

    // The save key of a slot object: "Gird" + its name.
    static std::string StoreKey(std::string_view slotName) { return saved::SlotKey(slotName); }

    // The Airplane of the airplane in this slot; null when empty.
    Airplane* Move() const;
    // The root of the airplane in this slot (the parent of heldAirplane); null when empty.
    sky::Object* AirplaneRoot() const;

    // The airplane that was here has left for a merge: the slot reads as empty from now on, though it
    // saves nothing until the merge completes and re-reads it (so a game killed meanwhile keeps both
    // airplanes rather than losing one).
    void ReleaseDeparting();
    // The merge is over (its new airplane is saved in the target): the slot saves what it holds again.
    void EndDeparture() { departing_ = false; }
    // Between the two: the slot reads as empty but is not free (its record still stands for the
    // departing airplane), so nothing may be put into it.
    bool departing() const { return departing_; }
    // A scale pulse on the airplane (swap, merge): the per-frame scale waits until it ends.
    void HoldScale(const sky::Tween& pulse) { pulse_ = pulse; }

protected:
    void Start() override;
    void Update() override;

private:
    struct HeldParts;
    // The level on the airplane's badge and the slot's picture, kept up with what the slot holds;
    // true when it wrote the badge.
    bool ShowLevelAndFloor(const HeldParts* held);

    // The airplane's parts the slot looks at every frame, found again only when the airplane or its
    // list of components changes (the token is kept, so no other object can take its place unseen).
    struct HeldParts {
        std::shared_ptr<sky::LifeToken> token;
        std::uint64_t componentsVersion = 0;
        Airplane* move = nullptr;
        sky::Image* image = nullptr;
    };
    const HeldParts* Held() const;
    mutable HeldParts held_;

    sky::Tween pulse_;
    sky::Ref<sky::Image> floor_;     // the slot's own picture
    sky::Ref<sky::Text> levelText_;  // the badge of the airplane held
    int shownLevel_ = 0;             // the level on it
    // Between ReleaseDeparting and EndDeparture an empty slot keeps its old record: any save
    // meanwhile (a gift box looking for a free slot re-reads every slot) would otherwise write the
    // slot empty while the target still records one airplane, and a game killed then loses one.
    bool departing_ = false;
};
