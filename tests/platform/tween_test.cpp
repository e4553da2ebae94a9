// Tweens: local move, scale and turn from the value now to an end value, linear in scaled
// time, with loops of each kind, the kill that stops where it is, and the end of a tween whose
// target is gone.
#include <gtest/gtest.h>

#include <functional>

#include "platform/platform.hpp"
#include "scenes/builder.hpp"
#include "support/test_world.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Each test builds a fresh TweenScene, starts tweens on its one object, steps the world a counted
// number of frames and compares the local pose with values worked out by hand. Frames last an
// eighth of a second, so eight steps make one second of unscaled play. Whether a tween has ended
// is read from its handle and, in some tests, from the count of active tweens that TweenState()
// shares. Vectors are compared axis by axis within 0.001.
void ExpectNear(Vector3 got, Vector3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

// One object to tween, stepped in exact eighths of a second.
struct TweenScene {
    TweenScene() {
        // 0.125 is a power of two, so sums of frames carry no rounding: four steps are exactly 0.5
        // s, and a tween of 1 s ends on its eighth step, not one later.
        w.dt = 0.125f;
        w.LoadFixture([&](Scene&) { toy = scenes::NewObject("Toy")->transform(); });
    }
    TestWorld w;
    Ref<Transform> toy;
};

TEST(Tween, EachKindGoesLinearlyFromTheValueNowToItsEndInScaledTime) {
    struct Case {
        const char* what;
        // A function rather than a finished tween, because each case needs a new scene's object
        // and may set its starting pose first.
        std::function<Tween(Transform*)> start;
        std::function<Vector3(const Transform*)> read;
        Vector3 half, end;
    };
    auto position = [](const Transform* t) { return t->localPosition(); };
    auto scale = [](const Transform* t) { return t->localScale(); };
    auto angles = [](const Transform* t) { return t->localEulerAngles(); };
    const Case cases[] = {
        {"move",
         [](Transform* t) {
             return Tweening::LocalMove(t, {4, 0, -2}, 1);
         },
         position,
         {2, 0, -1},
         {4, 0, -2}},
        {"scale",
         [](Transform* t) {
             return Tweening::LocalScale(t, {3, 1, 2}, 1);
         },
         scale,
         {2, 1, 1.5f},
         {3, 1, 2}},
        {"turn the short way across 0",
         [](Transform* t) {
             // From 350 to 30 the short way is 40 degrees, so halfway is 370, read back as 10. The
             // long way would read 190 there.
             t->SetLocalEulerAngles({0, 350, 0});
             return Tweening::LocalRotate(t, {0, 30, 0}, 1);
         },
         angles,
         {0, 10, 0},
         {0, 30, 0}},
        {"turn beyond 360",
         [](Transform* t) {
             // Half of 720 is 360, which reads as 0 just like the end. The next case has a midway
             // angle, 90, that shows the turn itself.
             return Tweening::LocalRotate(t, {0, 0, 720}, 1, RotateMode::FastBeyond360);
         },
         angles,
         {0, 0, 0},
         {0, 0, 0}},
        {"turn beyond 360, a quarter",
         [](Transform* t) {
             return Tweening::LocalRotate(t, {0, 0, 180}, 1, RotateMode::FastBeyond360);
         },
         angles,
         {0, 0, 90},
         {0, 0, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TweenScene s;
        Tween tween = c.start(s.toy.get());
        EXPECT_TRUE(tween.IsActive());
        s.w.Step(4);
        ExpectNear(c.read(s.toy.get()), c.half, "halfway");
        // Eight frames are a whole second, enough to finish the tween if it ran on unscaled time.
        Time::SetTimeScale(0);
        s.w.Step(8);
        ExpectNear(c.read(s.toy.get()), c.half, "a paused game holds it");
        Time::SetTimeScale(1);
        // The paused second does not count: 0.5 s before it and 0.5 s now make up the duration.
        s.w.Step(4);
        ExpectNear(c.read(s.toy.get()), c.end, "at the end");
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(TweenState().activeCount(), 0u);
    }
}

TEST(Tween, LoopsRestartSwingBackOrBuildOnTheLastPass) {
    struct Case {
        const char* what;
        int loops;
        LoopType type;
        float at1_5, at2_5, atEnd;  // x after 1.5 s, 2.5 s and 10 s of 1 s passes from 0 to 2
        bool activeAtEnd;
    };
    // Passes run from 0 to 2. Three yoyo passes go up, down and up, so 1.5 s and 2.5 s both read 1
    // and the end is 2. Incremental passes start where the last one ended: 2 + 1 = 3, 4 + 1 = 5,
    // and 6 at the end. The endless ones are read at 10 s, exactly between two passes, where both
    // stand at 0.
    const Case cases[] = {
        {"no loop: one pass", 0, LoopType::Yoyo, 2, 2, 2, false},
        {"one pass asked", 1, LoopType::Restart, 2, 2, 2, false},
        {"restart twice", 2, LoopType::Restart, 1, 2, 2, false},
        {"yoyo three times ends back at its end", 3, LoopType::Yoyo, 1, 1, 2, false},
        {"yoyo for ever", -1, LoopType::Yoyo, 1, 1, 0, true},
        {"incremental three times", 3, LoopType::Incremental, 3, 5, 6, false},
        {"restart for ever", -1, LoopType::Restart, 1, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TweenScene s;
        Tween tween = Tweening::LocalMove(s.toy.get(), {2, 0, 0}, 1).SetLoops(c.loops, c.type);
        // 12 steps are 1.5 s; the 8 and 60 that follow bring the total to 2.5 s and 10 s.
        s.w.Step(12);
        EXPECT_NEAR(s.toy->localPosition().x, c.at1_5, 1e-3f) << "after 1.5 s";
        s.w.Step(8);
        EXPECT_NEAR(s.toy->localPosition().x, c.at2_5, 1e-3f) << "after 2.5 s";
        s.w.Step(60);
        EXPECT_NEAR(s.toy->localPosition().x, c.atEnd, 1e-3f) << "after 10 s";
        EXPECT_EQ(tween.IsActive(), c.activeAtEnd);
    }
}

TEST(Tween, AKillStopsWhereItIsAndALongFrameEndsAtTheEnd) {
    TweenScene s;
    Tween tween = Tweening::LocalMove(s.toy.get(), {8, 0, 0}, 1);
    Tween copy = tween;
    // Two steps are a quarter of the way to 8, so the kill leaves x at 2.
    s.w.Step(2);
    copy.Kill();
    EXPECT_FALSE(tween.IsActive()) << "copies share the tween";
    s.w.Step(8);
    EXPECT_NEAR(s.toy->localPosition().x, 2, 1e-3f) << "killed, it does not jump to its end";
    EXPECT_FALSE(Tween().IsActive());
    // Three passes take 1.5 s, well within the one frame of 10 s. Their odd number makes the yoyo
    // finish at 5; an even one would finish back at the starting scale.
    Tweening::LocalScale(s.toy.get(), {5, 5, 5}, 0.5f).SetLoops(3, LoopType::Yoyo);
    // A frame longer than the platform's cap on the frame time, which is raised to allow it.
    s.w.app().time().maximumDeltaTime = 10;
    s.w.dt = 10;
    s.w.Step();
    ExpectNear(s.toy->localScale(), {5, 5, 5}, "one long frame runs every pass");
    s.w.dt = 0.125f;
    Tweening::LocalMove(s.toy.get(), {-1, -1, -1}, 0);
    s.w.Step();
    ExpectNear(s.toy->localPosition(), {-1, -1, -1}, "no duration jumps to the end");
}

TEST(Tween, ATweenWhoseTargetIsGoneEnds) {
    TweenScene s;
    // Endless loops, so the tween cannot end by running out of time; only the loss of its target
    // can end it.
    Tween tween = Tweening::LocalMove(s.toy.get(), {1, 0, 0}, 1).SetLoops(-1, LoopType::Yoyo);
    s.w.Step(2);
    Object::Destroy(s.toy->gameObject());
    s.w.Step();
    EXPECT_FALSE(tween.IsActive());
    s.w.Step();
    EXPECT_EQ(TweenState().activeCount(), 0u);
    // A null target gives back an inactive handle instead of failing.
    EXPECT_FALSE(Tweening::LocalMove(nullptr, {1, 1, 1}, 1).IsActive());
}

}  // namespace
