/*
 * Creates scene objects, finds them and sends them messages. Creation, attaching and activation go
 * to the World of the current Application, while lookups read an object's own components, walk its
 * tree or walk the scenes. The searches by name and tag are visitors run by VisitSceneObjects,
 * which goes through the active scene and then the kept one; InSceneOrder ranks two objects by
 * that same order.
 */
#include "platform/core/game_object.hpp"

#include "platform/core/application.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/world.hpp"

namespace platform {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// Removing from the back destroys the newest component first, so the transform, which is first in
// the list, goes last.
GameObject::~GameObject() {
    // Components go first, while their object is still whole.
    while (!components_.empty())
        components_.pop_back();
}

GameObject* GameObject::New(std::string name, Transform* parent) {
    Application& app = Application::Current();
    return app.world().NewObject(std::move(name), parent, app.scenes().buildTarget());
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Application::Current().world().Attach(this, std::move(c));
}

void GameObject::SetActive(bool value) {
    Application::Current().world().SetActive(this, value);
}

void GameObject::VisitTree(bool includeInactive,
                           const std::function<bool(const GameObject*)>& visit) const {
    // Iterative depth-first walk in child order.
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        // The children of a skipped object are never pushed, so its whole branch drops out.
        if (!includeInactive && !g->activeInHierarchy_) continue;
        if (!visit(g)) return;
        const auto& kids = g->transform_->children();
        // Pushed in reverse because the stack hands back the last one first: for children A and B,
        // B is pushed before A, so A and its whole subtree are visited before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back((*it)->gameObject());
    }
}

Component* GameObject::GetComponent(std::string_view className) const {
    for (auto& c : components_)
        if (!c->destroyRequested() && c->className() == className) return c.get();
    return nullptr;
}

void GameObject::SendMessage(std::string_view method, const CallArg& arg,
                             SendMessageOptions options) {
    bool received = false;
    // Handles are gathered before any call, since a called method may add or destroy components; a
    // target gone by its turn reads as null and is passed over.
    std::vector<Ref<Behaviour>> targets;
    for (auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
    for (auto& ref : targets) {
        Behaviour* b = ref.get();
        if (!b) continue;
        const MethodEntry* e = b->GetMethodTable().Find(method);
        if (!e) continue;
        // Set before the call, so a method that was found counts as a receiver however its call
        // ends.
        received = true;
        World::SafeCall(b, e->name.data(), [&] { e->call(b, arg); });
    }
    if (!received && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("SendMessage " + std::string(method) + " has no receiver on '" + name_ +
                        "'!");
}

bool InSceneOrder(const GameObject* a, const GameObject* b) {
    SceneManager& scenes = Application::Current().scenes();
    // The active scene ranks 0, the kept scene 1 and anything else 2. A kept object with order 3
    // therefore still comes after an active-scene object with order 50.
    auto rank = [&](const GameObject* g) {
        return g->scene_ == scenes.activeScene() ? 0 : g->scene_ == scenes.keptScene() ? 1 : 2;
    };
    int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb;
    return a->sceneOrder_ < b->sceneOrder_;
}

void VisitSceneObjects(bool includeInactive, const std::function<bool(GameObject*)>& visit) {
    Application& app = Application::Current();
    for (Scene* scene : {app.scenes().activeScene(), app.scenes().keptScene()}) {
        if (!scene) continue;
        const auto& list = scene->objects();
        // The size is read again on every pass and no iterator is held, so the walk stays valid if
        // `visit` makes the list grow.
        for (size_t i = 0; i < list.size(); ++i) {
            GameObject* g = list[i].get();
            if (!includeInactive && !g->activeInHierarchy()) continue;
            if (!visit(g)) return;
        }
    }
}

namespace {
// Matches "a/b/c" against an object's own name and its parents' names.
bool MatchesPath(const GameObject* g, std::string_view path) {
    const Transform* t = g->transform();
    while (true) {
        // Takes names off the end of the path while climbing. For "a/b/c" the object must be named
        // c, its parent b and the next parent a; that last one may have parents of its own, as the
        // path has no leading slash.
        auto slash = path.rfind('/');
        std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!t || t->gameObject()->name() != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        if (path.empty()) return t->parent() == nullptr;  // "/a" names a root
        t = t->parent();
    }
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    VisitSceneObjects(false, [&](GameObject* g) {
        if (MatchesPath(g, name)) found = g;
        // Returning false at the first match stops the walk, so an object in the active scene wins
        // over a kept one of the same name.
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    VisitSceneObjects(false, [&](GameObject* g) {
        if (g->CompareTag(tag)) found = g;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    VisitSceneObjects(false, [&](GameObject* g) {
        if (g->CompareTag(tag)) out.push_back(g);
        return true;
    });
    return out;
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    World& world = Application::Current().world();
    // Holds back the waking of the new components until EndConstruction, so they wake with the
    // pose already set.
    world.BeginConstruction();
    GameObject* go = nullptr;
    try {
        go = prefab(parent);
        if (go) go->transform()->SetPositionAndRotation(position, rotation);
    } catch (...) {
        // The construction scope must be closed on failure too, or the begin and end calls would
        // no longer pair up.
        world.EndConstruction();
        throw;
    }
    world.EndConstruction();
    return go;
}

}  // namespace platform
