// Template objects and the copies made from them.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Checks that a template stays asleep, and that a copy is built by running the template's recipe
// again, with only the name taken from the template as it stands. Counter keeps its wake-ups in a
// static shared by its instances, so the count must be zeroed before anything is built. The second
// test covers objects with no prefab behind them.
class Counter : public Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(Counter)
    static int awakes;
    int value = 0;
    void Awake() override { ++awakes; }
};
int Counter::awakes = 0;

TEST(PrefabTest, CopiesOfATemplateAreBuiltAnewActiveAndNamedAsTheTemplate) {
    TestWorld w;
    Counter::awakes = 0;
    Ref<GameObject> tmpl;
    w.LoadFixture([&](Scene&) {
        GameObject* holder = GameObject::New("holder");
        // The holder is switched off before the template is built under it, so the Counter joins
        // an object that is inactive in the hierarchy and its Awake does not run.
        holder->SetActive(false);
        tmpl = MakeTemplate(
            [](Transform* parent) {
                GameObject* g = GameObject::New("Thing", parent);
                g->AddComponent<Counter>()->value = 7;
                GameObject::New("Child", g->transform());
                return g;
            },
            holder->transform());
    });
    EXPECT_EQ(Counter::awakes, 0) << "a template never runs";
    EXPECT_EQ(tmpl->GetComponent<Counter>()->value, 7);
    tmpl->SetName("Renamed");
    // Set after the recipe has run: the copy shows 7 and not 9.
    tmpl->GetComponent<Counter>()->value = 9;

    GameObject* copy = Instantiate(tmpl.get(), {1, 2, 0}, Quaternion::identity());
    ASSERT_TRUE(copy);
    EXPECT_EQ(Counter::awakes, 1) << "the copy wakes before Instantiate returns";
    EXPECT_EQ(copy->name(), "Renamed");
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_TRUE(copy->transform()->position() == Vector3(1, 2, 0));
    EXPECT_EQ(copy->GetComponent<Counter>()->value, 7) << "built from the scene data";
    EXPECT_TRUE(copy->transform()->Find("Child"));
    // A copy can itself be copied, and passes on the changed name.
    GameObject* again = Instantiate(copy);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->name(), "Renamed");
}

TEST(PrefabTest, AnObjectNotMadeFromAPrefabCannotBeCopied) {
    TestWorld w;
    w.LoadFixture([](Scene&) { GameObject::New("plain"); });
    EXPECT_EQ(Instantiate(GameObject::Find("plain")), nullptr);
    const GameObject* none = nullptr;
    EXPECT_EQ(Instantiate(none), nullptr);
    EXPECT_TRUE(w.LogContains("'plain' cannot be copied: it was not made from a prefab."));
}

}  // namespace
