#pragma once
// An ordered list of scene objects held weakly, as the game manager keeps its open panels and its
// queue of celebration panels. A destroyed object reads as empty but keeps its place.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

class ObjectList {
public:
    void Add(sky::Object& obj) { items_.emplace_back(&obj); }
    // Removes the first occurrence; false when the object is not in the list.
    bool Remove(const sky::Object& obj) {
        auto it = std::find_if(items_.begin(), items_.end(), [&](const sky::Ref<sky::Object>& r) { return r.get() == &obj; });
        if (it == items_.end()) return false;
        items_.erase(it);
        return true;
    }
    bool Contains(const sky::Object& obj) const {
        return std::any_of(items_.begin(), items_.end(), [&](const sky::Ref<sky::Object>& r) { return r.get() == &obj; });
    }
    void RemoveAt(std::size_t i) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i)); }
    void Clear() { items_.clear(); }
    std::size_t Count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // Null for an object destroyed since it was added.
    sky::Object* operator[](std::size_t i) const { return items_.at(i).get(); }

private:
    std::vector<sky::Ref<sky::Object>> items_;
};
