// Delayed calls by name and timed routines against the scaled and the real clock.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

class Timed : public Behaviour {
    PLATFORM_COMPONENT(Timed)
    std::vector<std::string> fired;
    void Ping() { fired.push_back("Ping@" + std::to_string(Time::frameCount())); }
    void Pong() { fired.push_back("Pong"); }
    void Again() {
        fired.push_back("Again");
        Invoke("Again", 0);
    }
    int steps = 0;
    Routine Scaled(float s) {
        ++steps;
        co_await WaitForSeconds(s);
        ++steps;
    }
    Routine Real(float s) {
        ++steps;
        co_await WaitForSecondsRealtime(s);
        ++steps;
    }
    Routine Frames() {
        while (true) {
            ++steps;
            co_await NextFrame{};
        }
    }
    bool gate = false;
    Routine Gated() {
        WaitUntil opened([this] { return gate; });
        co_await opened;
        ++steps;
    }
    Routine StopsItself() {
        ++steps;
        gameObject()->SetActive(false);
        ++steps;  // the rest of this step still runs
        co_await NextFrame{};
        ++steps;
    }
};

const MethodTable& Timed::Methods() {
    static const MethodTable t(
        ClassName, &Behaviour::Methods(),
        {{"Ping", &Timed::Ping}, {"Pong", &Timed::Pong}, {"Again", &Timed::Again}});
    return t;
}

class TimingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w.LoadFixture([&](Scene&) { t = GameObject::New("timed")->AddComponent<Timed>(); });
    }
    TestWorld w;
    Ref<Timed> t;
};

TEST_F(TimingTest, InvokeFiresAfterScaledDelayAndNeverInTheSameFrame) {
    int frame = Time::frameCount();
    t->Invoke("Ping", 0);
    w.Step();
    ASSERT_EQ(t->fired.size(), 1u);
    EXPECT_EQ(t->fired[0], "Ping@" + std::to_string(frame + 1));

    t->fired.clear();
    t->Invoke("Pong", 1.0f);
    w.RunFor(0.95f);
    EXPECT_TRUE(t->fired.empty());
    w.RunFor(0.1f);
    EXPECT_EQ(t->fired.size(), 1u);
}

TEST_F(TimingTest, InvokeStandsStillAtTimeScaleZero) {
    t->Invoke("Pong", 0.5f);
    Time::SetTimeScale(0);
    w.RunFor(5);
    EXPECT_TRUE(t->fired.empty());
    EXPECT_TRUE(t->IsInvoking("Pong"));
    Time::SetTimeScale(1);
    w.RunFor(0.55f);
    EXPECT_EQ(t->fired.size(), 1u);
}

TEST_F(TimingTest, CancelByNameRemovesEveryPendingCallOfThatName) {
    t->Invoke("Pong", 0.1f);
    t->Invoke("Pong", 0.2f);
    t->Invoke("Ping", 0.2f);
    t->CancelInvoke("Pong");
    EXPECT_FALSE(t->IsInvoking("Pong"));
    EXPECT_TRUE(t->IsInvoking("Ping"));
    w.RunFor(0.5f);
    ASSERT_EQ(t->fired.size(), 1u);
    EXPECT_EQ(t->fired[0].substr(0, 4), "Ping");
}

TEST_F(TimingTest, InvokeSurvivesDeactivationAndEndsWithItsComponent) {
    t->Invoke("Pong", 0.1f);
    t->gameObject()->SetActive(false);
    w.RunFor(0.2f);
    EXPECT_EQ(t->fired.size(), 1u) << "a delayed call survives deactivation";

    t->gameObject()->SetActive(true);
    t->Invoke("Pong", 0.1f);
    Object::Destroy(t.get());
    w.RunFor(0.3f);
    EXPECT_FALSE(t);
}

TEST_F(TimingTest, RepeatingAndSelfReschedulingCallsDoNotSpin) {
    t->InvokeRepeating("Pong", 0.1f, 0.1f);
    w.RunFor(1.0f);
    EXPECT_NEAR(static_cast<double>(t->fired.size()), 10.0, 1.0);
    t->CancelInvoke();
    t->fired.clear();
    t->Invoke("Again", 0);
    w.Step(5);
    EXPECT_EQ(t->fired.size(), 5u) << "a call that reschedules itself at 0 fires once per frame";
    w.ExpectErrorContaining("repeat rate");
    t->InvokeRepeating("Pong", 0, 0);
    EXPECT_FALSE(t->IsInvoking("Pong"));
}

TEST_F(TimingTest, UnknownOperationNameLogsAndSchedulesNothing) {
    t->Invoke("NoSuchThing", 0);
    EXPECT_FALSE(t->IsInvoking());
    EXPECT_TRUE(w.LogContains("Timed.NoSuchThing couldn't be called"));
}

// A class with no operations callable by name still answers for itself, by its own name.
class Plain : public Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(Plain)
};

TEST_F(TimingTest, CallsByNameOfAnOperationAClassLacksNameThatClass) {
    Behaviour* plain = GameObject::New("plain")->AddComponent<Plain>();
    const std::pair<Behaviour*, const char*> cases[] = {{t.get(), "Timed"}, {plain, "Plain"}};
    for (auto [b, name] : cases) {
        SCOPED_TRACE(name);
        EXPECT_STREQ(b->GetMethodTable().className(), name);
        EXPECT_STREQ(b->className(), name);
        std::string line = std::string(name) + " on '" + b->name() + "' has no operation 'Nope'";
        w.ExpectErrorContaining(line);
        EXPECT_FALSE(b->CallByName("Nope", {}));
        EXPECT_TRUE(w.LogContains(line));
    }
}

TEST_F(TimingTest, RoutineFirstStepRunsInsideStartCoroutine) {
    t->StartCoroutine(t->Scaled(1));
    EXPECT_EQ(t->steps, 1);
}

TEST_F(TimingTest, ScaledWaitsFreezeAtTimeScaleZeroButRealWaitsDoNot) {
    Coroutine scaled = t->StartCoroutine(t->Scaled(1));
    Coroutine real = t->StartCoroutine(t->Real(1));
    Time::SetTimeScale(0);
    w.RunFor(1.5f);
    EXPECT_TRUE(scaled.IsRunning());
    EXPECT_FALSE(real.IsRunning());
    Time::SetTimeScale(1);
    w.RunFor(1.05f);
    EXPECT_FALSE(scaled.IsRunning());
}

TEST_F(TimingTest, RoutinesStopOnDeactivationButNotOnDisable) {
    Coroutine c = t->StartCoroutine(t->Frames());
    t->SetEnabled(false);
    w.Step(3);
    EXPECT_TRUE(c.IsRunning());
    EXPECT_EQ(t->steps, 4);
    t->gameObject()->SetActive(false);
    EXPECT_FALSE(c.IsRunning());
    w.Step(3);
    EXPECT_EQ(t->steps, 4);
}

TEST_F(TimingTest, RoutineThatDeactivatesItsObjectFinishesThatStepOnly) {
    Coroutine c = t->StartCoroutine(t->StopsItself());
    EXPECT_EQ(t->steps, 2);
    EXPECT_FALSE(c.IsRunning());
    t->gameObject()->SetActive(true);
    w.Step(2);
    EXPECT_EQ(t->steps, 2);
}

TEST_F(TimingTest, StopCoroutineAndConditionWaits) {
    Coroutine c = t->StartCoroutine(t->Gated());
    w.Step(3);
    EXPECT_EQ(t->steps, 0);
    t->gate = true;
    w.Step();
    EXPECT_EQ(t->steps, 1);
    Coroutine f = t->StartCoroutine(t->Frames());
    t->StopCoroutine(f);
    w.Step(2);
    EXPECT_EQ(t->steps, 2);
    EXPECT_FALSE(f.IsRunning());
}

TEST_F(TimingTest, StartCoroutineOnInactiveObjectFailsWithALine) {
    t->gameObject()->SetActive(false);
    Coroutine c = t->StartCoroutine(t->Frames());
    EXPECT_FALSE(c);
    EXPECT_TRUE(w.LogContains("Coroutine couldn't be started"));
}

}  // namespace
