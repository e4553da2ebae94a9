// The small interface behaviours: the progress bar, the typewriter, the three object switches
// and the cross-promotion strip.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "scenes/builder.hpp"
#include "shell/cross_promotion.hpp"
#include "shell/object_off_on_enable.hpp"
#include "shell/off_object.hpp"
#include "shell/off_object_after_time.hpp"
#include "shell/progress_bar_controller.hpp"
#include "shell/type_writing.hpp"
#include "support/test_world.hpp"

using namespace platform;
using testing_support::TestWorld;

namespace {

TEST(ProgressBar, FillsOverItsDurationRoundingHalvesToEven) {
    TestWorld w;
    // An eighth is exact in binary, so eight steps add up to exactly 1 and the halves to be
    // rounded are true halves.
    w.dt = 0.125f;  // exact steps of 12.5 %
    Ref<game::ProgressBarController> bar;
    w.LoadFixture([&](Scene&) {
        bar = scenes::NewObject("Loading")->AddComponent<game::ProgressBarController>();
        bar->percentageText = scenes::MakeText("percentageText", bar->transform(), "");
        bar->progressBar = scenes::MakeImage("progressBar", bar->transform());
        bar->duration = 1;
    });
    // Entry 0 is what shows before any step. 12.5 becomes 12 and 62.5 becomes 62, while 37.5
    // becomes 38 and 87.5 becomes 88; rounding halves up would give 13 and 63. The repeated last
    // entry checks that nothing moves on past the end.
    const char* texts[] = {"0%", "12%", "25%", "38%", "50%", "62%", "75%", "88%", "100%", "100%"};
    float fills[] = {0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1, 1};
    for (int frame = 0; frame < 10; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(bar->percentageText->text, texts[frame]);
        EXPECT_FLOAT_EQ(bar->progressBar->fillAmount(), fills[frame]);
        w.Step();
    }
}

TEST(ProgressBar, RunsToTheEndWithWhateverIsSetAndAtOnceWithoutADuration) {
    struct Case {
        const char* what;
        bool text, bar;
        float duration;
        float fullAfter;
    };
    const Case cases[] = {
        {"text and bar, 5 s", true, true, 5, 5}, {"text only", true, false, 5, 5},
        {"bar only", false, true, 5, 5},         {"neither", false, false, 5, 5},
        {"no duration", true, true, 0, 0},       {"a negative duration", true, true, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        Ref<game::ProgressBarController> bar;
        Ref<Text> text;
        Ref<Image> image;
        w.LoadFixture([&](Scene&) {
            bar = scenes::NewObject("Loading")->AddComponent<game::ProgressBarController>();
            text = scenes::MakeText("percentageText", bar->transform(), "");
            image = scenes::MakeImage("progressBar", bar->transform());
            // The odd starting fill is a marker: a bar that is not assigned must leave it at 0.3,
            // and an assigned one must replace it.
            image->SetFillAmount(0.3f);
            // The text and image exist in every case, and only the references to them are left
            // out, so the checks can read both and see that an unassigned one was not touched.
            if (c.text) bar->percentageText = text;
            if (c.bar) bar->progressBar = image;
            bar->duration = c.duration;
        });
        // A zero or negative duration has no halfway point to look at. Those cases run for 0.05 s
        // alone and must be full by then, while the 5 s ones are read at 2.5 s and again at 7.55
        // s.
        if (c.fullAfter > 0) {
            w.RunFor(c.fullAfter / 2);
            EXPECT_EQ(text->text, c.text ? "50%" : "");
        }
        w.RunFor(c.fullAfter + 0.05f);
        EXPECT_EQ(text->text, c.text ? "100%" : "");
        EXPECT_FLOAT_EQ(image->fillAmount(), c.bar ? 1.0f : 0.3f);
    }
}

// What the typewriter showed, frame by frame: each change of its text with the frame (from
// the scene's start) and the clicks heard so far.
struct Typed {
    int frame;
    std::string text;
    int clicks;
    // The comparison of whole vectors below needs this, and the output operator makes a failed one
    // readable.
    bool operator==(const Typed& o) const {
        return frame == o.frame && text == o.text && clicks == o.clicks;
    }
};
std::ostream& operator<<(std::ostream& out, const Typed& t) {
    return out << "{" << t.frame << ", \"" << t.text << "\", " << t.clicks << "}";
}

TEST(TypeWriting, TypesLetterByLetterWithClicksAndShowsTagsWithWhatTheyWrapAtOnce) {
    struct Case {
        std::string text;
        std::vector<Typed> shown;  // at 200 frames a second: 0.2 s is 40 frames, 0.025 s five
    };
    // The opening 40 frames are a wait; each typed unit then takes five frames and a click, so "H"
    // comes at 45 and "Hi" at 50. A leading tag takes no such step: "<b>Go</b>" appears whole at
    // frame 40 with no click. In the third text the space is the fourth click, at 60, and the
    // opening tag appears along with it; "x" and its closing tag follow at 65.
    const Case cases[] = {
        {"Hi", {{0, "", 0}, {45, "H", 1}, {50, "Hi", 2}}},
        {"<b>Go</b>!", {{0, "", 0}, {40, "<b>Go</b>", 0}, {45, "<b>Go</b>!", 1}}},
        {"a/b <i>x</i>",
         {{0, "", 0},
          {45, "a", 1},
          {50, "a/", 2},
          {55, "a/b", 3},
          {60, "a/b <i>", 4},
          {65, "a/b <i>x</i>", 5}}},
        {"", {{0, "", 0}}},
        // Outside the basic plane a character takes two 16-bit units: two waits and clicks,
        // then it is shown whole.
        {"a\xF0\x9F\x98\x80", {{0, "", 0}, {45, "a", 1}, {55, "a\xF0\x9F\x98\x80", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TestWorld w;
        w.dt = 1.0f / 200;
        Ref<game::TypeWriting> typer;
        Ref<GameObject> playBtn;
        w.LoadFixture([&](Scene&) {
            typer = scenes::NewObject("TypeWriting")->AddComponent<game::TypeWriting>();
            // The text starts as "old" so that the empty string expected at frame 0 proves that it
            // was cleared.
            typer->missionbottom = scenes::MakeText("missionbottom", typer->transform(), "old");
            typer->bottomstatements = c.text;
            typer->audioProvider = scenes::NewObject("audioProvider")->AddComponent<AudioSource>();
            // The clip's name is the key by which the plays are counted below.
            typer->audioClip = std::make_shared<AudioClip>("click", 0.01f);
            playBtn = scenes::NewObject("PlayBtn");
            typer->PlayBtn = playBtn;
        });
        EXPECT_FALSE(playBtn->activeSelf()) << "the play button hides when the typer is enabled";
        std::vector<Typed> shown{{0, typer->missionbottom->text, 0}};
        // The longest case ends at frame 65, so the run leaves 55 frames in which a late change
        // would be recorded and fail the comparison.
        for (int frame = 1; frame <= 120; ++frame) {
            w.Step();
            const std::string& now = typer->missionbottom->text;
            // Only changes of text make an entry. A click that leaves the text as it was therefore
            // shows up in the next entry's count, as in the last case, which goes from 1 to 3.
            if (now != shown.back().text)
                shown.push_back({frame, now, AudioState().CountPlays("click")});
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(playBtn->activeSelf()) << "nor does the run show it again";
    }
}

// An object with one switch component, and what became of it.
struct SwitchScene {
    // The fields are set inside the fixture's loading because the tests expect the component to
    // have acted on them by the time this returns: the list given to ObjectOffOnEnable is already
    // hidden then.
    template <class Switch>
    Switch* Open(std::function<void(Switch*)> set) {
        Switch* made = nullptr;
        w.LoadFixture([&](Scene&) {
            target = scenes::NewObject("Target");
            made = target->AddComponent<Switch>();
            set(made);
        });
        return made;
    }
    // Declared before the reference, so the world is destroyed after it.
    TestWorld w;
    Ref<GameObject> target;
};

// The delay is 3 s and the looks come at 3.5 s and 5.1 s. Left alone, the object is gone by the
// first. Switched on again at 2 s, it counts to 5 s, so it is still there at the first look and
// gone at the second.
TEST(ObjectSwitches, OffObjectRestartsItsDelayOnEachEnablingAndTheTimedOneCancelsOnDisabling) {
    struct Case {
        const char* what;
        bool timed;           // OffObjectAfterTime, else OffObject
        bool objectOffAndOn;  // at 1 s the object is switched off and at 2 s on again
        bool componentOff;    // at 1 s only the component is disabled
        bool activeAt3_5, activeAt5_1;
    };
    const Case cases[] = {
        {"OffObject, left alone, hides after 3 s", false, false, false, false, false},
        {"OffObject, switched off and on, counts again from the second enabling", false, true,
         false, true, false},
        {"OffObject, disabled alone, still hides when its call comes", false, false, true, false,
         false},
        {"OffObjectAfterTime, left alone, hides after 3 s", true, false, false, false, false},
        {"OffObjectAfterTime, switched off and on, counts again from the second enabling", true,
         true, false, true, false},
        {"OffObjectAfterTime, disabled alone, never hides", true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SwitchScene s;
        // The two branches yield pointers to different classes, so one is cast to the common base
        // and the other converts to it.
        Behaviour* sw = c.timed ? static_cast<Behaviour*>(s.Open<game::OffObjectAfterTime>(
                                      [](game::OffObjectAfterTime* o) { o->time = 3; }))
                                : s.Open<game::OffObject>([](game::OffObject* o) { o->time = 3; });
        s.w.RunFor(1);
        if (c.objectOffAndOn) s.target->SetActive(false);
        // Only the component stops here while its object stays active, and this is where the two
        // classes differ: OffObject's pending call still comes at 3 s, OffObjectAfterTime's is
        // dropped.
        if (c.componentOff) sw->SetEnabled(false);
        s.w.RunFor(1);
        if (c.objectOffAndOn) s.target->SetActive(true);
        s.w.RunFor(1.5f);
        EXPECT_EQ(s.target->activeSelf(), c.activeAt3_5) << "at 3.5 s";
        s.w.RunFor(1.6f);
        EXPECT_EQ(s.target->activeSelf(), c.activeAt5_1) << "at 5.1 s";
    }
}

TEST(ObjectSwitches, ObjectOffOnEnableHidesItsListWhileEnabledAndShowsAllOfItAfter) {
    SwitchScene s;
    std::vector<Ref<GameObject>> listed;
    auto* sw = s.Open<game::ObjectOffOnEnable>([&](game::ObjectOffOnEnable* o) {
        // The middle object starts inactive. It must be shown with the others later, which tells
        // showing the whole list from restoring the former states.
        for (int i = 0; i < 3; ++i)
            listed.push_back(scenes::NewObject("Listed" + std::to_string(i), nullptr, i != 1));
        o->objectToOff = listed;
    });
    for (auto& g : listed)
        EXPECT_FALSE(g->activeSelf());
    // Switching the object off disables its component too, so this and the SetEnabled call further
    // down must have the same effect on the list.
    s.target->SetActive(false);
    for (auto& g : listed)
        EXPECT_TRUE(g->activeSelf()) << "shown again, whatever it was before";
    // This hides the list again, which gives the disabling on the next line something to undo.
    s.target->SetActive(true);
    sw->SetEnabled(false);
    for (auto& g : listed)
        EXPECT_TRUE(g->activeSelf());
    sw->SetEnabled(true);
    for (auto& g : listed)
        EXPECT_FALSE(g->activeSelf());
}

// A cross-promotion strip with children in the states given.
struct StripScene {
    // Each entry makes one child, in order, active or not as given.
    explicit StripScene(std::vector<bool> children) {
        w.LoadFixture([&](Scene&) {
            strip = scenes::NewObject("CrossPromotion")->AddComponent<game::CrossPromotion>();
            for (size_t i = 0; i < children.size(); ++i)
                thumbs.push_back(scenes::NewObject("Thumb" + std::to_string(i), strip->transform(),
                                                   children[i]));
        });
    }
    // Reads each child's own flag, which does not depend on whether the strip above it is active.
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (auto& t : thumbs)
            out.push_back(t->activeSelf());
        return out;
    }
    TestWorld w;
    Ref<game::CrossPromotion> strip;
    std::vector<Ref<GameObject>> thumbs;
};

TEST(CrossPromotion, CyclesItsChildrenInRealTimeEvenWhenTheGameIsPaused) {
    // The children start as hidden, shown, hidden. Enabling the strip shows child 0 and leaves the
    // rest, so two are visible at first. The first turn hides child 0 and shows child 1, and from
    // then on one is visible at a time.
    StripScene s({false, true, false});
    // Scaled time stands still from here, so the turns below can only be driven by real time.
    Time::SetTimeScale(0);
    using Shown = std::vector<bool>;
    EXPECT_EQ(s.Shown(), (Shown{true, true, false})) << "the others keep the scene's state";
    // Turns come every 2.5 s. The extra 0.05 s puts this and the later checks just after a turn
    // instead of right on it.
    s.w.RunFor(2.55f);
    EXPECT_EQ(s.Shown(), (Shown{false, true, false}));
    s.w.RunFor(2.5f);
    EXPECT_EQ(s.Shown(), (Shown{false, false, true}));
    s.w.RunFor(2.5f);
    EXPECT_EQ(s.Shown(), (Shown{true, false, false})) << "after the last comes the first";
    s.w.RunFor(2.5f);
    ASSERT_EQ(s.Shown(), (Shown{false, true, false}));
    // Child 1 is the one showing at this point and keeps its flag while the strip is off. That is
    // why two children are visible after the strip comes back: child 0 is added and nothing is
    // hidden.
    s.strip->gameObject()->SetActive(false);
    s.w.RunFor(1);
    s.strip->gameObject()->SetActive(true);
    EXPECT_EQ(s.Shown(), (Shown{true, true, false})) << "enabled again, it starts at child 0";
}

TEST(CrossPromotion, WithOneChildKeepsItShownAndWithNoneDoesNothing) {
    {
        StripScene one({false});
        // Six seconds hold two turns, in each of which the only child is both the one left and the
        // one reached; it must end up shown. The block ends this world before the next is made.
        one.w.RunFor(6);
        EXPECT_EQ(one.Shown(), std::vector<bool>{true});
    }
    StripScene none({});
    none.w.RunFor(6);
    EXPECT_TRUE(none.strip->isActiveAndEnabled());
}

TEST(CrossPromotion, OpensTheLinkItIsGivenAndNothingForAnEmptyOne) {
    StripScene s({});
    s.strip->OpenGameURL("https://example.com/store/game-1");
    s.strip->OpenGameURL("");
    // The list must hold exactly the first link, so the empty one opened nothing; it leaves a log
    // message instead.
    EXPECT_EQ(s.w.app().device().openedUrls,
              std::vector<std::string>{"https://example.com/store/game-1"});
    EXPECT_TRUE(s.w.LogContains("no store link"));
}

}  // namespace
