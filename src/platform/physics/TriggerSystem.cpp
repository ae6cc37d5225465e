#include "platform/physics/TriggerSystem.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/scene/Handlers.h"

namespace sky {

namespace {

bool Live(const Collider2D& c) { return c.isActiveAndEnabled() && !c.object().destroyPending(); }

// An object about to be destroyed is not told about contacts it is leaving.
bool Staying(const Ref<Collider2D>& side) { return side && !side->object().destroyPending(); }

}  // namespace

TriggerSystem::TriggerSystem(Scene& scene) : scene_(scene) { scene_.Provide(*this); }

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
    std::vector<Collider2D*> live;
    scene_.ForEachObject([&](Object& o) {
        for (Collider2D* c : o.GetComponents<Collider2D>())
            if (Live(*c)) live.push_back(c);
    });
    std::sort(live.begin(), live.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->creationIndex() < y->creationIndex(); });

    std::vector<WorldShape> shapes;
    shapes.reserve(live.size());
    for (const Collider2D* c : live) shapes.push_back(c->Shape());

    std::vector<Contact> now;  // sorted by construction
    for (std::size_t i = 0; i < live.size(); ++i) {
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            Collider2D& a = *live[i];
            Collider2D& b = *live[j];
            if (&a.object() == &b.object() || !(a.isTrigger || b.isTrigger)) continue;
            if (Overlaps(shapes[i], shapes[j])) now.push_back({a.creationIndex(), b.creationIndex(), &a, &b});
        }
    }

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
