// The punishment after the last life: the set-up drawn, push-ups and wipes counted to 20 and the
// reload, the yelling, the skip behind an ad, and the fail step.
#include <string>

#include "ads/ads_manager.hpp"
#include "gameplay/footstep_mark.hpp"
#include "gameplay/interact.hpp"
#include "gameplay/wiper.hpp"
#include "level_fixture.hpp"
#include "platform/services/mediation.hpp"
#include "scenes/builder.hpp"

using namespace platform;
using game::FootstepMark;
using game::GameControll;

namespace gameplay_tests {
namespace {

// A seed whose first draw from [0, count) is `wanted`.
uint64_t SeedDrawing(int count, int wanted) {
    // Seeds are tried from 1 upwards, so the same arguments give the same seed on every run. The
    // loop has no other exit: `wanted` must lie in [0, count), as asking for 4 with a count of 4
    // would never return.
    for (uint64_t seed = 1;; ++seed) {
        RandomSource r(seed);
        if (r.Range(0, count) == wanted) return seed;
    }
}

class PunishmentTest : public LevelTest {
  protected:
    // Opening sits in its own method so that a test can start again from a fresh level, and a
    // derived fixture can replace this step.
    void SetUp() override { Open(); }
    void Open(bool withAds = false) {
        if (withAds)
            OpenLevelWithAds();
        else
            OpenLevel();
        w.RunFor(4);
    }
    /// Starts the punishment on set-up `index` (drawn with a seed that gives it).
    void Punish(int index) {
        // The seed is set immediately before GameOver because it only steers the first draw after
        // it. The count comes from PunishmentScene, so a set-up added by a test must be in the
        // list before this call: with five entries, index 4 becomes drawable.
        Random::InitState(SeedDrawing(static_cast<int>(gc->PunishmentScene.size()), index));
        gc->GameOver();
        w.Step(3);
    }
    std::string Popup() { return gc->playerInteract->popupText->text; }
    float Count() { return gc->punishmentSlider->value(); }
    /// A press of the crouch button, and the frame that lets it go.
    void Crouch() {
        Press("Crouch");
        w.Step();
    }
    /// A press of the wipe button, then the whole stroke.
    void Stroke() {
        // A failed assertion here leaves only this helper and the calling test carries on, so
        // callers also check the resulting count.
        ASSERT_TRUE(Find("allBtnsForDisable0")->GetComponent<Button>()->Press());
        w.RunFor(0.5f);
    }
    // Marks that cannot be found are left out, so the size of the result tells how many there are.
    // The pointers do not own the marks and must not be used after a mark is wiped away.
    std::vector<FootstepMark*> Marks(const std::string& setUp) {
        std::vector<FootstepMark*> out;
        for (int i = 0; i < 7; ++i)
            if (GameObject* g = Find(setUp + "Mark" + std::to_string(i)))
                out.push_back(g->GetComponent<FootstepMark>());
        return out;
    }
    /// The level was loaded again: a new controller.
    bool Reloaded(const Ref<GameControll>& before) { return !before && GameControll::instance; }
};

TEST_F(PunishmentTest, EachSetUpShowsItsTextAndToolAndPutsTheChildOnItsStand) {
    struct Case {
        int index;
        const char* text;
        const char* tool;
        const char* stand;
    } cases[] = {
        {0, "You have to make 20 Pushups!", nullptr, "punishmentPlayerPos0"},
        {1, "You have Clean the Dirt of Shoes!", "cloth", "punishmentPlayerPos1"},
        {2, "You have Clean the Store Room!", "sponge", "punishmentPlayerPos2"},
        {3, "You have Clean the Living Room!", "bloom", "punishmentPlayerPos3"},
        // A fifth set-up: neither text nor tool, the rest as for any.
        {4, nullptr, nullptr, "ExtraStand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("set-up " + std::to_string(c.index));
        // The first case uses the level from SetUp. Later ones reopen it, since the previous
        // punishment has already changed what is shown.
        if (c.index > 0) Open();
        if (c.index == 4) {
            GameObject* extra = scenes::NewObject("Extra", nullptr, false);
            Transform* stand = scenes::NewObject("ExtraStand")->transform();
            stand->SetPosition({-3, 0.9f, 2});
            gc->PunishmentScene.push_back(extra);
            gc->punishmentPlayerPos.push_back(stand);
        }
        // A marker text: it survives only if the set-up writes none of its own, which is how the
        // fifth case is told apart.
        gc->SpecificText("before");
        // Events add up across the cases, so the check is for exactly one more than before.
        int fails = AnalyticsState().Count("Game_Fail");
        Punish(c.index);
        EXPECT_TRUE(GameControll::isInPunishment);
        EXPECT_EQ(gc->rand, c.index);
        for (size_t i = 0; i < gc->PunishmentScene.size(); ++i)
            EXPECT_EQ(gc->PunishmentScene[i]->activeSelf(), static_cast<int>(i) == c.index);
        EXPECT_EQ(Active("CrouchBtn0"), c.index == 0);
        EXPECT_TRUE(Active("punishmentSlider"));
        EXPECT_FALSE(Active("enemy"));
        EXPECT_FALSE(Active("allBtnsForDisable1"));
        EXPECT_FALSE(Active("allBtnsForDisable2"));
        EXPECT_EQ(Popup(), c.text ? c.text : "before");
        for (const char* tool : {"cloth", "sponge", "bloom"})
            EXPECT_EQ(Active(tool), c.tool && std::string(c.tool) == tool) << tool;
        // True for cases 1 to 3 only. Cleaning shows the wipe button and empties the vertical drag
        // axis, while push-ups and the extra set-up do neither.
        bool cleaning = c.tool != nullptr;
        EXPECT_EQ(Active("allBtnsForDisable0"), cleaning);
        EXPECT_EQ(gc->touchTrack->verticalDrag.axisName.empty(), cleaning);
        EXPECT_EQ(Active("Main Camera"), c.index != 0) << "the push-ups hide the child's view";
        EXPECT_LT(
            (pc->transform()->position() - Find(c.stand)->transform()->position()).magnitude(),
            0.05f);
        EXPECT_FALSE(pc->locked) << "the respawn freed him";
        EXPECT_EQ(AnalyticsState().Count("Game_Fail"), fails + 1);
    }
}

TEST_F(PunishmentTest, MissingSetUpsAndPlacesAreSkippedWithAWarning) {
    gc->PunishmentScene.clear();
    gc->punishmentPlayerPos.clear();
    gc->punishAudios.clear();
    Vector3 spawn = gc->playerSpawnPoint->position();
    // Called directly, as an empty list leaves no draw to steer. The outcome is expected to be
    // index 0, seen in the push-up text and in both warnings.
    gc->GameOver();
    w.RunFor(6);  // past the first yell, which has no clip to play
    EXPECT_TRUE(GameControll::isInPunishment);
    EXPECT_EQ(Popup(), "You have to make 20 Pushups!");
    EXPECT_LT((pc->transform()->position() - spawn).magnitude(), 0.1f) << "left at the spawn";
    EXPECT_TRUE(w.LogContains("no punishment set-up 0"));
    EXPECT_TRUE(w.LogContains("no punishment place 0"));
}

// A push-up takes two presses, and the slider moves on the second, so twenty need forty presses.
TEST_F(PunishmentTest, PushUpsCountEverySecondPressAndTwentyReloadTheLevelTwoSecondsLater) {
    GameControll::questCount = 1;  // the first key taken, then caught for good
    Punish(0);
    Crouch();
    EXPECT_EQ(Count(), 0) << "the press that crouches counts nothing";
    Crouch();
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(gc->punishPlayerAnimator->GetBool("isCrouch"));
    // Starts at 1 because one push-up is already counted; nineteen more pairs bring the slider to
    // 20.
    for (int i = 1; i < 20; ++i) {
        Crouch();
        Crouch();
    }
    EXPECT_EQ(Count(), 20);
    EXPECT_EQ(Popup(), "Now Go to your room and Study. Don't you dare to Escape from the house.");
    Ref<GameControll> punished = gc;
    // The runs straddle the two-second delay: the old controller is still there after 1.8 s and
    // gone after 2.2 s.
    w.RunFor(1.8f);
    EXPECT_TRUE(punished);
    w.RunFor(0.4f);
    EXPECT_TRUE(Reloaded(punished));
    // The fixture's own references still point into the old level until this call, so it must come
    // before `gc` is read again.
    Refresh();
    EXPECT_FALSE(GameControll::isInPunishment);
    EXPECT_EQ(gc->lifeCount, 3);
    EXPECT_EQ(GameControll::questCount, 0) << "rolled back to its checkpoint";
    EXPECT_TRUE(Active("questKey"));
}

TEST_F(PunishmentTest, EachStrokeWipesOneMarkOnceAndTheThirdWipeTakesItAway) {
    Punish(1);
    std::vector<FootstepMark*> marks = Marks("ShoeDirt");
    ASSERT_EQ(marks.size(), 7u);
    auto* particle = Find("cloth")->transform()->Find("particle")->GetComponent<ParticleSystem>();
    auto* wiper = Find("cloth")->GetComponent<game::Wiper>();
    Vector3 rest = wiper->transform()->localPosition();

    ASSERT_TRUE(Find("allBtnsForDisable0")->GetComponent<Button>()->Press());
    // A tenth of a second lands mid-stroke; the 0.4 s after the second press completes the half
    // second in which one stroke must end.
    w.RunFor(0.1f);
    EXPECT_TRUE(wiper->isWiping);
    // A press mid-stroke does nothing.
    ASSERT_TRUE(Find("allBtnsForDisable0")->GetComponent<Button>()->Press());
    w.RunFor(0.4f);
    EXPECT_FALSE(wiper->isWiping);
    EXPECT_EQ(wiper->transform()->localPosition(), rest) << "back where it started";
    EXPECT_EQ(Count(), 1) << "one stroke over every mark wipes one";
    EXPECT_EQ(particle->playCount(), 1);
    EXPECT_EQ(w.LogCount("Trigger stay wipe"), 1);
    // Later strokes can destroy marks, so the pointers are read here, after one stroke, and not
    // again.
    int wiped = 0;
    for (FootstepMark* m : marks)
        if (m->fadeAmount > 0) ++wiped;
    EXPECT_EQ(wiped, 1);

    // Twenty strokes in all reach the count.
    for (int i = 1; i < 20; ++i)
        Stroke();
    EXPECT_EQ(Count(), 20);
    EXPECT_EQ(Popup(), "Now Go to your room and Study. Don't you dare to Escape from the house.");
}

TEST_F(PunishmentTest, AMarkShowsItsWipesAndTheThirdTakesItAway) {
    Punish(3);
    FootstepMark* mark = Marks("LivingRoomDirt").front();
    Ref<GameObject> object = mark->gameObject();
    // Each wipe lowers the alpha by 0.4, here to 0.6 and then 0.2. A third would pass below zero,
    // and that is the one that removes the mark.
    for (float alpha : {0.6f, 0.2f}) {
        mark->Wipe();
        EXPECT_NEAR(mark->sr->color.a, alpha, 1e-4f);
        EXPECT_FLOAT_EQ(mark->sr->color.r, 0.35f) << "the colour keeps its red, green and blue";
    }
    mark->Wipe();
    // The removal is checked after a frame has passed, through a reference that turns false once
    // the object is destroyed.
    w.Step();
    EXPECT_FALSE(object);
    EXPECT_EQ(Count(), 3) << "each wipe counts once";
}

TEST_F(PunishmentTest, CleaningTakesTheUpAndDownLookAway) {
    Punish(2);
    // The axis is cleared first so that the 10 read below can only come from this drag. The drag
    // is equal in both directions, so a zero on the vertical axis means that it was dropped.
    In().SetTouchAxis("Mouse X", 0);
    gc->touchTrack->Drag({10, 10});
    w.Step();
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Mouse X"), 10);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Mouse Y"), 0);
}

TEST_F(PunishmentTest, TheMotherFigureYellsEveryFourOrFiveSeconds) {
    Punish(0);
    int yells = 0;
    auto count = [] {
        // Summed over the three clips because the test does not fix which one is played.
        int n = 0;
        for (const char* clip : {"Yell0", "Yell1", "Yell2"})
            n += AudioState().CountPlays(clip);
        return n;
    };
    // At 3.8 s no yell can be due; by 5.2 s the first must have come, while a second cannot come
    // before 8 s. At 10.4 s even two five-second gaps have passed, so at least two are heard.
    w.RunFor(3.8f);
    EXPECT_EQ(count(), 0);
    w.RunFor(1.4f);
    yells = count();
    EXPECT_EQ(yells, 1);
    // Searching backwards from position 0 can only match at the start, so this tests for the
    // prefix and accepts any ending of the state's name.
    EXPECT_EQ(gc->punishMother->currentState().rfind("yelling", 0), 0u);
    w.RunFor(5.2f);
    EXPECT_GE(count(), 2);
}

// The skip needs the kept ad manager: these levels are opened through the splash.
class PunishmentSkipTest : public PunishmentTest {
  protected:
    // Nothing is opened here, so each test must call Open(true) itself, after setting whatever the
    // ads need to see at start-up.
    void SetUp() override {}
};

TEST_F(PunishmentSkipTest, TheSkipReloadsOnlyWhenItsInterstitialIsDismissed) {
    struct Case {
        const char* what;
        bool online;
        AdFill fill;
        bool reloads;
    } cases[] = {
        {"dismissed", true, AdFill::Fill, true},
        {"offline", false, AdFill::Fill, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(true);
        Punish(1);
        // The connection is cut only after the level is open, so both cases start alike and differ
        // only at the press. It is restored at the end of the loop for whatever opens next.
        if (!c.online) w.app().device().reachability = NetworkReachability::NotReachable;
        Ref<GameControll> punished = gc;
        ASSERT_TRUE(Find("SkipPunishmentButton")->GetComponent<Button>()->Press());
        w.RunFor(1);
        EXPECT_EQ(Reloaded(punished), c.reloads);
        w.app().device().reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    }
}

TEST_F(PunishmentSkipTest, WithNoInterstitialReadyTheSkipIsDroppedAndThePunishmentGoesOn) {
    // Set before opening, so that no interstitial can be filled from the start.
    MediationState().settings.fill = AdFill::Empty;
    Open(true);
    Punish(1);
    Ref<GameControll> punished = gc;
    ASSERT_TRUE(Find("SkipPunishmentButton")->GetComponent<Button>()->Press());
    w.RunFor(2);
    // The old controller being alive after two seconds shows that no reload took place.
    EXPECT_TRUE(punished);
    EXPECT_TRUE(GameControll::isInPunishment);
}

TEST_F(PunishmentTest, TheFailStepHidesTheDrawnSetUpAndShowsTheGameOverPanel) {
    Punish(3);
    gc->Failed();
    EXPECT_TRUE(GameControll::isLose);
    EXPECT_FALSE(Active("PunishmentScene3"));
    // Set-up 3 does not show the crouch button in the first place, so this checks that the fail
    // step leaves it hidden.
    EXPECT_FALSE(Active("CrouchBtn0"));
    EXPECT_TRUE(Active("gameOverPanel"));
}

}  // namespace
}  // namespace gameplay_tests
