/*
 * Gives objects their identity and lifetime token, and passes requests to destroy or keep them to
 * the World. The constructor points the token at the object and the destructor clears it, which is
 * how a Ref learns that its target is gone.
 */
#include "platform/core/object.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/core/application.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scheduler.hpp"
#include "platform/core/world.hpp"

namespace platform {

namespace {
uint64_t NextInstanceId() {
    static uint64_t next = 1;
    return next++;
}
}  // namespace

Object::Object() : life_(std::make_shared<LifeToken>()), instanceId_(NextInstanceId()) {
    life_->target = this;
}

Object::~Object() {
    life_->target = nullptr;
}

void Object::Destroy(Object* obj, float delay) {
    if (!obj) return;
    Application& app = Application::Current();
    if (delay <= 0) {
        app.world().RequestDestroy(obj);
        return;
    }
    // The delayed action holds a handle, not the pointer, so it does nothing if the object is gone
    // before the delay ends.
    Ref<Object> ref(obj);
    app.invokes().ScheduleAction(
        [ref] {
            if (Object* o = ref.get()) Application::Current().world().RequestDestroy(o);
        },
        delay);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (!obj) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    // A component stands for its game object; an object that is neither is ignored.
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go) return;
    Application& app = Application::Current();
    app.world().MoveToKept(go, *app.scenes().keptScene());
}

// The cache is keyed by the pointer, not the text. Entries are never erased and map nodes do not
// move on a rehash, so the returned text stays valid after the lock is released.
const char* DemangledTypeName(const char* mangled) {
    static std::mutex lock;
    static std::unordered_map<const char*, std::string> cache;
    std::lock_guard<std::mutex> guard(lock);
    auto it = cache.find(mangled);
    if (it != cache.end()) return it->second.c_str();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && readable) ? readable : mangled;
    std::free(readable);
    // Keeps what follows the last "::", so "platform::GameObject" becomes "GameObject".
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return cache.emplace(mangled, std::move(name)).first->second.c_str();
}

}  // namespace platform
