// The timeline player: plays on enable, fires its signals at their scaled times, stops at the end.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Records when each of its operations is called by a signal.
class Cue : public Behaviour {
    PLATFORM_COMPONENT(Cue)
    std::vector<std::string> heard;
    Ref<GameObject> hideOnB;
    Ref<TimelinePlayer> enableOnB;
    // Rounded to a tenth of a second, since a signal fires in the first frame that reaches it and
    // not exactly on time: 1.0 and 1.02 both read as 1.
    void Note(const char* what) {
        heard.push_back(std::string(what) + "@" +
                        FloatToString(std::round(Time::time() * 10) / 10));
    }
    void A() { Note("A"); }
    // The call is noted before the two side effects, so it is on record even when it hides the
    // player that is firing it. Tests that leave both references empty get a plain recorder.
    void B() {
        Note("B");
        if (hideOnB) hideOnB->SetActive(false);
        if (enableOnB) enableOnB->SetEnabled(true);
    }
    void C() { Note("C"); }
    void Arg(int v) { heard.push_back("Arg" + std::to_string(v)); }
};

// Signals find an operation by its name in this table, which continues into Behaviour's own. A new
// operation of Cue must be listed here before a signal can call it.
const MethodTable& Cue::Methods() {
    static const MethodTable t(
        ClassName, &Behaviour::Methods(),
        {{"A", &Cue::A}, {"B", &Cue::B}, {"C", &Cue::C}, {"Arg", &Cue::Arg}});
    return t;
}

class TimelineTest : public ::testing::Test {
  protected:
    // A cue object and a disabled player of `duration` s with signals A@1, B@2, C@3 on it.
    void Build(float duration, bool enabled = false) {
        w.LoadFixture([&](Scene&) {
            cue = GameObject::New("Cue")->AddComponent<Cue>();
            GameObject* g = GameObject::New("Timeline");
            player = g->AddComponent<TimelinePlayer>();
            player->duration = duration;
            // Added out of time order on purpose of the check: a player that fired its signals as
            // listed would give C first.
            player->AddSignal(3, cue, "C");
            player->AddSignal(1, cue, "A");
            player->AddSignal(2, cue, "B");
            player->SetEnabled(enabled);
        });
    }
    // Declared before the references, and so destroyed after them: they do not outlive the world
    // whose objects they point to.
    TestWorld w;
    Ref<Cue> cue;
    Ref<TimelinePlayer> player;
};

TEST_F(TimelineTest, DisabledPlayerWaitsAndEnablingPlaysSignalsInTimeOrder) {
    Build(2.5f);
    w.RunFor(5);
    EXPECT_TRUE(cue->heard.empty());
    EXPECT_FALSE(player->isPlaying());

    // Taken after 5 s of waiting, so the expected times show that a signal counts from the moment
    // of enabling and not from the start of the run: A comes at start + 1.
    double start = Time::time();
    player->SetEnabled(true);
    EXPECT_TRUE(player->isPlaying());
    // Longer than the 2.5 s of the timeline, so the player must reach its end and stop by itself.
    w.RunFor(4);
    // Signals fire in time order whatever order they were added in; C at 3 s is past the end.
    ASSERT_EQ(cue->heard.size(), 2u);
    EXPECT_EQ(cue->heard[0], "A@" + FloatToString(std::round((start + 1) * 10) / 10));
    EXPECT_EQ(cue->heard[1], "B@" + FloatToString(std::round((start + 2) * 10) / 10));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->signalsFired(), 2);
}

TEST_F(TimelineTest, SignalAtTheVeryEndFiresAndTheTimelineRunsOnScaledTime) {
    Build(3, true);
    w.RunFor(1.5f);
    Time::SetTimeScale(0);
    // Ten seconds at scale 0 must leave the playhead at 1.5 s, with A alone fired.
    w.RunFor(10);
    EXPECT_EQ(cue->heard.size(), 1u);
    EXPECT_NEAR(player->time(), 1.5, 0.05);
    Time::SetTimeScale(2);
    // One second at scale 2 moves the playhead by 2 s, from 1.5 past the end at 3. B at 2 s and C
    // at 3 s both fall in that stretch, although C's time equals the duration.
    w.RunFor(1);
    ASSERT_EQ(cue->heard.size(), 3u);
    EXPECT_EQ(cue->heard[2].substr(0, 2), "C@");  // the signal at the very end fires
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(TimelineTest, DisablingStopsAndRewindsAndEnablingAgainReplays) {
    Build(4, true);
    w.RunFor(1.5f);
    ASSERT_EQ(cue->heard.size(), 1u);
    player->SetEnabled(false);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->time(), 0);
    w.RunFor(3);
    EXPECT_EQ(cue->heard.size(), 1u);
    // Deactivated before the player is enabled, so that the enabling meets an inactive object.
    // Playback has to wait until the object and the component are both on.
    player->gameObject()->SetActive(false);
    player->SetEnabled(true);  // enabled on an inactive object: nothing plays yet
    w.RunFor(3);
    EXPECT_EQ(cue->heard.size(), 1u);
    player->gameObject()->SetActive(true);
    // From 0 to 3.5 s the replay passes A, B and C, which makes four with the first A. Going on
    // from the old 1.5 s would give B and C only, three in all.
    w.RunFor(3.5f);
    EXPECT_EQ(cue->heard.size(), 4u);  // A again, then B and C
}

TEST_F(TimelineTest, SignalThatHidesItsOwnPlayerEndsItAndCanStartTheNext) {
    Ref<TimelinePlayer> next;
    w.LoadFixture([&](Scene&) {
        cue = GameObject::New("Cue")->AddComponent<Cue>();
        GameObject* first = GameObject::New("First");
        player = first->AddComponent<TimelinePlayer>();
        player->duration = 5;
        player->AddSignal(2, cue, "B");
        player->AddSignal(2, cue, "A");  // same time, after B: B hides the player first
        player->AddSignal(4, cue, "C");
        GameObject* second = GameObject::New("Second");
        next = second->AddComponent<TimelinePlayer>();
        next->duration = 1;
        next->AddSignal(1, cue, "Arg", 7);
        // Disabled while loading, so that it waits for B to start it rather than play along with
        // the first player.
        next->SetEnabled(false);
        // At 2 s B hides the first player and starts the next, whose signal comes 1 s later, at
        // its very end. The player must therefore look again after each signal whether it still
        // plays: A, due at the same time, and C at 4 s must both be dropped.
        cue->hideOnB = first;
        cue->enableOnB = next;
    });
    w.RunFor(6);
    ASSERT_EQ(cue->heard.size(), 2u);
    EXPECT_EQ(cue->heard[0].substr(0, 2), "B@");
    EXPECT_EQ(cue->heard[1], "Arg7");
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(next->isPlaying());
}

TEST_F(TimelineTest, PlayByNameWithoutPlayOnAwakeAndPauseHoldsThePlayhead) {
    w.LoadFixture([&](Scene&) {
        cue = GameObject::New("Cue")->AddComponent<Cue>();
        player = GameObject::New("Timeline")->AddComponent<TimelinePlayer>();
        // Set before the first frame, while the player is still loading; otherwise being enabled
        // would start it.
        player->playOnAwake = false;
        player->duration = 2;
        player->AddSignal(1, cue, "A");
    });
    w.RunFor(2);
    EXPECT_FALSE(player->isPlaying());
    // Goes through the method table, as a signal would, and so shows that the player's own Play
    // can be called by name.
    ASSERT_TRUE(player->CallByName("Play"));
    w.RunFor(0.5f);
    player->Pause();
    EXPECT_TRUE(player->isPaused());
    w.RunFor(2);
    EXPECT_TRUE(cue->heard.empty());
    player->Play();  // already under way: no restart
    player->Resume();
    // The playhead goes from 0.5 to 1.1 s and passes A at 1 s. Had the Play call above rewound it,
    // it would stand at 0.6 and A would still be waiting.
    w.RunFor(0.6f);
    EXPECT_EQ(cue->heard.size(), 1u);
}

TEST_F(TimelineTest, SignalToAMissingOperationLogsAndTheRestStillFire) {
    w.LoadFixture([&](Scene&) {
        cue = GameObject::New("Cue")->AddComponent<Cue>();
        player = GameObject::New("Timeline")->AddComponent<TimelinePlayer>();
        player->duration = 2;
        // Due before A, so the failed call comes while the rest is still to play and must not end
        // the playback.
        player->AddSignal(0.5f, cue, "Nope");
        player->AddSignal(1, cue, "A");
    });
    w.RunFor(2);
    EXPECT_TRUE(w.LogContains("has no operation 'Nope'"));
    EXPECT_EQ(cue->heard.size(), 1u);
}

}  // namespace
