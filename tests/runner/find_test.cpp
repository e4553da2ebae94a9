// How script lines name objects: by name, active ones first; as a field of a class; as an
// entry of a list field; by a path of child names.
#include <gtest/gtest.h>

#include "runner.hpp"
#include "support/test_world.hpp"

using namespace platform;
using runner::FindAnyObject;
using testing_support::TestWorld;

namespace {

// Builds three objects named "Loading", one under an inactive parent, one active in the scene and
// one kept across loads under an Owner, then looks them up by each form of name. Owner has no
// behaviour; it only provides a class name to search by. The lookups share one scene, and the
// active objects are switched off one by one at the end to show the order of preference.
class Owner : public Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(Owner)
};

TEST(RunnerFind, NamesFieldsAndListEntriesLeadToTheRightObject) {
    TestWorld w;
    Ref<GameObject> templateLoading, sceneLoading, keptLoading, entry, doomed;
    w.LoadFixture([&](Scene&) {
        GameObject* holder = GameObject::New("Templates");
        holder->SetActive(false);
        // Made before the other two, so it is the first of its name. The table expects it to be
        // passed over for being inactive; the last check expects it once no active one is left.
        templateLoading = GameObject::New("Loading", holder->transform());
        sceneLoading = GameObject::New("Loading");
        GameObject* kept = GameObject::New("Kept");
        kept->AddComponent<Owner>();
        // The child added below joins its parent in the kept scene.
        Object::DontDestroyOnLoad(kept);
        keptLoading = GameObject::New("Loading", kept->transform());
        entry = GameObject::New("Slots3");
        doomed = GameObject::New("Doomed");
    });
    // No frame is stepped after this, so the object is only marked for destruction while the
    // lookups run, and must already count as gone.
    Object::Destroy(doomed.get());
    struct Case {
        const char* name;
        GameObject* found;
        const char* why;
    };
    const Case cases[] = {
        {"Loading", sceneLoading.get(), "an active object before an inactive template"},
        {"Owner.Loading", keptLoading.get(), "the one in the scene of an Owner"},
        {"Slots[3]", entry.get(), "a list entry by its index"},
        {"Slots[x]", nullptr, "an index is a number"},
        {"Other.Loading", nullptr, "no component of that class"},
        {"Doomed", nullptr, "an object to be destroyed this frame"},
        {"Kept/Loading", keptLoading.get(), "a child by the path from its parent"},
        {"Templates/Loading", templateLoading.get(), "a child of an inactive parent"},
        {"Kept/Nothing", nullptr, "no such child"},
        {"\"Kept/Loading\"", keptLoading.get(), "a name in quotes"},
        {"\"Slots3", nullptr, "an unbalanced quote is part of the name"},
        {"Nothing/Loading", nullptr, "no such parent"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindAnyObject(c.name), c.found) << c.name << ": " << c.why;
    // Only the kept "Loading" is still active now, so it wins over the template made earlier.
    sceneLoading->SetActive(false);
    EXPECT_EQ(FindAnyObject("Loading"), keptLoading.get()) << "the active one in the kept scene";
    keptLoading->SetActive(false);
    EXPECT_EQ(FindAnyObject("Loading"), templateLoading.get()) << "else the first of that name";
}

}  // namespace
