// The level as scripts and people see it: objects named after the fields that hold them, and
// the controller's operations on buttons that can be pressed where a player would look.
#include <string>
#include <vector>

#include "gameplay/door.hpp"
#include "gameplay/hide_place.hpp"
#include "gameplay/interact.hpp"
#include "gameplay/inventory.hpp"
#include "gameplay/items_database.hpp"
#include "level_fixture.hpp"

using namespace platform;

namespace gameplay_tests {
namespace {

// Checks the level through what a script or a player can get at: object names, pressable buttons
// and places that can be walked to. Each pass opens the level first and only then reads the
// controller, player and enemy handles, because opening it again replaces the objects behind them.
// Names are checked in both directions, from the held object to its name and from the name back to
// the object. Buttons are found by the operation they are bound to, and places are tested by a
// path over the baked mesh from the enemy's spawn point.
class LevelSceneTest : public LevelTest {
  protected:
    /// The pressable buttons bound to `operation`.
    std::vector<Button*> PressableFor(const std::string& operation) {
        std::vector<Button*> out;
        for (Button* b : FindObjectsOfType<Button>()) {
            // Buttons that cannot be pressed at the moment are left out, so the result changes
            // with the panels that are open and has to be asked for again after each change.
            if (!b->Pressable()) continue;
            for (const auto& binding : b->onClick.bindings())
                if (binding.method == operation) out.push_back(b);
        }
        // A button enters once for each binding that matches, so one bound twice to the same
        // operation would count as two.
        return out;
    }
};

TEST_F(LevelSceneTest, ObjectsHeldByTheControllerAndThePlayerAreNamedAfterTheirFields) {
    for (bool tease : {false, true}) {
        SCOPED_TRACE(tease ? "Tease" : "School Env");
        OpenLevel(tease);
        // These references are taken inside the loop, after OpenLevel. Kept from the first pass,
        // they would point into a level that is gone.
        const game::Interact& interact = *pc->playerInteract;
        const game::Inventory& inventory = *pc->inventory;
        struct Case {
            const char* name;
            GameObject* held;
        };
        // The table is filled again for each mode because its pointers belong to the level just
        // opened. Entries of a list carry their index in the name, so wayPoints8 is the last of
        // the nine waypoints.
        const Case cases[] = {
            {"player", pc->gameObject()},
            {"enemy", enemy->gameObject()},
            {"head", enemy->head->gameObject()},
            {"wayPoints0", enemy->wayPoints[0]->gameObject()},
            {"wayPoints8", enemy->wayPoints[8]->gameObject()},
            {"pausePanel", gc->pausePanel.get()},
            {"gameWinPanel", gc->gameWinPanel.get()},
            {"gameControllPanel", gc->gameControllPanel.get()},
            {"fadeScreen", gc->fadeScreen->gameObject()},
            {"lifesCountScreen", gc->lifesCountScreen->gameObject()},
            {"bloodScreen", gc->bloodScreen->gameObject()},
            {"volumeSlider", gc->volumeSlider->gameObject()},
            {"sensitivitySlider", gc->sensitivitySlider->gameObject()},
            {"AdLoading", gc->AdLoading.get()},
            {"dangerAmbient", gc->dangerAmbient->gameObject()},
            {"questKey", gc->questKey.get()},
            {"questKey2", gc->questKey2.get()},
            {"questKey3", gc->questKey3.get()},
            {"questDoor", gc->questDoor->gameObject()},
            {"questDoor2", gc->questDoor2->gameObject()},
            {"questDoor3", gc->questDoor3->gameObject()},
            {"smallBallParticle", gc->smallBallParticle.get()},
            {"dartParticle", gc->dartParticle.get()},
            {"playerSpawnPoint", gc->playerSpawnPoint->gameObject()},
            {"enemySpawnPoint", gc->enemySpawnPoint->gameObject()},
            {"gunButton2", gc->gunButton2.get()},
            {"carEnterBtn", gc->carEnterBtn.get()},
            {"heliEnterBtn", gc->heliEnterBtn.get()},
            {"dartPanel", gc->dartPanel.get()},
            {"smallBallPanel", gc->smallBallPanel.get()},
            {"ColorBookPanel", gc->ColorBookPanel.get()},
            {"punishPlayerAnimator", gc->punishPlayerAnimator->gameObject()},
            {"imageStand", pc->imageStand->gameObject()},
            {"imageCrouch", pc->imageCrouch->gameObject()},
            {"imageExitHidePlace", pc->imageExitHidePlace->gameObject()},
            {"musicButton", gc->musicButton.get()},
            {"interactButton", interact.interactButton->gameObject()},
            {"interactButton2", interact.interactButton2->gameObject()},
            {"interactButton3", interact.interactButton3->gameObject()},
            {"interactTarget", interact.interactTarget->gameObject()},
            {"popupTextBg", interact.popupTextBg.get()},
            {"popupText", interact.popupText->gameObject()},
            {"database", inventory.database->gameObject()},
            {"DropButton", inventory.DropButton->gameObject()},
            {"handsPos0", inventory.handsPos[0]->gameObject()},
            {"handsPos1", inventory.handsPos[1]->gameObject()},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The next line reads the name through this pointer, so a missing object has to end
            // the test here instead of crashing it.
            ASSERT_NE(c.held, nullptr);
            EXPECT_EQ(c.held->name(), c.name);
            EXPECT_EQ(Find(c.name), c.held);  // the first of that name is the one held
        }
    }
}

TEST_F(LevelSceneTest, PausingReachesEveryOperationOfThePausePanel) {
    OpenLevel();
    // While playing only the pause button is there.
    EXPECT_EQ(PressableFor("PauseGame").size(), 1u);
    // These operations must be out of reach before the pause. Otherwise finding them afterwards
    // would not show that pausing brought them up.
    for (const char* op : {"ConfigureApply", "Restart", "MainMenuExit"})
        EXPECT_TRUE(PressableFor(op).empty()) << op;
    // The controller is paused by a direct call, and the step gives the screen a frame to settle
    // before the buttons are searched again.
    gc->PauseGame();
    w.Step();
    // PauseGame is in this list too, since its button must stay within reach while the game is
    // paused.
    for (const char* op : {"PauseGame", "ConfigureApply", "Restart", "MainMenuExit"})
        EXPECT_FALSE(PressableFor(op).empty()) << op;
    // The settings sliders are on the panel too, so what an apply stores is what is shown.
    EXPECT_TRUE(gc->volumeSlider->gameObject()->activeInHierarchy());
    // activeInHierarchy is true only if the parents are active as well, so a slider switched on
    // under a hidden panel would fail.
    EXPECT_TRUE(gc->sensitivitySlider->gameObject()->activeInHierarchy());
}

TEST_F(LevelSceneTest, EverySpawnMarkerZoneAndWaypointIsReachableOnTheBakedMesh) {
    for (bool tease : {false, true}) {
        SCOPED_TRACE(tease ? "Tease" : "School Env");
        OpenLevel(tease);
        // Without a baked mesh each place below would fail to sample, so the test stops here with
        // the real cause.
        ASSERT_TRUE(NavMesh::IsBaked());
        std::vector<GameObject*> places = {gc->playerSpawnPoint->gameObject(),
                                           gc->questKey.get(),
                                           gc->questKey2.get(),
                                           gc->questKey3.get(),
                                           gc->smallBallParticle.get(),
                                           gc->dartParticle.get()};
        // The mission zones, and the mother's patrol points (list entries "wayPoints0" ...).
        // Boards ("DartBoard") are triggers too, but throws reach them, not feet.
        for (Collider* c : FindObjectsOfType<Collider>(true))
            if (c->isTrigger && !c->CompareTag("DartBoard")) places.push_back(c->gameObject());
        // The names are counted up from 0 and the loop ends at the first one not found, so a gap
        // in the numbering would leave the later waypoints unchecked.
        for (int i = 0; GameObject* p = Find("wayPoints" + std::to_string(i)); ++i)
            places.push_back(p);
        EXPECT_EQ(enemy->wayPoints.size(), 9u);  // three rooms to announce
        // Where she stands to search a hiding place, and where the child comes out of it.
        for (game::HidePlace* h : FindObjectsOfType<game::HidePlace>()) {
            places.push_back(h->enemyPosition->gameObject());
            places.push_back(h->outPlace->gameObject());
        }
        // Using one start for each path also shows that the places are connected to each other,
        // since two places reached from the same point lie on the same piece of mesh.
        Vector3 from = gc->enemySpawnPoint->position();
        for (GameObject* place : places) {
            SCOPED_TRACE(place->name());
            NavMeshHit hit;
            // Markers and zones may sit above the floor, so the nearest mesh point within 1.5
            // metres stands in for the place. A much larger radius could accept a place off the
            // mesh by borrowing a floor nearby.
            ASSERT_TRUE(NavMesh::SamplePosition(place->transform()->position(), hit, 1.5f,
                                                NavMesh::AllAreas));
            NavMeshPath path;
            ASSERT_TRUE(NavMesh::CalculatePath(from, hit.position, NavMesh::AllAreas, path));
            // CalculatePath can succeed with a path that stops short of its goal, so its return
            // value is not enough. The status must be complete, and the last corner must lie
            // within a millimetre of the sampled point.
            EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
            EXPECT_LT(Vector3::Distance(path.corners.back(), hit.position), 1e-3f);
        }
    }
}

}  // namespace
}  // namespace gameplay_tests
