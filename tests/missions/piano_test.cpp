// The piano scene: the board's panels and their interstitials, the music toggle, the ad break
// and its re-arming, the way home, the press animations and their effects, and the lists the
// scene may leave short.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/remote_configuration_setting.hpp"
#include "missions/cat_png_effect.hpp"
#include "missions/emoji_change.hpp"
#include "missions/game_manager_piano.hpp"
#include "missions/particle_color_changer.hpp"
#include "missions/tween_animator.hpp"
#include "platform/services/mediation.hpp"
#include "scenes/builder.hpp"
#include "shell/main_menu_handler.hpp"
#include "shell/shell_world.hpp"
#include "support/test_world.hpp"

using namespace platform;
using game::GameManagerPiano;
using game::RemoteConfigurationSetting;
using game::TweenAnimator;
using shell_testing::ShellWorld;
using testing_support::FindAny;
using testing_support::TestWorld;

namespace {

// The piano scene of the game's build, entered through the splash (with the kept ad manager)
// or straight away (without one).
struct PianoScene {
    explicit PianoScene(bool withAds = false) {
        if (withAds) w.StartWithAds();
        w.Open("Piano Game");
    }
    // Read afresh from the static instance on each call, so it follows the controller of the scene
    // now loaded.
    GameManagerPiano* Piano() { return GameManagerPiano::instance.get(); }
    // Counts the show calls that reached the ad service, so an attempt given up earlier, such as
    // one made offline, adds nothing.
    int Shows() { return MediationState().log().Count("ShowInterstitial"); }
    AudioSource* Music() { return Piano()->musicAudioSource.get(); }
    // Gives the name of the clip being heard, or "silence" when the source is stopped or has no
    // clip. A stopped source that still holds its clip therefore counts as silence.
    std::string Playing() {
        AudioSource* m = Music();
        return m->isPlaying() && m->clip() ? m->clip()->name() : "silence";
    }

    ShellWorld w;
};

TEST(PianoBoard, StartsOnTheFirstPanelAndEverySwitchToAnotherTriesAnInterstitial) {
    PianoScene s(true);
    EXPECT_TRUE(ShellWorld::Active("AllGames0"));
    EXPECT_FALSE(ShellWorld::Active("AllGames1"));
    EXPECT_EQ(s.Shows(), 0) << "showing the first panel at start is no switch";
    // The panel shown is chosen again, so the board has to compare it with the current one before
    // it tries an ad.
    s.w.Press("BoardButton0");
    EXPECT_EQ(s.Shows(), 0) << "nor is choosing the panel shown";
    EXPECT_TRUE(ShellWorld::Active("AllGames0"));
    s.w.Press("BoardButton2");
    EXPECT_EQ(s.Shows(), 1);
    EXPECT_FALSE(ShellWorld::Active("AllGames0"));
    EXPECT_TRUE(ShellWorld::Active("AllGames2"));
    // Despite its name, `currentPanelIndex` holds the panel object itself and not its number.
    EXPECT_EQ(s.Piano()->currentPanelIndex, FindAny("AllGames2"));
    s.w.RunFor(1);
    s.w.app().device().reachability = NetworkReachability::NotReachable;
    s.w.Press("BoardButton1");
    // The count stays at 1 because the connection is looked at before the show call is made, while
    // the switch of panels does not depend on it.
    EXPECT_EQ(s.Shows(), 1) << "offline the board still switches, without an ad";
    EXPECT_TRUE(ShellWorld::Active("AllGames1"));
    EXPECT_FALSE(ShellWorld::Active("AllGames2"));
}

TEST(PianoBoard, TheSamePieceAgainStopsItAndOnlyTheToggleKnowsWhatPlays) {
    struct Case {
        const char* what;
        // Each entry is a method name and its argument. They are called by name, and StopMusic
        // gets a 0 because each entry carries a number.
        std::vector<std::pair<const char*, int>> calls;
        std::vector<std::string> heard;  // after each call
    };
    // In the last case the toggle remembers 3 and StopMusic silences the source without clearing
    // that. The next press of 3 matches the remembered number, so it counts as a stop and only
    // clears it, and the press after that plays the piece again. PlayMusic is the reverse: it
    // plays without telling the toggle.
    const Case cases[] = {
        {"a piece three times",
         {{"PlayOrStopMusic", 2}, {"PlayOrStopMusic", 2}, {"PlayOrStopMusic", 2}},
         {"PianoTune2", "silence", "PianoTune2"}},
        {"another piece switches",
         {{"PlayOrStopMusic", 0}, {"PlayOrStopMusic", 3}},
         {"PianoTune0", "PianoTune3"}},
        {"a piece played without the toggle is restarted, not stopped",
         {{"PlayMusic", 1}, {"PlayOrStopMusic", 1}},
         {"PianoTune1", "PianoTune1"}},
        {"a stop leaves the toggle on, so the next press only clears it",
         {{"PlayOrStopMusic", 3}, {"StopMusic", 0}, {"PlayOrStopMusic", 3}, {"PlayOrStopMusic", 3}},
         {"PianoTune3", "silence", "silence", "PianoTune3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, so no remembered piece carries over from the one before.
        PianoScene s;
        for (size_t i = 0; i < c.calls.size(); ++i) {
            // The half second moves a playing piece on from 0, which is what makes the check of
            // `time()` below proof of a restart.
            s.w.RunFor(0.5f);
            s.Piano()->CallByName(c.calls[i].first, c.calls[i].second);
            EXPECT_EQ(s.Playing(), c.heard[i]) << "after call " << i;
            if (s.Playing() != "silence") {
                EXPECT_EQ(s.Music()->time(), 0) << "from its start";
            }
        }
    }
}

TEST(PianoBoard, TheFirstBreakComesFromTheSceneAndEachClosedOneArmsOneMore) {
    PianoScene s(true);
    // 69.8 s and then 0.3 s more put the checks on both sides of the 70 s mark.
    s.w.RunFor(69.8f);
    EXPECT_FALSE(ShellWorld::Active("adPanel"));
    s.w.RunFor(0.3f);
    EXPECT_TRUE(ShellWorld::Active("adPanel")) << "\"PianoAdTimeInterval\" (70 s) after the start";
    EXPECT_EQ(Time::timeScale(), 0);
    // Time is stopped during the break, so even 100 s more can neither close the panel nor bring
    // on the next break.
    s.w.RunFor(100);
    EXPECT_TRUE(ShellWorld::Active("adPanel")) << "the break waits for its close";
    // Taken just before the close, so that only the interstitial shown by the close itself is
    // counted.
    int shows = s.Shows();
    // Changed while the break is still open. The next wait is 5 s and not 70 s only if the value
    // is read at the close.
    RemoteConfigurationSetting::PianoAdTimeInterval = 5;
    s.w.Press("ClosePanel");
    EXPECT_FALSE(ShellWorld::Active("adPanel"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(s.Shows(), shows + 1);
    // The two waits of 4.9 s and 0.2 s enclose the new 5 s interval in the same way.
    s.w.RunFor(4.9f);
    EXPECT_FALSE(ShellWorld::Active("adPanel"));
    s.w.RunFor(0.2f);
    EXPECT_TRUE(ShellWorld::Active("adPanel")) << "the interval read as the break closed";
    // The call that opened this break has been used up and the next is armed only by a close, so
    // none may be pending while the panel is open.
    EXPECT_EQ(s.Piano()->IsInvoking("AdPanelActivator"), false) << "exactly one was armed";
}

TEST(PianoBoard, AnIntervalOfZeroReopensTheBreakInTheNextFrameAndOfflineItStillStopsTime) {
    PianoScene s(true);
    s.w.app().device().reachability = NetworkReachability::NotReachable;
    RemoteConfigurationSetting::PianoAdTimeInterval = 0;
    // Opens the break directly, without waiting for the 70 s the scene armed when it started.
    s.Piano()->AdPanelActivator();
    EXPECT_EQ(Time::timeScale(), 0);
    s.w.Press("ClosePanel");
    EXPECT_EQ(s.Shows(), 0);
    // A delay of zero must not fire inside the press itself. The panel is closed for the rest of
    // this frame and comes back with the next step.
    EXPECT_FALSE(ShellWorld::Active("adPanel"));
    s.w.Step();
    EXPECT_TRUE(ShellWorld::Active("adPanel"));
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST(PianoBoard, HomeGoesBackWhereThePlayerCameFromTwoSecondsAfterTheOverlay) {
    for (bool fromMenu : {true, false}) {
        SCOPED_TRACE(fromMenu ? "from the menu" : "from the level");
        PianoScene s;
        // The flag is static and is set after the scene has opened, so it has to be read when Home
        // is pressed.
        game::MainMenuHandler::pianoFromMainMenu = fromMenu;
        // Stands for leaving while time is stopped, as during a break. Home has to start time
        // again before its two second wait.
        Time::SetTimeScale(0);
        s.w.Press("HomeButton");
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_TRUE(ShellWorld::Active("loadingPanel"));
        // 1.9 s and then 0.2 s more check both sides of the 2 s delay.
        s.w.RunFor(1.9f);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Piano Game");
        EXPECT_EQ(FindAny("percentageText")->GetComponent<Text>()->text, "100%")
            << "the overlay's bar is full before the scene changes";
        s.w.RunFor(0.2f);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), fromMenu ? "MainMenu" : "School Env");
    }
}

TEST(PianoToys, APressJumpsToTheStartValueAndTweensToTheEnd) {
    PianoScene s;
    Transform* re = FindAny("KeyRe")->transform();
    s.w.Press("KeyRe");
    s.w.RunFor(0.15f);
    // At 0.15 s the key is partway to its end scale of 1.2. The range is wide because the exact
    // value depends on the frame in which the check falls.
    EXPECT_GT(re->localScale().x, 1.05f);
    EXPECT_LT(re->localScale().x, 1.15f);
    s.w.RunFor(0.5f);
    EXPECT_NEAR(re->localScale().x, 1.2f, 1e-4f) << "one pass without a loop";
    // A tween that has finished must also become inactive, or the key would still look busy.
    EXPECT_FALSE(FindAny("KeyRe")->GetComponent<TweenAnimator>()->currentTween.IsActive());
    // The yoyo key swings for ever; a second press kills it and starts over from its start.
    Transform* fa = FindAny("KeyFa")->transform();
    auto* faAnim = FindAny("KeyFa")->GetComponent<TweenAnimator>();
    s.w.Press("KeyFa");
    s.w.RunFor(3.1f);
    EXPECT_TRUE(faAnim->currentTween.IsActive());
    // A copy of the handle, because the next press puts a new tween into `currentTween`. Through
    // the copy the test can still see that the old one was killed.
    Tween first = faAnim->currentTween;
    s.w.Press("KeyFa");
    EXPECT_FALSE(first.IsActive());
    // No frame has run since the press, so the start value is set by the press itself and not by
    // the tween's first update.
    EXPECT_EQ(fa->localPosition(), faAnim->fromValue) << "back at the start value at once";
    EXPECT_TRUE(faAnim->currentTween.IsActive());
    // Tweens run in scaled time: the ad break freezes the toys.
    s.Piano()->AdPanelActivator();
    // Still no frame since the second press, so the key is at its start value here. The new tween
    // is active and would move it within the next second if time were running.
    Vector3 held = fa->localPosition();
    s.w.RunFor(1);
    EXPECT_EQ(fa->localPosition(), held);
}

TEST(PianoToys, EffectsRunWhateverTheAnimationAndTheCatIsAlone) {
    PianoScene s;
    s.w.Press("BoardButton2");
    // The kitten's panel was hidden until the press above, so its components need this frame
    // before they can be used.
    s.w.Step();  // the board's toys start
    auto* cat = FindAny("AnimalKitten")->GetComponent<TweenAnimator>();
    // The cast gives a kind the animator does not know. No tween can then start, and whatever
    // still happens on the press comes from the effects alone.
    cat->animationType = static_cast<TweenAnimator::AnimationType>(7);
    GameObject* star = FindAny("starEffect");
    // The effect may have played before, so the check below compares with this count and not with
    // a fixed number.
    int starts = star->GetComponent<ParticleSystem>()->playCount();
    Vector3 before = cat->transform()->localPosition();
    s.w.Press("AnimalKitten");
    EXPECT_FALSE(cat->currentTween.IsActive()) << "an unknown kind starts no tween";
    s.w.RunFor(0.5f);
    EXPECT_EQ(cat->transform()->localPosition(), before);
    EXPECT_TRUE(ShellWorld::Active("CatPng1"));
    EXPECT_EQ(star->GetComponent<ParticleSystem>()->playCount(), starts + 1)
        << "the star burst is replayed";
    // The tiger shows picture 2, so the kitten's picture 1 has to be switched off in the same
    // press.
    s.w.Press("AnimalTiger");
    EXPECT_FALSE(ShellWorld::Active("CatPng1")) << "one cat at a time";
    EXPECT_TRUE(ShellWorld::Active("CatPng2"));
    EXPECT_FALSE(ShellWorld::Active("CatPng0"));
}

TEST(PianoToys, MusicKeysStartTheNotesInAColourOfTheirListAndTheEmojiIsShared) {
    PianoScene s;
    s.w.Press("KeyDo");
    // The colours the scene gives its notes. Which of them comes up is left open, so each system
    // only has to show one of the four.
    const std::vector<Color> colours = {Color::red(), Color::yellow(), Color::green(),
                                        Color::blue()};
    for (int i = 0; i < 3; ++i) {
        auto* notes = FindAny("musicParticles" + std::to_string(i))->GetComponent<ParticleSystem>();
        EXPECT_TRUE(notes->isPlaying());
        EXPECT_NE(std::find(colours.begin(), colours.end(), notes->startColor), colours.end());
    }
    // Every user of the emoji material shows the emoji the last burst picked.
    auto* emoji = FindAny("emojiEffect")->GetComponent<game::EmojiChange>();
    // Asserted first because the comparison below would also hold if both textures were missing.
    ASSERT_TRUE(emoji->emojiParticle->mainTexture());
    EXPECT_EQ(Material::Shared("EmojiParticle")->mainTexture(),
              emoji->emojiParticle->mainTexture());
    std::vector<std::string> seen;
    // Only the set of names counts and not their order, so a burst may pick the same emoji as the
    // one before. All twelve would have to agree for the test to fail.
    for (int i = 0; i < 12; ++i) {
        s.w.Press("KeyMi");
        seen.push_back(Material::Shared("EmojiParticle")->mainTexture()->name());
    }
    std::sort(seen.begin(), seen.end());
    // `unique` drops only equal neighbours, which is why the names are sorted first. What is left
    // is one entry for each different emoji.
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_GT(seen.size(), 1u) << "each burst picks again";
}

// A small piano scene whose lists a test sets, to see what the controller and the effects do
// with numbers and lists the scene left short.
TEST(PianoLists, NumbersPastTheirListAndEmptyListsAreLoggedAndChangeNothing) {
    struct Case {
        const char* what;
        // Each case gets all four components and uses just the one it is about. The checks at the
        // end then look at all of them, so a side effect on another one is caught too.
        std::function<void(GameManagerPiano*, game::CatPngEffect*, game::ParticleColorChanger*,
                           game::EmojiChange*)>
            act;
        const char* logged;
    };
    // The numbers are the first ones outside their lists: 2 with two clips, 3 with three pictures,
    // and -1 below the start.
    const Case cases[] = {
        {"PlayMusic past the clips", [](auto* p, auto*, auto*, auto*) { p->PlayMusic(2); },
         "no music number 2"},
        {"PlayOrStopMusic below 0", [](auto* p, auto*, auto*, auto*) { p->PlayOrStopMusic(-1); },
         "no music number -1"},
        {"a cat past the pictures", [](auto*, auto* c, auto*, auto*) { c->ActiveCatPng(3); },
         "no cat picture 3"},
        {"no colours", [](auto*, auto*, auto* pc, auto*) { pc->ChangeColor(); }, "has no colours"},
        {"no emojis",
         [](auto*, auto*, auto*, auto* e) {
             e->emojis.clear();
             // Switching the object off and on runs its enable step again, which is where an emoji
             // is picked, this time from the emptied list.
             e->gameObject()->SetActive(false);
             e->gameObject()->SetActive(true);
         },
         "has no emojis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case, so a message logged by an earlier case cannot satisfy the
        // check of the log.
        TestWorld w;
        Ref<GameManagerPiano> piano;
        Ref<game::CatPngEffect> cats;
        Ref<game::ParticleColorChanger> colours;
        Ref<game::EmojiChange> emoji;
        w.LoadFixture([&](Scene&) {
            piano = scenes::NewObject("GameManagerPiano")->AddComponent<GameManagerPiano>();
            piano->AllGames.push_back(scenes::NewObject("AllGames0"));
            piano->musicAudioSource = scenes::NewObject("music")->AddComponent<AudioSource>();
            piano->musicAudioClips = {scenes::MakeAudioClip("Tune0", 10),
                                      scenes::MakeAudioClip("Tune1", 10)};
            cats = scenes::NewObject("CatPngEffect")->AddComponent<game::CatPngEffect>();
            for (int i = 0; i < 3; ++i)
                cats->CatPng.push_back(scenes::NewObject("CatPng" + std::to_string(i)));
            GameObject* notes = scenes::NewObject("notes");
            // The colour is set on the particle system, while the changer's own list stays empty.
            // Green at the end shows that the failed change left it alone.
            notes->AddComponent<ParticleSystem>()->startColor = Color::green();
            colours = notes->AddComponent<game::ParticleColorChanger>();
            emoji = scenes::NewObject("emoji")->AddComponent<game::EmojiChange>();
            emoji->emojiParticle = Material::Shared("Emoji");
            emoji->emojis = {std::make_shared<Texture>("Smile", 2, 2)};
        });
        // Gives the case something to disturb: Tune1 is playing and the toggle remembers 1. Both
        // have to be the same after the bad call.
        piano->PlayOrStopMusic(1);
        c.act(piano.get(), cats.get(), colours.get(), emoji.get());
        EXPECT_TRUE(w.LogContains(c.logged));
        EXPECT_EQ(piano->musicAudioSource->clip()->name(), "Tune1");
        EXPECT_TRUE(piano->musicAudioSource->isPlaying());
        EXPECT_EQ(piano->currentMusic, 1);
        // All the pictures start switched on, and a valid number would hide all but one. Finding
        // every one still on shows that the bad number was refused before anything was switched.
        for (auto& picture : cats->CatPng)
            EXPECT_TRUE(picture->activeSelf());
        EXPECT_EQ(colours->GetComponent<ParticleSystem>()->startColor, Color::green());
        EXPECT_EQ(emoji->emojiParticle->mainTexture()->name(), "Smile");
    }
}

TEST(PianoLists, ABoardWithNoPanelsIsLoggedAndTheSceneGoesOn) {
    TestWorld w;
    Ref<GameManagerPiano> piano;
    w.LoadFixture([&](Scene&) {
        // `AllGames` is left empty, so there is no first panel to show when the scene starts.
        piano = scenes::NewObject("GameManagerPiano")->AddComponent<GameManagerPiano>();
    });
    EXPECT_TRUE(w.LogContains("the board has no panels"));
    EXPECT_FALSE(piano->currentPanelIndex);
    // Ten more frames run without a current panel, to show that later updates do not depend on
    // one.
    w.Step(10);
}

}  // namespace
