// Delayed calls by name and timed routines against the scaled and the real clock.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

// The component under test. Its plain methods are called by name through Invoke and leave their
// mark in `fired`; its routines are started with StartCoroutine and count in `steps` or `order`
// how far they got.
class Timed : public Behaviour {
    PLATFORM_COMPONENT(Timed)
    std::vector<std::string> fired;
    void Ping() { fired.push_back("Ping@" + std::to_string(Time::frameCount())); }
    void Pong() { fired.push_back("Pong"); }
    // Schedules itself with no delay. If a call made while the due calls run could still run in
    // that frame, this one would never let the frame end.
    void Again() {
        fired.push_back("Again");
        Invoke("Again", 0);
    }
    // Counts the stretches a routine has run. Scaled and Real add one before their wait and one
    // after, so 1 means waiting and 2 means finished.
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
    // Has no end of its own: it counts once when started and once in each later frame until it is
    // stopped.
    Routine Frames() {
        while (true) {
            ++steps;
            co_await NextFrame{};
        }
    }
    bool gate = false;
    // Adds nothing before its wait, so `steps` stays at 0 until the gate opens. The condition
    // reads the component's own field, so the component must live as long as the routine waits.
    Routine Gated() {
        WaitUntil opened([this] { return gate; });
        co_await opened;
        ++steps;
    }
    std::vector<std::string> order;
    // The parameters are taken by value because a coroutine keeps its own copies of them. The
    // temporaries the tests pass in are gone after the first suspension, and references to them
    // would dangle.
    template <class Wait>
    Routine Noted(std::string id, Wait wait, std::function<void()> then = nullptr) {
        co_await wait;
        order.push_back(id + "@" + std::to_string(Time::frameCount()));
        if (then) then();
    }
    // Lets a delayed call start a routine, so that a wait can begin in the middle of a frame.
    void StartZeroWait() { StartCoroutine(Noted("zero", WaitForSeconds(0))); }
    Routine StopsItself() {
        ++steps;
        gameObject()->SetActive(false);
        ++steps;  // the rest of this step still runs
        co_await NextFrame{};
        ++steps;
    }
};

// Lists what Invoke can find by name. The routines are not in it, as the tests start them
// directly.
const MethodTable& Timed::Methods() {
    static const MethodTable t(ClassName, &Behaviour::Methods(),
                               {{"Ping", &Timed::Ping},
                                {"Pong", &Timed::Pong},
                                {"Again", &Timed::Again},
                                {"StartZeroWait", &Timed::StartZeroWait}});
    return t;
}

class TimingTest : public ::testing::Test {
  protected:
    // The test framework makes a new fixture object for each test, so every test starts with its
    // own world and an empty record.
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
    // Nothing may have fired at 0.95 s; at 1.05 s the call must have. The margins of 0.05 s span a
    // few frames, so the test does not hang on the exact frame.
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
    // The call is held back, not lost: after 5 s of frozen time its whole 0.5 s is still to come.
    EXPECT_TRUE(t->IsInvoking("Pong"));
    Time::SetTimeScale(1);
    w.RunFor(0.55f);
    EXPECT_EQ(t->fired.size(), 1u);
}

TEST_F(TimingTest, CancelByNameRemovesEveryPendingCallOfThatName) {
    // Two calls of one name with different delays, to show that cancelling goes by name and is not
    // content with the first match.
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
    // Destroyed while a call is still 0.1 s away. Running past that time shows that the timer does
    // not call into a component that is gone.
    Object::Destroy(t.get());
    w.RunFor(0.3f);
    EXPECT_FALSE(t);
}

TEST_F(TimingTest, RepeatingAndSelfReschedulingCallsDoNotSpin) {
    t->InvokeRepeating("Pong", 0.1f, 0.1f);
    w.RunFor(1.0f);
    // The first call comes at 0.1 s and the tenth at 1.0 s. One more or less is allowed, since
    // each falls on a frame and the last lies right at the edge.
    EXPECT_NEAR(static_cast<double>(t->fired.size()), 10.0, 1.0);
    t->CancelInvoke();
    t->fired.clear();
    t->Invoke("Again", 0);
    w.Step(5);
    EXPECT_EQ(t->fired.size(), 5u) << "a call that reschedules itself at 0 fires once per frame";
    w.ExpectErrorContaining("repeat rate");
    // A repeat rate of 0 would make the next call due at once, again and again. It is refused with
    // an error and leaves nothing pending.
    t->InvokeRepeating("Pong", 0, 0);
    EXPECT_FALSE(t->IsInvoking("Pong"));
}

TEST_F(TimingTest, CancellingTouchesOnlyTheOwnersPendingCallsAfterOthersReusedItsSlots) {
    Ref<Timed> other = GameObject::New("other")->AddComponent<Timed>();
    for (int i = 0; i < 40; ++i)
        t->Invoke("Pong", 0);
    // Fires all 40 calls and so frees their places, while the component that made them lives on
    // and goes on scheduling.
    w.Step();
    ASSERT_EQ(t->fired.size(), 40u);
    // The fired calls' places now hold the other component's calls.
    for (int i = 0; i < 40; ++i)
        other->Invoke("Pong", 0.5f);
    t->Invoke("Ping", 0.5f);
    EXPECT_FALSE(t->IsInvoking("Pong"));
    // Both kinds of cancel run while the other component's calls may sit in places this one used
    // before. Going by place alone would remove those calls, and the 40 expected from the other
    // below would not come.
    t->CancelInvoke("Pong");
    t->CancelInvoke();
    EXPECT_FALSE(t->IsInvoking());
    EXPECT_TRUE(other->IsInvoking("Pong"));
    w.RunFor(0.6f);
    EXPECT_EQ(other->fired.size(), 40u);
    // Still the 40 from the first step: the Ping was cancelled by the call without a name.
    EXPECT_EQ(t->fired.size(), 40u);
}

// Names each call and the scaled time it fired at.
class Noted : public Behaviour {
    PLATFORM_COMPONENT(Noted)
    std::vector<std::pair<std::string, float>> fired;
    // The time kept is that of the frame in which the call ran, not the time it was due, so the
    // test can tell how late each one came.
    void Note(const char* name) { fired.emplace_back(name, Time::time()); }
    void A() { Note("A"); }
    void B() { Note("B"); }
    void C() { Note("C"); }
    void D() { Note("D"); }
};
const MethodTable& Noted::Methods() {
    static const MethodTable t(
        ClassName, &Behaviour::Methods(),
        {{"A", &Noted::A}, {"B", &Noted::B}, {"C", &Noted::C}, {"D", &Noted::D}});
    return t;
}

// Calls due soon and calls due many seconds ahead wait in different places; together they
// still fire in due order, then in the order scheduled, in the first frame that reaches them.
TEST_F(TimingTest, DelayedCallsNearAndFarFireInDueOrderThenInTheOrderScheduled) {
    // A leap is the frame's length times the scale, about 1/60 s * 400 = 6.7 s or * 1500 = 25 s.
    // The longest step has to be raised to 30 for these, or each leap would be cut to a third of a
    // second.
    struct Case {
        const char* what;
        float maxDelta;  // one frame's longest scaled step
        float timeScale;
    };
    for (const Case& c : {Case{"frame by frame", 1.0f / 3, 1}, Case{"in leaps of 6.7 s", 30, 400},
                          Case{"all in one leap of 25 s", 30, 1500}}) {
        SCOPED_TRACE(c.what);
        Ref<Noted> n = GameObject::New("noted")->AddComponent<Noted>();
        w.app().time().maximumDeltaTime = c.maxDelta;
        Time::SetTimeScale(c.timeScale);
        float start = Time::time();
        // The far calls are scheduled first, and the pairs at 9 s and 0.5 s go in against the
        // alphabet. Sorting by name or ignoring due times would therefore give another order than
        // the one expected.
        n->Invoke("D", 20);
        n->Invoke("C", 9);
        n->Invoke("B", 9);
        n->Invoke("A", 8);
        n->Invoke("B", 0.5f);
        n->Invoke("A", 0.5f);
        n->Invoke("C", 0);
        while (Time::time() - start < 21)
            w.Step();
        std::vector<std::pair<std::string, float>> due = {
            {"C", 0}, {"B", 0.5f}, {"A", 0.5f}, {"A", 8}, {"C", 9}, {"B", 9}, {"D", 20}};
        ASSERT_EQ(n->fired.size(), due.size());
        // How late a call may be: one longest step. In the single leap of 25 s all the calls fire
        // together at 25, so the one due at 0.5 is 24.5 s late and still within 30.
        float step = c.maxDelta;
        for (size_t i = 0; i < due.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(n->fired[i].first, due[i].first);
            float at = n->fired[i].second - start;
            EXPECT_GE(at, due[i].second - 1e-3f);
            EXPECT_LE(at, due[i].second + step + 1e-3f) << "fired in the frame that reached it";
        }
        // Puts the world back for the next case: the object goes, scale and longest step return to
        // their earlier values, and one step lets the destruction take effect.
        Object::Destroy(n->gameObject());
        Time::SetTimeScale(1);
        w.app().time().maximumDeltaTime = 1.0f / 3;
        w.Step();
    }
}

TEST_F(TimingTest, UnknownOperationNameLogsAndSchedulesNothing) {
    // The name is looked up when the call is made, not when it falls due: the log line is there
    // without a step.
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
        // A class without operations must still have a table in its own name. If it merely handed
        // on Behaviour's, Plain would answer with the wrong class here and in the log line.
        EXPECT_STREQ(b->GetMethodTable().className(), name);
        EXPECT_STREQ(b->className(), name);
        std::string line = std::string(name) + " on '" + b->name() + "' has no operation 'Nope'";
        // Announced before the call, since the failing lookup logs an error straight away.
        w.ExpectErrorContaining(line);
        EXPECT_FALSE(b->CallByName("Nope", {}));
        EXPECT_TRUE(w.LogContains(line));
    }
}

TEST_F(TimingTest, RoutineFirstStepRunsInsideStartCoroutine) {
    // No step follows, so the count of 1 comes from StartCoroutine itself, which runs the routine
    // up to its first wait.
    t->StartCoroutine(t->Scaled(1));
    EXPECT_EQ(t->steps, 1);
}

TEST_F(TimingTest, ScaledWaitsFreezeAtTimeScaleZeroButRealWaitsDoNot) {
    Coroutine scaled = t->StartCoroutine(t->Scaled(1));
    Coroutine real = t->StartCoroutine(t->Real(1));
    Time::SetTimeScale(0);
    // Longer than either wait in real time. The real one ends, while the scaled one has not used
    // up any of its second and needs 1.05 s more once time moves again.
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
    // One from the start and one for each of the three frames: a disabled component's routines
    // keep running.
    EXPECT_EQ(t->steps, 4);
    t->gameObject()->SetActive(false);
    // Checked without a step between: deactivating stops the routine at once, not in the next
    // frame.
    EXPECT_FALSE(c.IsRunning());
    w.Step(3);
    EXPECT_EQ(t->steps, 4);
}

TEST_F(TimingTest, RoutineThatDeactivatesItsObjectFinishesThatStepOnly) {
    Coroutine c = t->StartCoroutine(t->StopsItself());
    // Both counts before the wait happen inside StartCoroutine, so the handle it returns already
    // belongs to a stopped routine.
    EXPECT_EQ(t->steps, 2);
    EXPECT_FALSE(c.IsRunning());
    // Activating the object again must not revive the routine; the count stays at 2.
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
    // Frames has counted once on starting, which takes `steps` from 1 to 2. After the stop, two
    // more frames must not add to it.
    t->StopCoroutine(f);
    w.Step(2);
    EXPECT_EQ(t->steps, 2);
    EXPECT_FALSE(f.IsRunning());
}

TEST_F(TimingTest, RoutinesDueInOneFrameResumeInTheOrderTheyStarted) {
    const std::string next = "@" + std::to_string(Time::frameCount() + 1);
    // Declared ahead of the routine that stops it, as that routine's lambda captures it by
    // reference. It is assigned further down, in time because the lambda runs only after that
    // routine's wait, in the next frame.
    Coroutine stopped;
    // Both delays are shorter than a frame, so these two are due in the next one. "real" has the
    // shorter wait but was started second, and it must resume second.
    t->StartCoroutine(t->Noted("scaled", WaitForSeconds(0.01f)));
    t->StartCoroutine(t->Noted("real", WaitForSecondsRealtime(0.005f)));
    // Resuming earlier in the pass opens the gate of a later one and stops another.
    t->StartCoroutine(t->Noted("frame", NextFrame{}, [&] {
        t->gate = true;
        t->StopCoroutine(stopped);
    }));
    t->StartCoroutine(t->Noted("gated", WaitUntil([&] { return t->gate; })));
    stopped = t->StartCoroutine(t->Noted("stopped", WaitForSeconds(0)));
    t->StartCoroutine(t->Noted("soonest", WaitForSeconds(0)));
    w.Step();
    EXPECT_EQ(t->order, (std::vector<std::string>{"scaled" + next, "real" + next, "frame" + next,
                                                  "gated" + next, "soonest" + next}));
}

TEST_F(TimingTest, AZeroWaitBegunDuringAFrameResumesInTheNextFrame) {
    // The delayed call runs before this frame's routines, so the wait is due at once.
    int frame = Time::frameCount();
    // The call runs in frame + 1 and starts the wait there. Although a wait of 0 is due by then,
    // it must not resume before frame + 2, so one step leaves `order` empty.
    t->Invoke("StartZeroWait", 0);
    w.Step();
    EXPECT_TRUE(t->order.empty());
    w.Step();
    EXPECT_EQ(t->order, (std::vector<std::string>{"zero@" + std::to_string(frame + 2)}));
}

TEST_F(TimingTest, StoppedWaitingRoutinesNeverResumeAndAreLetGo) {
    // Freezing time keeps every wake time out of reach, so a stopped routine cannot be dropped
    // merely because its wait ran out.
    Time::SetTimeScale(0);
    Coroutine first = t->StartCoroutine(t->Scaled(5));
    t->StopCoroutine(first);
    // Frozen time never brings their wake time; starting more must still let the old go.
    for (int i = 0; i < 200; ++i)
        t->StopCoroutine(t->StartCoroutine(t->Scaled(5)));
    // A count of 1 means that the handle in this test is the routine's only owner.
    EXPECT_EQ(first.state().use_count(), 1) << "the stopped routine is still held";
    Time::SetTimeScale(1);
    // Passes the 5 s the routines were waiting for. Any that was still scheduled would add a
    // second count to the 1 + 200 first steps.
    w.RunFor(6);
    EXPECT_EQ(t->steps, 201) << "each ran its first step only";
}

TEST_F(TimingTest, StartCoroutineOnInactiveObjectFailsWithALine) {
    t->gameObject()->SetActive(false);
    Coroutine c = t->StartCoroutine(t->Frames());
    // A refused start gives back an empty handle, which tests false, and a line in the log.
    EXPECT_FALSE(c);
    EXPECT_TRUE(w.LogContains("Coroutine couldn't be started"));
}

}  // namespace
