#pragma once
// Drags in the hangar: moving an airplane to an empty slot, swapping two, merging two of a level into
// one of the next, recycling one for money (and, with the runway origin, launching one). One
// AirplaneDrag sits on the hangar area and hears every drag that starts on a slot. While a drag is
// under way, the slots holding a parked airplane of the same level pulse (MergeHintFrame).
//
// A merge takes 0.5 s (the two airplanes swing apart and meet) and completes in the routine
// FinishMerge, which makes the new airplane and books what follows from it. For those 0.5 s both
// airplanes are spoken for: the source slot reads as empty at once, and neither airplane can be
// dragged away or swapped out, so neither is saved somewhere just before it is destroyed.
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Handlers.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

class HangarSlot;
class RunwayOrigin;

class AirplaneDrag : public sky::Component, public sky::BeginDragHandler, public sky::DragHandler, public sky::EndDragHandler {
public:
    sky::Ref<HangarSlot> dragOverSlot;
    sky::Ref<sky::Object> recycleBin;
    sky::Vec2 recycleBinScale{1, 1};
    sky::Ref<sky::Object> mergeSource;
    sky::Ref<sky::Object> mergeTarget;
    sky::Ref<sky::Object> dragStartSlot;
    sky::Ref<sky::Object> dragEndSlot;

    void OnBeginDrag(const sky::PointerEvent& e) override;
    void OnDrag(const sky::PointerEvent& e) override;
    void OnEndDrag(const sky::PointerEvent& e) override;

    // The merge: `modelgridother` the target slot, `objtype` the new level, `source` the slot the
    // dragged airplane came from.
    sky::Routine FinishMerge(sky::Ref<HangarSlot> modelgridother, int objtype, sky::Ref<HangarSlot> source);
    void DelayedLevelEvaluate();
    void DelayedRereadSlots(HangarSlot& source);
    void DelayedMergeBurst();

    // A merge is under way (from the drop until 0.02 s after it completes).
    bool merging() const { return static_cast<bool>(mergeSource); }

protected:
    void Start() override;

private:
    // The drag's slot still holds a parked airplane that is free to move.
    bool Draggable(const HangarSlot& grid) const;
    bool InMerge(const sky::Object* airplaneRoot) const;
    // What the drop at the end of a drag lands on (the runway through a flyer over it).
    sky::Object* DropTarget(const sky::PointerEvent& e);
    void SnapBack(HangarSlot& source);
    void Recycle(HangarSlot& source);
    void Launch(HangarSlot& source, RunwayOrigin& runway);  // flight track
    void DropOnAirplane(HangarSlot& source, HangarSlot& target);
    void Merge(HangarSlot& source, HangarSlot& target, int level);
    void Swap(HangarSlot& source, HangarSlot& target);
    void DropOnEmpty(HangarSlot& source, HangarSlot& target);
    void ShowMergeHints(const HangarSlot& dragged, int level);
    void HideMergeHints();
    void Log(std::string_view category, std::string key, std::string value);
};
