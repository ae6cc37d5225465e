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

// A live collider's box in the sweep; `index` is its place in the pass's live colliders.
struct SweepEntry {
    Bounds box;
    std::size_t index;
    bool operator<(const SweepEntry& o) const { return box.minX != o.box.minX ? box.minX < o.box.minX : index < o.index; }
};

// A pair found touching in this frame's pass; a and b index the pass's live colliders.
struct Touch {
    std::uint64_t first, second;
    std::size_t a, b;
    bool operator<(const Touch& o) const { return first != o.first ? first < o.first : second < o.second; }
};

}  // namespace

struct TriggerSystem::Pass {
    std::vector<Collider2D*> live;  // by creation order, as the list is
    std::vector<WorldShape> shapes;
    std::vector<SweepEntry> byLeft;
    std::vector<Touch> touches;
    std::vector<Contact> next, exits, enters;
};

TriggerSystem::TriggerSystem(Scene& scene) : scene_(scene), pass_(std::make_unique<Pass>()) {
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

bool TriggerSystem::StillTouching(const Contact& c) const {
    return std::binary_search(contacts_.begin(), contacts_.end(), c);
}

void TriggerSystem::Tell(Collider2D& self, Collider2D& other, bool enter) {
    // The handlers there are now; each is told if it is still there and active when its turn comes.
    struct Receiver {
        Ref<Component> component;
        TriggerHandler* handler;
    };
    if (self.handlersAt_ != self.object().componentsVersion()) {
        self.handlers_.clear();
        for (const auto& c : self.object().components())
            if (auto* handler = dynamic_cast<TriggerHandler*>(c.get())) self.handlers_.push_back({c.get(), handler});
        self.handlersAt_ = self.object().componentsVersion();
    }
    constexpr std::size_t kInPlace = 4;
    Receiver inPlace[kInPlace];
    std::vector<Receiver> more;
    std::size_t count = 0;
    for (const Collider2D::Handler& h : self.handlers_) {
        if (count < kInPlace) {
            inPlace[count] = {h.component, h.handler};
        } else {
            if (more.empty()) more.assign(inPlace, inPlace + kInPlace);
            more.push_back({h.component, h.handler});
        }
        ++count;
    }
    const Receiver* receivers = more.empty() ? inPlace : more.data();
    const Ref<Collider2D> otherRef(&other);
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = receivers[i].component.get();
        if (!c || !c->isActiveAndEnabled() || !otherRef) continue;
        TriggerHandler* handler = receivers[i].handler;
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
    Pass& p = *pass_;
    p.live.clear();
    for (Collider2D* c : colliders_)
        if (Live(*c)) p.live.push_back(c);

    p.shapes.clear();
    {
        // Only shapes are read here: the colliders' common ancestors are checked once.
        const SteadyTransforms steady;
        for (const Collider2D* c : p.live) p.shapes.push_back(c->Shape());
    }

    // Sweep along x: each shape meets the ones that start before it ends. The order of the last
    // frame is the start: things move a little between frames, so it is nearly sorted already.
    const std::size_t n = p.live.size();
    if (p.byLeft.size() == n) {
        for (SweepEntry& e : p.byLeft) e.box = BoundsOf(p.shapes[e.index]);
        for (std::size_t i = 1; i < n; ++i) {
            const SweepEntry e = p.byLeft[i];
            std::size_t j = i;
            for (; j > 0 && e < p.byLeft[j - 1]; --j) p.byLeft[j] = p.byLeft[j - 1];
            p.byLeft[j] = e;
        }
    } else {
        p.byLeft.clear();
        for (std::size_t i = 0; i < n; ++i) p.byLeft.push_back({BoundsOf(p.shapes[i]), i});
        std::sort(p.byLeft.begin(), p.byLeft.end());
    }
    p.touches.clear();
    for (std::size_t k = 0; k < n; ++k) {
        const Bounds bk = p.byLeft[k].box;
        for (std::size_t m = k + 1; m < n && p.byLeft[m].box.minX <= bk.maxX; ++m) {
            const Bounds& bm = p.byLeft[m].box;
            if (bm.maxY < bk.minY || bk.maxY < bm.minY) continue;
            const std::size_t i = std::min(p.byLeft[k].index, p.byLeft[m].index);
            const std::size_t j = std::max(p.byLeft[k].index, p.byLeft[m].index);
            const Collider2D& a = *p.live[i];
            const Collider2D& b = *p.live[j];
            if (&a.object() == &b.object() || !(a.isTrigger || b.isTrigger)) continue;
            if (a.group != 0 && a.group == b.group) continue;
            if (Overlaps(p.shapes[i], p.shapes[j])) p.touches.push_back({a.creationIndex(), b.creationIndex(), i, j});
        }
    }
    std::sort(p.touches.begin(), p.touches.end());

    // The same pairs as before: nothing to tell.
    const auto sameKey = [](const Contact& c, const Touch& t) { return c.first == t.first && c.second == t.second; };
    if (std::equal(contacts_.begin(), contacts_.end(), p.touches.begin(), p.touches.end(), sameKey)) return;

    // Merge the sorted lists: what is only in the old one ended, what is only in the new one began.
    p.next.clear();
    p.exits.clear();
    p.enters.clear();
    std::size_t old = 0, fresh = 0;
    while (old < contacts_.size() || fresh < p.touches.size()) {
        const bool takeOld = fresh == p.touches.size() ||
                             (old < contacts_.size() && (contacts_[old].first != p.touches[fresh].first
                                                             ? contacts_[old].first < p.touches[fresh].first
                                                             : contacts_[old].second < p.touches[fresh].second));
        if (takeOld) {
            p.exits.push_back(std::move(contacts_[old++]));
        } else if (old < contacts_.size() && sameKey(contacts_[old], p.touches[fresh])) {
            p.next.push_back(std::move(contacts_[old++]));
            ++fresh;
        } else {
            const Touch& t = p.touches[fresh++];
            p.next.push_back({t.first, t.second, p.live[t.a], p.live[t.b]});
            p.enters.push_back(p.next.back());
        }
    }
    contacts_.swap(p.next);

    for (const Contact& c : p.exits) Exit(c, Staying(c.a), Staying(c.b));
    for (const Contact& c : p.enters) {
        // A handler before this one may have hidden or destroyed a side; its contact is gone then.
        if (StillTouching(c) && c.a && c.b) Tell(*c.a, *c.b, true);
        if (StillTouching(c) && c.a && c.b) Tell(*c.b, *c.a, true);
    }
}

}  // namespace sky
