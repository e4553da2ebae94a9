// Lifecycle calls across scene start, deactivation, destruction and scene switches.
#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "support/test_world.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Points at the running fixture's list between SetUp and TearDown and is null otherwise. The
// classes below check it before each note, so they can be used without a list.
std::vector<std::string>* g_calls = nullptr;

// Writes each one-time call to the shared list as "id.Call". Updates are only counted, so stepping
// frames does not fill the lists that tests compare.
class Recorder : public Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(Recorder)
    std::string id;
    int order = 0;
    int updates = 0;
    bool destroySelfInAwake = false;
    int ExecutionOrder() const override { return order; }
    void Note(const char* what) {
        if (g_calls) g_calls->push_back(id + "." + what);
    }
    void Awake() override {
        Note("Awake");
        // Destruction waits for the end of the frame, so the rest of this Awake and the OnEnable
        // after it still run.
        if (destroySelfInAwake) Object::Destroy(gameObject());
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// The id and order are set after AddComponent has returned. That is early enough in a scene
// fixture, because nothing wakes until the fixture has finished; Awake then notes the right id and
// the order already counts.
Recorder* Make(const std::string& id, Transform* parent = nullptr, int order = 0) {
    auto* r = GameObject::New(id, parent)->AddComponent<Recorder>();
    r->id = id;
    r->order = order;
    return r;
}

// Notes its per-frame calls and runs `onUpdate` in its Update (which is private, as a game
// class may declare it).
class Phased : public Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(Phased)
    std::string id;
    int order = 0;
    std::function<void()> onUpdate;
    int ExecutionOrder() const override { return order; }
    void LateUpdate() override {
        if (g_calls) g_calls->push_back(id + ".LateUpdate");
    }

  private:
    void Update() override {
        // Noted before onUpdate runs, so a call stands in the list ahead of whatever it sets off.
        if (g_calls) g_calls->push_back(id + ".Update");
        if (onUpdate) onUpdate();
    }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    // Hands over the calls noted since the last Take and empties the list, so each expectation
    // covers just the step before it. A test that skips the calls of the scene's start calls it
    // once and drops the result.
    std::vector<std::string> Take() {
        auto out = calls;
        calls.clear();
        return out;
    }
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, SceneStartDeactivationDestroyAndSwitchRunInEngineOrder) {
    TestWorld w;
    Ref<Recorder> a, b, child;
    // This only registers the scene; its objects are made when it is opened, so "n" appears in no
    // list before the switch.
    w.AddScene("Next", [](Scene&) { Make("n"); });
    w.LoadFixture([&](Scene&) {
        a = Make("a");
        b = Make("b");
        child = Make("c", b->transform());
    });
    struct Step {
        const char* what;
        std::function<void()> act;
        Calls expected;
    };
    // The steps share one world and each starts from what the one before left, so their order
    // matters. For example, "a" is disabled in the fourth step, which is why the scene switch
    // later brings it OnDestroy without another OnDisable.
    std::vector<Step> steps = {
        {"deactivate a parent",
         [&] { b->gameObject()->SetActive(false); },
         {"b.OnDisable", "c.OnDisable"}},
        {"deactivate again does nothing", [&] { b->gameObject()->SetActive(false); }, {}},
        {"reactivate", [&] { b->gameObject()->SetActive(true); }, {"b.OnEnable", "c.OnEnable"}},
        {"disable a component", [&] { a->SetEnabled(false); }, {"a.OnDisable"}},
        {"destroy waits for the frame's end",
         [&] {
             // Destroying the parent takes the child with it. Both get OnDisable before either
             // gets OnDestroy.
             Object::Destroy(b->gameObject());
             EXPECT_TRUE(b) << "still alive until the end of the frame";
             w.Step();
         },
         {"b.OnDisable", "c.OnDisable", "b.OnDestroy", "c.OnDestroy"}},
        // The old scene's OnDisable calls come before the new scene's OnEnable.
        {"scene switch",
         [&] { w.Open("Next"); },
         {"a.OnDestroy", "n.Awake", "n.OnEnable", "n.Start"}},
    };
    Take();
    for (auto& s : steps) {
        s.act();
        EXPECT_EQ(Take(), s.expected) << s.what;
    }
    EXPECT_FALSE(a) << "a handle reads null once its object is gone";
    EXPECT_FALSE(child);
}

TEST_F(LifecycleTest, EnableAndDisableDuringAPhaseTakeEffectAtOnceAndAtTheNextPhase) {
    TestWorld w;
    Ref<Phased> a, b, c, d;
    w.LoadFixture([&](Scene&) {
        auto make = [](const char* id, int order) {
            auto* p = GameObject::New(id)->AddComponent<Phased>();
            p->id = id;
            p->order = order;
            return p;
        };
        // The scene order is c, b, d, a, but a has order -1 and runs before the others. What a
        // does in its Update therefore reaches the rest while that phase is still going on.
        c = make("c", 0);
        b = make("b", 0);
        d = make("d", 0);
        a = make("a", -1);
    });
    w.Step();
    // One is switched off by its component and one by its object, so both ways of leaving and
    // rejoining the phases are covered. The steps start with a and b running.
    c->SetEnabled(false);
    d->gameObject()->SetActive(false);
    struct Step {
        const char* what;
        std::function<void()> act;
        Calls frame;
    };
    std::vector<Step> steps = {
        // A disabled one is not called again, even later in the same phase; an enabled one
        // waits for the next phase.
        {"a's Update disables b and enables c",
         [&] {
             // b would come after a in this phase, so its call has to be dropped at once. c,
             // joining in the same phase, gets no Update but is there for LateUpdate.
             a->onUpdate = [&] {
                 b->SetEnabled(false);
                 c->SetEnabled(true);
             };
         },
         {"a.Update", "a.LateUpdate", "c.LateUpdate"}},
        {"the next frame keeps execution order, then scene order",
         [&] { a->onUpdate = nullptr; },
         {"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}},
        {"joining again puts each back in its place",
         [&] {
             // Neither is put at the end for having joined late: the three of equal order run as
             // they were created, c, b, d.
             b->SetEnabled(true);
             d->gameObject()->SetActive(true);
         },
         {"a.Update", "c.Update", "b.Update", "d.Update", "a.LateUpdate", "c.LateUpdate",
          "b.LateUpdate", "d.LateUpdate"}},
        {"off and on again within one Update calls it in the next phase",
         [&] {
             // Leaving and rejoining counts as joining anew, so d misses the Update it would have
             // had in this phase and is called again from LateUpdate.
             a->onUpdate = [&] {
                 d->SetEnabled(false);
                 d->SetEnabled(true);
                 a->onUpdate = nullptr;
             };
         },
         {"a.Update", "c.Update", "b.Update", "a.LateUpdate", "c.LateUpdate", "b.LateUpdate",
          "d.LateUpdate"}},
        {"one destroyed between frames runs to the end of the next",
         [&] { Object::Destroy(c.get()); },
         {"a.Update", "c.Update", "b.Update", "d.Update", "a.LateUpdate", "c.LateUpdate",
          "b.LateUpdate", "d.LateUpdate"}},
        {"and is never called after",
         [] {},
         {"a.Update", "b.Update", "d.Update", "a.LateUpdate", "b.LateUpdate", "d.LateUpdate"}},
    };
    Take();
    for (auto& s : steps) {
        s.act();
        w.Step();
        EXPECT_EQ(Take(), s.frame) << s.what;
    }
}

// Which per-frame calls a class has is known from the class: one it cannot see (a private or
// overloaded declaration) counts as defined, so a doubt costs a call, never a missed one.
struct NoCalls : Behaviour {};
struct OnlyLate : Behaviour {
    void LateUpdate() override {}
};
// LateUpdate is inherited from a class between this one and Behaviour, and still has to count.
struct LateAndFixed : OnlyLate {
    void FixedUpdate() override {}
};
struct OnlyGui : Behaviour {
    void OnGUI() override {}
};
class HiddenUpdate : public Behaviour {
    void Update() override {}
};
// With two functions of that name, Update alone does not say which is meant, so the class counts
// as defining it although it overrides nothing.
struct OverloadedUpdate : Behaviour {
    using Behaviour::Update;
    void Update(int) {}
};
// These are checked while compiling, so a wrong answer stops the build. The phases are separate
// bits, joined with | for a class that has several.
static_assert(PhasesOf<NoCalls>() == 0);
static_assert(PhasesOf<OnlyLate>() == Behaviour::kLatePhase);
static_assert(PhasesOf<LateAndFixed>() == (Behaviour::kLatePhase | Behaviour::kFixedPhase));
static_assert(PhasesOf<OnlyGui>() == Behaviour::kGuiPhase);
static_assert(PhasesOf<HiddenUpdate>() == Behaviour::kUpdatePhase);
static_assert(PhasesOf<OverloadedUpdate>() == Behaviour::kUpdatePhase);
// Both rules in one class: a private Update, which cannot be seen from outside, and a public
// LateUpdate.
static_assert(PhasesOf<Phased>() == (Behaviour::kUpdatePhase | Behaviour::kLatePhase));

TEST_F(LifecycleTest, NewSceneWakesEverythingBeforeAnyStart) {
    TestWorld w;
    w.LoadFixture([](Scene&) {
        Make("a");
        Make("b");
        Make("c", GameObject::New("holder")->transform());
    });
    // Awake and OnEnable come as a pair for each component before the next one wakes, while Start
    // waits until all three are awake. A Start can therefore count on every other object of the
    // new scene being awake.
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake",
                             "c.OnEnable", "a.Start", "b.Start", "c.Start"}));
}

TEST_F(LifecycleTest, ExecutionOrderRunsLowerFirstThenSceneOrder) {
    TestWorld w;
    Ref<Recorder> late, early, plain;
    w.LoadFixture([&](Scene&) {
        plain = Make("plain");
        late = Make("late", nullptr, 10);
        early = Make("early", nullptr, -10);
    });
    // The objects are made as plain, late, early, but run by their orders -10, 0 and 10. The order
    // applies to waking and again to the round of Start calls.
    EXPECT_EQ(Take(),
              (Calls{"early.Awake", "early.OnEnable", "plain.Awake", "plain.OnEnable", "late.Awake",
                     "late.OnEnable", "early.Start", "plain.Start", "late.Start"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivated) {
    TestWorld w;
    Ref<Recorder> r;
    w.LoadFixture([&](Scene&) {
        r = Make("sleeper");
        // Deactivated while the scene is still being built, so the object has had no chance to
        // wake.
        r->gameObject()->SetActive(false);
    });
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(r->awoken());
    // Awake and OnEnable run inside this call, so they are noted before it returns. Start is left
    // to the next frame.
    r->gameObject()->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"sleeper.Awake", "sleeper.OnEnable"}));
    w.Step();
    EXPECT_EQ(Take(), (Calls{"sleeper.Start"}));
    // The frame that runs Start also runs the first Update.
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, ObjectDestroyedInAwakeGetsOnDisableButNoStart) {
    TestWorld w;
    // The flag is set before the fixture ends and so before Awake reads it.
    w.LoadFixture([&](Scene&) { Make("dup")->destroySelfInAwake = true; });
    // OnEnable still follows Awake because the object lives until the end of the frame. The object
    // is already marked for destruction when the Start calls come round, so it gets none.
    EXPECT_EQ(Take(), (Calls{"dup.Awake", "dup.OnEnable", "dup.OnDisable", "dup.OnDestroy"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyOnceEnabled) {
    TestWorld w;
    Ref<Recorder> r;
    w.LoadFixture([&](Scene&) {
        r = Make("r");
        r->SetEnabled(false);
    });
    // A disabled component on an active object still wakes; only OnEnable, Start and the updates
    // wait for it to be enabled.
    EXPECT_EQ(Take(), (Calls{"r.Awake"}));
    w.Step(3);
    EXPECT_EQ(r->updates, 0);
    r->SetEnabled(true);
    w.Step();
    EXPECT_EQ(Take(), (Calls{"r.OnEnable", "r.Start"}));
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, KeptObjectsSurviveSceneSwitchAndAreFoundByType) {
    TestWorld w;
    w.AddScene("Second", [](Scene&) { Make("second"); });
    Ref<Recorder> kept;
    w.LoadFixture([&](Scene&) {
        kept = Make("kept");
        // Moves the object out of the loaded scene into one of its own, which a scene switch does
        // not clear.
        Object::DontDestroyOnLoad(kept->gameObject());
    });
    w.Open("Second");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->gameObject()->scene()->name(), "DontDestroyOnLoad");
    auto all = FindObjectsOfType<Recorder>();
    // The size is asserted, not just expected, because the lines below index into the result.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->id, "second") << "the loaded scene comes before the kept objects";
    EXPECT_EQ(all[1]->id, "kept");
}

TEST_F(LifecycleTest, LookupsByNameTagAndTypeSkipInactiveObjects) {
    TestWorld w;
    w.LoadFixture([&](Scene&) {
        GameObject* a = GameObject::New("Thing");
        a->SetTag("Player");
        GameObject* hidden = GameObject::New("Hidden");
        hidden->SetTag("Player");
        hidden->AddComponent<Recorder>()->id = "hidden";
        hidden->SetActive(false);
        GameObject::New("Child", a->transform());
    });
    EXPECT_NE(GameObject::Find("Thing"), nullptr);
    // A path with a slash walks from a parent to its child by name.
    EXPECT_NE(GameObject::Find("Thing/Child"), nullptr);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    // Two objects carry the tag, but the inactive one is left out.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    // Passing true takes in components on inactive objects.
    EXPECT_NE(FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, ComponentLookupByClassNameMatchesTheOwnClassOnlyAndSkipsDestroyed) {
    TestWorld w;
    w.LoadFixture([](Scene&) {});
    GameObject* g = GameObject::New("Thing");
    Recorder* first = g->AddComponent<Recorder>();
    Recorder* second = g->AddComponent<Recorder>();
    EXPECT_EQ(g->GetComponent("Recorder"), first);
    EXPECT_EQ(first->GetComponent("Recorder"), first);  // through a component of the object
    EXPECT_EQ(g->GetComponent("Behaviour"), nullptr);   // a base class's name is not its name
    EXPECT_EQ(g->GetComponent("Transform"), g->transform());
    EXPECT_EQ(g->GetComponent("Dart"), nullptr);
    Object::Destroy(first);
    EXPECT_EQ(g->GetComponent("Recorder"), second);  // one being destroyed is skipped at once
}

// An interface that a component class takes on beside Behaviour, so it lies at an offset within
// the component.
struct Tagged {
    virtual ~Tagged() = default;
    int mark = 0;
};
class TaggedRecorder : public Recorder, public Tagged {
    PLATFORM_COMPONENT_WITHOUT_METHODS(TaggedRecorder)
};

TEST_F(LifecycleTest, LookupsByTypeFindBasesAndInterfacesOnEveryObjectOfAClass) {
    TestWorld w;
    w.LoadFixture([](Scene&) {});
    // The same lookups on several objects of each class: what one answered for a class holds
    // for every object of it.
    for (int i = 0; i < 3; ++i) {
        GameObject* g = GameObject::New("Thing");
        Recorder* plain = g->AddComponent<Recorder>();
        TaggedRecorder* tagged = g->AddComponent<TaggedRecorder>();
        tagged->mark = i;
        // The Tagged part does not start where the component does, so the lookup has to return an
        // adjusted pointer. An unadjusted one would make the read of `mark` below hit other bytes.
        EXPECT_EQ(g->GetComponent<Tagged>(), static_cast<Tagged*>(tagged));
        EXPECT_EQ(g->GetComponent<Tagged>()->mark, i);
        EXPECT_EQ(g->GetComponent<TaggedRecorder>(), tagged);
        EXPECT_EQ(g->GetComponent<Recorder>(), plain);
        EXPECT_EQ(g->GetComponent<Behaviour>(), plain);
        // The transform was there before any component was added, so it is the first match for the
        // widest type. It is no Behaviour, which is why that lookup gives `plain`.
        EXPECT_EQ(g->GetComponent<Component>(), g->transform());
        EXPECT_EQ(g->GetComponents<Recorder>(), (std::vector<Recorder*>{plain, tagged}));
        EXPECT_EQ(g->GetComponent<Camera>(), nullptr);
        // The object stays and only this component is destroyed. Whatever was learned about the
        // class must not bring it back: the lookup skips it at once, before any frame has ended.
        Object::Destroy(tagged);
        EXPECT_EQ(g->GetComponent<Tagged>(), nullptr);
    }
}

TEST_F(LifecycleTest, ReparentingFollowsTheNewParentsActivityAndScene) {
    TestWorld w;
    w.AddScene("Next", [](Scene&) {});
    Ref<Recorder> moved, kept;
    Ref<GameObject> hidden;
    w.LoadFixture([&](Scene&) {
        hidden = GameObject::New("hidden");
        hidden->SetActive(false);
        moved = Make("m");
        moved->transform()->SetPosition({1, 2, 3});
        kept = Make("k");
        kept->transform()->SetPosition({10, 0, 0});
        Object::DontDestroyOnLoad(kept->gameObject());
    });
    Take();
    // Activity depends on the whole chain of parents, so the change of parent alone disables the
    // component, within the call.
    moved->transform()->SetParent(hidden->transform());
    EXPECT_EQ(Take(), (Calls{"m.OnDisable"})) << "under an inactive parent";
    EXPECT_FALSE(moved->gameObject()->activeInHierarchy());
    moved->transform()->SetParent(kept->transform());
    EXPECT_EQ(Take(), (Calls{"m.OnEnable"})) << "under an active parent again";
    EXPECT_EQ(moved->gameObject()->scene()->name(), "DontDestroyOnLoad");
    // The new parent stands at (10, 0, 0), so the local position has to become (-9, 2, 3) for the
    // world position to stay.
    EXPECT_TRUE(moved->transform()->position() == Vector3(1, 2, 3)) << "the world pose stays";

    // `kept` is already the parent of `moved`, so this would close a loop. The call is refused
    // with a log line and `kept` stays a root.
    kept->transform()->SetParent(moved->transform());
    EXPECT_EQ(kept->transform()->parent(), nullptr) << "an object never becomes its own ancestor";
    EXPECT_TRUE(w.LogContains("its own ancestor"));

    w.Open("Next");
    EXPECT_TRUE(moved) << "it went with its kept parent";
    EXPECT_FALSE(hidden);
    EXPECT_EQ(Take(), (Calls{})) << "the kept objects see nothing of the switch";
}

// Adds components to its own object as it is disabled.
class Grower : public Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(Grower)
    void OnDisable() override {
        // The additions happen while the deactivation is still going through the object's
        // components. It must still reach the one added last in the fixture, and must not call
        // OnDisable on the new ones.
        for (int i = 0; i < 16; ++i)
            gameObject()->AddComponent<Recorder>()->id = "added";
    }
};
TEST_F(LifecycleTest, AComponentAddedWhileItsObjectIsDeactivatedStaysAsleep) {
    TestWorld w;
    Ref<GameObject> g;
    w.LoadFixture([&](Scene&) {
        g = GameObject::New("g");
        g->AddComponent<Grower>();
        g->AddComponent<Recorder>()->id = "after";  // walked after the components are added
    });
    Take();
    g->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"after.OnDisable"})) << "the added ones never woke";
    // Sixteen added ones and the one from the fixture.
    EXPECT_EQ(g->GetComponents<Recorder>().size(), 17u);
    g->SetActive(true);
    Calls woke = Take();
    // The added ones wake with the object's next activation; by then each has its id, so the notes
    // can be counted by name.
    EXPECT_EQ(std::count(woke.begin(), woke.end(), "added.Awake"), 16);
}

// `missing` is never set, so each Update throws at the call through it and the line after that is
// not reached.
class Thrower : public Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(Thrower)
    Ref<GameObject> missing;
    int after = 0;
    void Update() override {
        missing->SetActive(true);
        ++after;
    }
};
TEST_F(LifecycleTest, CallThroughNullHandleIsLoggedAndTheFrameGoesOn) {
    TestWorld w;
    // Set before the fixture loads, because the first failing Update already runs while it does.
    w.ExpectErrorContaining("NullReferenceException in Thrower.Update");
    Ref<Recorder> r;
    w.LoadFixture([&](Scene&) {
        GameObject::New("t")->AddComponent<Thrower>();
        r = Make("r");
    });
    w.Step(2);
    EXPECT_EQ(r->updates, 3) << "components after the failing one still update";
    // One frame runs while the fixture loads and two more in Step, each logging a failure. The
    // failing component is not switched off after its first failure.
    EXPECT_EQ(w.LogCount("NullReferenceException in Thrower.Update"), 3);
}

// Work the frame loop runs outside component calls: a failure is logged, nothing escapes the
// frame, and the work queued after it still runs.
TEST_F(LifecycleTest, FailuresOfQueuedWorkAreLoggedAndTheFrameGoesOn) {
    struct Case {
        const char* what;
        std::function<void(std::function<void()>)> queue;  // queues the work for the next frame
        const char* line;
    };
    const Case cases[] = {
        {"main-thread work", [](auto work) { Application::Current().mainThread().Post(work); },
         "in main-thread work"},
        {"an interface press", [](auto work) { InputState().RunBeforeUpdate(work); },
         "in an interface press"},
        {"a listener of a scene event",
         [](auto work) {
             // The posted work holds a share of the event, which keeps it alive until the next
             // frame invokes it. A failing listener is caught inside Invoke, so the log names the
             // listener and not the main-thread work around it.
             auto event = std::make_shared<Event>();
             event->AddListener(work);
             Application::Current().mainThread().Post([event] { event->Invoke(); });
         },
         "in an event listener"},
    };
    // An int is not a std::exception, so a handler for that type alone would let the second
    // failure escape the frame.
    const std::pair<const char*, std::function<void()>> failures[] = {
        {"a call through a null handle", [] { Ref<GameObject>()->SetActive(true); }},
        {"a thrown value that is no exception", [] { throw 7; }},
    };
    for (const Case& c : cases) {
        for (const auto& [kind, fail] : failures) {
            SCOPED_TRACE(std::string(c.what) + ", " + kind);
            // A new world for each of the six combinations keeps the count of log lines at one per
            // case.
            TestWorld w;
            w.ExpectErrorContaining(c.line);
            w.LoadFixture([](Scene&) {});
            bool after = false;
            c.queue(fail);
            // Queued second, so it runs only if the failure before it did not end the whole queue.
            c.queue([&after] { after = true; });
            EXPECT_NO_THROW(w.Step());
            EXPECT_TRUE(after) << "the work queued after the failure still ran";
            EXPECT_EQ(w.LogCount(c.line), 1);
        }
    }
}

// Arms a single failure of the reset below.
bool g_failNextReset = false;
void FailingReset() {
    if (g_failNextReset) {
        // Cleared before the throw, so the run started later in the same test gets through its
        // resets.
        g_failNextReset = false;
        throw std::runtime_error("a reset failed");
    }
}
// Registered once for the whole test program, so the reset is there for the runs of other tests as
// well and must do nothing unless armed.
const bool failingResetRegistered = RegisterStaticReset(&FailingReset);

TEST_F(LifecycleTest, ARunThatFailsToStartLeavesRoomForTheNext) {
    ASSERT_TRUE(failingResetRegistered);
    g_failNextReset = true;
    // The destructor does not run for an object whose constructor threw. The constructor itself
    // has to take back its claim to be the current run, or the next one would find the place
    // taken.
    EXPECT_THROW(Application{}, std::runtime_error);
    EXPECT_EQ(Application::TryCurrent(), nullptr);
    TestWorld w;
    EXPECT_EQ(Application::TryCurrent(), &w.app());
}

TEST_F(LifecycleTest, InstantiateWakesTheCopyBeforeReturning) {
    TestWorld w;
    w.LoadFixture([](Scene&) {});
    Prefab prefab = [](Transform* parent) {
        GameObject* g = GameObject::New("Copy", parent);
        // Added while the scene is already running, yet the id is set in time: waking is held back
        // until the prefab function has returned.
        g->AddComponent<Recorder>()->id = "copy";
        return g;
    };
    GameObject* g = Instantiate(prefab, {1, 2, 3});
    // Both calls are noted before any step, so the caller receives an object that is awake. Start
    // still waits for the next frame.
    EXPECT_EQ(Take(), (Calls{"copy.Awake", "copy.OnEnable"}));
    EXPECT_EQ(g->transform()->position(), Vector3(1, 2, 3));
    w.Step();
    EXPECT_EQ(Take(), (Calls{"copy.Start"}));
}

}  // namespace
