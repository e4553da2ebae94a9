// Lives: the catch aftermath with its waits, the lives screen, and the respawn.
#include "gameplay/hide_place.hpp"
#include "level_fixture.hpp"

using namespace platform;

namespace gameplay_tests {
namespace {

// The tests take the child through a catch, step simulated time and check what has changed at each
// stage. A catch in the open runs as a chain: 3 s of waiting, the fade to black, the decision on
// the lives when the fade clip ends, then 3 s of lives screen and the respawn. The checks stand
// just before and just after each boundary, so a wait that is too short fails as surely as one
// that is too long. With the last life the chain ends in the punishment instead, and nobody is
// respawned.
class LivesTest : public LevelTest {
  protected:
    void SetUp() override {
        OpenLevel();
        SetMotherAside();  // the catches here are made by hand
        w.RunFor(4);       // the start's lives screen and fade are over
    }
    // The mother's catch in the open: she catches the child, then strikes.
    void CatchInTheOpen() {
        // Step 1 is the one that locks the child; step 2 plays the hit and leaves the lock as it
        // finds it.
        pc->CatchPlayer(1);
        pc->CatchPlayer(2);
    }
    bool FadingIn() { return gc->fadeScreen->IsPlaying(gc->fadeInAnimName); }
    std::string LivesText() { return Find("LifesCountText")->GetComponent<Text>()->text; }
    bool AtSpawn() {
        return (pc->transform()->position() - gc->playerSpawnPoint->position()).magnitude() < 1e-3f;
    }
};

TEST_F(LivesTest, EachCatchCostsALifeUntilTheLastStartsThePunishment) {
    // The level starts with three lives, so the two rounds leave 2 and then 1 on the same level.
    for (int left : {2, 1}) {
        SCOPED_TRACE("catch leaving " + std::to_string(left));
        // Each round starts away from the spawn point, otherwise AtSpawn would hold before any
        // respawn.
        PlaceFeetAt({-3, 0, 0});
        CatchInTheOpen();
        EXPECT_TRUE(pc->locked);
        w.RunFor(2.9f);
        EXPECT_FALSE(FadingIn());
        w.RunFor(0.2f);  // the 3 s kill wait is over: fade to black
        EXPECT_TRUE(FadingIn());
        // The fade alone costs nothing: in the first round the count is still 3 here and drops to
        // 2 only at the decision.
        EXPECT_EQ(gc->lifeCount, left + 1);
        EXPECT_FALSE(Active("lifesCountScreen"));
        w.RunFor(1);  // the fade clip's length: the decision
        EXPECT_EQ(gc->lifeCount, left);
        EXPECT_TRUE(Active("lifesCountScreen"));
        EXPECT_EQ(LivesText(), std::to_string(left));
        // This brings the time since the catch to 6.9 s, just short of the respawn at about 3 + 1
        // + 3 = 7 s.
        w.RunFor(2.8f);
        EXPECT_TRUE(Active("lifesCountScreen"));
        EXPECT_TRUE(pc->locked);
        EXPECT_FALSE(AtSpawn());
        w.RunFor(0.3f);  // 3 s of lives screen, then the respawn
        EXPECT_FALSE(Active("lifesCountScreen"));
        EXPECT_FALSE(pc->locked);
        EXPECT_TRUE(AtSpawn());
        EXPECT_TRUE(gc->fadeScreen->IsPlaying(gc->fadeOutAnimName));
    }
    // With one life left, the catch that would take it punishes instead.
    PlaceFeetAt({-3, 0, 0});
    CatchInTheOpen();
    w.RunFor(4.1f);
    EXPECT_EQ(gc->lifeCount, 1);
    EXPECT_FALSE(Active("lifesCountScreen"));
    // At 9.1 s after the catch, a respawn at 7 s would have shown by now.
    w.RunFor(5);
    EXPECT_EQ(gc->lifeCount, 1);
    EXPECT_FALSE(Active("lifesCountScreen"));
    EXPECT_FALSE(AtSpawn());  // no respawn: the punishment put him on its stand
    EXPECT_TRUE(game::GameControll::isInPunishment);
}

TEST_F(LivesTest, NoLivesLeftGoesToThePunishmentLikeTheLastOne) {
    gc->lifeCount = 0;
    CatchInTheOpen();
    w.RunFor(8);
    // The count stays at zero and does not go negative.
    EXPECT_EQ(gc->lifeCount, 0);
    EXPECT_FALSE(Active("lifesCountScreen"));
    EXPECT_TRUE(game::GameControll::isInPunishment);
}

TEST_F(LivesTest, ACatchInAHidingPlaceWaitsFourSeconds) {
    // Step 3 takes its camera clip from the caller and locks the child itself, so no step 1 comes
    // before it.
    pc->CatchPlayer(3, "CameraHit");
    EXPECT_TRUE(pc->cameraAnimation->IsPlaying("CameraHit"));
    w.RunFor(3.9f);
    EXPECT_FALSE(FadingIn());
    w.RunFor(0.2f);
    EXPECT_TRUE(FadingIn());
}

TEST_F(LivesTest, TheDecisionWaitsForTheWholeFadeClip) {
    struct Case {
        float clipLength;
    } cases[] = {{2.5f}, {0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("fade clip of " + std::to_string(c.clipLength) + " s");
        OpenLevel();
        // The clip goes in under the name the fade-in already uses, so the decision has to follow
        // this length and not a fixed second.
        gc->fadeScreen->AddClip({gc->fadeInAnimName, c.clipLength, false, {}, {}, {}});
        CatchInTheOpen();
        int frames = 0;
        // Stepping frame by frame finds the frame in which the fade starts, from which the clip's
        // length is counted. The cap of 1000 frames ends the loop if it never does, and the
        // assertion below then fails.
        while (!FadingIn() && frames++ < 1000)
            w.Step();
        ASSERT_TRUE(FadingIn());
        EXPECT_EQ(gc->lifeCount, 3);
        if (c.clipLength > 0) {
            // For the 2.5 s clip the checks fall at about 2.4 s and 2.6 s into the fade.
            w.RunFor(c.clipLength - 0.1f);
            EXPECT_EQ(gc->lifeCount, 3);
            w.RunFor(0.2f);
        } else {
            w.Step();  // a clip of length 0 decides in the next frame
        }
        EXPECT_EQ(gc->lifeCount, 2);
    }
}

TEST_F(LivesTest, PausingHoldsEveryWaitOfTheAftermath) {
    CatchInTheOpen();
    w.RunFor(2);
    // Frames still run at time scale 0 but game time stands still, so 2 s of the 3 s wait stay
    // spent and 1.1 s more completes it.
    Time::SetTimeScale(0);
    w.RunFor(20);
    EXPECT_FALSE(FadingIn());
    EXPECT_EQ(gc->lifeCount, 3);
    Time::SetTimeScale(1);
    w.RunFor(1.1f);
    EXPECT_TRUE(FadingIn());
    w.RunFor(1);
    EXPECT_EQ(gc->lifeCount, 2);
    // The second pause falls in the lives screen's wait, which has to hold in the same way.
    Time::SetTimeScale(0);
    w.RunFor(20);
    EXPECT_TRUE(Active("lifesCountScreen"));
    EXPECT_TRUE(pc->locked);
    Time::SetTimeScale(1);
    w.RunFor(3.1f);
    EXPECT_FALSE(pc->locked);
}

TEST_F(LivesTest, TwoCatchChainsRunSideBySide) {
    // State 2 starts the catch chain directly. The second chain starts 1 s after the first, so
    // their decisions come at about 4 s and 5 s, checked at 4.1 s and 5.1 s. If the second call
    // restarted the first wait, all three lives would still be there at the first check.
    gc->ScreenFade(2);
    w.RunFor(1);
    gc->ScreenFade(2);
    w.RunFor(3.1f);
    EXPECT_EQ(gc->lifeCount, 2);
    w.RunFor(1);
    EXPECT_EQ(gc->lifeCount, 1);
}

TEST_F(LivesTest, FadeAndBloodScreensIgnoreUnknownStates) {
    // The rows run in order on the same two screens, so an unknown state is expected to leave the
    // clip of the row before it: 7 after 0 keeps "FadeOut", and 3 after 1 keeps "BloodPulse".
    // State 2 is unknown to the blood screen only.
    struct Case {
        bool fade;  // else blood
        int state;
        const char* playing;
    } cases[] = {
        {true, 1, "FadeIn"},     {true, 0, "FadeOut"},     {true, 7, "FadeOut"},
        {true, -1, "FadeOut"},   {false, 1, "BloodPulse"}, {false, 0, "BloodFade"},
        {false, 2, "BloodFade"}, {false, 1, "BloodPulse"}, {false, 3, "BloodPulse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fade ? "fade " : "blood ") + std::to_string(c.state));
        if (c.fade)
            gc->ScreenFade(c.state);
        else
            gc->ScreenBlood(c.state);
        Animation* a = c.fade ? gc->fadeScreen.get() : gc->bloodScreen.get();
        EXPECT_TRUE(a->IsPlaying(c.playing));
    }
    w.RunFor(5);
    EXPECT_EQ(gc->lifeCount, 3);  // no unknown state started a catch chain
}

TEST_F(LivesTest, RespawnPutsEveryoneBackAndFreesTheChild) {
    GameObject* bed = GameObject::New("bed");
    auto* place = bed->AddComponent<game::HidePlace>();
    PlaceFeetAt({-3, 0, 2});
    pc->transform()->SetRotation(Quaternion::Euler(0, 200, 0));
    pc->cameraTransform->SetLocalRotation(Quaternion::Euler(-40, 10, 0));
    // The accumulated pitch has the opposite sign to the camera's Euler x, so 40 goes with the -40
    // set above.
    pc->clampX = 40;
    pc->hidePlace = place;
    pc->clampByY = true;
    pc->clampXaxis = Vector2(-30, 20);
    pc->locked = true;
    pc->lockedMovement = true;
    enemy->transform()->SetPosition({1, 0, 1});
    enemy->gameObject()->SetActive(false);
    gc->Respawn();
    EXPECT_TRUE(enemy->gameObject()->activeSelf());
    EXPECT_NEAR((enemy->transform()->position() - gc->enemySpawnPoint->position()).magnitude(), 0,
                1e-4f);
    EXPECT_TRUE(enemy->transform()->rotation() == gc->enemySpawnPoint->rotation());
    EXPECT_TRUE(AtSpawn());
    EXPECT_TRUE(pc->transform()->rotation() == gc->playerSpawnPoint->rotation());
    EXPECT_TRUE(pc->cameraTransform->localRotation() == Quaternion::identity());
    // The accumulated pitch has to return to 0 together with the camera, or the look limits would
    // no longer match the view.
    EXPECT_EQ(pc->clampX, 0);
    EXPECT_FALSE(pc->hidePlace);
    EXPECT_FALSE(pc->clampByY);
    EXPECT_EQ(pc->clampXaxis.x, -90);
    EXPECT_EQ(pc->clampXaxis.y, 90);
    EXPECT_FALSE(pc->locked);
    EXPECT_FALSE(pc->lockedMovement);
    EXPECT_TRUE(pc->cameraAnimation->IsPlaying(pc->cameraIdleAnimName));
    EXPECT_TRUE(gc->fadeScreen->IsPlaying(gc->fadeOutAnimName));
    // He can walk and look again.
    Vector3 before = pc->transform()->position();
    // Half a second at the walking speed of 3 m/s is about 1.5 m, well over the 1 m asked for.
    Walk(0, 1, 0.5f);
    EXPECT_GT((pc->transform()->position() - before).magnitude(), 1);
    float yaw = pc->transform()->eulerAngles().y;
    Look(4, 0);
    // DeltaAngle keeps the comparison right when the turn crosses 360 degrees.
    EXPECT_NEAR(Mathf::DeltaAngle(yaw, pc->transform()->eulerAngles().y), 10, 0.01f);
}

TEST_F(LivesTest, LookingUpBeforeACatchNeverTipsTheViewAfterTheRespawn) {
    for (int i = 0; i < 8; ++i)
        Look(0, 4);  // 80 degrees up
    ASSERT_NEAR(pc->clampX, 80, 0.01f);
    CatchInTheOpen();
    w.RunFor(7.5f);
    ASSERT_FALSE(pc->locked);
    for (int i = 0; i < 15; ++i)
        Look(0, -4);  // 150 degrees down: the pitch stops at straight down
    EXPECT_NEAR(pc->clampX, -90, 0.01f);
    EXPECT_NEAR(pc->cameraTransform->forward().y, -1, 1e-3f);
    // Had the pitch stayed at 80 while the camera was levelled, 150 degrees down would end at -70,
    // inside the limits, with the view tipped over backwards and its up vector pointing down.
    // Straight down gives an up height of 0, hence the small allowance for rounding.
    EXPECT_GE(pc->cameraTransform->up().y, -1e-3f);
}

}  // namespace
}  // namespace gameplay_tests
