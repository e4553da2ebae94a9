/*
 * Finds a behaviour's operations by name, converts the loosely typed argument such a call carries,
 * and passes a behaviour's timing and routine requests to the current run. CallByName searches the
 * method table of the object's own class and runs the entry it finds. Delayed calls and routines
 * are not run here: they go to the schedulers of the current Application.
 */
#include "platform/core/component.hpp"

#include <charconv>

#include "platform/core/application.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scheduler.hpp"
#include "platform/core/world.hpp"

namespace platform {

// ---- calls by name ---------------------------------------------------------------------

const MethodEntry* MethodTable::Find(std::string_view name) const {
    // Starts at the most derived table and follows base_ until null, so a class's own entry hides
    // a base entry of the same name. The result points into the table and needs no freeing.
    for (const MethodTable* t = this; t; t = t->base_)
        for (const MethodEntry& e : t->entries_)
            if (e.name == name) return &e;
    return nullptr;
}

std::string CallArgText(const CallArg& arg) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const { return FloatToString(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
        // A null reference reads "null", whereas an argument that was never set reads as empty
        // text.
        std::string operator()(const Ref<Object>& v) const { return v ? v->name() : "null"; }
    };
    return std::visit(Visitor{}, arg);
}

namespace detail {
template <>
int ConvertArg<int>(const CallArg& arg) {
    if (auto* v = std::get_if<int>(&arg)) return *v;
    // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (auto* v = std::get_if<float>(&arg)) return static_cast<int>(*v);
    if (auto* v = std::get_if<bool>(&arg)) return *v ? 1 : 0;
    if (auto* v = std::get_if<std::string>(&arg)) {
        int out = 0;
        // Reads leading digits and ignores the rest, so "12px" gives 12. On text with no number,
        // or one too large for int, from_chars leaves out at 0.
        std::from_chars(v->data(), v->data() + v->size(), out);
        return out;
    }
    return 0;
}
template <>
float ConvertArg<float>(const CallArg& arg) {
    if (auto* v = std::get_if<float>(&arg)) return *v;
    if (auto* v = std::get_if<int>(&arg)) return static_cast<float>(*v);
    if (auto* v = std::get_if<std::string>(&arg)) {
        try {
            // stof throws on text that does not start with a number and on values out of range;
            // both end as 0, so a bad argument never throws out of here.
            return std::stof(*v);
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}
template <>
bool ConvertArg<bool>(const CallArg& arg) {
    if (auto* v = std::get_if<bool>(&arg)) return *v;
    if (auto* v = std::get_if<int>(&arg)) return *v != 0;
    // The match is exact and case-sensitive: "True" or "yes" gives false.
    if (auto* v = std::get_if<std::string>(&arg)) return *v == "true" || *v == "1";
    return false;
}
template <>
std::string ConvertArg<std::string>(const CallArg& arg) {
    if (std::holds_alternative<std::monostate>(arg)) return "";
    return CallArgText(arg);
}
template <>
GameObject* ConvertArg<GameObject*>(const CallArg& arg) {
    // A component stands for the object it is attached to. An empty reference fails both casts and
    // ends as nullptr.
    if (auto* v = std::get_if<Ref<Object>>(&arg)) {
        Object* o = v->get();
        if (auto* g = dynamic_cast<GameObject*>(o)) return g;
        if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    }
    return nullptr;
}
template <>
Ref<GameObject> ConvertArg<Ref<GameObject>>(const CallArg& arg) {
    return Ref<GameObject>(ConvertArg<GameObject*>(arg));
}
}  // namespace detail

// ---- components -------------------------------------------------------------------------

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    // The function returns a reference, so the empty name for a detached component needs storage
    // that outlives the call.
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

const std::string& Component::tag() const {
    static const std::string none;
    return gameObject_ ? gameObject_->tag() : none;
}

bool Component::CompareTag(std::string_view t) const {
    return gameObject_ && gameObject_->CompareTag(t);
}

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() {
    // Teardown has already cancelled these; this covers objects freed outside a run's frame.
    if (Application* app = Application::TryCurrent()) {
        // Tests the count rather than invokeSlots_, which can still hold entries for calls already
        // fired or cancelled.
        if (invokesPending_ > 0) app->invokes().CancelAll(this);
        if (!routines_.empty()) app->routines().StopAll(this);
    }
}

const MethodTable& Behaviour::Methods() {
    // Built on the first call and shared afterwards. The null base makes this the end of the chain
    // that MethodTable::Find walks.
    static const MethodTable table("Behaviour", nullptr, {});
    return table;
}

void Behaviour::FixedUpdate() {}
void Behaviour::Update() {}
void Behaviour::LateUpdate() {}
void Behaviour::OnGUI() {}

void Behaviour::SetEnabled(bool value) {
    Application::Current().world().SetEnabled(this, value);
}

// A repeat rate of 0 asks for a single call. The name is not looked up here, so a misspelt method
// is not reported at this point.
void Behaviour::Invoke(std::string_view method, float delay) {
    Application::Current().invokes().Schedule(this, method, delay, 0);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
    // Rejects the whole request, first call included. This also keeps a rate of 0, which Invoke
    // uses for a single call, from being passed on as a repeating one.
    if (repeatRate <= 0.00001f) {
        Debug::LogError(std::string("Invoke repeat rate has to be larger than 0.00001; ") +
                        className() + "." + std::string(method) + " was not scheduled.");
        return;
    }
    Application::Current().invokes().Schedule(this, method, delay, repeatRate);
}

void Behaviour::CancelInvoke(std::string_view method) {
    Application::Current().invokes().Cancel(this, method);
}

void Behaviour::CancelInvoke() {
    Application::Current().invokes().CancelAll(this);
}

bool Behaviour::IsInvoking(std::string_view method) const {
    return Application::Current().invokes().IsPending(this, method);
}

bool Behaviour::IsInvoking() const {
    return Application::Current().invokes().IsPending(this);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    return Application::Current().routines().Start(this, std::move(routine));
}

// The routine is identified by the handle's state alone; this component is not passed along.
void Behaviour::StopCoroutine(const Coroutine& routine) {
    Application::Current().routines().Stop(routine.state());
}

void Behaviour::StopAllCoroutines() {
    Application::Current().routines().StopAll(this);
}

bool Behaviour::CallByName(std::string_view method, const CallArg& arg) {
    // GetMethodTable is virtual, so the search begins at the object's real class even when called
    // through a Behaviour pointer.
    const MethodEntry* e = GetMethodTable().Find(method);
    if (!e) {
        Debug::LogError(std::string(className()) + " on '" + name() + "' has no operation '" +
                        std::string(method) + "' to call by name.");
        return false;
    }
    // An exception thrown by the operation passes through to the caller. The true below means only
    // that the operation was found and ran to its end.
    e->call(this, arg);
    return true;
}

}  // namespace platform
