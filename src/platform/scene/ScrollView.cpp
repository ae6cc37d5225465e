#include "platform/scene/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/ClipRect.h"
#include "platform/scene/Scene.h"

namespace sky {

namespace {
// Below this speed (content units per second) a fling has stopped.
constexpr float kRestSpeed = 20;
// How much each frame's finger speed counts in the smoothed drag speed.
constexpr float kSpeedSmoothing = 0.5f;
}  // namespace

std::size_t ScrollView::ItemCount() const { return content ? content->childCount() : 0; }

float ScrollView::maxOffset() const {
    const float listHeight = topPadding + itemHeight * static_cast<float>(ItemCount());
    return std::max(0.0f, listHeight - object().sizeDelta.y);
}

void ScrollView::ScrollTo(float offset) {
    offset_ = std::clamp(offset, 0.0f, maxOffset());
    Refresh();
}

void ScrollView::ScrollToItem(int index) {
    const float top = topPadding + itemHeight * static_cast<float>(index);
    const float bottom = top + itemHeight;
    const float height = object().sizeDelta.y;
    if (top < offset_) ScrollTo(top);
    else if (bottom > offset_ + height) ScrollTo(bottom - height);
}

void ScrollView::Refresh() {
    if (!content) return;
    offset_ = std::clamp(offset_, 0.0f, maxOffset());
    const float half = object().sizeDelta.y * 0.5f;
    content->anchoredPosition = {0, half + offset_};
    const ClipRect* clip = object().GetComponent<ClipRect>();
    const bool clipped = clip != nullptr && clip->enabled();
    for (std::size_t i = 0; i < content->childCount(); ++i) {
        Object& item = *content->child(i);
        const float y = -(topPadding + itemHeight * (static_cast<float>(i) + 0.5f));
        item.anchoredPosition = {item.anchoredPosition.x, y};
        // The item's centre and half height in the viewport's space.
        const float centre = half + offset_ + y;
        const float itemHalf = item.sizeDelta.y * 0.5f;
        const bool inside = clipped ? centre - itemHalf < half && centre + itemHalf > -half
                                    : centre + itemHalf <= half + 0.5f && centre - itemHalf >= -half - 0.5f;
        Object* view = itemView.empty() ? &item : item.FindChild(itemView);
        if (view != nullptr && view->activeSelf() != inside) view->SetActive(inside);
    }
}

float ScrollView::ToLocalDy(float worldDy) const {
    const float scale = object().WorldScale().y;
    return scale != 0 ? worldDy / scale : 0;
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = 0;
    dragSpeed_ = 0;
    pendingDy_ = 0;
}

void ScrollView::OnDrag(const PointerEvent& e) {
    const float dy = ToLocalDy(e.delta.y);
    pendingDy_ += dy;
    ScrollTo(offset_ + dy);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
    velocity_ = dragSpeed_;
    dragSpeed_ = 0;
}

void ScrollView::OnScroll(const PointerEvent&, float notches) {
    if (dragging_) return;  // the finger has the list
    velocity_ = 0;
    ScrollTo(offset_ - notches * itemHeight);
}

void ScrollView::Update() {
    const auto dt = static_cast<float>(scene().deltaTime());
    if (dt <= 0) return;
    if (dragging_) {
        // The finger's speed over this frame, smoothed so that one jerk does not decide the fling.
        dragSpeed_ += (pendingDy_ / dt - dragSpeed_) * kSpeedSmoothing;
        pendingDy_ = 0;
        return;
    }
    if (velocity_ == 0) return;
    const float before = offset_;
    ScrollTo(offset_ + velocity_ * dt);
    velocity_ *= std::exp(-dt / flingTimeConstant);
    // Stopped by an end of the list, or slowed to rest.
    if (offset_ == before || std::fabs(velocity_) < kRestSpeed) velocity_ = 0;
}

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = 0;
    dragSpeed_ = 0;
    pendingDy_ = 0;
}

}  // namespace sky
