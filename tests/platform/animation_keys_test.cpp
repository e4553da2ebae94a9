// Clips that switch their own object's active flag.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

using namespace platform;
using testing_support::FindAny;
using testing_support::TestWorld;

// The active key sits at 0.9 s of a 1 s clip. The first run is read on both sides of it, at 0.85 s
// and then at 0.95 s, where the object has switched itself off. After SetActive(true) the second
// run reads 0.5 s and 1.0 s, so the object is still visible at 0.5 s only if Play rewound the
// clip.
TEST(AnimationActiveKeys, AClipHidesItsObjectWhenItPassesTheKeyAndCanBePlayedAgain) {
    TestWorld w;
    w.LoadFixture([](Scene&) {
        auto* a = GameObject::New("screen")->AddComponent<Animation>();
        AnimationClip clip;
        clip.name = "Show";
        clip.length = 1.0f;
        clip.activeKeys = {{0.9f, false}};
        a->AddClip(clip);
    });
    GameObject* screen = FindAny("screen");
    auto* a = screen->GetComponent<Animation>();
    ASSERT_TRUE(a->Play("Show"));
    w.RunFor(0.85f);
    EXPECT_TRUE(screen->activeSelf());
    w.RunFor(0.1f);
    EXPECT_FALSE(screen->activeSelf());
    // Shown and played again, it runs from the start and hides itself once more.
    screen->SetActive(true);
    a->Play("Show");
    w.RunFor(0.5f);
    EXPECT_TRUE(screen->activeSelf());
    w.RunFor(0.5f);
    EXPECT_FALSE(screen->activeSelf());
}

TEST(AnimationCrossFade, FadingToThePlayingClipLetsItGoOnWhileAnotherStartsFromItsBeginning) {
    TestWorld w;
    w.LoadFixture([](Scene&) {
        auto* a = GameObject::New("camera")->AddComponent<Animation>();
        a->AddClip({"Walk", 1.0f, true, {}, {}, {}});
        a->AddClip({"Idle", 2.0f, true, {}, {}, {}});
    });
    auto* a = FindAny("camera")->GetComponent<Animation>();
    a->CrossFade("Walk", 0.2f);
    w.RunFor(0.5f);
    // Fading to the clip that is already playing must keep its time near 0.5 s; a restart would
    // put it back to 0.
    a->CrossFade("Walk", 0.2f);
    EXPECT_NEAR((*a)["Walk"]->time, 0.5f, 0.02f);
    a->CrossFade("Idle", 0.25f);
    EXPECT_TRUE(a->IsPlaying("Idle"));
    // Read before another frame runs, so the new clip's time can be compared with 0 exactly.
    EXPECT_EQ((*a)["Idle"]->time, 0);
    EXPECT_FLOAT_EQ(a->lastFadeLength(), 0.25f);
}
