/*
 * Brings components to life, updates them and takes them away again, all through flags kept on
 * each component. Registration and activity changes meet in ReconcileComponent, which sends Awake,
 * OnEnable and OnDisable and queues Start; RunStarts and SyncUpdater then decide who is in the
 * update list. Destroy only marks and queues, and RunDestroys does the freeing as the last step of
 * Frame. Handlers may change the tree or the lists while a pass runs, so the passes go by index,
 * by an adjusted cursor or through Refs.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "platform/scene/Handlers.h"
#include "platform/scene/Resources.h"

namespace sky {

Scene::Scene() : scheduler_(*this), resources_(std::make_unique<Resources>(*this)) {}

Scene::~Scene() {
    // Objects go without their handlers running: the game is over, nothing may reach the services.
    tearingDown_ = true;
    // These are raw pointers, so the list is emptied before the objects are freed; a late
    // SyncUpdater then finds nothing to compare with or erase.
    updaters_.clear();
    for (auto& root : roots_) root->token_->alive = false;
    roots_.clear();
}

Object& Scene::CreateObject(std::string name, Object* parent) {
    auto owned = std::unique_ptr<Object>(new Object(*this, std::move(name)));
    Object& o = *owned;
    o.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(owned));
    return o;
}

std::vector<Object*> Scene::roots() const {
    std::vector<Object*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

// Takes one name off the path and leaves the rest to Object::Find: for "Canvas/BG" the root
// "Canvas" is asked for "BG". Roots may share a name, so one that lacks the rest does not end the
// search.
Object* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Object* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Depth first, a parent before its children. The child lists are walked live, so visit must not
// add, remove or move objects; collect pointers first, as BroadcastAppPause does.
void Scene::ForEachObject(const std::function<void(Object&)>& visit) const {
    std::function<void(Object&)> walk = [&](Object& o) {
        visit(o);
        for (auto& c : o.children_) walk(*c);
    };
    for (auto& r : roots_) walk(*r);
}

std::vector<Object*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    ForEachObject([&](Object& o) {
        if (o.tag() == tag && o.ActiveInHierarchy() && !o.destroyPending()) out.push_back(&o);
    });
    return out;
}

Object* Scene::FindWithTag(std::string_view tag) const {
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::size_t Scene::NextServiceSlot() {
    static std::atomic<std::size_t> next{0};
    // One counter serves all scenes, hence atomic; only the uniqueness of the number matters, so
    // relaxed order is enough.
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Scene::Log(std::string_view line) const {
    if (log_) log_(line);
}

namespace {

// How many different lines a scene remembers having told; beyond it, new ones are told each time
// (a cause that varies without end cannot make the memory grow without end).
constexpr std::size_t kRemembered = 1024;

}  // namespace

void Scene::LogOnce(std::string_view line) const {
    // With the set full, a line it already holds still falls through and stays silent.
    if (loggedOnce_.size() >= kRemembered && loggedOnce_.count(std::string(line)) == 0) {
        Log(line);
        return;
    }
    if (loggedOnce_.emplace(line).second) Log(line);
}

void Scene::LogException(std::string_view what, std::string_view message) const {
    std::string line = std::string("exception in ") + std::string(what) + ": " + std::string(message);
    if (exceptionsSeen_.size() >= kRemembered && exceptionsSeen_.count(line) == 0) {
        Log(line);
        return;
    }
    const long times = ++exceptionsSeen_[line];
    if (times == 1) {
        Log(line);
        return;
    }
    // Finds the smallest power of ten not below times: 7 gives 10 and stays silent, 10 gives 10
    // and is logged, 11 gives 100.
    long power = 10;
    while (power < times) power *= 10;
    if (times == power) Log(line + " (" + std::to_string(times) + " times so far)");
}

// Lifecycle ----------------------------------------------------------------------------------------

void Scene::Register(Component& c) {
    // Orders are unique and only grow; the update list, its binary search and the bound in
    // RunUpdates all rely on that.
    c.order_ = nextOrder_++;
    // Under a pause nothing is sent; Release reconciles the finished subtree later.
    if (paused_ == 0) ReconcileComponent(c, c.object().ActiveInHierarchy());
}

void Scene::ReconcileComponent(Component& c, bool active) {
    if (tearingDown_ || c.destroyPending_ || !c.token_->alive) return;
    // Awake asks only for an active object, so a disabled component gets it too. The flag is set
    // before the call, so a handler that leads back here cannot cause a second Awake.
    if (active && !c.awoken_) {
        c.awoken_ = true;
        Guard("Awake", [&] { c.Awake(); });
    }
    if (!c.token_->alive || c.destroyPending_) return;
    // Awake may have hidden the object or disabled the component: look again.
    const bool live = c.enabled_ && c.object().ActiveInHierarchy();
    if (live && !c.enableSent_) {
        c.enableSent_ = true;
        ++c.enabledStretch_;
        SyncUpdater(c);
        // A component disabled and enabled again before its Start is still in the queue and must
        // not enter it twice.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.emplace_back(&c);
        }
        Guard("OnEnable", [&] { c.OnEnable(); });
    } else if (!live && c.enableSent_) {
        c.enableSent_ = false;
        SyncUpdater(c);
        Guard("OnDisable", [&] { c.OnDisable(); });
    }
}

void Scene::Reconcile(Object& o) {
    if (paused_ > 0 || tearingDown_) return;
    const bool active = o.ActiveInHierarchy();
    if (!active) {
        // Hiding stops the object's routines (delayed calls keep running).
        for (std::size_t i = 0; i < o.components_.size(); ++i) scheduler_.StopRoutines(o.components_[i].get(), {});
    }
    // The size is read again each round, since a handler may add components to this object and
    // move the vector's storage.
    for (std::size_t i = 0; i < o.components_.size(); ++i) ReconcileComponent(*o.components_[i], active);
    // Handlers may add or remove children; walk by index over a stable snapshot of pointers.
    std::vector<Ref<Object>> kids;
    kids.reserve(o.children_.size());
    for (auto& ch : o.children_) kids.emplace_back(ch.get());
    // Children destroyed or given another parent by a handler are passed over.
    for (auto& k : kids)
        if (Object* ch = k.get(); ch && ch->parent_ == &o) Reconcile(*ch);
}

Scene::LifecyclePause::~LifecyclePause() {
    // A pause that ends without Release, as when building throws, only lowers the count and wakes
    // nothing.
    if (!released_) --scene_.paused_;
}

void Scene::LifecyclePause::Release(Object& root) {
    if (released_) return;
    released_ = true;
    // Must come before Reconcile, which returns at once while the count is above 0. Inside an
    // outer pause it still does, and the subtree waits for a later Reconcile.
    --scene_.paused_;
    scene_.Reconcile(root);
}

// Destroy ------------------------------------------------------------------------------------------

void Scene::Destroy(Object& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    Object::leaving_.fetch_add(1, std::memory_order_relaxed);
    // Held as a Ref because the object may be freed with an ancestor before its own turn.
    destroyObjects_.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    destroyComponents_.emplace_back(&component);
}

// Sends only the counterparts of what was sent: OnDisable after OnEnable, OnDestroy after Awake. A
// component that was never active goes silently.
void Scene::TeardownComponent(Component& c) {
    if (c.enableSent_) {
        c.enableSent_ = false;
        SyncUpdater(c);
        Guard("OnDisable", [&] { c.OnDisable(); });
    }
    if (c.awoken_) Guard("OnDestroy", [&] { c.OnDestroy(); });
    // Comes after the handlers, so whatever they scheduled for this owner is dropped as well.
    scheduler_.Forget(&c);
}

void Scene::Teardown(Object& o) {
    for (std::size_t i = 0; i < o.children_.size(); ++i) Teardown(*o.children_[i]);
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        // From here ReconcileComponent ignores the component, and a Destroy of it from a handler
        // returns early.
        o.components_[i]->destroyPending_ = true;
        TeardownComponent(*o.components_[i]);
    }
}

void Scene::RunDestroys() {
    // Handlers of destroyed objects may destroy more; keep going until nothing is pending.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The batch is moved out so that Destroy calls from handlers fill the member list, for the
        // next round, and not the one being walked.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            TeardownComponent(*c);
            Object& owner = c->object();
            auto& list = owner.components_;
            // Looked up only after the teardown, as its handlers may have changed the list.
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
            owner.ComponentsChanged();
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : objects) {
            Object* o = ref.get();
            if (!o) continue;
            Teardown(*o);
            auto& list = o->parent_ ? o->parent_->children_ : roots_;
            auto it = std::find_if(list.begin(), list.end(), [o](auto& p) { return p.get() == o; });
            if (it != list.end()) list.erase(it);  // frees the subtree; its tokens go dead
        }
    }
}

// The frame ----------------------------------------------------------------------------------------

void Scene::RunStarts() {
    // The queue may grow during the loop: a component enabled by another's Start gets its own
    // Start in this same frame.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (!c) continue;
        // Cleared before the checks, so a component skipped because it is disabled can be queued
        // again when next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->enableSent_ || c->destroyPending_) continue;
        c->started_ = true;
        // Joins the update list before Start runs, so if Start disables the component, the usual
        // path takes it out again. Its first Update comes in this same frame.
        SyncUpdater(*c);
        Guard("Start", [&] { c->Start(); });
    }
    startQueue_.clear();
}

// The first place whose order is not below c's: where c stands, or where it belongs. With orders
// 2, 5, 9, order 5 gives 1 and order 7 gives 2.
std::size_t Scene::UpdaterIndex(const Component& c) const {
    const auto it = std::lower_bound(updaters_.begin(), updaters_.end(), c.order_,
                                     [](const Component* u, std::uint64_t order) { return u->order_ < order; });
    return static_cast<std::size_t>(it - updaters_.begin());
}

void Scene::SyncUpdater(Component& c) {
    const bool due = c.started_ && c.enableSent_ && !c.noUpdate_ && !tearingDown_;
    if (due == c.updating_) return;
    c.updating_ = due;
    const std::size_t at = UpdaterIndex(c);
    if (due) {
        updaters_.insert(updaters_.begin() + static_cast<std::ptrdiff_t>(at), &c);
        // Keeps the cursor on the same next component. With entry 2 running the cursor is 3; an
        // insert at 1 makes it 4, while removing entry 2 itself makes it 2. Without this, one
        // would run twice or be missed.
        if (at < updateCursor_) ++updateCursor_;
    } else if (at < updaters_.size() && updaters_[at] == &c) {
        updaters_.erase(updaters_.begin() + static_cast<std::ptrdiff_t>(at));
        if (at < updateCursor_) --updateCursor_;
    }
}

void Scene::ForgetUpdater(Component& c) {
    c.noUpdate_ = true;
    SyncUpdater(c);
}

void Scene::RunUpdates() {
    // The ones that were there when the pass began, in creation order, each if it is still due when
    // its turn comes: an Update may show, hide, enable or disable others, before or after itself.
    const std::uint64_t bound = nextOrder_;
    for (updateCursor_ = 0; updateCursor_ < updaters_.size();) {
        Component* c = updaters_[updateCursor_++];
        // The list is sorted by order, so all that follow are as new and the pass can stop.
        if (c->order_ >= bound) break;
        Guard("Update", [c] { c->Update(); });
        if (c->noUpdate_) SyncUpdater(*c);
    }
    updateCursor_ = 0;
}

void Scene::BroadcastAppPause(bool paused) {
    // Every component there is now, in creation order, each told if it is active and enabled when
    // its turn comes.
    std::vector<Component*> all;
    ForEachObject([&](Object& o) {
        for (auto& c : o.components_) all.push_back(c.get());
    });
    std::sort(all.begin(), all.end(), [](const Component* x, const Component* y) { return x->order_ < y->order_; });
    // Handlers run from here on, so the sorted pointers become Refs, and a component that has gone
    // reads as null.
    std::vector<Ref<Component>> refs(all.begin(), all.end());
    for (const Ref<Component>& ref : refs) {
        Component* c = ref.get();
        if (!c || !c->enableSent_) continue;
        if (auto* h = dynamic_cast<AppPauseHandler*>(c)) Guard("OnAppPause", [&] { h->OnAppPause(paused); });
    }
}

void Scene::Frame(double dt) {
    inFrame_ = true;
    deltaTime_ = dt;
    time_ += dt;
    realtime_ += dt;
    // Clock and count move on before any handler, because the scheduler derives due times and the
    // earliest frame from them.
    ++frameCount_;
    if (auto* input = system(FramePhase::Input)) Guard("input", [&] { input->Run(dt); });
    RunStarts();
    RunUpdates();
    scheduler_.RunDue();
    if (auto* tweens = system(FramePhase::Tweens)) Guard("tweens", [&] { tweens->Run(dt); });
    if (auto* triggers = system(FramePhase::Triggers)) Guard("triggers", [&] { triggers->Run(dt); });
    RunDestroys();
    inFrame_ = false;
}

}  // namespace sky
