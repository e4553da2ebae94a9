// Components and behaviours: what the game's code is made of.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/fields.hpp"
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
    /// Its public fields, for people inspecting a running scene; a class lists its own after
    /// its base class's.
    virtual void ListFields(FieldList& /*out*/) const {}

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
    // The frame loop calls these only on behaviours whose class defines them (see PhasesOf).
    // Defined out of line, so the loop's calls are plain virtual calls: with an inline empty
    // body the compiler would test every callee against it first.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    /// The immediate-mode interface: called once per interface event of the frame (layout,
    /// the pointer's press and release, repaint), after LateUpdate.
    virtual void OnGUI();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    /// The animator's inverse-kinematics pass on this object, once per animator update.
    virtual void OnAnimatorIK(int /*layerIndex*/) {}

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

    /// The per-frame calls, as bits of a phase set.
    static constexpr uint8_t kFixedPhase = 1, kUpdatePhase = 2, kLatePhase = 4, kGuiPhase = 8,
                             kAllPhases = kFixedPhase | kUpdatePhase | kLatePhase | kGuiPhase;
    static constexpr int kPhaseCount = 4;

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
    // The per-frame calls its class defines, set by AddComponent from the class.
    uint8_t phases_ = kAllPhases;
    bool joining_ = false;  // waits to join the world's phase lists
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    std::array<uint32_t, kPhaseCount> phaseSlots_{kNoSlot, kNoSlot, kNoSlot,
                                                  kNoSlot};  // place in each list
    // Its delayed calls (slot and generation), owned by the scheduler: an entry whose call has
    // fired or been cancelled stays until the scheduler next sweeps the list.
    std::vector<std::pair<uint32_t, uint32_t>> invokeSlots_;
    uint32_t invokesPending_ = 0;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

using MonoBehaviour = Behaviour;

namespace detail {
// True when T (or a class between it and Behaviour) declares a member of that name: one that
// cannot be named from here (private, overloaded) counts, so a doubt costs a call, never a
// missed one.
#define PLATFORM_DECLARES_PHASE_(Phase)                                         \
    template <class T>                                                          \
    constexpr bool Declares##Phase() {                                          \
        if constexpr (requires { &T::Phase; })                                  \
            return !std::is_same_v<decltype(&T::Phase), void (Behaviour::*)()>; \
        else                                                                    \
            return true;                                                        \
    }
PLATFORM_DECLARES_PHASE_(FixedUpdate)
PLATFORM_DECLARES_PHASE_(Update)
PLATFORM_DECLARES_PHASE_(LateUpdate)
PLATFORM_DECLARES_PHASE_(OnGUI)
#undef PLATFORM_DECLARES_PHASE_
}  // namespace detail

/// The per-frame calls that behaviour class T defines, known from the class alone.
template <class T>
constexpr uint8_t PhasesOf() {
    static_assert(std::is_base_of_v<Behaviour, T>);
    return (detail::DeclaresFixedUpdate<T>() ? Behaviour::kFixedPhase : 0) |
           (detail::DeclaresUpdate<T>() ? Behaviour::kUpdatePhase : 0) |
           (detail::DeclaresLateUpdate<T>() ? Behaviour::kLatePhase : 0) |
           (detail::DeclaresOnGUI<T>() ? Behaviour::kGuiPhase : 0);
}

}  // namespace platform
