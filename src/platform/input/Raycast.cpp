/*
 * Finds the objects under a canvas point by walking the scene tree in draw order and then sorting
 * the hits topmost first. Collect numbers the objects as it goes, and CanvasSortOrder supplies the
 * key that outranks those numbers.
 */
#include "platform/input/Raycast.h"

#include <algorithm>

#include "platform/scene/ClipRect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Widgets.h"

namespace sky {

int CanvasSortOrder(const Object& object) {
    // Overwritten on the way up, so the last enabled canvas met wins unless one overrides sorting.
    // Inside a canvas of order 5 within a root canvas of order 2 the result is 2, or 5 if the
    // inner one overrides.
    const Canvas* outermost = nullptr;
    for (const Object* o = &object; o; o = o->parent()) {
        for (const Canvas* canvas : o->GetComponents<Canvas>()) {
            if (!canvas->enabled()) continue;
            if (canvas->overrideSorting) return canvas->sortingOrder;
            outermost = canvas;
        }
    }
    return outermost ? outermost->sortingOrder : 0;
}

namespace {

struct Hit {
    Object* object;
    int sortOrder;
    std::size_t drawIndex;
};

bool CatchesPointer(const Object& o) {
    for (const Graphic* g : o.GetComponents<Graphic>())
        if (g->raycastTarget && g->isActiveAndEnabled()) return true;
    return false;
}

void Collect(Object& o, Vec2 point, std::size_t& drawIndex, std::vector<Hit>& hits) {
    if (!o.activeSelf() || o.destroyPending()) return;  // the whole subtree is off
    // Outside a clip nothing of the subtree is drawn, so nothing of it is touched there.
    if (const ClipRect* clip = o.GetComponent<ClipRect>(); clip != nullptr && clip->enabled() && !clip->Box().Contains(point))
        return;
    // Numbered before its children and even when it catches nothing, so a child always ranks above
    // its parent. Children are tested even if the point misses the parent's own rect.
    const std::size_t index = drawIndex++;
    if (CatchesPointer(o) && o.ContainsWorldPoint(point)) hits.push_back({&o, CanvasSortOrder(o), index});
    for (std::size_t i = 0; i < o.childCount(); ++i) Collect(*o.child(i), point, drawIndex, hits);
}

}  // namespace

std::vector<Object*> RaycastAll(const Scene& scene, Vec2 canvasPos) {
    std::vector<Hit> hits;
    std::size_t drawIndex = 0;
    for (Object* root : scene.roots()) Collect(*root, canvasPos, drawIndex, hits);
    // Draw indices are unique across all roots, so no two hits tie and the order is the same every
    // time.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.sortOrder != b.sortOrder) return a.sortOrder > b.sortOrder;
        return a.drawIndex > b.drawIndex;
    });
    std::vector<Object*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) out.push_back(h.object);
    return out;
}

Object* Raycast(const Scene& scene, Vec2 canvasPos) {
    const auto all = RaycastAll(scene, canvasPos);
    return all.empty() ? nullptr : all.front();
}

}  // namespace sky
