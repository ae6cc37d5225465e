/*
 * Implements the scene tree and its rect transforms, with world matrices worked out on demand and
 * cached. The transform fields can be written directly, so a read compares their bits with those
 * the kept matrix was made from. Each recomputed matrix takes a fresh stamp, and children that
 * remember the old stamp recompute in turn, so levels must be checked from the root down. Hiding,
 * showing and reparenting end in the scene's Reconcile, once the tree already has its new state.
 */
#include "platform/scene/Object.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace sky {

// The right-hand map is applied first, so a world matrix is parent * local; swapping the operands
// gives a different result.
Affine Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine Affine::Inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return Affine{0, 0, 0, 0, -tx, -ty};  // a collapsed object maps to its origin
    Affine r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The offset is the inverted linear part applied to the negated translation. With scale 2 and
    // tx 10, a is 0.5 and tx is -5, so 10 maps back to 0.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

// The tokens are cleared before the members are destroyed, so a Ref to this object or one of its
// components already reads null while the component destructors run.
Object::~Object() {
    token_->alive = false;
    if (destroyPending_) leaving_.fetch_sub(1, std::memory_order_relaxed);
    for (auto& c : components_) c->token_->alive = false;
}

bool Object::ActiveInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    scene_->Reconcile(*this);
}

// Returns a snapshot of plain pointers, so the caller can reorder or reparent children while
// walking it; ownership stays with the tree.
std::vector<Object*> Object::children() const {
    std::vector<Object*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // would make a cycle
    // The world values have to be read before the move, as they are derived through the old
    // parent.
    const Vec2 world = WorldPosition();
    const float worldRot = WorldRotation();
    const Vec2 worldScale = WorldScale();

    std::vector<std::unique_ptr<Object>>& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase; erasing a filled slot would delete this object. It
    // then joins the end of the new list, a null parent meaning the scene's roots.
    std::unique_ptr<Object> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    (newParent ? newParent->children_ : scene_->roots_).push_back(std::move(self));

    if (worldPositionStays) {
        const Vec2 parentScale = parent_ ? parent_->WorldScale() : Vec2{1, 1};
        // World scale 2 under a parent of scale 4 gives a local scale of 0.5. A parent axis of
        // scale zero cannot be divided out, so that axis becomes 0.
        localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                      parentScale.y != 0 ? worldScale.y / parentScale.y : 0};
        SetWorldRotation(worldRot);
        SetWorldPosition(world);
    }
    scene_->Reconcile(*this);
}

int Object::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Object::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int from = SiblingIndex();
    // The target counts positions after the removal: moving A to 2 in A B C D leaves B C D, then
    // gives B C A D. Out-of-range indices are clamped to the ends.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    std::unique_ptr<Object> self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

void Object::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

Object* Object::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Object* Object::Find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "a//b" finds the same as "a/b". A path with no named part
        // stays at this object and gives null.
        at = part.empty() ? at : at->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(at == this ? nullptr : at);
}

std::string Object::Path() const {
    std::string path = name_;
    for (const Object* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
    return path;
}

// Anchors that are apart stretch with the parent: from 0 to 1 in a parent 800 wide, a sizeDelta of
// -20 gives 780. The recursion ends at a root, which measures against the canvas.
Vec2 Object::Size() const {
    const Vec2 parentSize = parent_ ? parent_->Size() : Vec2{kCanvasWidth, kCanvasHeight};
    return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
}

Vec2 Object::LocalPosition() const {
    // Centred anchors add no offset whatever the parent's size, which saves the walk up the tree
    // in Size().
    if (anchorMin == Vec2{0.5f, 0.5f} && anchorMax == Vec2{0.5f, 0.5f}) return anchoredPosition;
    const Vec2 parentSize = parent_ ? parent_->Size() : Vec2{kCanvasWidth, kCanvasHeight};
    const Vec2 anchorCentre{((anchorMin.x + anchorMax.x) * 0.5f - 0.5f) * parentSize.x,
                            ((anchorMin.y + anchorMax.y) * 0.5f - 0.5f) * parentSize.y};
    return anchorCentre + anchoredPosition;
}

// Shifting by the difference leaves the anchors' own contribution untouched, so it need not be
// worked out here.
void Object::SetLocalPosition(Vec2 p) { anchoredPosition += p - LocalPosition(); }

// Moves the lower edges and keeps the upper ones. For size 100 at 0, setting -30 gives a delta of
// 20, size 80 and position 10: edges -30 and 50.
void Object::SetOffsetMin(Vec2 v) {
    const Vec2 delta = v - OffsetMin();
    sizeDelta -= delta;
    anchoredPosition += delta * 0.5f;
}

void Object::SetOffsetMax(Vec2 v) {
    const Vec2 delta = v - OffsetMax();
    sizeDelta += delta;
    anchoredPosition += delta * 0.5f;
}

Affine Object::LocalMatrix() const {
    // The initial zero bits match the initial cosine 1 and sine 0, so an object that has never
    // been turned skips the trigonometry.
    const std::uint32_t turn = std::bit_cast<std::uint32_t>(localRotation);
    if (turn != turnBits_) {
        // The same numbers as working them out every time: a pure function of the same bits.
        const float r = Radians(localRotation);
        cos_ = std::cos(r);
        sin_ = std::sin(r);
        turnBits_ = turn;
    }
    const float cs = cos_, sn = sin_;
    const Vec2 p = LocalPosition();
    return Affine{cs * localScale.x, sn * localScale.x, -sn * localScale.y, cs * localScale.y, p.x, p.y};
}

namespace {
// Compares the bits, so that -0 and 0 differ and a NaN equals itself: the same bits make the same
// matrix.
std::uint64_t Bits(Vec2 v) { return std::bit_cast<std::uint64_t>(v); }

// Stamps are unique across the process: each thread takes them from a block of its own.
std::uint64_t NextWorldStamp() {
    constexpr std::uint64_t kBlock = 1 << 16;
    static std::atomic<std::uint64_t> nextBlock{0};
    thread_local std::uint64_t next = 0, end = 0;
    if (next == end) {
        // The + 1 keeps 0 out of the stamps, as 0 means "no matrix yet". The first block yields 1
        // to 65535 and the second starts at 65537.
        next = nextBlock.fetch_add(1, std::memory_order_relaxed) * kBlock + 1;
        end = next + kBlock - 1;
    }
    return next++;
}
}  // namespace

[[gnu::always_inline]] inline bool Object::SameInputs() const {
    // The size does not enter this object's own matrix, but children place themselves by it.
    // Comparing it here gives this level a new stamp when it changes, which makes them recompute.
    const std::uint64_t diff = (Bits(anchoredPosition) ^ inputBits_[0]) | (Bits(sizeDelta) ^ inputBits_[1]) |
                               (Bits(anchorMin) ^ inputBits_[2]) | (Bits(anchorMax) ^ inputBits_[3]) |
                               (Bits(localScale) ^ inputBits_[4]) |
                               (std::bit_cast<std::uint32_t>(localRotation) ^ rotationBits_);
    return diff == 0;
}

void Object::KeepInputs() const {
    inputBits_[0] = Bits(anchoredPosition);
    inputBits_[1] = Bits(sizeDelta);
    inputBits_[2] = Bits(anchorMin);
    inputBits_[3] = Bits(anchorMax);
    inputBits_[4] = Bits(localScale);
    rotationBits_ = std::bit_cast<std::uint32_t>(localRotation);
}

namespace {
thread_local std::uint64_t steadySpan = 0;  // the open steady span, 0 for none
thread_local std::uint64_t lastSteadySpan = 0;
}  // namespace

// Only the outermost instance opens and closes the span, so a nested one going out of scope does
// not end it early. A new number makes marks from the thread's earlier spans stale.
SteadyTransforms::SteadyTransforms() : opened_(steadySpan == 0) {
    if (opened_) steadySpan = ++lastSteadySpan;
}

SteadyTransforms::~SteadyTransforms() {
    if (opened_) steadySpan = 0;
}

[[gnu::always_inline]] inline void Object::CheckLevel(std::uint64_t span) const {
    steadyChecked_ = span;
    // The parent must already be up to date, or its old stamp would let an outdated matrix pass. A
    // root uses 0 for the missing parent.
    const std::uint64_t parentStamp = parent_ ? parent_->worldStamp_ : 0;
    if (worldStamp_ != 0 && parentStamp == parentStampSeen_ && parent_ == parentSeen_ && SameInputs()) return;
    world_ = parent_ ? parent_->world_ * LocalMatrix() : LocalMatrix();
    KeepInputs();
    parentSeen_ = parent_;
    parentStampSeen_ = parentStamp;
    worldStamp_ = NextWorldStamp();
}

const Affine& Object::CachedWorld() const {
    const std::uint64_t span = steadySpan;
    if (span != 0) {
        if (steadyChecked_ == span) return world_;
        // The usual case inside a span: one or two levels below an ancestor already checked in it
        // (a flyer's root and its slot under the hangar), checked in the same order as below.
        const Object* up = parent_;
        if (up != nullptr) {
            if (up->steadyChecked_ == span) {
                CheckLevel(span);
                return world_;
            }
            if (up->parent_ != nullptr && up->parent_->steadyChecked_ == span) {
                up->CheckLevel(span);
                CheckLevel(span);
                return world_;
            }
        }
    }
    // The chain up to the root (or to an ancestor already checked in this steady span), then its
    // levels checked from the top down: each after its parent, as a call per level would, without
    // the calls.
    constexpr int kChain = 24;
    const Object* chain[kChain];
    int n = 0;
    const Object* top = this;
    // Outside a span the walk goes to the root on each call, since any ancestor's fields may have
    // been written since the last one.
    for (; top != nullptr && !(span != 0 && top->steadyChecked_ == span); top = top->parent_) {
        if (n == kChain) {
            // With 30 levels to check, the nearest 24 are in the array and this call brings the
            // other 6 up to date before they are used.
            top->CachedWorld();  // a tree this deep: the rest the long way
            break;
        }
        chain[n++] = top;
    }
    while (n > 0) chain[--n]->CheckLevel(span);
    return world_;
}


void Object::ForgetSteadyCheck() const {
    if (steadySpan == 0) return;
    // An open span is never numbered 0, so this forces a new check. The whole subtree needs it,
    // because a marked descendant returns its matrix without looking at its parents.
    steadyChecked_ = 0;
    for (const auto& child : children_) child->ForgetSteadyCheck();
}

const Affine& Object::InverseWorld() const {
    const Affine& world = CachedWorld();
    // The comparison must follow CachedWorld(), which may renew worldStamp_. That stamp is nonzero
    // by then, so the initial inverseStamp_ of 0 leads to a first computation.
    if (inverseStamp_ != worldStamp_) {
        inverse_ = world.Inverse();
        inverseStamp_ = worldStamp_;
    }
    return inverse_;
}

Vec2 Object::WorldPosition() const {
    const Vec2 p = LocalPosition();
    return parent_ ? parent_->LocalToWorld(p) : p;
}

void Object::SetWorldPosition(Vec2 world) {
    SetLocalPosition(parent_ ? parent_->WorldToLocal(world) : world);
}

// Sums the degrees without wrapping: 350 under a parent at 20 gives 370.
float Object::WorldRotation() const {
    float r = localRotation;
    for (const Object* o = parent_; o; o = o->parent_) r += o->localRotation;
    return r;
}

void Object::SetWorldRotation(float degrees) {
    localRotation = degrees - (parent_ ? parent_->WorldRotation() : 0.0f);
}

Vec2 Object::WorldScale() const {
    Vec2 s = localScale;
    for (const Object* o = parent_; o; o = o->parent_) s = {s.x * o->localScale.x, s.y * o->localScale.y};
    return s;
}

// Testing in local space lets the unscaled, unturned size serve as the bounds. Edges count as
// inside: a width of 100 accepts x from -50 to 50.
bool Object::ContainsWorldPoint(Vec2 world) const {
    const Vec2 local = WorldToLocal(world);
    const Vec2 half = Size() * 0.5f;
    return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y;
}

void Object::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    // Kept lookups, including "none found" answers, are dropped before Register, so a GetComponent
    // call from there on can find the new component.
    ComponentsChanged();
    scene_->Register(c);
}

bool Object::ComponentGone(const Component& c) { return !c.lifeToken()->alive; }

}  // namespace sky
