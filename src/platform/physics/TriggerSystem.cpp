#include "platform/physics/TriggerSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include "platform/physics/Collider2D.h"
#include "platform/scene/Handlers.h"

namespace sky {

namespace {

bool Live(const Collider2D& c) { return c.isActiveAndEnabled() && !c.object().destroyPending(); }

bool Older(const Collider2D* x, const Collider2D* y) { return x->creationIndex() < y->creationIndex(); }

// A shape's bounding box, widened a little so that no pair the exact overlap test would accept is
// ever left out for rounding; a shape with a coordinate that is not a number covers everything.
struct Bounds {
    float minX, minY, maxX, maxY;
};

Bounds BoundsOf(const WorldShape& shape) {
    Bounds b;
    if (const auto* q = std::get_if<WorldQuad>(&shape)) {
        b = {q->corners[0].x, q->corners[0].y, q->corners[0].x, q->corners[0].y};
        for (const Vec2 p : q->corners) {
            b.minX = std::min(b.minX, p.x);
            b.minY = std::min(b.minY, p.y);
            b.maxX = std::max(b.maxX, p.x);
            b.maxY = std::max(b.maxY, p.y);
        }
        for (const Vec2 p : q->corners)  // std::min/max let a NaN corner slip past
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) b.minX = std::numeric_limits<float>::quiet_NaN();
    } else {
        const auto& c = std::get<WorldCircle>(shape);
        const float r = std::fabs(c.radius);
        b = {c.centre.x - r, c.centre.y - r, c.centre.x + r, c.centre.y + r};
    }
    if (!(std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) && std::isfinite(b.maxY))) {
        constexpr float inf = std::numeric_limits<float>::infinity();
        return {-inf, -inf, inf, inf};
    }
    const float size = std::max({std::fabs(b.minX), std::fabs(b.minY), std::fabs(b.maxX), std::fabs(b.maxY)});
    const float pad = 1e-3f + 1e-5f * size;
    return {b.minX - pad, b.minY - pad, b.maxX + pad, b.maxY + pad};
}

// An object about to be destroyed is not told about contacts it is leaving.
bool Staying(const Ref<Collider2D>& side) { return side && !side->object().destroyPending(); }

}  // namespace

TriggerSystem::TriggerSystem(Scene& scene) : scene_(scene) {
    scene_.Provide(*this);
    // Colliders already in play before the system came.
    scene_.ForEachObject([&](Object& o) {
        for (Collider2D* c : o.GetComponents<Collider2D>())
            if (c->isActiveAndEnabled()) Join(*c);
    });
}

TriggerSystem::~TriggerSystem() {
    for (Collider2D* c : colliders_)
        if (c->triggers_ == this) c->triggers_ = nullptr;
}

void TriggerSystem::Join(Collider2D& collider) {
    if (collider.triggers_ == this) return;
    if (collider.triggers_) collider.triggers_->Remove(collider);
    colliders_.insert(std::upper_bound(colliders_.begin(), colliders_.end(), &collider, Older), &collider);
    collider.triggers_ = this;
}

bool TriggerSystem::Remove(Collider2D& collider) {
    if (collider.triggers_ != this) return false;
    collider.triggers_ = nullptr;
    const auto it = std::lower_bound(colliders_.begin(), colliders_.end(), &collider, Older);
    if (it != colliders_.end() && *it == &collider) colliders_.erase(it);
    return true;
}

void TriggerSystem::Leave(Collider2D& collider) {
    if (Remove(collider)) EndContacts(collider);
}

void TriggerSystem::Forget(Collider2D& collider) {
    if (!Remove(collider)) return;
    const auto id = collider.creationIndex();
    std::erase_if(contacts_, [&](const Contact& c) { return c.first == id || c.second == id; });
}

bool TriggerSystem::Touching(const Collider2D& a, const Collider2D& b) const {
    const auto lo = std::min(a.creationIndex(), b.creationIndex());
    const auto hi = std::max(a.creationIndex(), b.creationIndex());
    return std::any_of(contacts_.begin(), contacts_.end(),
                       [&](const Contact& c) { return c.first == lo && c.second == hi && c.a && c.b; });
}

void TriggerSystem::Tell(Collider2D& self, Collider2D& other, bool enter) {
    std::vector<Ref<Component>> receivers;
    for (const auto& c : self.object().components())
        if (dynamic_cast<TriggerHandler*>(c.get())) receivers.emplace_back(c.get());
    const Ref<Collider2D> otherRef(&other);
    for (const auto& ref : receivers) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || !otherRef) continue;
        auto* handler = dynamic_cast<TriggerHandler*>(c);
        if (enter)
            scene_.Guard("OnTriggerEnter", [&] { handler->OnTriggerEnter(other); });
        else
            scene_.Guard("OnTriggerExit", [&] { handler->OnTriggerExit(other); });
    }
}

void TriggerSystem::Exit(const Contact& c, bool tellFirst, bool tellSecond) {
    // A side already freed cannot be named to the other: that exit is lost, never read from freed memory.
    if (tellFirst && c.a && c.b) Tell(*c.a, *c.b, false);
    if (tellSecond && c.a && c.b) Tell(*c.b, *c.a, false);
}

void TriggerSystem::EndContacts(Collider2D& collider) {
    const auto id = collider.creationIndex();
    std::vector<Contact> ended;
    std::erase_if(contacts_, [&](const Contact& c) {
        if (c.first != id && c.second != id) return false;
        ended.push_back(c);
        return true;
    });
    // Its own object hears too when only the collider went (the object is still shown and staying).
    const bool selfToo = collider.object().ActiveInHierarchy() && !collider.object().destroyPending();
    for (const Contact& c : ended)
        Exit(c, c.first == id ? selfToo : Staying(c.a), c.second == id ? selfToo : Staying(c.b));
}

void TriggerSystem::Run(double /*dt*/) {
    std::vector<Collider2D*> live;  // by creation order, as the list is
    live.reserve(colliders_.size());
    for (Collider2D* c : colliders_)
        if (Live(*c)) live.push_back(c);

    std::vector<WorldShape> shapes;
    std::vector<Bounds> bounds;
    shapes.reserve(live.size());
    bounds.reserve(live.size());
    for (const Collider2D* c : live) {
        shapes.push_back(c->Shape());
        bounds.push_back(BoundsOf(shapes.back()));
    }

    // Sweep along x: each shape meets the ones that start before it ends.
    std::vector<std::size_t> byLeft(live.size());
    for (std::size_t i = 0; i < byLeft.size(); ++i) byLeft[i] = i;
    std::sort(byLeft.begin(), byLeft.end(), [&](std::size_t x, std::size_t y) {
        return bounds[x].minX != bounds[y].minX ? bounds[x].minX < bounds[y].minX : x < y;
    });
    std::vector<Contact> now;
    for (std::size_t k = 0; k < byLeft.size(); ++k) {
        const Bounds& bk = bounds[byLeft[k]];
        for (std::size_t m = k + 1; m < byLeft.size() && bounds[byLeft[m]].minX <= bk.maxX; ++m) {
            const Bounds& bm = bounds[byLeft[m]];
            if (bm.maxY < bk.minY || bk.maxY < bm.minY) continue;
            const std::size_t i = std::min(byLeft[k], byLeft[m]), j = std::max(byLeft[k], byLeft[m]);
            Collider2D& a = *live[i];
            Collider2D& b = *live[j];
            if (&a.object() == &b.object() || !(a.isTrigger || b.isTrigger)) continue;
            if (Overlaps(shapes[i], shapes[j])) now.push_back({a.creationIndex(), b.creationIndex(), &a, &b});
        }
    }
    std::sort(now.begin(), now.end());

    std::vector<Contact> exits, enters;
    std::set_difference(contacts_.begin(), contacts_.end(), now.begin(), now.end(), std::back_inserter(exits));
    std::set_difference(now.begin(), now.end(), contacts_.begin(), contacts_.end(), std::back_inserter(enters));
    contacts_ = std::move(now);

    for (const Contact& c : exits) Exit(c, Staying(c.a), Staying(c.b));
    for (const Contact& c : enters) {
        // A handler before this one may have hidden or destroyed a side; its contact is gone then.
        auto still = [&] {
            return std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& k) { return k.Same(c); });
        };
        if (still() && c.a && c.b) Tell(*c.a, *c.b, true);
        if (still() && c.a && c.b) Tell(*c.b, *c.a, true);
    }
}

}  // namespace sky
