// Particle effects: they start with their object, run their duration in scaled time, restart
// when switched off and on, and keep their start colour.
#include <gtest/gtest.h>

#include "platform/platform.hpp"
#include "scenes/builder.hpp"
#include "support/test_world.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Runs one particle effect inside a TestWorld and checks its state as time and activation change.
// The constructor sets the flags after AddComponent, so a test gets its playOnAwake only if the
// effect starts after the fixture callback has set it. Tests then advance the world with RunFor
// and read isPlaying, playCount and time.
struct EffectScene {
    explicit EffectScene(bool playOnAwake = true, bool loop = false) {
        w.LoadFixture([&](Scene&) {
            fx = scenes::NewObject("confetti")->AddComponent<ParticleSystem>();
            fx->playOnAwake = playOnAwake;
            fx->loop = loop;
            fx->duration = 2;
        });
    }
    TestWorld w;
    Ref<ParticleSystem> fx;
};

TEST(Particles, PlayOnActivationForTheirDurationAndRestartWhenSwitchedOffAndOn) {
    EffectScene s;
    EXPECT_TRUE(s.fx->isPlaying());
    EXPECT_EQ(s.fx->playCount(), 1);
    s.w.RunFor(1);
    s.fx->Play();
    EXPECT_EQ(s.fx->playCount(), 1) << "a playing effect goes on as it is";
    EXPECT_NEAR(s.fx->time(), 1, 0.02f);
    Time::SetTimeScale(0);
    // At scale 0 these 5 s add nothing, although they exceed the 2 s duration.
    s.w.RunFor(5);
    EXPECT_TRUE(s.fx->isPlaying()) << "scaled time stands still";
    Time::SetTimeScale(1);
    // Brings the scaled total to 1 + 1.05 = 2.05 s, just past the duration of 2.
    s.w.RunFor(1.05f);
    EXPECT_FALSE(s.fx->isPlaying());
    s.fx->gameObject()->SetActive(false);
    s.fx->gameObject()->SetActive(true);
    EXPECT_TRUE(s.fx->isPlaying());
    EXPECT_EQ(s.fx->playCount(), 2);
    EXPECT_EQ(s.fx->time(), 0);
    s.w.RunFor(1);
    s.fx->gameObject()->SetActive(false);
    EXPECT_FALSE(s.fx->isPlaying()) << "switching off ends it";
    s.fx->Play();
    EXPECT_FALSE(s.fx->isPlaying()) << "an effect on an inactive object does not start";
    // The refused Play is not counted either.
    EXPECT_EQ(s.fx->playCount(), 2);
}

TEST(Particles, WithoutPlayOnAwakeWaitForPlayAndALoopingOneRunsUntilStopped) {
    EffectScene s(false, true);
    EXPECT_FALSE(s.fx->isPlaying());
    EXPECT_EQ(s.fx->playCount(), 0);
    s.fx->Play();
    // Five times the duration of 2, so only looping keeps it playing.
    s.w.RunFor(10);
    EXPECT_TRUE(s.fx->isPlaying());
    s.fx->Stop();
    EXPECT_FALSE(s.fx->isPlaying());
    s.fx->startColor = Color::red();
    s.fx->Play();
    EXPECT_EQ(s.fx->playCount(), 2);
    EXPECT_EQ(s.fx->startColor, Color::red());
}

}  // namespace
