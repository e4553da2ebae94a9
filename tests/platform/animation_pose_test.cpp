// Clips that move things: keyed local poses sampled in scaled time, the last pose held at the
// end, children posed by path, colliders carried along, events of looping clips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.hpp"

using namespace platform;
using testing_support::FindAny;
using testing_support::TestWorld;

namespace {

// A door leaf hinged at the origin: "Open" turns it 90° about y over 1 s while it slides up
// 1 m and grows to twice its size; "Spin" turns it the other way and loops.
AnimationClip OpenClip() {
    AnimationClip clip;
    clip.name = "Open";
    clip.length = 1.0f;
    TransformCurve c;
    c.position = {{0, {0, 0, 0}}, {1, {0, 1, 0}}};
    c.rotation = {{0, Quaternion::identity()}, {1, Quaternion::Euler(0, 90, 0)}};
    c.scale = {{0, {1, 1, 1}}, {1, {2, 2, 2}}};
    clip.curves.push_back(c);
    return clip;
}

Animation* Animated(const std::string& name) {
    auto* a = GameObject::New(name)->AddComponent<Animation>();
    a->AddClip(OpenClip());
    return a;
}

class Steps : public Behaviour {
    PLATFORM_COMPONENT(Steps)
    std::vector<std::string> calls;
    void Left() { calls.push_back("Left"); }
    void Right() { calls.push_back("Right"); }
};

const MethodTable& Steps::Methods() {
    static const MethodTable t(ClassName, &Behaviour::Methods(),
                               {{"Left", &Steps::Left}, {"Right", &Steps::Right}});
    return t;
}

}  // namespace

TEST(AnimationPose, KeysAreBlendedAtTheClipTimeThatScaledTimeAndTheClipSpeedReach) {
    struct Case {
        const char* what;
        float timeScale, speed, elapsed;
        float fraction;  // of the way from the first key to the last
    };
    const Case cases[] = {
        {"a quarter of the clip", 1, 1, 0.25f, 0.25f},
        {"half of the clip", 1, 1, 0.5f, 0.5f},
        {"half the time scale reaches a quarter in half a second", 0.5f, 1, 0.5f, 0.25f},
        {"twice the clip speed reaches the end in half a second", 1, 2, 0.5f, 1.0f},
        {"time scale 0 holds the clip where it starts", 0, 1, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        w.dt = 0.05f;
        w.LoadFixture([](Scene&) { Animated("door"); });
        auto* a = FindAny("door")->GetComponent<Animation>();
        Transform* t = a->transform();
        (*a)["Open"]->speed = c.speed;
        Time::SetTimeScale(c.timeScale);
        ASSERT_TRUE(a->Play("Open"));
        w.RunFor(c.elapsed);
        if (c.timeScale == 0) {
            // Nothing was sampled yet: the object keeps the pose the scene gave it.
            EXPECT_EQ(t->localPosition(), Vector3::zero());
            continue;
        }
        EXPECT_NEAR(t->localPosition().y, c.fraction, 1e-4f);
        EXPECT_NEAR(t->localScale().x, 1 + c.fraction, 1e-4f);
        // Slerp turns at an even rate: the angle grows linearly with the fraction.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), t->localRotation()), 90 * c.fraction,
                    0.05f);
        EXPECT_NEAR(t->localEulerAngles().y, 90 * c.fraction, 0.05f);
    }
}

TEST(AnimationPose, AClipThatEndsStopsOnItsLastPoseEvenWhenTheFrameOvershootsIt) {
    TestWorld w;
    w.dt = 0.3f;  // 0.9 s, then 1.2 s: the last frame runs past the clip's end
    w.LoadFixture([](Scene&) { Animated("door"); });
    auto* a = FindAny("door")->GetComponent<Animation>();
    Transform* t = a->transform();
    a->Play("Open");
    w.Step(3);
    EXPECT_TRUE(a->IsPlaying("Open"));
    w.Step();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(t->localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(t->localRotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
    // Once stopped, the clip no longer holds the object: it can be moved and stays moved.
    t->SetLocalPosition({3, 0, 0});
    w.Step(2);
    EXPECT_EQ(t->localPosition(), Vector3(3, 0, 0));
}

TEST(AnimationPose, CurvesPoseTheChildrenTheyNameAndSkipPathsThatAreNotThere) {
    TestWorld w;
    w.LoadFixture([](Scene&) {
        auto* a = GameObject::New("drawer")->AddComponent<Animation>();
        a->transform()->SetPosition({5, 0, 0});
        GameObject* frame = GameObject::New("Frame");
        frame->transform()->SetParent(a->transform(), false);
        GameObject* box = GameObject::New("Box");
        box->transform()->SetParent(frame->transform(), false);
        box->transform()->SetLocalPosition({0, 0.5f, 0});
        AnimationClip clip;
        clip.name = "Pull";
        clip.length = 0.5f;
        TransformCurve pull;
        pull.path = "Frame/Box";
        pull.position = {{0, {0, 0.5f, 0}}, {0.5f, {0, 0.5f, 0.4f}}};
        TransformCurve missing;
        missing.path = "Frame/Lid";
        missing.rotation = {{0, Quaternion::identity()}, {0.5f, Quaternion::Euler(90, 0, 0)}};
        clip.curves = {missing, pull};
        a->AddClip(clip);
    });
    auto* a = FindAny("drawer")->GetComponent<Animation>();
    a->Play("Pull");
    w.RunFor(1.0f);
    EXPECT_EQ(FindAny("Box")->transform()->localPosition(), Vector3(0, 0.5f, 0.4f));
    EXPECT_EQ(FindAny("Box")->transform()->position(), Vector3(5, 0.5f, 0.4f));
    // The animated object itself and the child in between keep their poses.
    EXPECT_EQ(a->transform()->position(), Vector3(5, 0, 0));
    EXPECT_EQ(FindAny("Frame")->transform()->localPosition(), Vector3::zero());
}

TEST(AnimationPose, AColliderOnAnAnimatedObjectMovesWithItSoAnOpenedDoorClearsItsDoorway) {
    TestWorld w;
    w.LoadFixture([](Scene&) {
        // A 1 m leaf hinged at x = 0 across a doorway in x 0..1; opened it turns to lie along z.
        auto* a = GameObject::New("door")->AddComponent<Animation>();
        AnimationClip clip;
        clip.name = "Open";
        clip.length = 0.5f;
        TransformCurve turn;
        turn.path = "Leaf";
        turn.rotation = {{0, Quaternion::identity()}, {0.5f, Quaternion::Euler(0, -90, 0)}};
        clip.curves.push_back(turn);
        a->AddClip(clip);
        GameObject* leaf = GameObject::New("Leaf");
        leaf->transform()->SetParent(a->transform());
        auto* box = leaf->AddComponent<BoxCollider>();
        box->center = {0.5f, 1, 0};
        box->size = {1, 2, 0.05f};
    });
    auto through = [] {
        RaycastHit hit;
        return Physics::Raycast({0.6f, 1, -2}, Vector3::forward(), hit, 4) ? hit.collider->name()
                                                                           : std::string("-");
    };
    EXPECT_EQ(through(), "Leaf");
    FindAny("door")->GetComponent<Animation>()->Play("Open");
    w.RunFor(1.0f);
    EXPECT_EQ(through(), "-");
    // The leaf now stands along z beside the doorway, where a ray across it meets it.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-2, 1, 0.5f}, Vector3::right(), hit, 4));
    EXPECT_EQ(hit.collider->name(), "Leaf");
    EXPECT_NEAR(hit.point.x, -0.025f, 1e-3f);
}

TEST(AnimationPose, ALoopingClipFiresEveryEventOncePerPassAlsoWhenAFrameWrapsPastItsEnd) {
    TestWorld w;
    w.dt = 0.3f;  // frames end at 0.3, 0.6, 0.9, 1.2 (wrapped to 0.2), 1.5 ...
    w.LoadFixture([](Scene&) {
        GameObject* g = GameObject::New("walker");
        g->AddComponent<Steps>();
        auto* a = g->AddComponent<Animation>();
        AnimationClip walk;
        walk.name = "Walk";
        walk.length = 1.0f;
        walk.loop = true;
        walk.events = {{0.02f, "Left", {}}, {0.52f, "Right", {}}};
        a->AddClip(walk);
    });
    GameObject* g = FindAny("walker");
    g->GetComponent<Animation>()->Play("Walk");
    w.Step(7);  // 2.1 s of clip time: two full passes and a bit
    EXPECT_EQ(g->GetComponent<Steps>()->calls,
              (std::vector<std::string>{"Left", "Right", "Left", "Right", "Left"}));
    EXPECT_NEAR((*g->GetComponent<Animation>())["Walk"]->time, 0.1f, 1e-4f);
}
