// The run's object lifecycle: creation, activation, enabling, the Start queue, the per-frame
// call lists and deferred destruction. Game code reaches it through GameObject and Behaviour.
#pragma once

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"

namespace platform {

class Application;
class Camera;

/// The run's object lifecycle (one per Application).
class World {
  public:
    explicit World(Application& app);
    ~World();

    /// Objects created inside a construction scope wake (Awake, OnEnable) when the outermost
    /// scope ends, sorted by execution order and then scene order.
    void BeginConstruction();
    void EndConstruction();
    bool constructing() const { return constructionDepth_ > 0; }

    // The work behind GameObject::New, AddComponent, SetActive, SetEnabled, Destroy,
    // DontDestroyOnLoad and SetParent; see those for the contracts.
    GameObject* NewObject(std::string name, Transform* parent, Scene* scene);
    void Attach(GameObject* go, std::unique_ptr<Component> component);
    void SetActive(GameObject* go, bool value);
    void SetEnabled(Behaviour* b, bool value);
    void RequestDestroy(Object* obj);
    void MoveToKept(GameObject* go, Scene& kept);
    void Reparent(Transform* child, Transform* newParent);

    // Frame phases, in the order the frame loop calls them.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    /// One pass of the immediate-mode interface: `call` for every started, enabled behaviour
    /// whose class has OnGUI, in execution order (it calls OnGUI, with the pass set up).
    void RunOnGUI(const std::function<void(Behaviour*)>& call);
    /// Whether a pass would call anyone.
    bool HasOnGUI();
    /// Tears down every object and component whose destruction was requested.
    void TearDownDestroyed();

    /// Calls `call` on every awake, enabled behaviour of active objects, in execution order.
    void Broadcast(const char* what, const std::function<void(Behaviour*)>& call);
    /// OnDisable for every enabled behaviour, then OnDestroy for every awake one, then frees.
    void UnloadScene(Scene& scene);

    /// Runs `call` for `b`, turning a NullReference or other error into an error line.
    template <class F>
    static void SafeCall(Behaviour* b, const char* what, F&& call) {
        CallLogged([b, what] { return CallSite(b, what); }, std::forward<F>(call));
    }
    /// Names a component call in a failure's line: "Class.what on 'object'".
    static std::string CallSite(const Behaviour* b, const char* what);

    /// Every camera of the run, from its construction to its destruction, so that
    /// Camera::main looks through these instead of walking the scenes (and sees a camera of a
    /// scene still being built). The world outlives every scene, so every camera leaves it.
    std::vector<Camera*>& cameras() { return cameras_; }

  private:
    void CollectHierarchyChange(GameObject* go, bool parentActive, std::vector<GameObject*>& out);
    /// Brings `go` and its children in line with their active flags and their parents', then
    /// wakes or puts to sleep the live ones that changed.
    void RefreshActive(GameObject* go);
    /// Moves `root` and its descendants to the end of `target`'s object list.
    void MoveSubtree(GameObject* root, Scene& target);
    void Wake(const std::vector<GameObject*>& objects);
    void WakeBehaviour(Behaviour* b);
    void Sleep(const std::vector<GameObject*>& objects);
    void DeliverEnable(Behaviour* b);
    void DeliverDisable(Behaviour* b);
    void ForgetBehaviour(Behaviour* b);
    /// OnDisable, then OnDestroy, then forgetting, for every behaviour of `objects`.
    void Retire(const std::vector<GameObject*>& objects);
    void TearDownObject(GameObject* go);
    void TearDownComponent(Component* c);
    /// Queues a started, enabled behaviour to join the phase lists at the next phase.
    void JoinPhases(Behaviour* b);
    /// Takes it out of the phase lists at once; it is not called again, even in this phase.
    void LeavePhases(Behaviour* b);
    /// The safe point before each phase: closes the holes and merges the joiners in.
    void ApplyPhaseChanges();
    template <class Call>
    void RunPhase(int phase, const char* what, Call call);

    Application& app_;
    uint64_t sceneOrder_ = 0;  // the last object's place in its scene's list
    int constructionDepth_ = 0;
    std::vector<GameObject*> constructed_;
    std::vector<Ref<Behaviour>> startQueue_;
    // Per phase (FixedUpdate, Update, LateUpdate, OnGUI), the started, enabled behaviours whose
    // class has that call, in execution order. One that leaves (disabled, put to sleep, destroyed)
    // leaves a null hole at once; one that joins (started, enabled again) waits in joining_.
    // Both are applied before the next phase, so no list changes while it is walked, and a
    // list is merged and renumbered only when it changed.
    std::array<std::vector<Behaviour*>, Behaviour::kPhaseCount> phaseLists_;
    std::vector<Ref<Behaviour>> joining_;
    bool phaseHoles_ = false;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Camera*> cameras_;
};

}  // namespace platform
