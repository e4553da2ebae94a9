// The mother in the level: sight and hearing, the lost time, noise calls, doors, the patrol's
// legs and announcements, the catch in the open and in hiding places, and her respawn.
#include <map>
#include <set>

#include "gameplay/door.hpp"
#include "gameplay/hide_place.hpp"
#include "gameplay/ik_control.hpp"
#include "gameplay/interact.hpp"
#include "level_fixture.hpp"

using namespace platform;

namespace gameplay_tests {
namespace {

class EnemyTest : public LevelTest {
  protected:
    void SetUp() override { Open(); }
    /// Opens the level and lets its start (lives screen, fade) pass, then starts her afresh
    /// with the child out of her way in the locked store room: nothing seen, heard or pending.
    void Open() {
        OpenLevel();
        w.RunFor(4);
        PlaceFeetAt({8, 0, -4});
        enemy->RestartEnemyStats();
        enemy->seePlayer = enemy->chasePlayer = enemy->searchPlayer = false;
        enemy->searchState = 0;
        enemy->lastSawPoint = Vector3::zero();
        enemy->playerHidePlace = nullptr;
        enemy->wpID = -1;
        enemy->counter = 0;
        pc->playerInteract->popupText->text = "";
    }
    NavMeshAgent* Agent() { return enemy->agent.get(); }
    /// Puts her at `feet` facing `yaw`; with `hold` her agent walks nowhere (speed 0), so she
    /// stays there however her own steps set its destination.
    void PlaceMother(Vector3 feet, float yaw, bool hold = true) {
        enemy->transform()->SetPositionAndRotation(feet, Quaternion::Euler(0, yaw, 0));
        if (hold) Agent()->speed = 0;
    }
    Vector3 ChildPos() { return pc->transform()->position(); }
    std::string Popup() { return pc->playerInteract->popupText->text; }
    game::HidePlace* Place(const std::string& name) {
        return Find(name)->GetComponent<game::HidePlace>();
    }
    /// Puts the child into `place` as its "Interact" would.
    void Enter(game::HidePlace* place) {
        place->Interact();
        w.Step();
    }
    bool NoPoint() { return enemy->lastSawPoint == Vector3::zero(); }
    /// Steps frames until `done` holds (at most `seconds`); false when it never did.
    bool StepUntil(const std::function<bool()>& done, float seconds = 20) {
        for (float t = 0; t < seconds; t += w.dt) {
            if (done()) return true;
            w.Step();
        }
        return done();
    }
};

// ---- Sight -------------------------------------------------------------------------------

TEST_F(EnemyTest, SheSeesTheChildInHerViewWhenTheRayFromHerFeetReachesHim) {
    struct Case {
        const char* what;
        Vector3 childFeet;
        bool seen;
    } cases[] = {
        {"in front, 4 m", {-6, 0, 0}, true},
        {"behind her", {2, 0, 0}, false},
        {"beyond her sight's length", {-2, 0, -20}, false},  // in the yard, past the wall too
        {"behind the store room's wall", {4, 0, -3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceMother({-2, 0, 0}, 270);
        PlaceFeetAt(c.childFeet);
        EXPECT_EQ(enemy->seePlayer, c.seen);
        enemy->seePlayer = false;
        enemy->chasePlayer = false;
    }
}

TEST_F(EnemyTest, AChildExactlyAtEitherBoundOfHerViewIsInIt) {
    PlaceMother({-2, 0, 0}, 270);
    PlaceFeetAt({-6, 0, 1.5f});
    Vector3 toChild = ChildPos() - enemy->head->position();
    float angle = Vector3::Angle(enemy->head->forward(), toChild);
    for (Vector2 fov : {Vector2(angle, angle + 10), Vector2(angle - 10, angle)}) {
        enemy->enemyFOV = fov;
        enemy->seePlayer = false;
        w.Step();
        EXPECT_TRUE(enemy->seePlayer) << fov.x << ".." << fov.y << " for " << angle;
    }
    enemy->enemyFOV = {angle + 1, angle + 10};
    enemy->seePlayer = false;
    w.Step();
    EXPECT_FALSE(enemy->seePlayer);
}

TEST_F(EnemyTest, AHiddenChildIsNeitherSeenNorHeard) {
    PlaceMother({-7.5f, 0, -1}, 270);  // in front of the toy chest, facing it
    Enter(Place("ToyChest"));
    w.Step(3);
    EXPECT_FALSE(enemy->seePlayer);
    EXPECT_TRUE(NoPoint());
}

// ---- Hearing -----------------------------------------------------------------------------

TEST_F(EnemyTest, SheHearsAMovingChildWithinHerRadiusHalvedWhenHeCrouches) {
    struct Case {
        float distance;
        bool crouched, moving, heard;
    } cases[] = {
        {2, false, true, true},   {4, false, true, true}, {6, false, true, false},
        {2, true, true, true},    {4, true, true, false}, {6, true, true, false},
        {2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + (c.crouched ? " crouched" : " standing") +
                     (c.moving ? " moving" : " still"));
        // She faces east; the child is behind her, west, walking north or standing.
        PlaceMother({-1, 0, -2}, 90);
        PlaceFeetAt({-1 - c.distance, 0, -2});
        if (pc->crouch != c.crouched) pc->SetCrouch();
        enemy->lastSawPoint = Vector3::zero();
        if (c.moving) {
            Walk(0, 0, 0);
            In().SetTouchAxis("Vertical", 1);
        }
        w.Step(10);
        In().SetTouchAxis("Vertical", 0);
        EXPECT_FALSE(enemy->seePlayer);
        EXPECT_EQ(!NoPoint(), c.heard);
        if (c.heard) {
            EXPECT_LT(Vector3::Distance(enemy->lastSawPoint, Feet()), 0.5f);
        }
        if (pc->crouch) pc->SetCrouch();
        w.Step(20);  // stands up again
    }
}

TEST_F(EnemyTest, AChildBehindAWallIsNotHeardEvenClose) {
    // The store room's wall between them, 1.5 m apart.
    PlaceMother({2.8f, 0, -3}, 90);
    PlaceFeetAt({1.3f, 0, -3});
    In().SetTouchAxis("Vertical", 1);
    w.Step(10);
    In().SetTouchAxis("Vertical", 0);
    EXPECT_TRUE(NoPoint());
}

// ---- Losing him, noise calls -------------------------------------------------------------

TEST_F(EnemyTest, AfterLosingHimSheFollowsHisTruePositionForTheLostTimeThenWhereHeWas) {
    PlaceMother({-2, 0, 0}, 270);
    PlaceFeetAt({-6, 0, 0});
    ASSERT_TRUE(enemy->seePlayer);
    // Behind the store room's wall: out of her sight.
    PlaceFeetAt({6, 0, -3});
    EXPECT_FALSE(enemy->seePlayer);
    EXPECT_TRUE(enemy->searchPlayer);
    EXPECT_TRUE(enemy->chasePlayer);
    w.RunFor(enemy->lostTime - 1);
    EXPECT_LT(Vector3::Distance(Agent()->destination(), Feet()), 0.1f);
    PlaceFeetAt({7, 0, -2});  // he moves on: she still knows
    EXPECT_LT(Vector3::Distance(Agent()->destination(), Feet()), 0.1f);
    w.RunFor(1.1f);
    EXPECT_FALSE(enemy->chasePlayer);
    EXPECT_TRUE(enemy->searchPlayer);
    Vector3 then = Feet();
    PlaceFeetAt({7, 0, 2});  // gone again; she goes where he was when the time ran out
    EXPECT_LT(Vector3::Distance(Agent()->destination(), then), 0.1f);
}

TEST_F(EnemyTest, AnOlderPendingPointWinsAsSoonAsSheLosesHim) {
    enemy->CallEnemy({-8, 0, 4});
    PlaceMother({-2, 0, 0}, 270);
    PlaceFeetAt({-6, 0, 0});
    ASSERT_TRUE(enemy->seePlayer);
    PlaceFeetAt({6, 0, -3});
    EXPECT_TRUE(enemy->chasePlayer);
    EXPECT_LT(Vector3::Distance(Agent()->destination(), {-8, 0, 4}), 0.1f);
}

TEST_F(EnemyTest, NoiseCallsAtTheOriginOrWhileSheSeesHimAreDropped) {
    PlaceMother({-2, 0, 0}, 90);
    enemy->searchState = 1;
    enemy->CallEnemy(Vector3::zero());
    EXPECT_TRUE(NoPoint());
    EXPECT_EQ(enemy->searchState, 1);
    enemy->seePlayer = true;
    enemy->CallEnemy({-4, 0, 2});
    EXPECT_TRUE(NoPoint());
    enemy->seePlayer = false;
    enemy->CallEnemy({-4, 0.3f, 2});  // put on the floor's mesh
    EXPECT_LT(Vector3::Distance(enemy->lastSawPoint, {-4, 0, 2}), 0.05f);
    EXPECT_EQ(enemy->searchState, 0);
}

TEST_F(EnemyTest, ANoiseSendsHerThereToPauseThenBackToHerPatrol) {
    PlaceMother({-1, 0, -2}, 0, false);
    enemy->CallEnemy({-4, 0, 2});
    w.RunFor(4);
    EXPECT_LE(Vector3::Distance(enemy->transform()->position(), {-4, 0, 2}), 2.0f);
    EXPECT_EQ(enemy->searchState, 1);
    EXPECT_TRUE(enemy->animator->GetBool("Patrol"));
    EXPECT_TRUE(NoPoint());
    // A point heard during the pause is dropped when it ends; a call during it is walked to
    // until the pause ends and clears it.
    enemy->CallEnemy({-8, 0, 4});
    w.Step(2);
    EXPECT_LT(Vector3::Distance(Agent()->destination(), {-8, 0, 4}), 0.1f);
    w.RunFor(enemy->patrolTime);
    EXPECT_TRUE(NoPoint());
    EXPECT_EQ(enemy->searchState, 0);
    EXPECT_NE(enemy->wpID, -1);  // a new leg
    EXPECT_FALSE(enemy->animator->GetBool("Patrol"));
}

// ---- Doors -------------------------------------------------------------------------------

TEST_F(EnemyTest, SheOpensTheClosedDoorInFrontOfHerUnlockingItFirst) {
    struct Case {
        const char* what;
        bool locked;
        int locks;
        int state;
        bool opens;
    } cases[] = {
        {"locked and closed: unlocked and opened in one frame", true, 0, 0, true},
        {"closed", false, 0, 0, true},
        {"held by a lock: only tried", false, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        game::Door* door = gc->questDoor.get();
        door->locked = c.locked;
        door->locksCount = c.locks;
        PlaceMother({1.3f, 0, 0}, 90);  // before the store room's door, facing it
        w.Step();
        EXPECT_FALSE(door->locked);
        EXPECT_EQ(door->state != 0, c.opens);
        if (c.locked) {
            EXPECT_EQ(Popup(), "Door is now Unlocked!");
        }
        if (!c.opens) {
            EXPECT_TRUE(door->animationDoor->IsPlaying(door->tryOpenName));
        }
    }
}

TEST_F(EnemyTest, AnOpenDoorIsLeftOpen) {
    game::Door* door = gc->questDoor.get();
    door->locked = false;
    door->InteractDoor(1);
    w.RunFor(1.5f);
    ASSERT_EQ(door->state, 2);
    PlaceMother({1.3f, 0, 0}, 90);
    w.RunFor(1);
    EXPECT_EQ(door->state, 2);
}

// ---- Patrol ------------------------------------------------------------------------------

class EnemyPatrolTest : public EnemyTest {
  protected:
    /// Runs her patrol with arrivals forced (she is put on each target), and returns the
    /// waypoint of each leg chosen, with the popup line shown when it was chosen.
    std::vector<std::pair<int, std::string>> Legs(int count) {
        enemy->patrolTime = 0.05f;
        pc->gameObject()->SetActive(false);  // out of her sight and hearing
        std::vector<std::pair<int, std::string>> legs;
        int lastCounter = enemy->counter;
        for (int frame = 0; frame < 20000 && static_cast<int>(legs.size()) < count; ++frame) {
            w.Step();
            if (enemy->counter != lastCounter) {
                legs.push_back({enemy->wpID, Popup()});
                lastCounter = enemy->counter;
                gc->playerInteract->popupText->text = "";
            }
            if (enemy->wpID != -1)
                enemy->transform()->SetPosition(
                    enemy->wayPoints[static_cast<size_t>(enemy->wpID)]->position());
        }
        return legs;
    }
};

TEST_F(EnemyPatrolTest, EveryFifthCountIsARoomLegAnnouncedOnce) {
    enemy->counter = 0;
    enemy->wpID = -1;
    std::vector<std::pair<int, std::string>> legs = Legs(16);
    ASSERT_EQ(legs.size(), 16u);
    const std::map<int, std::string> rooms = {{6, "Mom is going to the Laundry!"},
                                              {7, "Mom is going to her Room!"},
                                              {8, "Mom is going to the Living Room!"}};
    for (size_t i = 0; i < legs.size(); ++i) {
        SCOPED_TRACE("leg " + std::to_string(i + 1));
        bool room = i + 1 == 5 || i + 1 == 9 || i + 1 == 13;
        auto [point, popup] = legs[i];
        if (room) {
            EXPECT_GE(point, 6);
            EXPECT_EQ(popup, rooms.at(point));
        } else {
            EXPECT_GE(point, 1);
            EXPECT_LE(point, 5);
            EXPECT_EQ(popup, "");
        }
    }
    EXPECT_EQ(enemy->counter, 16 + 3);
}

TEST_F(EnemyPatrolTest, WithThreePointsOnlyOrdinaryLegsToPointsOneAndTwo) {
    enemy->wayPoints.resize(3);
    enemy->counter = 0;
    enemy->wpID = -1;
    std::set<int> seen;
    for (auto [point, popup] : Legs(12)) {
        seen.insert(point);
        EXPECT_EQ(popup, "");
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
    EXPECT_EQ(enemy->counter, 12 + 2);
}

TEST_F(EnemyPatrolTest, SheWalksToAWaypointAndPausesThereForThePatrolTime) {
    pc->gameObject()->SetActive(false);
    enemy->wayPoints.resize(2);  // every leg goes to point 1
    enemy->wpID = -1;
    w.Step();
    ASSERT_EQ(enemy->wpID, 1);
    Vector3 target = enemy->wayPoints[1]->position();
    float walked = 0;
    while (Vector3::Distance(enemy->transform()->position(), target) >
               Agent()->stoppingDistance + 1e-3f &&
           walked < 20) {
        w.Step();
        walked += 1.0f / 60;
    }
    ASSERT_LT(walked, 20);
    int counter = enemy->counter;
    w.RunFor(enemy->patrolTime - 0.1f);
    EXPECT_EQ(enemy->counter, counter);  // still waiting
    EXPECT_EQ(enemy->animator->GetFloat("Magnitude"), 0);
    w.RunFor(0.2f);
    EXPECT_EQ(enemy->counter, counter + 1);  // the next leg
}

// ---- Catch -------------------------------------------------------------------------------

TEST_F(EnemyTest, ACaughtChildIsTurnedToFaceHerStruckAndCostsALife) {
    PlaceMother({-2, 0, 0}, 270, false);
    pc->transform()->SetRotation(Quaternion::Euler(0, 200, 0));  // looking away from her
    PlaceFeetAt({-3, 0, 0.4f});
    EXPECT_EQ(enemy->catchPlayerState, 1);
    EXPECT_TRUE(pc->locked);
    EXPECT_FALSE(Agent()->enabled());
    ASSERT_TRUE(StepUntil([&] { return enemy->catchPlayerState == 2; }, 2));
    w.Step();
    EXPECT_EQ(enemy->animator->GetCurrentAnimatorStateInfo(0).name, "Strike");
    // Face to face: her forward points at him, his at her.
    Vector3 toChild = ChildPos() - enemy->transform()->position();
    toChild.y = 0;
    EXPECT_LT(Vector3::Angle(enemy->transform()->forward(), toChild), 0.5f);
    EXPECT_LT(Vector3::Angle(pc->transform()->forward(), -toChild), 0.5f);
    w.RunFor(4.1f);  // the 3 s kill wait and the fade
    EXPECT_EQ(gc->lifeCount, 2);
    ASSERT_TRUE(StepUntil([&] { return !pc->locked; }, 4));  // the lives screen, the respawn
    EXPECT_EQ(enemy->catchPlayerState, 0);
    EXPECT_TRUE(Agent()->enabled());
    EXPECT_LT(Vector3::Distance(enemy->transform()->position(), gc->enemySpawnPoint->position()),
              0.05f);
}

TEST_F(EnemyTest, TheTurnCompletesWhenTheCameraIsWithinFourDegreesOfFacingHer) {
    for (auto [off, completes] : {std::pair{3.9f, true}, std::pair{4.1f, false}}) {
        SCOPED_TRACE(off);
        Open();
        PlaceMother({-2, 0, 0}, 270);
        PlaceFeetAt({-4, 0, 0});
        // Caught, with no turning at all: only the camera's offset decides.
        pc->CatchPlayer(1);
        enemy->catchPlayerState = 1;
        Agent()->SetEnabled(false);
        enemy->playerLookSpeed = 0;
        Transform* camera = pc->cameraTransform.get();
        Quaternion target = Quaternion::LookRotation(enemy->head->position() - camera->position());
        camera->SetRotation(target * Quaternion::AngleAxis(off, Vector3::up()));
        w.Step();
        EXPECT_EQ(enemy->catchPlayerState, completes ? 2 : 1);
    }
}

TEST_F(EnemyTest, AChildInTheAirIsCaughtOnlyOnceHeHasLanded) {
    PlaceMother({-2, 0, 0}, 270);
    // Just in front of her, a metre up, for a frame out of her reach: from the next frame on,
    // he stood on nothing in the previous frame, and only that holds the catch back.
    enemy->catchDistance = 0;
    pc->transform()->SetPosition({-3, 1 + pc->normalHeight / 2, 0});
    w.Step();
    enemy->catchDistance = 3;
    w.Step();
    EXPECT_TRUE(enemy->seePlayer);
    EXPECT_EQ(enemy->catchPlayerState, 0);
    EXPECT_TRUE(StepUntil([&] { return enemy->catchPlayerState != 0; }, 2));
    EXPECT_TRUE(pc->isGrounded);
}

TEST_F(EnemyTest, TheRespawnKeepsHerSightPatrolAndCounter) {
    PlaceMother({-2, 0, 0}, 270, false);
    PlaceFeetAt({-3, 0, 0});
    ASSERT_NE(enemy->catchPlayerState, 0);
    enemy->counter = 7;
    enemy->wpID = 3;
    gc->Respawn();
    EXPECT_TRUE(enemy->seePlayer);
    EXPECT_EQ(enemy->wpID, 3);
    EXPECT_EQ(enemy->counter, 7);
    EXPECT_EQ(enemy->catchPlayerState, 0);
}

// ---- Hiding places -----------------------------------------------------------------------

TEST_F(EnemyTest, SeenEnteringABedSheWaitsThereThenStrikesIntoIt) {
    game::HidePlace* bed = Place("MomBed");
    PlaceMother({1, 0, 9}, 270, false);  // in Mom's Room, facing the bed
    PlaceFeetAt({-2, 0, 9});
    ASSERT_TRUE(enemy->seePlayer);
    Enter(bed);
    EXPECT_EQ(enemy->playerHidePlace.get(), bed);
    EXPECT_FALSE(enemy->seePlayer);
    w.RunFor(3);
    ASSERT_EQ(enemy->searchState, 2);
    EXPECT_FALSE(Agent()->enabled());
    EXPECT_LT(Vector3::Distance(enemy->transform()->position(), bed->enemyPosition->position()),
              0.51f);
    ASSERT_TRUE(
        StepUntil([&] { return enemy->catchPlayerState == 4; }, enemy->wayPointWaitTime + 0.1f));
    EXPECT_TRUE(enemy->GetComponent<game::IKControl>()->ikActive);
    w.Step();  // her look-at pass: everything at the child
    const AnimatorLookAt& look = enemy->animator->lookAt();
    for (float weight :
         {look.weight, look.bodyWeight, look.headWeight, look.eyesWeight, look.clampWeight})
        EXPECT_EQ(weight, 1);
    EXPECT_EQ(look.position, ChildPos());
    EXPECT_EQ(enemy->animator->GetInteger("HitID"), bed->enemyAnimationState);
    EXPECT_TRUE(pc->cameraAnimation->IsPlaying(bed->cameraAnimationName));
    EXPECT_TRUE(pc->locked);
    EXPECT_EQ(enemy->transform()->position(), bed->enemyPosition->position());  // a warp
    w.RunFor(4.9f);
    EXPECT_EQ(gc->lifeCount, 3);
    w.RunFor(0.2f);  // the 4 s kill wait of a bed, then the fade
    EXPECT_EQ(gc->lifeCount, 2);
    EXPECT_TRUE(enemy->GetComponent<game::IKControl>()->ikActive);  // on until the respawn
    ASSERT_TRUE(StepUntil([&] { return !pc->locked; }, 4));
    EXPECT_FALSE(enemy->GetComponent<game::IKControl>()->ikActive);
    EXPECT_FALSE(pc->imageExitHidePlace->enabled());
    EXPECT_TRUE(enemy->chasePlayer);  // her lost time was cut short by the catch
}

TEST_F(EnemyTest, SeenEnteringTheChestSheOpensItTurnsHimAndStrikes) {
    game::HidePlace* chest = Place("ToyChest");
    PlaceMother({-5, 0, -1}, 270, false);
    PlaceFeetAt({-8.4f, 0, -1});
    ASSERT_TRUE(enemy->seePlayer);
    Enter(chest);
    ASSERT_TRUE(StepUntil([&] { return enemy->catchPlayerState == 1; }, 8));
    EXPECT_TRUE(chest->hidePlaceAnimation->IsPlaying(chest->hidePlaceUnhideAnimationName));
    EXPECT_FALSE(Agent()->enabled());
    ASSERT_TRUE(StepUntil([&] { return enemy->catchPlayerState == 2; }, 2));
    w.RunFor(3.9f);
    EXPECT_EQ(gc->lifeCount, 3);
    w.RunFor(0.2f);  // the 3 s kill wait of the open, then the fade
    EXPECT_EQ(gc->lifeCount, 2);
}

TEST_F(EnemyTest, EnteringUnseenIsNeverSearched) {
    PlaceMother({1, 0, 9}, 90, false);  // her back to the bed
    PlaceFeetAt({-2, 0, 9});
    ASSERT_FALSE(enemy->seePlayer);
    Enter(Place("MomBed"));
    EXPECT_FALSE(enemy->playerHidePlace);
}

TEST_F(EnemyTest, LeavingBeforeSheArrivesMakesHerForgetThePlace) {
    game::HidePlace* bed = Place("MomBed");
    PlaceMother({3, 0, 9}, 270, false);
    PlaceFeetAt({-2, 0, 9});
    Enter(bed);
    ASSERT_EQ(enemy->playerHidePlace.get(), bed);
    bed->ExitHidePlace();
    w.Step();
    EXPECT_FALSE(enemy->playerHidePlace);
}

TEST_F(EnemyTest, SeeingHimWhileSheWaitsAtAHidingPlaceSendsHerAfterHim) {
    game::HidePlace* bed = Place("MomBed");
    PlaceMother({1, 0, 9}, 270, false);
    PlaceFeetAt({-2, 0, 9});
    Enter(bed);
    ASSERT_TRUE(StepUntil([&] { return enemy->searchState == 2; }, 4));
    ASSERT_FALSE(Agent()->enabled());
    // He comes out and steps aside, still in her view (she faces the bed): the wait is
    // cancelled, her agent goes back on and she goes for him.
    bed->ExitHidePlace();
    PlaceFeetAt({-3.6f, 0, 7.3f});
    EXPECT_TRUE(enemy->seePlayer);
    EXPECT_TRUE(Agent()->enabled());
    EXPECT_EQ(enemy->searchState, 0);
    Vector3 at = enemy->transform()->position();
    w.RunFor(0.5f);
    EXPECT_GT(Vector3::Distance(enemy->transform()->position(), at), 0.2f);
    EXPECT_LT(Vector3::Distance(Agent()->destination(), Feet()), 0.1f);
}

// The empty-place wait ends with the search state free again, whichever ends first: her lost
// time or the wait; either way she goes on to the last point, pauses and patrols again.
TEST_F(EnemyTest, AnEmptyHidingPlaceLetsHerWalkOnWhicheverWaitEndsFirst) {
    for (float lost : {1.0f, 8.0f}) {
        SCOPED_TRACE("lost time " + std::to_string(lost));
        Open();
        enemy->lostTime = lost;
        game::HidePlace* bed = Place("MomBed");
        PlaceMother({1, 0, 9}, 270, false);
        PlaceFeetAt({-2, 0, 9});
        ASSERT_TRUE(enemy->seePlayer);
        Enter(bed);
        ASSERT_TRUE(StepUntil([&] { return enemy->searchState == 2; }, 4));
        // He slips out behind her back and into the other bed, unseen.
        bed->ExitHidePlace();
        Enter(Place("WingBed"));
        ASSERT_TRUE(StepUntil([&] { return Agent()->enabled(); }, enemy->wayPointWaitTime));
        EXPECT_FALSE(enemy->playerHidePlace);
        EXPECT_EQ(enemy->searchState, 0);
        EXPECT_EQ(enemy->catchPlayerState, 0);
        // Her lost time over, she goes where he was then (the other bed), pauses and patrols.
        EXPECT_TRUE(StepUntil([&] { return !enemy->searchPlayer && enemy->wpID != -1; }, 30));
        EXPECT_FALSE(enemy->chasePlayer);
        EXPECT_FALSE(enemy->seePlayer);
    }
}

// ---- Sounds and zones --------------------------------------------------------------------

TEST_F(EnemyTest, FootstepsNeedTwoSoundsAndTheYardOnlyMakesHerLaugh) {
    enemy->footSteps.resize(1);
    enemy->FootStepPlay();
    EXPECT_TRUE(w.LogContains("needs at least two footstep sounds; none played"));
    PlaceMother({0, 0, -13}, 0);
    w.Step(3);
    EXPECT_TRUE(w.LogContains("Ahhhahahahahahaha"));
}

}  // namespace
}  // namespace gameplay_tests
