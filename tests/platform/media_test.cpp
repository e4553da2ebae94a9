// Audio sources and their record, shared materials across scenes, and the UI pop-up.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Sounds, shared materials and a pop-up are driven through a TestWorld, which advances simulated
// time with RunFor, and the tests then read back object state or the global play record. The audio
// fixture loads a scene with one source before each test. Its clips last 2 s and 0.5 s, and the
// run lengths fall just before or after those ends. The exact play counts rely on each test
// starting with an empty record.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w.LoadFixture(
            [&](Scene&) { source = GameObject::New("src")->AddComponent<AudioSource>(); });
    }
    // Declared first, so it is destroyed last, after the source handle and the clips.
    TestWorld w;
    Ref<AudioSource> source;
    AudioClipRef song = std::make_shared<AudioClip>("song", 2.0f);
    AudioClipRef blip = std::make_shared<AudioClip>("blip", 0.5f);
};

TEST_F(AudioTest, OneShotCountsAsPlayingUntilItRunsOutAndStopEndsIt) {
    source->PlayOneShot(blip);
    EXPECT_TRUE(source->isPlaying());
    w.RunFor(0.4f);
    EXPECT_TRUE(source->isPlaying());
    w.RunFor(0.2f);
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot(blip);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // The record counts starts, so the shot cut off by Stop is included.
    EXPECT_EQ(AudioState().CountPlays("blip"), 2);
}

TEST_F(AudioTest, OneShotPlaysOverTheClipAndSoundIgnoresTheTimeScale) {
    source->SetClip(song);
    source->Play();
    source->PlayOneShot(blip);
    Time::SetTimeScale(0);
    w.RunFor(1);
    // After 1 s the 0.5 s blip is over and only the 2 s song keeps the source playing; 2.1 s is
    // past both.
    EXPECT_TRUE(source->isPlaying());
    w.RunFor(1.1f);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(AudioState().plays.size(), 2u);
    EXPECT_FALSE(AudioState().plays[0].oneShot);
    EXPECT_TRUE(AudioState().plays[1].oneShot);
}

TEST_F(AudioTest, ClipChangeStopsAPlayingSourceButTheSameClipDoesNot) {
    source->SetClip(song);
    source->Play();
    // Setting the clip it already holds must not interrupt the sound.
    source->SetClip(song);
    EXPECT_TRUE(source->isPlaying());
    source->SetClip(blip);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip(), blip);
}

TEST_F(AudioTest, MutedPlaysAreRecordedAsMutedAndPauseHoldsTheSound) {
    source->SetClip(song);
    source->mute = true;
    source->Play();
    ASSERT_EQ(AudioState().plays.size(), 1u);
    EXPECT_TRUE(AudioState().plays[0].muted);
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Longer than the 2 s song, so it can only still be playing after UnPause if its position was
    // held.
    w.RunFor(3);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    AudioListener::SetPause(true);
    w.RunFor(3);
    // A listener pause freezes the sound too, but the source still reports playing, unlike after
    // its own Pause.
    EXPECT_TRUE(source->isPlaying());
    AudioListener::SetPause(false);
    w.RunFor(2.1f);
    EXPECT_FALSE(source->isPlaying());
}

TEST(MaterialTest, SharedMaterialKeepsItsTextureAcrossScenesButNotAcrossRuns) {
    auto texture = std::make_shared<Texture>("blue", 2, 2);
    {
        // The inner scope ends this world before the fresh one is made.
        TestWorld w;
        w.AddScene("Second", [](Scene&) { GameObject::New("x"); });
        w.LoadFixture([&](Scene&) { Material::Shared("Kid")->SetMainTexture(texture); });
        w.Open("Second");
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
        EXPECT_EQ(Material::Shared("Kid")->mainTexture(), texture);
        EXPECT_EQ(Material::Shared("Kid"), Material::Shared("Kid"));
        EXPECT_EQ(Material::Shared("Other")->mainTexture(), nullptr);
    }
    TestWorld fresh;
    // Find only looks, so it has to come before Shared, which supplies a material even for an
    // unknown name.
    EXPECT_EQ(MaterialsState().Find("Kid"), nullptr);
    EXPECT_EQ(Material::Shared("Kid")->mainTexture(), nullptr);
}

TEST(PopupTest, EachEnableGrowsThePanelInRealTimeAndDisableRestoresItsScale) {
    TestWorld w;
    Ref<UIPopup> pop;
    w.LoadFixture([&](Scene&) {
        GameObject* g = GameObject::New("Pop");
        g->transform()->SetLocalScale({2, 2, 2});
        pop = g->AddComponent<UIPopup>();
        pop->duration = 0.5f;
        // Disabled while the scene is being built, so loading does not count as a play.
        pop->SetEnabled(false);
    });
    EXPECT_EQ(pop->timesPlayed(), 0);
    Time::SetTimeScale(0);
    pop->SetEnabled(true);
    EXPECT_TRUE(pop->isPopping());
    EXPECT_EQ(pop->transform()->localScale().x, 0.0f);
    // Halfway through the 0.5 s pop; the wide band around 1 leaves the shape of the growth curve
    // open.
    w.RunFor(0.25f);
    EXPECT_GT(pop->transform()->localScale().x, 0.5f);
    EXPECT_LT(pop->transform()->localScale().x, 1.5f);
    w.RunFor(0.3f);
    EXPECT_FALSE(pop->isPopping());
    EXPECT_EQ(pop->transform()->localScale().x, 2.0f);

    pop->SetEnabled(false);
    pop->SetEnabled(true);
    EXPECT_EQ(pop->timesPlayed(), 2);
    // No frame has run since the second pop began, so the scale must return to the original 2 and
    // not to a value caught mid-pop.
    pop->SetEnabled(false);
    EXPECT_FALSE(pop->isPopping());
    EXPECT_EQ(pop->transform()->localScale().x, 2.0f);
}

}  // namespace
