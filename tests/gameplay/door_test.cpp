// Doors, drawers and locks: the open and close table, busy and locked doors, keys, the quest
// rule, locks that hold a door, restored states and physics-driven doors.
#include <memory>
#include <string>

#include "interact_fixture.hpp"

using namespace platform;
using game::GameControll;

namespace gameplay_tests {
namespace {

class DoorTest : public StageTest {
  protected:
    /// The clip the door plays now, "" for none.
    std::string Clip(game::Door* door) { return door->animationDoor->playing(); }
};

TEST_F(DoorTest, OpensFromEitherSideAndClosesWithTheClipOfTheStateItWasOpenedIn) {
    // The states are 0 for closed, 1 for opened from side A and 2 for opened from side B. A door
    // closes with the clip that matches its state, whichever side it is closed from; side 7 shows
    // that a side other than 0 counts as B.
    struct Step {
        int side;
        const char* clip;
        int state;
        const char* sound;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"from A, then from A", {{0, "OpenA", 1, "DoorOpen"}, {0, "CloseA", 0, "DoorClose"}}},
        {"from A, then from B", {{0, "OpenA", 1, "DoorOpen"}, {1, "CloseA", 0, "DoorClose"}}},
        {"from B, then from A", {{1, "OpenB", 2, "DoorOpen"}, {0, "CloseB", 0, "DoorClose"}}},
        {"from another side", {{7, "OpenB", 2, "DoorOpen"}, {7, "CloseB", 0, "DoorClose"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::Door* door = MakeDoor("door", 1.5f);
        // The steps of a case work on one door, so the second starts from the state the first left
        // behind.
        for (const Step& s : c.steps) {
            door->InteractDoor(s.side);
            EXPECT_EQ(Clip(door), s.clip);
            EXPECT_EQ(door->state, s.state);
            // Only the latest play is looked at, so the door's sound must be the last one recorded
            // by the operation.
            const AudioPlay& play = AudioState().plays.back();
            EXPECT_EQ(play.clip, s.sound);
            EXPECT_EQ(play.position, door->transform()->position());
            // Without this wait the clip would still be playing and the door would ignore the next
            // step.
            Settle();
        }
        // The door hangs below a parent object, so the parent is destroyed to clear away the whole
        // door before the next case builds one in the same place.
        Object::Destroy(door->transform()->parent()->gameObject());
    }
}

TEST_F(DoorTest, APressWhileTheClipPlaysIsIgnored) {
    game::Door* door = MakeDoor("door", 1.5f);
    Press("Interact");
    Press("Interact");  // a double press
    EXPECT_EQ(door->state, 1);
    // The sound counts show that the second press was dropped altogether: it neither closed the
    // door nor started the opening again.
    EXPECT_EQ(Plays("DoorOpen"), 1);
    EXPECT_EQ(Plays("DoorClose"), 0);
    // Once its clip has run, the next operation goes through.
    Settle();
    door->InteractDoor(1);
    EXPECT_EQ(door->state, 0);
}

TEST_F(DoorTest, WithoutAnAnimationTheDoorChangesStateAtOnceWithOneWarning) {
    game::Door* door = MakeDoor("door", 1.5f);
    // Only the animation is removed. After the next frame the door's reference to it reads as
    // empty, which the assertion confirms before the presses begin.
    Object::Destroy(door->animationDoor.get());
    w.Step();
    ASSERT_FALSE(door->animationDoor);
    // With no clip to wait for, the door is never busy, so three presses in a row all count: the
    // state goes 0, 1, 0, 1. That makes two openings, and still only one warning.
    Press("Interact");
    Press("Interact");
    Press("Interact");
    EXPECT_EQ(door->state, 1);
    EXPECT_EQ(Plays("DoorOpen"), 2);
    EXPECT_EQ(w.LogCount("has no animationDoor"), 1);
}

TEST_F(DoorTest, ALockedDoorTriedWithoutItsKeyPlaysItsTryClipAndShowsTheLockedLine) {
    game::Door* door = MakeDoor("door", 1.5f);
    door->locked = true;
    door->keyID = 1;
    // The item in hand has ID 2 and the door wants 1. The failed try must not use the item up, so
    // it is still held afterwards.
    Hold(2);  // not its key
    Press("Interact");
    EXPECT_EQ(Clip(door), "TryOpen");
    EXPECT_EQ(Plays("DoorLocked"), 1);
    EXPECT_EQ(door->state, 0);
    EXPECT_EQ(Popup(), interact->popupMsgs[0]);
    EXPECT_EQ(inventory->CurrentItemID, 2);
    // The try sound is optional.
    Settle();
    // With the sound taken away the try clip must still play, and the count stays at the 1 from
    // the first press.
    door->tryOpenSound = nullptr;
    Press("Interact");
    EXPECT_EQ(Clip(door), "TryOpen");
    EXPECT_EQ(Plays("DoorLocked"), 1);
}

TEST_F(DoorTest, ItsKeyUnlocksTheDoorWhichTheNextPressOpens) {
    struct Case {
        const char* what;
        int keyID;
        bool holdKey;
    } cases[] = {
        {"holding its key", 1, true},
        // A door whose key is -1 takes the empty hand as its key.
        {"with an empty hand, key -1", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh stage, so the hand, the popup and the door do not carry over from
        // the case before.
        OpenStage();
        game::Door* door = MakeDoor("door", 1.5f);
        door->locked = true;
        door->keyID = c.keyID;
        Ref<game::Item> key = c.holdKey ? Hold(c.keyID) : nullptr;
        // The count is noted first and only the difference is checked, so unlocks from an earlier
        // case do not matter.
        int unlocks = Plays("DoorUnlock");
        Press("Interact");
        EXPECT_FALSE(door->locked);
        EXPECT_EQ(door->state, 0);
        // The press that unlocks does not open: the state stays 0 and no clip starts. For that
        // reason the second press can follow at once, with no wait between them.
        EXPECT_EQ(Clip(door), "");
        EXPECT_EQ(Plays("DoorUnlock") - unlocks, 1);
        EXPECT_EQ(Popup(), "Door is now Unlocked!");
        // An ID of -1 means an empty hand, so this holds in both cases: the key has been used up,
        // or there was none to begin with.
        EXPECT_EQ(inventory->CurrentItemID, -1);
        EXPECT_FALSE(inventory->DropButton->enabled());
        EXPECT_FALSE(key);  // used up
        Press("Interact");
        EXPECT_EQ(door->state, 1);
        EXPECT_EQ(Clip(door), "OpenA");
    }
}

TEST_F(DoorTest, EveryOpenOrCloseOfAQuestDoorAtItsStepAdvancesTheQuestOnce) {
    struct Case {
        const char* what;
        int stepBefore;
        int doorID;
        bool locked;
        int presses;
        int stepAfter;
        const char* text;  // the popup after the presses, "" when unchanged
    } cases[] = {
        {"door 1 opened at step 1", 1, 1, false, 1, 2, "Find the Key of the Locker!"},
        {"door 2 opened at step 2", 2, 2, false, 1, 3,
         "Open the Locker in the Store Room with key"},
        {"door 1 opened and closed at step 1", 1, 1, false, 2, 2, "Find the Key of the Locker!"},
        {"door 2 at step 1", 1, 2, false, 1, 1, ""},
        {"door 1 at step 2", 2, 1, false, 1, 2, ""},
        {"door 1 at step 0", 0, 1, false, 1, 0, ""},
        {"a door of no quest", 1, 3, false, 1, 1, ""},
        {"door 1 tried while locked", 1, 1, true, 1, 1, "It is locked! Find its key."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::Door* door = MakeDoor("door", 1.5f);
        door->doorID = c.doorID;
        door->locked = c.locked;
        // No case holds an item, and the empty hand counts as -1, so a key ID of 9 keeps the
        // locked door from being unlocked by the press.
        door->keyID = 9;
        GameControll::questCount = c.stepBefore;
        // The marker text tells an untouched popup from one that was written to. An empty text in
        // the table stands for this marker.
        interact->popupText->text = "before";
        // In the case with two presses, opening takes the quest from 1 to 2. Closing then finds
        // step 2, which is not the step of door 1, so the quest moves only once.
        for (int i = 0; i < c.presses; ++i) {
            Press("Interact");
            Settle();
        }
        EXPECT_EQ(GameControll::questCount, c.stepAfter);
        EXPECT_EQ(Popup(), *c.text ? c.text : "before");
        Object::Destroy(door->transform()->parent()->gameObject());
        // A frame passes so that the destroyed door is really gone before the next one is built
        // where it stood.
        w.Step();
    }
}

TEST_F(DoorTest, ClosingQuestDoorOneAtStepOneAdvancesTheQuestAndAnyCallerCounts) {
    game::Door* door = MakeDoor("door", 1.5f);
    door->doorID = 1;
    door->InteractDoor(0);  // opened at step 0: nothing
    Settle();
    EXPECT_EQ(GameControll::questCount, 0);
    // The step is raised while the door stands open, so the only operation that can advance the
    // quest is the closing that follows.
    GameControll::questCount = 1;
    // The mother and the car operate a side directly, as the interaction does.
    door->transform()->GetChild(1)->GetComponent<game::DoorSiders>()->InteractWithDoor();
    EXPECT_EQ(door->state, 0);
    EXPECT_EQ(GameControll::questCount, 2);
    EXPECT_EQ(Popup(), "Find the Key of the Locker!");
}

TEST_F(DoorTest, ADoorOpensOnlyOnceEveryLockHoldingItIsOpen) {
    game::Door* door = MakeDoor("door", 3);
    game::Lock* first = MakeLock("first", 1.5f, door, 4, 0.5f);
    game::Lock* second = MakeLock("second", 1.5f, door, 5, -0.5f);
    // Making a lock for a door also raises that door's count. The rest of the test depends on it,
    // hence the assertion.
    ASSERT_EQ(door->locksCount, 2);
    first->UnlockLock();
    EXPECT_EQ(door->locksCount, 1);
    // The door has no key lock here, so the one remaining lock is all that holds it, and the
    // attempt plays the try clip.
    door->InteractDoor(0);
    EXPECT_EQ(Clip(door), "TryOpen");
    EXPECT_EQ(door->state, 0);
    // The try clip has to finish as well, or the door could still be busy when it is tried again.
    Settle();
    second->UnlockLock();
    EXPECT_EQ(door->locksCount, 0);
    door->InteractDoor(0);
    EXPECT_EQ(door->state, 1);
}

TEST_F(DoorTest, MoreLocksThanTheCountNeverTakeItBelowZero) {
    game::Door* door = MakeDoor("door", 3);
    game::Lock* first = MakeLock("first", 1.5f, door, 4, 0.5f);
    game::Lock* second = MakeLock("second", 1.5f, door, 5, -0.5f);
    // Two locks now lower a count of 1: the first takes it to 0, and the second must leave it
    // there instead of reaching -1.
    door->locksCount = 1;  // the scene counted one lock of the two
    first->UnlockLock();
    second->UnlockLock();
    EXPECT_EQ(door->locksCount, 0);
    door->InteractDoor(0);
    EXPECT_EQ(door->state, 1);
    // A count already below 0 (a scene or saved value) holds nothing either.
    Settle();
    door->locksCount = -2;
    // The door was opened above, so this operation closes it. A door that asked for a count of
    // exactly 0 would refuse here.
    door->InteractDoor(0);
    EXPECT_EQ(door->state, 0);
    EXPECT_EQ(Clip(door), "CloseA");
}

TEST_F(DoorTest, UnlockingADoorStillHeldByALockOnlyClearsTheKeyLock) {
    game::Door* door = MakeDoor("door", 3);
    // The latch adds one to the door's count, which is separate from the key lock set on the next
    // line. Either of them is enough to keep the door shut.
    MakeLock("latch", 1.5f, door, 4, 0.6f);
    door->locked = true;
    door->UnlockDoor();
    EXPECT_FALSE(door->locked);
    EXPECT_EQ(Popup(), "Door is now Unlocked!");
    // The popup has announced the door as unlocked, but the count is still 1, so the door is only
    // tried and stays closed.
    door->InteractDoor(0);
    EXPECT_EQ(Clip(door), "TryOpen");
    EXPECT_EQ(door->state, 0);
}

TEST_F(DoorTest, TheLastLockLetsAPhysicsDoorSwingAndARestoreDoesTheSame) {
    // The two restored values act independently: the state picks the clip, and the count alone
    // decides whether the body moves freely. A door saved open with a lock left therefore plays
    // its opening clip but stays kinematic.
    struct Case {
        const char* what;
        int locksCount;
        int state;
        const char* clip;
        bool dynamic;
    } cases[] = {
        {"closed, no lock left", 0, 0, "", true},
        {"open from A, no lock left", 0, 1, "OpenA", true},
        {"open from B, a lock left", 1, 2, "OpenB", false},
        {"closed, a lock left", 1, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::Door* door = MakeDoor("door", 1.5f);
        auto* body = door->gameObject()->AddComponent<Rigidbody>();
        body->isKinematic = true;
        door->locksCount = c.locksCount;
        door->state = c.state;
        // The fields are set directly beforehand, as a saved game would leave them, and this one
        // call has to derive both the clip and the body from them.
        door->LoadState();
        EXPECT_EQ(Clip(door), c.clip);
        EXPECT_EQ(body->isKinematic, !c.dynamic);
        Object::Destroy(door->transform()->parent()->gameObject());
        w.Step();
    }
    // Opening its one lock turns it dynamic.
    game::Door* door = MakeDoor("door", 3);
    auto* body = door->gameObject()->AddComponent<Rigidbody>();
    body->isKinematic = true;
    game::Lock* lock = MakeLock("padlock", 1.5f, door, 4);
    // Updating the state with a lock still in place must leave the body kinematic. This shows that
    // the change further down comes from the unlocking.
    door->UpdateState();
    EXPECT_TRUE(body->isKinematic);
    // The test makes no further update call, so opening the last lock must itself refresh the door
    // it holds.
    lock->UnlockLock();
    EXPECT_FALSE(body->isKinematic);
}

TEST_F(DoorTest, TheRayReportsTheSideOfAPhysicsDoorWhoseHalvesCarryTheirOwnBodies) {
    game::Door* door = MakeDoor("door", 1.5f);
    door->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    w.Step();
    // A half without a body of its own is reported as the door's body, which is no target.
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(Eye(), Vector3::forward(), hit, 2.5f, LayerBit(scenes::kDoorsLayer)));
    EXPECT_EQ(hit.transform()->gameObject(), door->gameObject());
    // The ray does hit the door, but the object reported is the door itself and not one of its
    // halves, so the check yields nothing to interact with.
    EXPECT_EQ(interact->RayCastCheck(), nullptr);
    Transform* sideA = door->transform()->GetChild(0);
    for (int i = 0; i < 2; ++i)
        door->transform()->GetChild(i)->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    // A frame passes after the bodies are added, before the ray is cast again.
    w.Step();
    EXPECT_EQ(interact->RayCastCheck(), sideA->gameObject());
    Press("Interact");
    // State 1 is the state of a door opened from side A, so the half the ray reported is also the
    // side that was operated.
    EXPECT_EQ(door->state, 1);
}

TEST_F(DoorTest, AnOpenedLockDropsAndPlaysItsClipAndARestoredOneDoesAgain) {
    struct Case {
        bool open;
        bool dropped;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open ? "open" : "closed");
        // The lock is made without a door, so restoring it must work when there is none to inform.
        game::Lock* lock = MakeLock("padlock", 1.5f, nullptr, 4);
        lock->isOpen = c.open;
        lock->LoadState();
        // A restored open lock has a body that is free to fall, while a closed one stays kinematic
        // where it hangs.
        EXPECT_EQ(lock->GetComponent<Rigidbody>()->isKinematic, !c.dropped);
        EXPECT_EQ(lock->lockAnimation->IsPlaying("LockOpen"), c.dropped);
        EXPECT_EQ(Plays("padlockUnlock"), 0);  // a restore makes no sound
        Object::Destroy(lock->gameObject());
        w.Step();
    }
    // Without an animation of its own, the one set in the scene plays.
    GameObject* shackle = scenes::NewObject("shackle");
    // The animation sits on an object of its own, apart from the lock, so the lock can reach it
    // only through the field set below.
    auto* clips = shackle->AddComponent<Animation>();
    AnimationClip open;
    open.name = "LockOpen";
    clips->AddClip(open);
    GameObject* g = Box("latch", 1.5f);
    auto* lock = g->AddComponent<game::Lock>();
    // Both fields are filled in by hand before unlocking: the lock needs the animation and also
    // the name of the clip to play from it.
    lock->lockAnimation = clips;
    lock->unlockAnim = "LockOpen";
    lock->UnlockLock();
    EXPECT_TRUE(lock->isOpen);
    EXPECT_TRUE(clips->IsPlaying("LockOpen"));
}

}  // namespace
}  // namespace gameplay_tests
