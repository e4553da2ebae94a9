// Small builders of physics fixtures and a behaviour that records the contacts of its object.
#pragma once

#include <string>
#include <vector>

#include "support/test_world.hpp"

namespace physics_tests {

// What every physics test names: a test file's `using namespace physics_tests;` brings them all.
using namespace platform;
using testing_support::FindAny;
using testing_support::TestWorld;

/// A box collider on an object of its own at `center`.
inline platform::BoxCollider* Box(
    const std::string& name, platform::Vector3 center, platform::Vector3 size, int layer = 0,
    bool trigger = false, platform::Quaternion rotation = platform::Quaternion::identity()) {
    platform::GameObject* g = platform::GameObject::New(name);
    g->transform()->SetPosition(center);
    g->transform()->SetRotation(rotation);
    g->SetLayer(layer);
    auto* c = g->AddComponent<platform::BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
}

/// A sphere collider on an object of its own at `center`.
inline platform::SphereCollider* Ball(const std::string& name, platform::Vector3 center,
                                      float radius) {
    platform::GameObject* g = platform::GameObject::New(name);
    g->transform()->SetPosition(center);
    auto* c = g->AddComponent<platform::SphereCollider>();
    c->radius = radius;
    return c;
}

/// Records every contact call its object receives, as "TriggerEnter other" ..., and the
/// collisions it was told of.
class ContactLog : public platform::Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(ContactLog)
    std::vector<std::string> calls;
    std::vector<platform::Collision> collisions;
    std::vector<platform::Vector3> relativeVelocities;
    void OnTriggerEnter(platform::Collider* o) override {
        calls.push_back("TriggerEnter " + o->name());
    }
    void OnTriggerStay(platform::Collider* o) override {
        calls.push_back("TriggerStay " + o->name());
    }
    void OnTriggerExit(platform::Collider* o) override {
        calls.push_back("TriggerExit " + o->name());
    }
    void OnCollisionEnter(const platform::Collision& c) override {
        calls.push_back("CollisionEnter " + c.gameObject()->name());
        collisions.push_back(c);
        relativeVelocities.push_back(c.relativeVelocity);
    }
    void OnCollisionExit(const platform::Collision& c) override {
        calls.push_back("CollisionExit " + c.gameObject()->name());
    }
    /// How many calls read `call`.
    int Count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls)
            n += c == call;
        return n;
    }
};

}  // namespace physics_tests
