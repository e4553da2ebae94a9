// The player: walking and looking, crouching with its headroom test, broken legs after a hard
// fall, the catch steps, hiding, push-ups and the mission zones.
#include <cmath>

#include "gameplay/hide_place.hpp"
#include "gameplay/interact.hpp"
#include "level_fixture.hpp"

using namespace platform;
using game::GameControll;

namespace gameplay_tests {
namespace {

class PlayerTest : public LevelTest {
  protected:
    void SetUp() override {
        OpenLevel();
        SetMotherAside();
        w.Step(5);
    }
    bool StandIconShown() { return pc->imageStand->enabled() && !pc->imageCrouch->enabled(); }
    bool CrouchIconShown() { return pc->imageCrouch->enabled() && !pc->imageStand->enabled(); }
    // Lets the capsule and camera settle at their crouched or standing heights.
    void Settle() { w.RunFor(1); }
};

// ---- Walking and looking ----------------------------------------------------------------

TEST_F(PlayerTest, WalksAlongHisBodyAtWalkingOrCrouchedSpeed) {
    // The spawn point faces +x, so forward is +x and right is -z.
    struct Case {
        const char* what;
        bool crouched;
        float h, v;
        Vector3 perSecond;
    } cases[] = {
        {"forward", false, 0, 1, {3, 0, 0}},
        {"right", false, 1, 0, {0, 0, -3}},
        {"back, crouched", true, 0, -1, {-1.5f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceFeetAt({-6, 0, -2});
        if (c.crouched != pc->crouch) Press("Crouch");
        Settle();
        Vector3 before = pc->transform()->position();
        Walk(c.h, c.v, 0.5f);
        Vector3 moved = pc->transform()->position() - before;
        EXPECT_NEAR((moved - c.perSecond * 0.5f).magnitude(), 0, 0.06f);
    }
}

TEST_F(PlayerTest, MovingShowsInTheCameraAnimationAndForTheMothersEars) {
    In().SetTouchAxis("Vertical", 1);
    w.Step(3);
    EXPECT_TRUE(pc->playerMoving);
    EXPECT_TRUE(pc->cameraAnimation->IsPlaying("CameraWalk"));
    EXPECT_FLOAT_EQ((*pc->cameraAnimation)["CameraWalk"]->speed, 3 * 0.25f);
    EXPECT_FLOAT_EQ(pc->cameraAnimation->lastFadeLength(), 0.2f);
    // The walking clip goes on from frame to frame rather than starting over.
    float t = (*pc->cameraAnimation)["CameraWalk"]->time;
    w.Step(10);
    EXPECT_GT((*pc->cameraAnimation)["CameraWalk"]->time, t);
    In().SetTouchAxis("Vertical", 0);
    w.Step(2);
    EXPECT_FALSE(pc->playerMoving);
    EXPECT_TRUE(pc->cameraAnimation->IsPlaying("CameraIdle"));
    EXPECT_FLOAT_EQ(pc->cameraAnimation->lastFadeLength(), 0.25f);
    // A fall is movement too.
    PlaceFeetAt({-6, 5, -2}, 10);
    EXPECT_TRUE(pc->playerMoving);
}

TEST_F(PlayerTest, LookingClampsPitchAndInAHidingPlaceYaw) {
    // 150 degrees per second per unit: one frame of axis value 4 turns 10 degrees.
    struct Case {
        const char* what;
        Vector2 bounds;
        float startPitch;  // accumulated, with the camera to match
        float lookY;       // one frame of "Mouse Y"
        float expectPitch;
        float expectCameraX;  // Euler x in [0, 360)
    } pitch[] = {
        {"looking up within range", {-90, 90}, 0, 12, 30, 330},
        {"looking down within range", {-90, 90}, 0, -12, -30, 30},
        {"past straight up: pinned, camera at the opposite bound", {-90, 90}, 85, 4, 90, 270},
        {"past straight down", {-90, 90}, -85, -4, -90, 90},
        // A hiding place's bounds are not symmetric: the view holds at the bound it passed.
        {"past a hiding place's upper bound", {-30, 20}, 15, 4, 20, 340},
        {"past a hiding place's lower bound", {-30, 20}, -25, -4, -30, 30},
    };
    for (const Case& c : pitch) {
        SCOPED_TRACE(c.what);
        pc->clampXaxis = c.bounds;
        pc->clampX = c.startPitch;
        pc->cameraTransform->SetLocalRotation(Quaternion::Euler(-c.startPitch, 0, 0));
        Look(0, c.lookY);
        EXPECT_NEAR(pc->clampX, c.expectPitch, 1e-3f);
        float x = pc->cameraTransform->eulerAngles().x;
        EXPECT_NEAR(Mathf::DeltaAngle(x, c.expectCameraX), 0, 0.05f);
        if (c.expectPitch == c.bounds.x || c.expectPitch == c.bounds.y) {
            // Pinned: one more frame looking the same way leaves the view where it is.
            Look(0, c.lookY);
            EXPECT_NEAR(Mathf::DeltaAngle(pc->cameraTransform->eulerAngles().x, x), 0, 0.05f);
        }
    }
    pc->clampXaxis = Vector2(-90, 90);
    struct YawCase {
        const char* what;
        bool bounded;
        float lookX;
        float expectYawInput, expectBodyYaw;
    } yaw[] = {
        {"free", false, 8, 110, 110},
        {"bounded, within", true, 4, 100, 100},
        {"bounded, past the upper bound", true, 8, 105, 105},
        {"bounded, past the lower bound", true, -8, 85, 85},
    };
    for (const YawCase& c : yaw) {
        SCOPED_TRACE(c.what);
        pc->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        pc->clampY = 90;
        pc->clampByY = c.bounded;
        pc->clampYaxis = Vector2(85, 105);
        Look(c.lookX, 0);
        EXPECT_NEAR(pc->clampY, c.expectYawInput, 1e-3f);
        EXPECT_NEAR(Mathf::DeltaAngle(pc->transform()->eulerAngles().y, c.expectBodyYaw), 0, 0.05f);
    }
}

TEST_F(PlayerTest, LockingStopsLookingMovingAndButtonsButNotTheCatchFlag) {
    EXPECT_TRUE(pc->canBeCatchen);
    pc->locked = true;
    Vector3 before = pc->transform()->position();
    Quaternion turn = pc->transform()->rotation();
    Look(8, 8);
    Walk(0, 1, 0.5f);
    Press("Crouch");
    EXPECT_NEAR((pc->transform()->position() - before).magnitude(), 0, 1e-4f);
    EXPECT_TRUE(pc->transform()->rotation() == turn);
    EXPECT_FALSE(pc->crouch);
    // The move step is skipped, so the grounded flag keeps its last value, even in the air.
    pc->transform()->SetPosition(before + Vector3(0, 5, 0));
    w.Step(3);
    EXPECT_TRUE(pc->canBeCatchen);
    pc->locked = false;
    w.Step(2);
    EXPECT_FALSE(pc->canBeCatchen);
}

TEST_F(PlayerTest, LockedMovementStillLooksButNeitherWalksNorCrouches) {
    pc->lockedMovement = true;
    Vector3 before = pc->transform()->position();
    float yaw = pc->transform()->eulerAngles().y;
    Look(4, 0);
    Walk(0, 1, 0.5f);
    Press("Crouch");
    EXPECT_NEAR(Mathf::DeltaAngle(yaw, pc->transform()->eulerAngles().y), 10, 0.01f);
    EXPECT_NEAR((pc->transform()->position() - before).magnitude(), 0, 1e-4f);
    EXPECT_FALSE(pc->crouch);
}

// ---- Crouching --------------------------------------------------------------------------

TEST_F(PlayerTest, CrouchingLowersCapsuleAndCameraWithFeetInPlace) {
    EXPECT_TRUE(StandIconShown());
    Press("Crouch");
    EXPECT_TRUE(pc->crouch);
    EXPECT_EQ(pc->moveSpeed, pc->crouchSpeed);
    EXPECT_TRUE(CrouchIconShown());
    Settle();
    CharacterController* cc = pc->characterController.get();
    EXPECT_NEAR(cc->height, pc->crouchHeight, 0.01f);
    EXPECT_NEAR(cc->center.y, -(pc->normalHeight - pc->crouchHeight) / 2, 0.01f);
    EXPECT_NEAR(pc->cameraTransform->localPosition().y, pc->cameraCrouchOffset, 0.01f);
    EXPECT_NEAR(Feet().y, 0, 0.01f);
    Press("Crouch");
    EXPECT_FALSE(pc->crouch);
    EXPECT_EQ(pc->moveSpeed, pc->walkSpeed);
    EXPECT_TRUE(StandIconShown());
    Settle();
    EXPECT_NEAR(cc->height, pc->normalHeight, 0.01f);
    EXPECT_NEAR(pc->cameraTransform->localPosition().y, pc->cameraNormalOffset, 0.01f);
    EXPECT_NEAR(Feet().y, 0, 0.01f);
}

TEST_F(PlayerTest, ACrouchPressInTheAirDoesNothing) {
    PlaceFeetAt({-6, 30, -2});
    ASSERT_FALSE(pc->isGrounded);
    Press("Crouch");
    EXPECT_FALSE(pc->crouch);
    EXPECT_TRUE(StandIconShown());
}

TEST_F(PlayerTest, StandingUpNeedsMoreHeadroomThanTheStandingHeight) {
    // Headroom is how far a sphere of the capsule's radius rises from the feet before it
    // touches something: a ceiling whose underside is at u gives u - 0.35 m.
    struct Case {
        const char* what;
        float underside;  // 0: nothing above
        float normalHeight;
        bool stands;
    } cases[] = {
        {"open sky, headroom 3", 0, 1.8f, true},
        {"open sky but a child of 3 m", 0, 3.0f, false},
        {"a desk at 1.15 m", 1.15f, 1.8f, false},
        {"a ceiling at 2.1 m: headroom 1.75", 2.1f, 1.8f, false},
        {"a ceiling at 2.2 m: headroom 1.85", 2.2f, 1.8f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenLevel(false, [c] {
            if (c.underside > 0) {
                GameObject* roof = GameObject::New("Low Ceiling");
                roof->transform()->SetPosition({-8, c.underside + 0.5f, 0});
                roof->AddComponent<BoxCollider>()->size = {2, 1, 2};
            }
        });
        pc->normalHeight = c.normalHeight;
        // Crouched in the open, then put under the ceiling.
        Press("Crouch");
        Settle();
        ASSERT_TRUE(pc->crouch);
        PlaceFeetAt({-8, 0, 0});
        EXPECT_NEAR(pc->CheckDistance(),
                    c.underside > 0 ? c.underside - pc->characterController->radius : 3.0f, 0.01f);
        Press("Crouch");
        EXPECT_EQ(!pc->crouch, c.stands);
        EXPECT_EQ(StandIconShown(), c.stands);
    }
}

TEST_F(PlayerTest, OnlyACrouchedChildGetsUnderTheDesk) {
    // The desk spans x -6..-4 at z 3.5; walk at it along -x from its east side.
    PlaceFeetAt({-2.5f, 0, 3.5f});
    pc->transform()->SetRotation(Quaternion::Euler(0, -90, 0));
    Walk(0, 1, 1);
    EXPECT_GT(pc->transform()->position().x, -4);  // stopped at its edge
    Press("Crouch");
    Settle();
    Walk(0, 1, 1);
    EXPECT_LT(pc->transform()->position().x, -4.5f);  // under it
    EXPECT_NEAR(Feet().y, 0, 0.02f);
    Press("Crouch");
    EXPECT_TRUE(pc->crouch);  // no room to stand
}

// ---- Falls and broken legs --------------------------------------------------------------

TEST_F(PlayerTest, AFallOfSevenMetresPerSecondBreaksTheLegsOnLanding) {
    // With quarter-second frames the first frame of a fall reaches exactly g / 4.
    struct Case {
        float gravity;
        bool breaks;
    } cases[] = {{28.0f, true}, {27.6f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("falling at " + std::to_string(c.gravity / 4) + " m/s");
        OpenLevel();
        w.Step(3);
        int breakSounds = AudioState().CountPlays("LegBreak");
        Physics::SetGravity({0, -c.gravity, 0});
        // Binary fractions all the way, so the fall speed comes out exact.
        pc->transform()->SetPosition({-6, 4, -2});
        w.dt = 0.25f;
        w.Step();
        EXPECT_NEAR(pc->characterController->velocity().y, -c.gravity / 4, 1e-4f);
        EXPECT_FALSE(pc->isGrounded);
        EXPECT_EQ(pc->legBreak, c.breaks);
        EXPECT_FALSE(pc->lockedMovement);  // nothing happens before the landing
        w.Step();
        w.dt = 1.0f / 60;
        ASSERT_TRUE(pc->isGrounded);
        EXPECT_FALSE(pc->legBreak);
        EXPECT_EQ(pc->lockedMovement, c.breaks);
        EXPECT_EQ(pc->crouch, c.breaks);
        EXPECT_EQ(AudioState().CountPlays("LegBreak") - breakSounds, c.breaks ? 1 : 0);
        EXPECT_EQ(gc->bloodScreen->IsPlaying("BloodPulse"), c.breaks);
        Physics::SetGravity({0, -9.81f, 0});
    }
}

class BrokenLegsTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Physics::SetGravity({0, -28, 0});
        pc->transform()->SetPosition({-6, 4, -2});
        w.dt = 0.25f;
        w.Step(2);
        w.dt = 1.0f / 60;
        Physics::SetGravity({0, -9.81f, 0});
        ASSERT_TRUE(pc->lockedMovement);
        broke = Time::time();
    }
    float broke = 0;
};

TEST_F(BrokenLegsTest, LegsHealAfterTheirTimeAndTheChildStaysCrouched) {
    EXPECT_TRUE(CrouchIconShown());
    EXPECT_EQ(pc->characterController->height, pc->crouchHeight);
    EXPECT_EQ(pc->cameraTransform->localPosition().y, pc->cameraCrouchOffset);
    Vector3 before = pc->transform()->position();
    Walk(0, 1, 2.8f);
    EXPECT_NEAR((pc->transform()->position() - before).magnitude(), 0, 1e-3f);
    w.RunFor(0.3f);
    EXPECT_FALSE(pc->lockedMovement);
    EXPECT_TRUE(gc->bloodScreen->IsPlaying("BloodFade"));
    EXPECT_TRUE(pc->crouch);
    EXPECT_EQ(pc->moveSpeed, pc->crouchSpeed);
}

TEST_F(BrokenLegsTest, ACatchDropsTheLegsTimer) {
    pc->CatchPlayer(1);
    w.RunFor(3.5f);
    EXPECT_TRUE(pc->lockedMovement);  // the timer that would have cleared it is gone
    EXPECT_FALSE(gc->bloodScreen->IsPlaying("BloodFade"));
    pc->CatchPlayer(4);  // the strike lands: the overlay fades
    EXPECT_TRUE(gc->bloodScreen->IsPlaying("BloodFade"));
}

TEST_F(BrokenLegsTest, HidingDropsTheLegsTimerAndLeavingFreesTheChild) {
    pc->Hide(1);
    w.RunFor(3.5f);
    EXPECT_TRUE(pc->lockedMovement);
    pc->Hide(0);
    EXPECT_FALSE(pc->lockedMovement);
}

// ---- The mother's catch and the hiding places ---------------------------------------------

TEST_F(PlayerTest, CatchStepsLockTheChildAndStandHimUp) {
    struct Case {
        int state;
        bool locks;
        bool resetsHeight;  // capsule and camera back to standing at once
        const char* cameraClip;
        const char* blood;
    } cases[] = {
        {1, true, true, nullptr, nullptr},       {2, false, false, "CameraHit", nullptr},
        {3, true, false, "CameraIdle", nullptr},  // the bed's clip, named by the caller
        {4, false, false, nullptr, "BloodFade"}, {9, false, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("catch step " + std::to_string(c.state));
        OpenLevel();
        w.Step(2);
        Press("Crouch");
        Settle();
        pc->cameraAnimation->Play("CameraWalk");
        gc->bloodScreen->Play("BloodPulse");
        pc->CatchPlayer(c.state, "CameraIdle");
        EXPECT_EQ(pc->locked, c.locks);
        bool stood = c.state == 1 || c.state == 3;
        EXPECT_EQ(!pc->crouch, stood);
        EXPECT_EQ(pc->moveSpeed, stood ? pc->walkSpeed : pc->crouchSpeed);
        EXPECT_EQ(StandIconShown(), stood);
        CharacterController* cc = pc->characterController.get();
        // Height and centre always agree: the feet stay where they are.
        EXPECT_NEAR(cc->center.y, -(pc->normalHeight - cc->height) / 2, 1e-5f);
        if (c.resetsHeight) {
            EXPECT_EQ(cc->height, pc->normalHeight);
            EXPECT_EQ(pc->cameraTransform->localPosition().y, pc->cameraNormalOffset);
        } else {
            EXPECT_NEAR(cc->height, pc->crouchHeight, 0.01f);
        }
        EXPECT_TRUE(pc->cameraAnimation->IsPlaying(c.cameraClip ? c.cameraClip : "CameraWalk"));
        EXPECT_TRUE(gc->bloodScreen->IsPlaying(c.blood ? c.blood : "BloodPulse"));
    }
}

TEST_F(PlayerTest, ACrouchedChildCaughtAndFreedStaysOnTheFloorAndStill) {
    PlaceFeetAt({-6, 0, -2});
    Press("Crouch");
    Settle();
    ASSERT_NEAR(pc->characterController->height, pc->crouchHeight, 0.01f);
    float feet = Feet().y;
    pc->CatchPlayer(1);
    pc->locked = false;  // as the respawn frees him
    for (int i = 0; i < 30; ++i) {
        w.Step();
        EXPECT_NEAR(Feet().y, feet, 0.01f);
        EXPECT_FALSE(pc->playerMoving);
        EXPECT_TRUE(pc->isGrounded);
    }
}

TEST_F(PlayerTest, HidingCrouchesAndLocksMovementLeavingStandsUp) {
    float speed = pc->moveSpeed;
    pc->Hide(1);
    EXPECT_TRUE(pc->imageExitHidePlace->enabled());
    EXPECT_TRUE(pc->lockedMovement);
    EXPECT_TRUE(pc->crouch);
    EXPECT_EQ(pc->characterController->height, pc->crouchHeight);
    EXPECT_FLOAT_EQ(pc->characterController->center.y, -(pc->normalHeight - pc->crouchHeight) / 2);
    EXPECT_EQ(pc->cameraTransform->localPosition().y, pc->cameraCrouchOffset);
    EXPECT_EQ(pc->moveSpeed, speed);  // speed and icons are left as they are
    EXPECT_TRUE(StandIconShown());
    pc->Hide(0);
    EXPECT_FALSE(pc->imageExitHidePlace->enabled());
    EXPECT_FALSE(pc->lockedMovement);
    EXPECT_FALSE(pc->crouch);
    EXPECT_EQ(pc->moveSpeed, pc->walkSpeed);
    EXPECT_EQ(pc->characterController->height, pc->normalHeight);
    EXPECT_EQ(pc->characterController->center, Vector3::zero());
    EXPECT_EQ(pc->cameraTransform->localPosition().y, pc->cameraNormalOffset);
    EXPECT_TRUE(StandIconShown());
}

// ---- Push-ups -----------------------------------------------------------------------------

TEST_F(PlayerTest, DuringThePunishmentEachPressWhileCrouchedFlipsThePushUpPose) {
    GameControll::isInPunishment = true;
    Animator* figure = gc->punishPlayerAnimator.get();
    Press("Crouch");  // crouches: counts nothing
    EXPECT_FALSE(pc->isCrouch);
    Settle();
    Press("Crouch");  // stands: one push-up
    EXPECT_TRUE(pc->isCrouch);
    EXPECT_TRUE(figure->GetBool("isCrouch"));
    Settle();
    Press("Crouch");
    Settle();
    Press("Crouch");
    EXPECT_FALSE(pc->isCrouch);
    EXPECT_FALSE(figure->GetBool("isCrouch"));
    // Under the desk the child cannot stand, and the press still counts.
    Press("Crouch");
    Settle();
    PlaceFeetAt({-5, 0, 3.5f});
    Press("Crouch");
    EXPECT_TRUE(pc->crouch);
    EXPECT_TRUE(pc->isCrouch);
    // Outside the punishment nothing is counted.
    GameControll::isInPunishment = false;
    PlaceFeetAt({-6, 0, -2});
    Press("Crouch");
    EXPECT_FALSE(pc->crouch);
    EXPECT_TRUE(pc->isCrouch);
}

// ---- Footsteps ----------------------------------------------------------------------------

TEST_F(PlayerTest, WalkingPlaysAFootstepAtEachStepOfTheWalkingClipAndStandingNone) {
    auto steps = [] { return AudioState().CountPlays("Step1") + AudioState().CountPlays("Step2"); };
    PlaceFeetAt({-6, 0, -2});
    int before = steps();
    w.RunFor(2);
    EXPECT_EQ(steps(), before);  // standing still
    // The walking clip plays at a quarter of the speed, two steps a pass: 1.5 steps a second
    // walking, half that crouched.
    struct Case {
        const char* what;
        bool crouched;
        float seconds;
        int steps;
    } cases[] = {{"walking", false, 2, 3}, {"crouched", true, 4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceFeetAt({-8, 0, -4});
        if (c.crouched != pc->crouch) Press("Crouch");
        Settle();
        before = steps();
        Walk(0, 1, c.seconds);
        EXPECT_NEAR(steps() - before, c.steps, 1);
        EXPECT_FLOAT_EQ(pc->AS->volume, pc->moveSpeed / 6);
    }
}

TEST_F(PlayerTest, FootstepsNeverPlayTheFirstClipAndFollowTheSpeed) {
    int first = AudioState().CountPlays("Step0");
    int others = AudioState().CountPlays("Step1") + AudioState().CountPlays("Step2");
    for (int i = 0; i < 40; ++i)
        pc->FootStepPlay();
    EXPECT_EQ(AudioState().CountPlays("Step0"), first);
    EXPECT_EQ(AudioState().CountPlays("Step1") + AudioState().CountPlays("Step2"), others + 40);
    EXPECT_GT(AudioState().CountPlays("Step1"), 0);
    EXPECT_GT(AudioState().CountPlays("Step2"), 0);
    EXPECT_FLOAT_EQ(pc->AS->volume, pc->walkSpeed / 6);
    pc->footSteps.resize(1);
    pc->FootStepPlay();
    EXPECT_TRUE(w.LogContains("needs at least two footstep sounds"));
}

// ---- Mission zones ------------------------------------------------------------------------

TEST_F(PlayerTest, MissionZonesShowTheirEntriesWhileTheChildIsInside) {
    struct Case {
        const char* zone;
        const char* shown;
        bool hiddenOnExit;
        const char* marker;  // hidden on entry, or null
        bool* flag;
        const char* popup;
    } cases[] = {
        {"Dart Zone", "dartPanel", true, "dartParticle", &GameControll::dartActivate,
         "Pick the dart and Aim on Dart Board"},
        {"Ball Zone", "smallBallPanel", true, "smallBallParticle", &GameControll::smallBallActivate,
         "Pick the ball and Aim on the Basket"},
        {"Colour Book Zone", "ColorBookPanel", false, nullptr, nullptr, nullptr},
        {"Car Zone", "carEnterBtn", true, nullptr, nullptr, nullptr},
        {"Heli Zone", "heliEnterBtn", true, nullptr, nullptr, nullptr},
        {"Gun Zone", "gunButton2", true, nullptr, nullptr, nullptr},
    };
    Text* popup = Find("popupText")->GetComponent<Text>();
    // The interaction ray decides the mission buttons again every frame (hiding them while the
    // child looks at nothing); with it off, the zones' own showing and hiding is what is seen.
    pc->playerInteract->SetEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        popup->text = "before";
        EXPECT_FALSE(Active(c.shown));
        Vector3 zone = Find(c.zone)->transform()->position();
        PlaceFeetAt({zone.x, 0, zone.z});
        EXPECT_TRUE(Active(c.shown));
        EXPECT_TRUE(!c.marker || !Active(c.marker));
        EXPECT_TRUE(!c.flag || *c.flag);
        EXPECT_EQ(popup->text, c.popup ? c.popup : "before");
        w.Step(10);  // staying inside changes nothing
        EXPECT_TRUE(Active(c.shown));
        PlaceFeetAt({-8, 0, -4});
        EXPECT_EQ(Active(c.shown), !c.hiddenOnExit);
    }
}

}  // namespace
}  // namespace gameplay_tests
