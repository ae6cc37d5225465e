#pragma once
// A listener list, as buttons, fields and the game's own events keep them.
//
// A listener may name the component that owns it: it is dropped once that component is destroyed
// or, when asked, once the component stops being active and enabled (a listener connected in
// OnEnable then lives exactly as long as that enabled stretch). Connect gives a handle instead, for
// listeners that belong to something other than a component: the listener goes with the handle.
// Either way nothing is ever called on behalf of an owner that has gone, and the signal may die
// before or after its listeners' owners.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Subscription.h"
#include "platform/scene/Component.h"

namespace sky {

enum class ListenUntil { Destroyed, Disabled };

template <typename... Args>
class Signal {
public:
    Signal() = default;
    // A copied signal starts with no listeners: listeners belong to the one they were added to.
    Signal(const Signal&) : Signal() {}
    Signal& operator=(const Signal&) { return *this; }

    // A listener that lives as long as the signal.
    void AddListener(std::function<void(Args...)> f) { Add(std::move(f), nullptr, ListenUntil::Destroyed); }
    // A listener owned by `owner`.
    void AddListener(const Component& owner, std::function<void(Args...)> f,
                     ListenUntil until = ListenUntil::Destroyed) {
        Add(std::move(f), &owner, until);
    }
    // A listener that lives as long as the returned handle.
    [[nodiscard]] Subscription Connect(std::function<void(Args...)> f) {
        const std::uint64_t id = Add(std::move(f), nullptr, ListenUntil::Destroyed);
        return Subscription([weak = std::weak_ptr<List>(list_), id] {
            if (auto list = weak.lock()) Erase(*list, id);
        });
    }

    void RemoveAllListeners() { list_->entries.clear(); }
    // Listeners whose owners are still there.
    std::size_t size() const {
        std::size_t n = 0;
        for (const Entry& e : list_->entries) n += e.Live() ? 1 : 0;
        return n;
    }

    // Calls every live listener in the order they were added. A listener may add or remove
    // listeners (the call goes on over the list as it was), destroy its owner, or drop the signal's
    // holder: each later listener is still asked whether it is live right before its call.
    void Invoke(Args... args) const {
        const std::shared_ptr<List> keep = list_;
        std::erase_if(keep->entries, [](const Entry& e) { return !e.Live(); });
        const std::vector<Entry> snapshot = keep->entries;
        for (const Entry& e : snapshot)
            if (e.Live() && Contains(*keep, e.id)) e.f(args...);
    }

private:
    struct Entry {
        std::uint64_t id = 0;
        std::function<void(Args...)> f;
        const Component* owner = nullptr;
        std::weak_ptr<LifeToken> ownerToken;
        ListenUntil until = ListenUntil::Destroyed;
        std::uint64_t stretch = 0;

        bool Live() const {
            if (owner == nullptr) return true;
            const auto token = ownerToken.lock();
            if (!token || !token->alive) return false;
            if (until == ListenUntil::Disabled)
                return owner->isActiveAndEnabled() && owner->enabledStretch() == stretch;
            return true;
        }
    };
    struct List {
        std::vector<Entry> entries;
        std::uint64_t nextId = 1;
    };

    std::uint64_t Add(std::function<void(Args...)> f, const Component* owner, ListenUntil until) {
        Entry e;
        e.id = list_->nextId++;
        e.f = std::move(f);
        e.owner = owner;
        if (owner != nullptr) {
            e.ownerToken = owner->lifeToken();
            e.stretch = owner->enabledStretch();
        }
        e.until = until;
        list_->entries.push_back(std::move(e));
        return list_->entries.back().id;
    }
    static void Erase(List& list, std::uint64_t id) {
        std::erase_if(list.entries, [id](const Entry& e) { return e.id == id; });
    }
    static bool Contains(const List& list, std::uint64_t id) {
        for (const Entry& e : list.entries)
            if (e.id == id) return true;
        return false;
    }

    std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace sky
