// The basketball hoop: lit while a thing tagged "Interact" is inside it, with confetti at the
// first entry.
#include <gtest/gtest.h>

#include <string>

#include "missions/basketball_hoop.hpp"
#include "support/test_world.hpp"

using namespace platform;
using game::BasketballHoop;
using testing_support::FindAny;
using testing_support::Restarts;
using testing_support::TestWorld;

namespace {

void Hoop(Scene&) {
    GameObject* hoop = GameObject::New("Hoop");
    auto* zone = hoop->AddComponent<BoxCollider>();
    // The zone sits at the origin and reaches 0.15 up and down, so a ball at zero is inside and
    // one parked at height 5 is well clear.
    zone->size = {1, 0.3f, 1};
    zone->isTrigger = true;
    auto* h = hoop->AddComponent<BasketballHoop>();
    for (int i = 0; i < 2; ++i) {
        GameObject* lit = GameObject::New("highlight" + std::to_string(i));
        lit->SetActive(false);
        h->hoops.emplace_back(lit);
    }
    GameObject* confetti = GameObject::New("confetti");
    // Switched off before the counter is added, so that its count starts with the first time the
    // confetti is shown.
    confetti->SetActive(false);
    confetti->AddComponent<Restarts>();
    h->confetti = confetti;
    for (const char* name : {"ball1", "ball2", "other"}) {
        GameObject* b = GameObject::New(name);
        b->SetTag(std::string(name) == "other" ? "Untagged" : "Interact");
        b->transform()->SetPosition({0, 5, 0});
        b->AddComponent<SphereCollider>()->radius = 0.1f;
        // Kinematic bodies stay where the test puts them instead of falling, yet still set off the
        // trigger.
        b->AddComponent<Rigidbody>()->isKinematic = true;
    }
}

TEST(BasketballHoopTest, LightsWhileATaggedThingIsInsideUntilTheFirstLeaves) {
    TestWorld w;
    w.LoadFixture(Hoop);
    auto inside = [&](const char* name, bool in) {
        FindAny(name)->transform()->SetPosition(in ? Vector3::zero() : Vector3(0, 5, 0));
        w.Step(2);
    };
    auto lit = [] {
        return FindAny("highlight0")->activeSelf() && FindAny("highlight1")->activeSelf();
    };
    // The steps run in order on one scene, each starting from what the previous one left. The hoop
    // does not count its visitors: when ball1 leaves, it goes dark although ball2 is still inside,
    // and only a new entry lights it again.
    struct Step {
        const char* what;
        const char* ball;
        bool in;
        bool lit;
        bool confetti;
    } steps[] = {
        {"another tag enters: nothing", "other", true, false, false},
        {"a ball enters: lit, confetti", "ball1", true, true, true},
        {"another tag leaves: still lit", "other", false, true, true},
        {"a second ball enters", "ball2", true, true, true},
        {"the first leaves: dark with one still inside", "ball1", false, false, true},
        {"the second leaves: dark, confetti stays", "ball2", false, false, true},
        {"a ball again: lit", "ball1", true, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        inside(s.ball, s.in);
        EXPECT_EQ(lit(), s.lit);
        EXPECT_EQ(FindAny("confetti")->activeSelf(), s.confetti);
    }
    // Tagged balls entered three times, but activating an object that is already active does not
    // enable its components again, so the count stays at 1.
    EXPECT_EQ(FindAny("confetti")->GetComponent<Restarts>()->enabled, 1)
        << "showing it again does not restart it";
}

}  // namespace
