// The state-machine animator: transitions on its parameters, states played by name, one-shot
// states, animation events through the method table, the IK pass, and where all of it runs in
// the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/test_world.hpp"

using namespace platform;
using testing_support::FindAny;
using testing_support::TestWorld;

namespace {

using Mode = AnimatorCondition::Mode;

// A walker's machine: idle and walk by "Magnitude", a look-around while "Patrol", two
// strikes chosen by "HitID" on the trigger "HitPlayer", and a "Hit" reaction played by name.
std::shared_ptr<AnimatorController> WalkerController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", 1, true);
    AnimatorControllerState& walk = c->AddState("Walk", 1, true);
    // Event times are in seconds of the clip. Walk is 1 s long, so they equal the normalized times
    // as well.
    walk.clip.events = {{0.25f, "FootStepPlay", {}}, {0.75f, "FootStepPlay", {}}};
    c->AddState("LookAround", 2, true);
    AnimatorControllerState& strike = c->AddState("Strike0", 1, false);
    strike.clip.events = {{0.5f, "PlayAnimationSound", {}}};
    // A state that does not loop moves on to the state in next when its clip ends, with no
    // transition needed: Strike0 returns to Idle after 1 s.
    strike.next = "Idle";
    c->AddState("Strike1", 1.5f, false).next = "Idle";
    c->AddState("Hit", 0.5f, false).next = "Idle";
    c->AddTransition("Idle", "Walk", {{Mode::Greater, "Magnitude", 0.1f}});
    // Leaving Walk needs a value strictly below 0.1, so a Magnitude of exactly 0.1 keeps the
    // walker walking. The parameter test relies on this.
    c->AddTransition("Walk", "Idle", {{Mode::Less, "Magnitude", 0.1f}});
    c->AddTransition("LookAround", "Idle", {{Mode::IfNot, "Patrol", 0}});
    // Reachable from whatever state is current. Patrol both starts it and, once false, lets the
    // transition above lead back to Idle.
    c->AddAnyStateTransition("LookAround", {{Mode::If, "Patrol", 0}});
    // Both conditions must hold. The two strikes share one trigger and differ only in HitID, so
    // the tests set HitID before the trigger and run a frame only after both are set.
    c->AddAnyStateTransition("Strike0", {{Mode::If, "HitPlayer", 0}, {Mode::Equals, "HitID", 0}});
    c->AddAnyStateTransition("Strike1", {{Mode::If, "HitPlayer", 0}, {Mode::Equals, "HitID", 1}});
    return c;
}

// Records what the frame loop and the animator call on its object, in order.
class Walker : public Behaviour {
    PLATFORM_COMPONENT(Walker)
    std::vector<std::string> calls;
    // Game time at each footstep, which the event test compares with the time Walk was entered.
    std::vector<float> footstepTimes;
    bool lookAtTarget = false;
    Vector3 target{1, 2, 3};
    Vector3 atUpdate, atIK;  // where its object stood in each
    void Update() override {
        calls.push_back("Update");
        atUpdate = transform()->position();
    }
    void LateUpdate() override { calls.push_back("LateUpdate"); }
    void FootStepPlay() {
        calls.push_back("FootStepPlay");
        footstepTimes.push_back(Time::time());
    }
    void PlayAnimationSound() { calls.push_back("PlayAnimationSound"); }
    void OnAnimatorIK(int layer) override {
        calls.push_back("OnAnimatorIK " + std::to_string(layer));
        atIK = transform()->position();
        // Returning here still leaves the pass recorded in calls, so a test can tell a pass that
        // set nothing from one that never ran.
        if (!lookAtTarget) return;
        Animator* a = GetComponent<Animator>();
        a->SetLookAtWeight(1, 1, 1, 1, 1);
        a->SetLookAtPosition(target);
    }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

const MethodTable& Walker::Methods() {
    // Animation events find their methods by these strings, which must match the event names in
    // WalkerController. The table chains to the one of Behaviour.
    static const MethodTable t(ClassName, &Behaviour::Methods(),
                               {{"FootStepPlay", &Walker::FootStepPlay},
                                {"PlayAnimationSound", &Walker::PlayAnimationSound}});
    return t;
}

class AnimatorTest : public ::testing::Test {
  protected:
    TestWorld w;
    Animator* animator = nullptr;
    Walker* walker = nullptr;

    void SetUp() override {
        w.LoadFixture([](Scene&) {
            GameObject* g = GameObject::New("walker");
            g->AddComponent<Animator>()->runtimeAnimatorController = WalkerController();
            g->AddComponent<Walker>();
        });
        animator = FindAny("walker")->GetComponent<Animator>();
        walker = FindAny("walker")->GetComponent<Walker>();
        walker->calls.clear();  // the fixture's first frame
    }
};

// ---- States and transitions ----------------------------------------------------------------

TEST_F(AnimatorTest, ParametersMoveTheMachineAndTriggersAreUsedUp) {
    // The rows share one animator and build on each other: each starts in the state, and with the
    // parameters, that the row before left behind. Their order therefore matters.
    struct Step {
        const char* what;
        void (*change)(Animator&);
        float seconds;
        const char* state;
    } steps[] = {
        {"the default state plays first", [](Animator&) {}, 0.1f, "Idle"},
        {"walking above the threshold", [](Animator& a) { a.SetFloat("Magnitude", 0.5f); }, 0.1f,
         "Walk"},
        {"at the threshold it still walks", [](Animator& a) { a.SetFloat("Magnitude", 0.1f); },
         0.1f, "Walk"},
        {"standing still", [](Animator& a) { a.SetFloat("Magnitude", 0); }, 0.1f, "Idle"},
        {"looking around from any state", [](Animator& a) { a.SetBool("Patrol", true); }, 0.1f,
         "LookAround"},
        {"and back when it ends", [](Animator& a) { a.SetBool("Patrol", false); }, 0.1f, "Idle"},
        {"the strike HitID chooses",
         [](Animator& a) {
             a.SetInteger("HitID", 1);
             a.SetTrigger("HitPlayer");
         },
         0.1f, "Strike1"},
        {"a one-shot state goes on to its next state at its end", [](Animator&) {}, 1.5f, "Idle"},
    };
    // Strike1 lasts 1.5 s and is entered during the row before the last, so the last row's further
    // 1.5 s carries it past its end and into Idle.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change(*animator);
        w.RunFor(s.seconds);
        EXPECT_EQ(animator->currentState(), s.state);
    }
    // The strike used its trigger up: it played once.
    EXPECT_FALSE(animator->IsTriggerSet("HitPlayer"));
    // The count stays at 1 after the trigger itself has been used up.
    EXPECT_EQ(animator->TriggerCount("HitPlayer"), 1);
}

TEST_F(AnimatorTest, PlayByNameRunsTheStateFromItsStartAndAnUnknownNameChangesNothing) {
    w.Step();
    animator->Play("Hit");
    // Play switches the state at once; no frame has run in between.
    EXPECT_EQ(animator->currentState(), "Hit");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hit"));
    w.RunFor(0.25f);
    // A quarter of a second into a 0.5 s clip is a normalized time of 0.5.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.05f);
    animator->Play("Dance");
    EXPECT_TRUE(w.LogContains("Animator.Play: State could not be found: 'Dance'"));
    EXPECT_EQ(animator->currentState(), "Hit");
    // The failed Play must not rewind Hit: 0.25 s and 0.3 s add up to 0.55 s, past its 0.5 s end.
    // Had it restarted, it would still be in Hit here.
    w.RunFor(0.3f);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, AnAnimatorWithoutAControllerKeepsParametersAndTheStateNamedOnly) {
    animator->runtimeAnimatorController = nullptr;
    animator->Play("Hit");
    animator->SetTrigger("HitPlayer");
    // Twice the length Hit has in the controller, yet without one nothing moves the state on to
    // Idle or uses up the trigger.
    w.RunFor(1);
    EXPECT_EQ(animator->currentState(), "Hit");
    EXPECT_TRUE(animator->IsTriggerSet("HitPlayer"));
    EXPECT_EQ(walker->Count("OnAnimatorIK 0"), 0);
}

// ---- Events --------------------------------------------------------------------------------

TEST_F(AnimatorTest, EventsCallTheirMethodOnceEachTimeTheClipPassesThem) {
    animator->SetFloat("Magnitude", 1);
    w.Step();  // enters Walk
    // Baseline for the event times. An event fires in the frame that passes it, so the comparison
    // allows one frame of delay.
    float entered = Time::time();
    w.RunFor(2);
    // Two steps a loop, at a quarter and three quarters of it.
    ASSERT_EQ(walker->footstepTimes.size(), 4u);
    const float expected[] = {0.25f, 0.75f, 1.25f, 1.75f};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(walker->footstepTimes[i] - entered, expected[i], w.dt + 1e-4f);
    // A frame longer than two loops fires every pass it covers (the frame-time cap raised
    // for it).
    w.app().time().maximumDeltaTime = 10;
    // About 2 s into Walk, this single frame reaches about 4.2 s and passes the events at 2.25,
    // 2.75, 3.25 and 3.75 s: four more footsteps, eight in all.
    w.dt = 2.2f;
    w.Step();
    EXPECT_EQ(walker->footstepTimes.size(), 8u);
}

TEST_F(AnimatorTest, TheStrikeEventFiresOnceAtItsTimeInTheOneShotState) {
    animator->SetInteger("HitID", 0);
    animator->SetTrigger("HitPlayer");
    // The event lies at 0.5 s, so the checks fall at 0.45 s and 0.55 s. The 2 s after that run
    // beyond the end of the 1 s strike and show that the event does not repeat.
    w.RunFor(0.45f);
    EXPECT_EQ(walker->Count("PlayAnimationSound"), 0);
    w.RunFor(0.1f);
    EXPECT_EQ(walker->Count("PlayAnimationSound"), 1);
    w.RunFor(2);
    EXPECT_EQ(walker->Count("PlayAnimationSound"), 1);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, ZeroTimeScaleHoldsStatesEventsAndTheIKPass) {
    animator->SetFloat("Magnitude", 1);
    // Stops short of the first footstep at 0.25 s. The list can then stay empty only if the 3 s at
    // time scale 0 do not advance the clip.
    w.RunFor(0.2f);
    Time::SetTimeScale(0);
    float held = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    int passes = walker->Count("OnAnimatorIK 0");
    w.RunFor(3);
    // Exact equality is intended: a held state adds nothing to its time.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, held);
    EXPECT_TRUE(walker->footstepTimes.empty());
    EXPECT_EQ(walker->Count("OnAnimatorIK 0"), passes);
}

// ---- IK pass ---------------------------------------------------------------------------------

TEST_F(AnimatorTest, TheIKPassRecordsTheLookAtItsBehavioursSetAndNothingOtherwise) {
    walker->lookAtTarget = true;
    w.Step();
    EXPECT_EQ(animator->lookAt().weight, 1);
    EXPECT_EQ(animator->lookAt().headWeight, 1);
    EXPECT_EQ(animator->lookAt().position, Vector3(1, 2, 3));
    // A pass that sets nothing leaves the head alone.
    walker->lookAtTarget = false;
    w.Step();
    EXPECT_EQ(animator->lookAt().weight, 0);
    // One pass for each of the two steps, including the one that set no look-at.
    EXPECT_EQ(walker->Count("OnAnimatorIK 0"), 2);
    // Outside the pass the look-at is not taken.
    animator->SetLookAtWeight(1);
    // The weight stays at the 0 left by the last pass; the call only logs a message.
    EXPECT_EQ(animator->lookAt().weight, 0);
    EXPECT_TRUE(w.LogContains("is only taken inside OnAnimatorIK"));
}

// ---- The frame ----------------------------------------------------------------------------

TEST(AnimatorFrameTest, AgentsMoveThenAnimatorsRunTheirEventsAndIKBetweenUpdateAndLateUpdate) {
    TestWorld w;
    w.LoadFixture([](Scene&) {
        GameObject* floor = GameObject::New("floor");
        floor->SetNavigationStatic(true);
        // The block is 1 m high, so its centre at -0.5 puts the walkable top at y 0, where the
        // walker stands. The floor has to be complete before the bake below.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
        NavMesh::Bake();
        GameObject* g = GameObject::New("walker");
        g->AddComponent<NavMeshAgent>();
        g->AddComponent<Animator>()->runtimeAnimatorController = WalkerController();
        g->AddComponent<Walker>();
    });
    GameObject* g = FindAny("walker");
    auto* agent = g->GetComponent<NavMeshAgent>();
    auto* walker = g->GetComponent<Walker>();
    // Started in the Walk state just before its first step, so the next frame fires it.
    auto* a = g->GetComponent<Animator>();
    // Magnitude stays above the threshold for the whole test; at 0 the machine would leave Walk
    // for Idle.
    a->SetFloat("Magnitude", 1);
    w.Step();
    // Normalized 0.24 of a 1 s clip is 0.01 s before the footstep at 0.25.
    a->Play("Walk", 0, 0.24f);
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    // Cleared last, so that calls holds exactly one frame and the comparison below also catches a
    // call that is missing or made twice.
    walker->calls.clear();
    w.Step();
    const std::vector<std::string> order = {"Update", "FootStepPlay", "OnAnimatorIK 0",
                                            "LateUpdate"};
    EXPECT_EQ(walker->calls, order);
    // The agent moved after Update and before the IK pass.
    EXPECT_GT(walker->atIK.x, walker->atUpdate.x);
}

}  // namespace
