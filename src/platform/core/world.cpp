/*
 * Drives objects and behaviours through creation, activation, start, per-frame calls and teardown.
 * Wake delivers Awake and OnEnable and queues Start; RunStarts delivers Start and enters the
 * behaviour for the per-phase lists that RunPhase walks. Destroying only marks and queues, and
 * TearDownDestroyed later delivers OnDisable and OnDestroy, drops delayed calls and routines, and
 * frees the object. Callbacks may change the world while a pass runs, so the wake, start and
 * teardown passes gather Ref handles first and check each one again before its call.
 */
#include "platform/core/world.hpp"

#include <algorithm>

#include "platform/core/application.hpp"
#include "platform/core/scheduler.hpp"

namespace platform {

namespace {
// Lower execution order first, then lower instance ID, so behaviours of equal order keep a fixed
// sequence. The phase lists stay sorted by this, and ApplyPhaseChanges relies on it when it
// merges.
bool RunsBefore(const Behaviour* a, const Behaviour* b) {
    int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    if (oa != ob) return oa < ob;
    return a->GetInstanceID() < b->GetInstanceID();
}

// True when the behaviour, its object or one of its parents is to be destroyed this frame.
bool Doomed(const Behaviour* b) {
    if (b->destroyRequested()) return true;
    // RequestDestroy marks only the object it is given, and the mark reaches the objects below
    // only in TearDownObject, so until then a doomed parent has to be looked for upwards.
    for (const Transform* t = b->transform(); t; t = t->parent())
        if (t->gameObject()->destroyRequested()) return true;
    return false;
}

std::vector<GameObject*> Subtree(GameObject* root) {
    std::vector<GameObject*> out;
    root->VisitTree(true, [&](const GameObject* g) {
        out.push_back(const_cast<GameObject*>(g));
        return true;
    });
    return out;
}
}  // namespace

World::World(Application& app) : app_(app) {}
World::~World() = default;

std::string World::CallSite(const Behaviour* b, const char* what) {
    std::string where = std::string(b ? b->className() : "?") + "." + what;
    if (b) where += " on '" + b->name() + "'";
    return where;
}

// Calls nest: objects made until the outermost EndConstruction are not live, and behaviours
// attached to them are not woken. A whole group can thus be built and linked before any Awake
// runs.
void World::BeginConstruction() {
    ++constructionDepth_;
}

void World::EndConstruction() {
    if (--constructionDepth_ > 0) return;
    std::vector<GameObject*> objects;
    // Swapped out so that a construction begun inside one of the Awake calls below fills a list of
    // its own.
    objects.swap(constructed_);
    // The whole group goes live before the first Awake, so a behaviour attached or enabled on any
    // of its active objects from a callback is woken at once.
    for (GameObject* g : objects)
        g->live_ = true;
    std::vector<GameObject*> active;
    for (GameObject* g : objects)
        if (g->activeInHierarchy_) active.push_back(g);
    Wake(active);
}

GameObject* World::NewObject(std::string name, Transform* parent, Scene* scene) {
    // A child always lives in its parent's scene, whatever scene was passed.
    if (parent) scene = parent->gameObject()->scene();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->scene_ = scene;
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = go;
    go->transform_ = transform.get();
    go->components_.push_back(std::move(transform));
    go->sceneOrder_ = ++sceneOrder_;
    if (scene)
        scene->objects_.push_back(std::move(owned));
    else
        throw std::logic_error("GameObject::New with no scene loaded");
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    }
    // Taken from the parent directly, without RefreshActive: the object has only its transform so
    // far, so there is nothing to wake.
    go->activeInHierarchy_ = !parent || parent->gameObject()->activeInHierarchy_;
    if (constructionDepth_ > 0) {
        constructed_.push_back(go);
    } else {
        go->live_ = true;
    }
    return go;
}

void World::Attach(GameObject* go, std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = go;
    go->components_.push_back(std::move(component));
    // Behaviours on an object under construction are woken by EndConstruction, and those on an
    // inactive one when RefreshActive finds it active again.
    if (!go->live_ || !go->activeInHierarchy_) return;
    if (auto* b = dynamic_cast<Behaviour*>(c)) WakeBehaviour(b);
}

void World::CollectHierarchyChange(GameObject* go, bool parentActive,
                                   std::vector<GameObject*>& out) {
    bool now = parentActive && go->activeSelf_;
    // The walk stops where the state does not change. When a parent is switched on, a child whose
    // own activeSelf_ is false stays inactive, and nothing under it needs a visit. The flags of
    // the whole subtree are settled here, before any callback runs.
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    out.push_back(go);
    for (Transform* child : go->transform_->children_)
        CollectHierarchyChange(child->gameObject(), now, out);
}

void World::SetActive(GameObject* go, bool value) {
    if (go->activeSelf_ == value) return;
    go->activeSelf_ = value;
    // Under an inactive parent this changes nothing more; the object's own flag counts once the
    // parent becomes active.
    RefreshActive(go);
}

void World::RefreshActive(GameObject* go) {
    Transform* parent = go->transform_->parent_;
    bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
    std::vector<GameObject*> changed;
    CollectHierarchyChange(go, parentActive, changed);
    std::vector<GameObject*> live;
    // Objects still under construction keep their new flag but get no callbacks; EndConstruction
    // reads the flag when it picks what to wake.
    for (GameObject* g : changed)
        if (g->live_) live.push_back(g);
    // Every changed object went the way `go` went.
    if (go->activeInHierarchy_)
        Wake(live);
    else
        Sleep(live);
}

void World::Wake(const std::vector<GameObject*>& objects) {
    std::vector<Ref<Behaviour>> order;
    for (GameObject* g : objects)
        for (auto& c : g->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) order.emplace_back(b);
    // Sorted across all the objects together, so execution order holds between objects and not
    // just within one.
    std::stable_sort(order.begin(), order.end(),
                     [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
                         return RunsBefore(a.raw(), b.raw());
                     });
    for (auto& ref : order) {
        Behaviour* b = ref.get();
        // An earlier Awake may have deactivated or destroyed this one's object.
        if (b && b->gameObject()->activeInHierarchy_) WakeBehaviour(b);
    }
}

void World::WakeBehaviour(Behaviour* b) {
    Ref<Behaviour> ref(b);
    if (!b->awoken_) {
        // Set before the call, so an Awake that toggles its own behaviour or object does not run a
        // second time.
        b->awoken_ = true;
        SafeCall(b, "Awake", [b] { b->Awake(); });
    }
    // Asked again because Awake may have disabled or deactivated the behaviour. Awake itself runs
    // on a disabled behaviour too; only OnEnable and Start wait for it to be enabled.
    if (ref && b->enabled_ && b->gameObject()->activeInHierarchy_) DeliverEnable(b);
}

void World::DeliverEnable(Behaviour* b) {
    // This flag pairs the callbacks: OnEnable is not repeated without an OnDisable between, and
    // DeliverDisable does nothing unless OnEnable was delivered.
    if (b->enableDelivered_) return;
    b->enableDelivered_ = true;
    // A behaviour that has already started returns to its phase lists here; a new one joins them
    // in RunStarts, so it gets no Update before Start.
    if (b->started_) JoinPhases(b);
    SafeCall(b, "OnEnable", [b] { b->OnEnable(); });
    // startQueued_ keeps one entry per behaviour when it is disabled and enabled again before its
    // Start.
    if (!b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        startQueue_.emplace_back(b);
    }
}

void World::DeliverDisable(Behaviour* b) {
    if (!b->enableDelivered_) return;
    b->enableDelivered_ = false;
    // Leaves first, so a behaviour disabled in the middle of a phase gets no further call from
    // that walk.
    LeavePhases(b);
    SafeCall(b, "OnDisable", [b] { b->OnDisable(); });
}

void World::Sleep(const std::vector<GameObject*>& objects) {
    // Gathered first: an OnDisable may add components to the objects being walked.
    std::vector<Ref<Behaviour>> asleep;
    for (GameObject* g : objects)
        for (auto& c : g->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) asleep.emplace_back(b);
    for (auto& ref : asleep) {
        if (Behaviour* b = ref.get()) {
            DeliverDisable(b);
            // Deactivating an object ends its routines, while SetEnabled(false) leaves them
            // running.
            app_.routines().StopAll(b);
        }
    }
}

void World::SetEnabled(Behaviour* b, bool value) {
    if (b->enabled_ == value) return;
    b->enabled_ = value;
    GameObject* go = b->gameObject();
    // Only the flag is stored here; WakeBehaviour reads it when the object wakes.
    if (!go || !go->live_ || !go->activeInHierarchy_) return;
    if (value)
        WakeBehaviour(b);
    else
        DeliverDisable(b);
}

void World::RequestDestroy(Object* obj) {
    // The mark makes a repeated request harmless, so an object is queued once.
    if (!obj || obj->destroyRequested_) return;
    if (dynamic_cast<Transform*>(obj)) {
        Debug::LogError(
            "Destroying the transform component is not allowed; destroy its game object.");
        return;
    }
    obj->destroyRequested_ = true;
    destroyQueue_.emplace_back(obj);
}

void World::MoveSubtree(GameObject* root, Scene& target) {
    for (GameObject* g : Subtree(root)) {
        auto& list = g->scene_->objects_;
        auto it = std::find_if(list.begin(), list.end(), [g](auto& p) { return p.get() == g; });
        if (it == list.end()) continue;
        // A fresh number puts the moved object after everything numbered so far. Only ownership
        // moves between the lists, so pointers to the object stay good.
        g->sceneOrder_ = ++sceneOrder_;
        target.objects_.push_back(std::move(*it));
        list.erase(it);
        g->scene_ = &target;
    }
}

void World::MoveToKept(GameObject* go, Scene& kept) {
    // Moves the whole tree from its root, so that parent and child do not end up in different
    // scenes.
    GameObject* root = go->transform_->root()->gameObject();
    if (root->scene_ != &kept) MoveSubtree(root, kept);
}

void World::Reparent(Transform* child, Transform* newParent) {
    GameObject* go = child->gameObject();
    if (child->parent_) child->parent_->RemoveChild(child);
    child->parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(child);
        Scene* target = newParent->gameObject()->scene_;
        if (target != go->scene_) MoveSubtree(go, *target);
    }
    // Must follow the new link, since it reads parent_: moving an active object under an inactive
    // parent puts its subtree to sleep, and the other way round wakes it. A null parent leaves the
    // object in its present scene.
    RefreshActive(go);
}

namespace {
// Rounds of the start and teardown passes in one frame. A Start that enables or creates
// behaviours, or an OnDestroy that destroys more, adds a round; real chains are a few deep, so
// 64 finishes all of them at once, while a chain that feeds itself forever (each Start making
// another) costs a bounded part of the frame and goes on in the next one, where its queue
// still is.
constexpr int kMaxRoundsPerFrame = 64;
}  // namespace

void World::RunStarts() {
    // A Start may enable or create more behaviours; they start in this same pass.
    for (int round = 0; round < kMaxRoundsPerFrame && !startQueue_.empty(); ++round) {
        std::vector<Ref<Behaviour>> batch;
        batch.swap(startQueue_);
        std::stable_sort(batch.begin(), batch.end(),
                         [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
                             // Handles whose behaviour is gone sort to the end, so RunsBefore is
                             // never given a null pointer.
                             if (!a || !b) return static_cast<bool>(a) && !b;
                             return RunsBefore(a.raw(), b.raw());
                         });
        for (auto& ref : batch) {
            Behaviour* b = ref.get();
            if (!b) continue;
            // Cleared even when the behaviour is skipped below, so that a later OnEnable can queue
            // it again.
            b->startQueued_ = false;
            if (b->started_ || !b->enableDelivered_ || Doomed(b)) continue;
            // Marked and joined before the call, so a Start that disables its own behaviour also
            // cancels the join through LeavePhases.
            b->started_ = true;
            JoinPhases(b);
            SafeCall(b, "Start", [b] { b->Start(); });
        }
    }
}

namespace {
// Indexed by phase number, in the order of phaseLists_: 0 fixed, 1 update, 2 late, 3 GUI. The
// numbers given to RunPhase must match.
constexpr uint8_t kPhaseBits[Behaviour::kPhaseCount] = {
    Behaviour::kFixedPhase, Behaviour::kUpdatePhase, Behaviour::kLatePhase, Behaviour::kGuiPhase};
constexpr int kGuiList = 3;
}  // namespace

void World::JoinPhases(Behaviour* b) {
    if (b->joining_ || b->phases_ == 0) return;
    for (uint32_t slot : b->phaseSlots_)
        if (slot != Behaviour::kNoSlot) return;  // still listed
    // Only noted here; the lists change in ApplyPhaseChanges, so a walk under way does not see its
    // list grow or move.
    b->joining_ = true;
    joining_.emplace_back(b);
}

void World::LeavePhases(Behaviour* b) {
    b->joining_ = false;
    for (int p = 0; p < Behaviour::kPhaseCount; ++p) {
        uint32_t& slot = b->phaseSlots_[p];
        if (slot == Behaviour::kNoSlot) continue;
        // The entry is emptied, not erased, so the other behaviours' slot numbers and the index of
        // a running walk stay right.
        phaseLists_[p][slot] = nullptr;
        slot = Behaviour::kNoSlot;
        phaseHoles_ = true;
    }
}

void World::ApplyPhaseChanges() {
    if (!phaseHoles_ && joining_.empty()) return;
    std::vector<Behaviour*> joiners;
    for (auto& ref : joining_) {
        Behaviour* b = ref.get();
        // Joining, leaving and joining again leaves two entries; the first clears the flag, and
        // the second is then passed over here.
        if (!b || !b->joining_) continue;  // left again, or gone, while it waited
        b->joining_ = false;
        if (b->started_ && b->enableDelivered_) joiners.push_back(b);
    }
    joining_.clear();
    std::sort(joiners.begin(), joiners.end(), RunsBefore);
    for (int p = 0; p < Behaviour::kPhaseCount; ++p) {
        auto& list = phaseLists_[p];
        // The lowest index whose entry may have moved; slots below it need no new number.
        size_t firstChange = list.size();
        if (phaseHoles_) {
            auto hole = std::find(list.begin(), list.end(), nullptr);
            if (hole != list.end()) {
                firstChange = static_cast<size_t>(hole - list.begin());
                list.erase(std::remove(hole, list.end(), nullptr), list.end());
            }
        }
        const size_t kept = list.size();
        for (Behaviour* b : joiners)
            if (b->phases_ & kPhaseBits[p]) list.push_back(b);
        if (list.size() > kept) {
            auto mid = list.begin() + static_cast<std::ptrdiff_t>(kept);
            // The joiners are sorted, so *mid is the earliest of them and nothing before `first`
            // has to move. With orders 1, 3, 5, 7, where 3 left and 4 joins, the list closes to 1,
            // 5, 7, the merge starts at index 1 and gives 1, 4, 5, 7, and slots are renumbered
            // from 1.
            auto first = std::upper_bound(list.begin(), mid, *mid, RunsBefore);
            firstChange = std::min(firstChange, static_cast<size_t>(first - list.begin()));
            std::inplace_merge(first, mid, list.end(), RunsBefore);
        }
        // LeavePhases writes through these numbers, so each must name its behaviour's present
        // place.
        for (size_t i = firstChange; i < list.size(); ++i)
            list[i]->phaseSlots_[p] = static_cast<uint32_t>(i);
    }
    phaseHoles_ = false;
}

template <class Call>
void World::RunPhase(int phase, const char* what, Call call) {
    ApplyPhaseChanges();
    // Holes may open during the walk; nothing is added or moved until the next phase.
    const std::vector<Behaviour*>& list = phaseLists_[phase];
    const size_t n = list.size();
    // The behaviours lie all over the heap: fetching one a few calls ahead hides the wait for
    // its class's call table.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(list[i + kAhead]);
        if (Behaviour* b = list[i]) SafeCall(b, what, [&] { call(b); });
    }
}

void World::RunFixedUpdate() {
    RunPhase(0, "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
}

void World::RunUpdate() {
    RunPhase(1, "Update", [](Behaviour* b) { b->Update(); });
}

void World::RunLateUpdate() {
    RunPhase(2, "LateUpdate", [](Behaviour* b) { b->LateUpdate(); });
}

void World::RunOnGUI(const std::function<void(Behaviour*)>& call) {
    RunPhase(kGuiList, "OnGUI", call);
}

// Not for use inside a phase walk, as closing the holes moves entries under it.
bool World::HasOnGUI() {
    ApplyPhaseChanges();  // closes the holes: what is left is called
    return !phaseLists_[kGuiList].empty();
}

void World::Broadcast(const char* what, const std::function<void(Behaviour*)>& call) {
    // The targets are fixed before the first call: one disabled by an earlier call still gets its
    // own, and one that is gone is skipped.
    std::vector<Ref<Behaviour>> targets;
    VisitSceneObjects(false, [&](GameObject* g) {
        for (auto& c : g->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->awoken_ && b->enabled_)
                targets.emplace_back(b);
        return true;
    });
    std::stable_sort(targets.begin(), targets.end(),
                     [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
                         return RunsBefore(a.raw(), b.raw());
                     });
    for (auto& ref : targets)
        if (Behaviour* b = ref.get()) SafeCall(b, what, [&] { call(b); });
}

// Runs after OnDestroy, so delayed calls and routines begun there are dropped too. The schedulers
// and phase lists hold plain pointers to the behaviour, which must not outlast it.
void World::ForgetBehaviour(Behaviour* b) {
    app_.invokes().CancelAll(b);
    app_.routines().StopAll(b);
    LeavePhases(b);
}

void World::TearDownComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        DeliverDisable(b);
        // A behaviour that never woke, such as one on an object that was never active, gets no
        // OnDestroy.
        if (b->awoken_) SafeCall(b, "OnDestroy", [b] { b->OnDestroy(); });
        ForgetBehaviour(b);
    }
    auto& list = go->components_;
    // Looked up only after the callbacks, which may have added components and moved the list.
    // Erasing the entry frees the component.
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void World::Retire(const std::vector<GameObject*>& objects) {
    std::vector<Ref<Behaviour>> behaviours;
    for (GameObject* g : objects)
        for (auto& c : g->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
    // Every OnDisable before any OnDestroy, as the engine does for a batch.
    for (auto& ref : behaviours)
        if (Behaviour* b = ref.get()) DeliverDisable(b);
    for (auto& ref : behaviours)
        if (Behaviour* b = ref.get(); b && b->awoken_)
            SafeCall(b, "OnDestroy", [b] { b->OnDestroy(); });
    for (auto& ref : behaviours)
        if (Behaviour* b = ref.get()) ForgetBehaviour(b);
}

void World::TearDownObject(GameObject* root) {
    std::vector<GameObject*> objects = Subtree(root);
    // Marks the whole subtree before any callback, so a destroy request for one of these objects
    // from an OnDisable or OnDestroy is ignored.
    for (GameObject* g : objects)
        g->destroyRequested_ = true;
    Retire(objects);
    if (Transform* parent = root->transform_->parent_) parent->RemoveChild(root->transform_);
    root->transform_->parent_ = nullptr;
    // Children first, so no object outlives the scene list entry of its parent.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        GameObject* g = *it;
        auto& list = g->scene_->objects_;
        auto pos = std::find_if(list.begin(), list.end(), [g](auto& p) { return p.get() == g; });
        if (pos != list.end()) list.erase(pos);
    }
}

void World::TearDownDestroyed() {
    for (int round = 0; round < kMaxRoundsPerFrame && !destroyQueue_.empty(); ++round) {
        std::vector<Ref<Object>> batch;
        // Requests made by the callbacks go to the emptied queue and are handled in the next
        // round.
        batch.swap(destroyQueue_);
        for (auto& ref : batch) {
            Object* obj = ref.get();
            // Tearing down a parent earlier in the batch also frees the children and components
            // queued after it.
            if (!obj) continue;
            if (auto* go = dynamic_cast<GameObject*>(obj))
                TearDownObject(go);
            else if (auto* c = dynamic_cast<Component*>(obj))
                TearDownComponent(c);
        }
    }
}

void World::UnloadScene(Scene& scene) {
    std::vector<GameObject*> objects;
    for (auto& g : scene.objects_)
        objects.push_back(g.get());
    Retire(objects);
    // Objects of this scene parented under kept ones (or the reverse) are cut loose first.
    for (auto& g : scene.objects_) {
        Transform* t = g->transform_;
        if (t->parent_ && t->parent_->gameObject()->scene_ != &scene) t->parent_->RemoveChild(t);
    }
    std::vector<std::unique_ptr<GameObject>> doomed;
    // Taken out of the scene first, so the scene's list is already empty while the objects are
    // being freed, last one first.
    doomed.swap(scene.objects_);
    for (auto& g : doomed)
        g->destroyRequested_ = true;
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        it->reset();
    scene.loaded_ = false;
}

}  // namespace platform
