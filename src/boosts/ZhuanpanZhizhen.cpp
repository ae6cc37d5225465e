/*
 * Reacts to cells meeting the pointer: one that enters is stored in the panel, lit, and kicks the
 * arrow; one that leaves is only darkened.
 */
#include "boosts/ZhuanpanZhizhen.h"

#include "boosts/BigDiaGird.h"
#include "boosts/BigDialBG.h"
#include "boosts/BigDialManage.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenSystem.h"

namespace {

BigDiaGird* CellOf(const sky::Collider2D& other) {
    const sky::Object& o = other.object();
    if (!o.CompareTag(ZhuanpanZhizhen::kCellTag) || o.parent() == nullptr) return nullptr;
    return o.parent()->GetComponent<BigDiaGird>();
}

}  // namespace

void ZhuanpanZhizhen::OnTriggerEnter(sky::Collider2D& other) {
    BigDiaGird* cell = CellOf(other);
    if (cell == nullptr) return;
    // Without the service or its panel nothing is stored, but the cell still lights up.
    if (scene().Service<BigDialManage>() && scene().Service<BigDialManage>()->bigDialBG) scene().Service<BigDialManage>()->bigDialBG->intheendBigDiaGird = cell;
    cell->Light(true);
    if (arrow) {
        flick_.Kill();
        arrow->localRotation = kFlick;
        flick_ = sky::Tweens(scene()).LocalRotate(*arrow, 0, 0.12, sky::RotateMode::Beyond360);
    }
}

void ZhuanpanZhizhen::OnTriggerExit(sky::Collider2D& other) {
    // Only the cell that left is touched, so the next one stays lit even if it entered first.
    if (BigDiaGird* cell = CellOf(other)) cell->Light(false);
}
