/*
 * Passes trigger contacts on to the cell, to the panel found through the wheel's button, and to
 * the arrow.
 */
#include "boosts/WheelPointer.h"

#include "boosts/WheelPrizeCell.h"
#include "boosts/WheelPanel.h"
#include "boosts/WheelButton.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

namespace {

// The tagged collider belongs to a child, so the cell is looked up on its parent; other contacts
// give null and are ignored.
WheelPrizeCell* CellOf(const sky::Collider2D& other) {
    const sky::Object& o = other.object();
    if (!o.CompareTag(WheelPointer::kCellTag) || o.parent() == nullptr) return nullptr;
    return o.parent()->GetComponent<WheelPrizeCell>();
}

}  // namespace

void WheelPointer::OnTriggerEnter(sky::Collider2D& other) {
    WheelPrizeCell* cell = CellOf(other);
    if (cell == nullptr) return;
    if (scene().Service<WheelButton>() && scene().Service<WheelButton>()->wheelPanel) scene().Service<WheelButton>()->wheelPanel->cellUnderPointer = cell;
    cell->Light(true);
    if (arrow) {
        // A flick still running is stopped first, or two tweens would write the same rotation.
        flick_.Kill();
        arrow->localRotation = kFlick;
        flick_ = sky::Tweens(scene()).LocalRotate(*arrow, 0, 0.12, sky::RotateMode::Beyond360);
    }
}

void WheelPointer::OnTriggerExit(sky::Collider2D& other) {
    if (WheelPrizeCell* cell = CellOf(other)) cell->Light(false);
}
