// Components and behaviours: what the game's code is made of.
#pragma once

#include <string>
#include <vector>

#include "platform/core/method_table.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace platform {

class GameObject;
class Transform;
class Collider;
class Collision;
class Collider2D;

/// Something attached to a game object. Lives as long as its object, or until destroyed.
class Component : public Object {
  public:
    /// The object it is attached to.
    GameObject* gameObject() const { return gameObject_; }
    /// Its object's transform.
    Transform* transform() const;
    /// Its object's name and tag.
    const std::string& name() const override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Lookups on its object, as GameObject's.
    template <class T>
    T* GetComponent() const;
    Component* GetComponent(std::string_view className) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// Name used in logs and in the method tables.
    virtual const char* className() const { return "Component"; }

  protected:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
};

/// A component that can be enabled and disabled and that the frame loop calls.
/// Game components derive from it (the engine's MonoBehaviour).
class Behaviour : public Component {
  public:
    Behaviour();
    ~Behaviour() override;

    /// The operations callable by name on every behaviour (none); each class adds its own.
    static const MethodTable& Methods();
    /// The table of the object's own class.
    virtual const MethodTable& GetMethodTable() const { return Methods(); }
    const char* className() const override { return "Behaviour"; }

    /// Its own enabled flag; it runs only while enabled and its object is active.
    bool enabled() const { return enabled_; }
    /// Raises OnEnable or OnDisable when the object is active in the hierarchy.
    void SetEnabled(bool value);
    /// Enabled on an object active in the hierarchy, with its OnEnable delivered.
    bool isActiveAndEnabled() const { return enableDelivered_; }

    /// Lower runs first; equal orders run in scene order.
    virtual int ExecutionOrder() const { return 0; }

    // Lifecycle, called by the frame loop.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions note that a class has none, so the frame loop stops calling them.
    virtual void FixedUpdate() { skipPhases_ |= kNoFixedUpdate; }
    virtual void Update() { skipPhases_ |= kNoUpdate; }
    virtual void LateUpdate() { skipPhases_ |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Contacts, called after the physics step that found them.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

    /// Calls `method` by name after `delay` seconds of scaled time (next frame at the soonest).
    void Invoke(std::string_view method, float delay);
    /// As Invoke, then again every `repeatRate` seconds until cancelled.
    void InvokeRepeating(std::string_view method, float delay, float repeatRate);
    /// Cancels every pending call of `method` on this component.
    void CancelInvoke(std::string_view method);
    /// Cancels every pending delayed call of this component.
    void CancelInvoke();
    /// Whether a call of `method` (or any call) of this component is pending.
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    /// Starts a routine; its first step runs before this returns. Returns an empty handle
    /// (and logs) when the object is inactive.
    Coroutine StartCoroutine(Routine routine);
    /// Ends the routine; one that is running now ends when it next waits.
    void StopCoroutine(const Coroutine& routine);
    /// Ends every routine this component started.
    void StopAllCoroutines();

    /// Calls an operation of this component by name; logs and returns false when it has none.
    bool CallByName(std::string_view method, const CallArg& arg = {});

    /// Whether Start, and Awake, have been called.
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }

  private:
    friend class World;
    friend class GameObject;
    friend class InvokeScheduler;
    friend class RoutineScheduler;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // OnEnable delivered and OnDisable not yet
    bool startQueued_ = false;
    size_t updateIndex_ = static_cast<size_t>(-1);  // place in the world's list of started ones
    static constexpr uint8_t kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
    uint8_t skipPhases_ = 0;
    std::vector<uint32_t> invokeSlots_;  // pending delayed calls, owned by the scheduler
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

using MonoBehaviour = Behaviour;

}  // namespace platform
