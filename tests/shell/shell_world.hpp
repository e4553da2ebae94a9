// A test world on the game's own scenes, with presses and lookups by object name.
#pragma once

#include <string>

#include "support/test_world.hpp"

namespace shell_testing {

class ShellWorld : public testing_support::TestWorld {
  public:
    ShellWorld() { UseGameBuild(); }

    /// Presses the button on the object of that name, as a tap does; fails the test when
    /// there is none or it cannot be pressed.
    void Press(const std::string& name) {
        platform::GameObject* g = testing_support::FindAny(name);
        ASSERT_NE(g, nullptr) << "no object " << name;
        auto* b = g->GetComponent<platform::Button>();
        ASSERT_NE(b, nullptr) << name << " is no button";
        ASSERT_TRUE(b->Press()) << name << " cannot be pressed";
    }
    /// True when the object of that name exists and is active in the hierarchy.
    static bool Active(const std::string& name) {
        platform::GameObject* g = testing_support::FindAny(name);
        return g && g->activeInHierarchy();
    }
    /// True when the object of that name exists and is itself switched on (its parent may not).
    static bool ActiveSelf(const std::string& name) {
        platform::GameObject* g = testing_support::FindAny(name);
        return g && g->activeSelf();
    }
    static std::string SceneName() { return platform::SceneManager::GetActiveScene().name(); }
    template <class T>
    static T* Find(const std::string& name) {
        platform::GameObject* g = testing_support::FindAny(name);
        return g ? g->GetComponent<T>() : nullptr;
    }
    static std::string TextOf(const std::string& name) {
        auto* t = Find<platform::Text>(name);
        return t ? t->text : "(no text " + name + ")";
    }
};

}  // namespace shell_testing
