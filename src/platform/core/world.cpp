#include "platform/core/world.hpp"

#include <algorithm>

#include "platform/core/application.hpp"
#include "platform/core/scheduler.hpp"

namespace platform {

namespace {
bool RunsBefore(const Behaviour* a, const Behaviour* b) {
    int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    if (oa != ob) return oa < ob;
    return a->GetInstanceID() < b->GetInstanceID();
}

// True when the behaviour, its object or one of its parents is to be destroyed this frame.
bool Doomed(const Behaviour* b) {
    if (b->destroyRequested()) return true;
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

void World::ReportError(const Behaviour* b, const char* what, std::exception_ptr error) {
    std::string where = std::string(b ? b->className() : "?") + "." + what;
    if (b) where += " on '" + b->name() + "'";
    LogFailure(where, std::move(error));
}

void World::BeginConstruction() {
    ++constructionDepth_;
}

void World::EndConstruction() {
    if (--constructionDepth_ > 0) return;
    std::vector<GameObject*> objects;
    objects.swap(constructed_);
    for (GameObject* g : objects)
        g->live_ = true;
    std::vector<GameObject*> active;
    for (GameObject* g : objects)
        if (g->activeInHierarchy_) active.push_back(g);
    Wake(active);
}

GameObject* World::NewObject(std::string name, Transform* parent, Scene* scene) {
    if (parent) scene = parent->gameObject()->scene();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->scene_ = scene;
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = go;
    go->transform_ = transform.get();
    go->components_.push_back(std::move(transform));
    if (scene)
        scene->objects_.push_back(std::move(owned));
    else
        throw std::logic_error("GameObject::New with no scene loaded");
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    }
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
    if (!go->live_ || !go->activeInHierarchy_) return;
    if (auto* b = dynamic_cast<Behaviour*>(c)) WakeBehaviour(b);
}

void World::CollectHierarchyChange(GameObject* go, bool parentActive,
                                   std::vector<GameObject*>& out) {
    bool now = parentActive && go->activeSelf_;
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    out.push_back(go);
    for (Transform* child : go->transform_->children_)
        CollectHierarchyChange(child->gameObject(), now, out);
}

void World::SetActive(GameObject* go, bool value) {
    if (go->activeSelf_ == value) return;
    go->activeSelf_ = value;
    RefreshActive(go);
}

void World::RefreshActive(GameObject* go) {
    Transform* parent = go->transform_->parent_;
    bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
    std::vector<GameObject*> changed;
    CollectHierarchyChange(go, parentActive, changed);
    std::vector<GameObject*> live;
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
        b->awoken_ = true;
        SafeCall(b, "Awake", [b] { b->Awake(); });
    }
    if (ref && b->enabled_ && b->gameObject()->activeInHierarchy_) DeliverEnable(b);
}

void World::DeliverEnable(Behaviour* b) {
    if (b->enableDelivered_) return;
    b->enableDelivered_ = true;
    SafeCall(b, "OnEnable", [b] { b->OnEnable(); });
    if (!b->started_ && !b->startQueued_) {
        b->startQueued_ = true;
        startQueue_.emplace_back(b);
    }
}

void World::DeliverDisable(Behaviour* b) {
    if (!b->enableDelivered_) return;
    b->enableDelivered_ = false;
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
            app_.routines().StopAll(b);
        }
    }
}

void World::SetEnabled(Behaviour* b, bool value) {
    if (b->enabled_ == value) return;
    b->enabled_ = value;
    GameObject* go = b->gameObject();
    if (!go || !go->live_ || !go->activeInHierarchy_) return;
    if (value)
        WakeBehaviour(b);
    else
        DeliverDisable(b);
}

void World::RequestDestroy(Object* obj) {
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
        target.objects_.push_back(std::move(*it));
        list.erase(it);
        g->scene_ = &target;
    }
}

void World::MoveToKept(GameObject* go, Scene& kept) {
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
    RefreshActive(go);
}

void World::RunStarts() {
    // A Start may enable or create more behaviours; they start in this same pass.
    for (int round = 0; round < 64 && !startQueue_.empty(); ++round) {
        std::vector<Ref<Behaviour>> batch;
        batch.swap(startQueue_);
        std::stable_sort(batch.begin(), batch.end(),
                         [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
                             if (!a || !b) return static_cast<bool>(a) && !b;
                             return RunsBefore(a.raw(), b.raw());
                         });
        for (auto& ref : batch) {
            Behaviour* b = ref.get();
            if (!b) continue;
            b->startQueued_ = false;
            if (b->started_ || !b->enableDelivered_ || Doomed(b)) continue;
            b->started_ = true;
            b->updateIndex_ = updateList_.size();
            updateList_.push_back(b);
            updateListDirty_ = true;
            SafeCall(b, "Start", [b] { b->Start(); });
        }
    }
}

void World::SortUpdateList() {
    if (updateListDirty_) {
        std::erase(updateList_, nullptr);
        std::stable_sort(updateList_.begin(), updateList_.end(), RunsBefore);
        for (size_t i = 0; i < updateList_.size(); ++i)
            updateList_[i]->updateIndex_ = i;
        updateListDirty_ = false;
        phaseListsDirty_ = true;
    }
    if (!phaseListsDirty_) return;
    phaseListsDirty_ = false;
    fixedCalls_.clear();
    updateCalls_.clear();
    lateCalls_.clear();
    for (Behaviour* b : updateList_) {
        if (!(b->skipPhases_ & Behaviour::kNoFixedUpdate)) fixedCalls_.push_back(b);
        if (!(b->skipPhases_ & Behaviour::kNoUpdate)) updateCalls_.push_back(b);
        if (!(b->skipPhases_ & Behaviour::kNoLateUpdate)) lateCalls_.push_back(b);
    }
}

template <class Call>
void World::RunPhase(std::vector<Behaviour*>& list, uint8_t skipFlag, const char* what, Call call) {
    SortUpdateList();
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b || !b->enableDelivered_) continue;
        SafeCall(b, what, [&] { call(b); });
        // The base call marks a class without this phase; drop it from the list.
        if ((b->skipPhases_ & skipFlag) && list[i] == b) phaseListsDirty_ = true;
    }
}

void World::RunFixedUpdate() {
    RunPhase(fixedCalls_, Behaviour::kNoFixedUpdate, "FixedUpdate",
             [](Behaviour* b) { b->FixedUpdate(); });
}

void World::RunUpdate() {
    RunPhase(updateCalls_, Behaviour::kNoUpdate, "Update", [](Behaviour* b) { b->Update(); });
}

void World::RunLateUpdate() {
    RunPhase(lateCalls_, Behaviour::kNoLateUpdate, "LateUpdate",
             [](Behaviour* b) { b->LateUpdate(); });
}

void World::Broadcast(const char* what, const std::function<void(Behaviour*)>& call) {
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

void World::ForgetBehaviour(Behaviour* b) {
    app_.invokes().CancelAll(b);
    app_.routines().StopAll(b);
    if (b->updateIndex_ < updateList_.size() && updateList_[b->updateIndex_] == b) {
        updateList_[b->updateIndex_] = nullptr;
        updateListDirty_ = true;
        // Teardown never runs inside a phase walk, so the phase lists can simply be rebuilt.
        fixedCalls_.clear();
        updateCalls_.clear();
        lateCalls_.clear();
        phaseListsDirty_ = true;
    }
    b->updateIndex_ = static_cast<size_t>(-1);
}

void World::TearDownComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        DeliverDisable(b);
        if (b->awoken_) SafeCall(b, "OnDestroy", [b] { b->OnDestroy(); });
        ForgetBehaviour(b);
    }
    auto& list = go->components_;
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
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        for (auto& ref : batch) {
            Object* obj = ref.get();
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
    doomed.swap(scene.objects_);
    for (auto& g : doomed)
        g->destroyRequested_ = true;
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        it->reset();
    scene.loaded_ = false;
}

}  // namespace platform
