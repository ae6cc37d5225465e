#pragma once
// A scene object: a node of the scene tree with a name, a tag, an own active flag, ordered children,
// a rect transform on the canvas and a list of components. Objects are created and destroyed only
// through their Scene, which owns them; everything else holds a Ref.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

namespace sky {

class Scene;
class Component;

// A 2D affine map: world = m * local.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1;  // linear part: x' = a x + c y, y' = b x + d y
    float tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyLinear(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    Affine operator*(const Affine& o) const;
    Affine Inverse() const;
};

// While one is open, the thread promises that no rect transform changes unless it says so
// (Object::ForgetSteadyCheck): a world matrix checked once in its span is taken as it is for the rest
// of it, so objects that share ancestors check them once. For passes of the runtime that read many
// matrices and run no game code in between (the trigger shapes, the flyers' laps). Nested ones join
// the outer one.
class SteadyTransforms {
public:
    SteadyTransforms();
    ~SteadyTransforms();
    SteadyTransforms(const SteadyTransforms&) = delete;
    SteadyTransforms& operator=(const SteadyTransforms&) = delete;

private:
    bool opened_;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    Scene& scene() const { return *scene_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Shown/hidden is the own active flag; active in the hierarchy needs every ancestor shown too.
    bool activeSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    // Destroy was called and the end of the frame has not come yet.
    bool destroyPending() const { return destroyPending_; }
    // Some object, in any scene, is waiting for its destroy: while none is, nothing is leaving.
    static bool AnyLeaving() { return leaving_.load(std::memory_order_relaxed) > 0; }

    // The tree.
    Object* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Object* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    std::vector<Object*> children() const;
    // Keeps the world position (worldPositionStays) or the local numbers.
    void SetParent(Object* newParent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // "a/b/c" below this object, by names; the first match at each level.
    Object* Find(std::string_view path) const;
    Object* FindChild(std::string_view name) const;
    std::string Path() const;  // from the scene root: "Canvas/BG/Grid1"
    bool IsChildOf(const Object& ancestor) const;

    // The rect transform. The rect is centred on the object's position; anchors are fractions of the
    // parent's rect (0.5, 0.5 is its centre, the default), anchored position the offset from them.
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 localScale{1, 1};
    float localRotation = 0;  // degrees about z, counter-clockwise

private:
    // What a world-matrix look-up reads at every level of the tree, next to the rect transform so
    // that a level costs a cache line or two. The kept matrix and what it was worked out from: this
    // object's rect transform and parent, bit for bit, and the parent's matrix by its stamp. The
    // fields are open to everyone, so any change is noticed by comparing with them rather than by a
    // setter.
    mutable std::uint32_t rotationBits_ = 0;
    Object* parent_ = nullptr;
    mutable std::uint64_t worldStamp_ = 0;        // unique across the process, new at each change
    mutable std::uint64_t inputBits_[5] = {};     // anchored position, size, anchors, scale
    mutable std::uint64_t parentStampSeen_ = 0;
    mutable const Object* parentSeen_ = nullptr;
    mutable std::uint64_t steadyChecked_ = 0;     // the steady span in which it was last checked
    bool active_ = true;
    bool destroyPending_ = false;
    mutable Affine world_;

public:

    Vec2 Size() const;                 // rect size in the parent's units
    Vec2 LocalPosition() const;        // centre in the parent's space
    void SetLocalPosition(Vec2 p);
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * 0.5f; }
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * 0.5f; }
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    Affine LocalMatrix() const;
    // Kept from the last call while neither this object's rect transform nor its parent nor any
    // ancestor's has changed since.
    Affine WorldMatrix() const { return CachedWorld(); }
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 world);
    float WorldRotation() const;
    void SetWorldRotation(float degrees);
    Vec2 WorldScale() const;           // lossy scale: product of the ancestors' scales
    // Inside a SteadyTransforms span, after a pass of the runtime changed this object's rect
    // transform: it and everything below it are checked again when next read. Nothing outside one.
    void ForgetSteadyCheck() const;
    Vec2 LocalToWorld(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 WorldToLocal(Vec2 world) const { return InverseWorld().Apply(world); }
    bool ContainsWorldPoint(Vec2 world) const;  // inside this object's rect

    // Components, in the order they were added.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // The first of that kind; the answer is kept until a component is added or removed, as game code
    // asks the same question every frame. (A component is freed only after it has left the list, or
    // with its object.)
    template <typename T>
    T* GetComponent() const {
        const void* kind = &typeid(T);
        for (const Lookup& l : lookups_)
            if (l.kind == kind) return static_cast<T*>(l.cast);
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentGone(*c)) return Remember(kind, c.get(), t);
        return Remember(kind, nullptr, static_cast<T*>(nullptr));
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentGone(*c)) out.push_back(t);
        return out;
    }
    // Depth first from this object; hidden objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component joins or leaves the list: what was found in the list at one
    // version still holds while the version stays.
    std::uint64_t componentsVersion() const { return componentsVersion_; }

private:
    friend class Scene;
    Object(Scene& scene, std::string name);
    void Attach(std::unique_ptr<Component> component);
    static bool ComponentGone(const Component& c);
    template <typename T>
    T* Remember(const void* kind, Component* found, T* cast) const {
        std::erase_if(lookups_, [kind](const Lookup& l) { return l.kind == kind; });
        lookups_.push_back({kind, found, cast});
        return cast;
    }
    void ComponentsChanged() {
        lookups_.clear();
        ++componentsVersion_;
    }
    const Affine& CachedWorld() const;
    const Affine& InverseWorld() const;  // kept with the world matrix it inverts
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    struct Lookup {
        const void* kind;   // the type asked for
        Component* found;   // null: none
        void* cast;         // found, as that type
    };
    mutable std::vector<Lookup> lookups_;
    std::uint64_t componentsVersion_ = 1;
    static inline std::atomic<std::size_t> leaving_{0};  // marked for the destroy and not freed yet
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();

    bool SameInputs() const;
    void KeepInputs() const;
    // Brings this level's matrix up to date, its parent's being so already.
    void CheckLevel(std::uint64_t span) const;
    mutable Affine inverse_;
    mutable std::uint64_t inverseStamp_ = 0;      // the world stamp inverse_ was made from
    // The turn's cosine and sine, kept while the rotation stays the same.
    mutable std::uint32_t turnBits_ = 0;
    mutable float cos_ = 1, sin_ = 0;
};

}  // namespace sky
