// The sound manager: the sound and music switches, the sources each operation uses, the
// interface sound map and the one-manager-per-scene rule.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "scenes/shell_parts.hpp"
#include "shell/sound_manager.hpp"
#include "shell_world.hpp"

using namespace platform;
using game::SoundManager;
using game::ToolSounds;
using testing_support::TestWorld;

namespace {

// Every call makes a new clip object, and clip references compare by pointer, so two clips of the
// same name still count as different. A test that needs the same clip twice keeps the reference,
// as with `hum` or `song`.
AudioClipRef Clip(const std::string& name, float seconds = 1) {
    return std::make_shared<AudioClip>(name, seconds);
}

// Plays on each source since `from`.
int PlaysOn(const std::string& source, size_t from = 0) {
    int n = 0;
    const auto& plays = AudioState().plays;
    // `from` is a size of the play log taken earlier, so only plays logged after that moment
    // count. With one play logged at the start and `from` = 1, counting begins at index 1 and
    // leaves the start's play out.
    for (size_t i = from; i < plays.size(); ++i)
        if (plays[i].source == source) ++n;
    return n;
}

// The world is built with the fixture, so a test can store preferences before it calls Open and
// the manager finds them at its start. `sound` is declared after `w` and therefore goes first,
// while the app still exists.
class SoundManagerTest : public ::testing::Test {
  protected:
    // A scene with the menu's sound manager, started.
    void Open(std::function<void(SoundManager*)> extra = {}) {
        // `extra` runs inside the scene builder, before the frame in which the scene starts, so
        // whatever it adds to the manager is in place by then.
        w.LoadFixture([&](Scene&) {
            sound = scenes::MakeSoundManager("Song");
            if (extra) extra(sound.get());
        });
    }
    TestWorld w;
    Ref<SoundManager> sound;
};

// Only a stored 0 mutes a source. A missing value and a 2 both count as on, and each switch rules
// its own source alone.
TEST(SoundManagerSettings, StoredSwitchesRuleTheSourcesWhenTheSceneStarts) {
    struct Case {
        int sound;  // -1: not stored
        int music;
        bool clickMuted;
        bool musicMuted;
    };
    // The first row stores nothing and expects both sources audible, which fixes the default as
    // on. The rows {0, 1} and {1, 0} would catch the two switches being mixed up.
    const Case cases[] = {
        {-1, -1, false, false}, {1, 1, false, false},  {0, 1, true, false},
        {1, 0, false, true},    {2, -1, false, false}, {0, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Sound " + std::to_string(c.sound) + ", Music " + std::to_string(c.music));
        // A fresh world per row has its own data folder and play log, so the switches stored for
        // one row can't reach the next.
        TestWorld w;
        if (c.sound >= 0) PlayerPrefs::SetInt("Sound", c.sound);
        if (c.music >= 0) PlayerPrefs::SetInt("Music", c.music);
        Ref<SoundManager> sound;
        w.LoadFixture([&](Scene&) { sound = scenes::MakeSoundManager("Song"); });
        EXPECT_EQ(Application::targetFrameRate(), 60);
        EXPECT_EQ(sound->click->mute, c.clickMuted);
        EXPECT_EQ(sound->music->mute, c.musicMuted);
        EXPECT_TRUE(sound->music->isPlaying()) << "the music starts, muted or not";
        // The single play is the music's own start. A muted start is logged as well, with its
        // muted flag set, so the count is 1 in every row.
        ASSERT_EQ(AudioState().plays.size(), 1u);
        EXPECT_EQ(AudioState().plays[0].clip, "Song");
        EXPECT_EQ(AudioState().plays[0].muted, c.musicMuted);
    }
}

TEST_F(SoundManagerTest, MusicSwitchedBackOnPlaysAudiblyFromTheBeginning) {
    PlayerPrefs::SetInt("Music", 0);
    Open();
    // The muted music keeps running: after 2 s its time is past 1.5. That makes the zero after
    // SetMusic proof of a restart and not of a source that stood still.
    w.RunFor(2);
    EXPECT_GT(sound->music->time(), 1.5f);
    sound->MusicReciprocal();
    EXPECT_TRUE(sound->music->mute) << "the source follows only at the next SetMusic";
    sound->SetMusic();
    EXPECT_FALSE(sound->music->mute);
    EXPECT_EQ(sound->music->time(), 0.0f);
    // The flag is taken from the logged play, so it shows that the mute was lifted before the
    // restart and not after it.
    EXPECT_FALSE(AudioState().plays.back().muted);
    EXPECT_EQ(PlayerPrefs::GetInt("Music"), 1);
}

// The stored value goes 2, 0, 1: switching off loses the 2, and switching on again writes a plain
// 1.
TEST_F(SoundManagerTest, SoundSwitchFlipsAnyOnValueToZeroAndBack) {
    PlayerPrefs::SetInt("Sound", 2);
    Open();
    EXPECT_TRUE(sound->Sound());
    sound->SoundReciprocal();
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 0);
    EXPECT_FALSE(sound->click->mute) << "the click follows only at the next SetSound";
    sound->SetSound();
    EXPECT_TRUE(sound->click->mute);
    sound->SoundReciprocal();
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
}

TEST(SoundManagerEffects, EveryEffectIsSilentWhileSoundIsOffAndMusicIsNotAffected) {
    struct Op {
        const char* name;
        const char* source;
        std::function<void(SoundManager*)> run;
    };
    // Each row names the one source its operation may use. Both forms of the tool, voice and loop
    // calls are listed, because each form has to obey the sound switch by itself.
    const Op ops[] = {
        {"Click", "click", [](SoundManager* s) { s->Click(); }},
        {"PlayToolSound(tool)", "toolAudioSource",
         [](SoundManager* s) { s->PlayToolSound(ToolSounds::PanelIn); }},
        {"PlayToolSound(clip)", "toolAudioSource",
         [](SoundManager* s) { s->PlayToolSound(Clip("Dig")); }},
        {"PlayVoiceOver(clip)", "voiceOver", [](SoundManager* s) { s->PlayVoiceOver(Clip("Hi")); }},
        {"PlayVoiceOver()", "voiceOver", [](SoundManager* s) { s->PlayVoiceOver(); }},
        {"PlayLoopSource(tool)", "loopAudioSource",
         [](SoundManager* s) { s->PlayLoopSource(ToolSounds::Timer); }},
        {"PlayLoopSource(clip)", "loopAudioSource",
         [](SoundManager* s) { s->PlayLoopSource(Clip("Hum")); }},
    };
    for (bool on : {true, false}) {
        for (const Op& op : ops) {
            SCOPED_TRACE(std::string(op.name) + (on ? " with sound on" : " with sound off"));
            // A new world for each operation leaves the tool and loop sources silent, so a call
            // that waits for silence isn't refused because of the row before.
            TestWorld w;
            PlayerPrefs::SetInt("Sound", on ? 1 : 0);
            Ref<SoundManager> sound;
            w.LoadFixture([&](Scene&) { sound = scenes::MakeSoundManager("Song"); });
            // Taken after the scene has started, so the music's own first play isn't counted as an
            // effect.
            size_t from = AudioState().plays.size();
            op.run(sound.get());
            // The first check wants the play on the named source, the second wants no play on any
            // other. With sound off both must be 0.
            EXPECT_EQ(PlaysOn(op.source, from), on ? 1 : 0);
            EXPECT_EQ(static_cast<int>(AudioState().plays.size() - from), on ? 1 : 0)
                << "nothing else plays";
            sound->PlayBgMusic();
            EXPECT_EQ(PlaysOn("music", from), 1) << "the music switch alone rules the music";
        }
    }
}

// Covers a sound with two records and one with none. The manager from the scene parts must hold no
// record for SwappingAvatar, or the second half tests nothing.
TEST_F(SoundManagerTest, LaterRecordOfASoundWinsAndAMissingOneGivesNothing) {
    AudioClipRef first = Clip("ClapA"), second = Clip("ClapB");
    Open([&](SoundManager* s) {
        s->toolSounds.push_back({ToolSounds::Clapping, first});
        s->toolSounds.push_back({ToolSounds::Clapping, second});
    });
    // Compares the clip objects themselves; the clip name in the play log then shows that playing
    // uses the same lookup.
    EXPECT_EQ(sound->GetClip(ToolSounds::Clapping), second);
    sound->PlayToolSound(ToolSounds::Clapping);
    EXPECT_EQ(AudioState().plays.back().clip, "ClapB");
    EXPECT_EQ(sound->GetClip(ToolSounds::SwappingAvatar), nullptr);
    size_t before = AudioState().plays.size();
    sound->PlayToolSound(ToolSounds::SwappingAvatar);
    sound->PlayLoopSource(ToolSounds::SwappingAvatar);
    EXPECT_EQ(AudioState().plays.size(), before);
    // A loop that plays stops when a sound without a record is asked for: nothing plays.
    sound->PlayLoopSource(ToolSounds::Clapping);
    // The loop has to be running here, otherwise the check after the next call would pass without
    // anything having been stopped.
    ASSERT_TRUE(sound->loopAudioSource->isPlaying());
    sound->PlayLoopSource(ToolSounds::SwappingAvatar);
    EXPECT_FALSE(sound->loopAudioSource->isPlaying());
}

// No frame is stepped between the first three calls, so the 2 s clip is still sounding when the
// clip and then the named sound are asked for.
TEST_F(SoundManagerTest, ClipToolSoundWaitsForSilenceWhileANamedOneSoundsOver) {
    Open();
    sound->PlayToolSound(ToolSounds::Clapping);  // 2 s long
    size_t before = AudioState().plays.size();
    sound->PlayToolSound(Clip("Dig"));
    EXPECT_EQ(AudioState().plays.size(), before) << "the tool source is busy";
    sound->PlayToolSound(ToolSounds::PanelIn);
    EXPECT_EQ(AudioState().plays.size(), before + 1) << "a named sound plays over it";
    // 2.1 s runs just past the 2 s clip, so the source is silent and the clip refused before is
    // now accepted.
    w.RunFor(2.1f);
    sound->PlayToolSound(Clip("Dig"));
    EXPECT_EQ(AudioState().plays.back().clip, "Dig");
    sound->StopToolSound();
    EXPECT_FALSE(sound->toolAudioSource->isPlaying());
}

TEST_F(SoundManagerTest, LoopSourceTakesTheNewClipAndStartsOnlyWhenSilent) {
    Open();
    // At 3 s long, neither clip reaches its end in the 1 s run below. The time check can then tell
    // a loop that went on, at about 1 s, from one that started again near 0.
    AudioClipRef hum = Clip("Hum", 3), buzz = Clip("Buzz", 3);
    sound->PlayLoopSource(hum);
    EXPECT_TRUE(sound->loopAudioSource->isPlaying());
    w.RunFor(1);
    size_t before = AudioState().plays.size();
    sound->PlayLoopSource(hum);  // same clip while playing: it just goes on
    EXPECT_EQ(AudioState().plays.size(), before);
    EXPECT_GT(sound->loopAudioSource->time(), 0.5f);
    sound->PlayLoopSource(buzz);  // the new clip stops the source, so it starts again
    EXPECT_EQ(sound->loopAudioSource->clip(), buzz);
    EXPECT_TRUE(sound->loopAudioSource->isPlaying());
    EXPECT_EQ(AudioState().plays.back().clip, "Buzz");
    sound->StopLoopAudioSource();
    EXPECT_FALSE(sound->loopAudioSource->isPlaying());
}

// Setting the clip that is already there must not restart it: no play is logged and the time stays
// near 1 s. A different clip is taken and started at once.
TEST_F(SoundManagerTest, BackgroundMusicChangesOnlyForADifferentClip) {
    Open();
    AudioClipRef song = sound->music->clip();
    w.RunFor(1);
    size_t before = AudioState().plays.size();
    sound->SetBgMusic(song);
    EXPECT_EQ(AudioState().plays.size(), before);
    EXPECT_GT(sound->music->time(), 0.5f);
    sound->SetBgMusic(Clip("Other", 30));
    EXPECT_EQ(AudioState().plays.back().clip, "Other");
    EXPECT_TRUE(sound->music->isPlaying());
}

TEST_F(SoundManagerTest, VolumeReachesOnlyTheClickAndTheMusic) {
    Open();
    sound->SetVolume(0.25f);
    EXPECT_EQ(sound->click->volume, 0.25f);
    EXPECT_EQ(sound->music->volume, 0.25f);
    EXPECT_EQ(sound->toolAudioSource->volume, 1.0f);
    EXPECT_EQ(sound->loopAudioSource->volume, 1.0f);
    EXPECT_EQ(sound->voiceOver->volume, 1.0f);
    // A value above the range is capped: 3 ends as 1.
    sound->SetVolume(3);
    EXPECT_EQ(sound->music->volume, 1.0f);
}

// Forty draws make a missed entry very unlikely: with three equally likely entries, one given
// entry stays out of all forty with a chance of (2/3)^40, about 1 in 11 million.
TEST_F(SoundManagerTest, RandomVoiceOverDrawsEveryEntryAndAnEmptyListPlaysNothing) {
    Open();
    std::set<std::string> heard;
    for (int i = 0; i < 40; ++i) {
        sound->PlayVoiceOver();
        // Reads the clip set on the source after each call. The set holds names, so the entries
        // need different names for the sizes to match.
        heard.insert(sound->voiceOver->clip()->name());
    }
    EXPECT_EQ(heard.size(), sound->voiceOvers.size());
    sound->voiceOvers.clear();
    size_t before = AudioState().plays.size();
    sound->PlayVoiceOver();
    EXPECT_EQ(AudioState().plays.size(), before);
}

// The second manager is made in `extra`, after the first, so it is the later of the two and has to
// give way.
TEST_F(SoundManagerTest, SecondManagerInTheSceneDestroysItsOwnObject) {
    Ref<SoundManager> second;
    Open([&](SoundManager*) { second = scenes::MakeSoundManager("Other"); });
    EXPECT_EQ(SoundManager::Instance(), sound);
    // A Ref turns false once its object is destroyed, so this shows the duplicate is really gone
    // and not just switched off.
    EXPECT_FALSE(second);
    EXPECT_EQ(testing_support::FindAny("SoundManager"), sound->gameObject());
    EXPECT_EQ(AudioState().CountPlays("Other"), 0) << "the duplicate never started";
}

TEST(SoundManagerScenes, EachSceneRegistersItsOwnManager) {
    shell_testing::ShellWorld w;
    w.Open("MainMenu");
    // Held across the scene change on purpose: the Ref has to turn false when the menu's scene
    // ends, while Instance moves on to the new scene's manager.
    Ref<SoundManager> menu = SoundManager::Instance();
    ASSERT_TRUE(menu);
    EXPECT_EQ(AudioState().CountPlays("MenuMusic"), 1);
    w.Open("CutsceneRun");
    EXPECT_FALSE(menu) << "the menu's manager ended with its scene";
    ASSERT_TRUE(SoundManager::Instance());
    EXPECT_EQ(AudioState().CountPlays("CutsceneMusic"), 1);
}

// Nothing is stored in the new world, so both switches begin as on and one press turns each off.
// The buttons must both store the value and apply it, since flipping alone leaves the source as it
// was.
TEST(SoundManagerScenes, MenuSwitchButtonsFlipAndApplyTheSettings) {
    shell_testing::ShellWorld w;
    w.Open("MainMenu");
    auto sound = SoundManager::Instance();
    w.Press("SoundToggle");
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 0);
    EXPECT_TRUE(sound->click->mute);
    w.Press("MusicToggle");
    EXPECT_EQ(PlayerPrefs::GetInt("Music"), 0);
    EXPECT_TRUE(sound->music->mute);
    // Press fails the test when the button is missing or can't be pressed, so a count of 0 means a
    // press without a click and not a press that never happened.
    size_t before = AudioState().plays.size();
    w.Press("OnPress_Play");
    EXPECT_EQ(PlaysOn("click", before), 0) << "no click while sound is off";
}

}  // namespace
