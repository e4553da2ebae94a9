// The interaction ray: what counts as a target, the buttons and crosshair it sets, what the
// "Interact" button does to each kind of target, the popup lines and the start texts.
#include <memory>
#include <string>

#include "gameplay/interact_call_event.hpp"
#include "gameplay/mission_pickup.hpp"
#include "interact_fixture.hpp"

using namespace platform;
using game::GameControll;

namespace gameplay_tests {
namespace {

// Stand-ins of the mission components, which the interaction knows only by class name.
class Dart : public Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(Dart)
};
class SmallBall : public Behaviour {
    PLATFORM_COMPONENT_WITHOUT_METHODS(SmallBall)
};

// Reads the state the interaction leaves on the screen as short strings and colours, so that the
// tables below can list it. A test puts its target before the child, steps a frame or presses a
// button, then compares; objects of a table case are removed before the next, or they would stand
// in the ray's way.
class InteractTest : public StageTest {
  protected:
    bool Shown(const Ref<Image>& image) { return image->enabled(); }
    /// Which of the three interaction buttons are shown, as "100", "010" ...
    std::string Buttons() {
        std::string s;
        for (const Ref<Image>* b :
             {&interact->interactButton, &interact->interactButton2, &interact->interactButton3})
            s += Shown(*b) ? '1' : '0';
        return s;
    }
    /// Which of the mission buttons (car, heli, gun, music) are active.
    std::string MissionButtons() {
        std::string s;
        // Mission buttons are switched as whole objects, so activeSelf is read here, while the
        // interaction buttons are images that are enabled or disabled. "1000" means the car button
        // alone.
        for (const Ref<GameObject>* b :
             {&gc->carEnterBtn, &gc->heliEnterBtn, &gc->gunButton2, &gc->musicButton})
            s += (*b)->activeSelf() ? '1' : '0';
        return s;
    }
    // Starting from all four shown tells two outcomes apart: "1111" afterwards means the frame
    // left them alone, "0000" that it hid them.
    void ShowAllMissionButtons() {
        for (const Ref<GameObject>* b :
             {&gc->carEnterBtn, &gc->heliEnterBtn, &gc->gunButton2, &gc->musicButton})
            (*b)->SetActive(true);
    }
    Color Crosshair() { return interact->interactTarget->color; }
    /// Removes a test object; it is gone at the end of the frame this steps.
    void Remove(GameObject* g) {
        Object::Destroy(g);
        w.Step();
    }
};

TEST_F(InteractTest, OnlyTaggedObjectsOnTheRaysLayersWithinItsLengthAreTargets) {
    // A box's near face lies 0.2 m before its centre. At 2.6 the ray has to travel 2.4 m and hits;
    // at 3 it would need 2.8 m and misses, so the reach lies between the two.
    struct Case {
        const char* what;
        float ahead;  // centre of a 0.4 m box
        int layer;
        const char* tag;
        bool target;
    } cases[] = {
        {"interactable", 2, scenes::kInteractableLayer, "Interact", true},
        {"a door side", 2, scenes::kDoorsLayer, "Interact", true},
        {"its near face within reach", 2.6f, scenes::kInteractableLayer, "Interact", true},
        {"beyond reach", 3, scenes::kInteractableLayer, "Interact", false},
        {"another tag", 2, scenes::kInteractableLayer, "Untagged", false},
        {"a layer outside the mask", 2, Layers::Default, "Interact", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* box = Box("box", c.ahead, c.layer, c.tag);
        w.Step();
        EXPECT_EQ(interact->RayCastCheck(), c.target ? box : nullptr);
        EXPECT_EQ(Buttons(), c.target ? "100" : "000");
        EXPECT_EQ(Crosshair(), c.target ? Color::green() : Color::white());
        Remove(box);
    }
}

TEST_F(InteractTest, ABalloonStraightAheadTurnsTheCrosshairGreenAtAnyDistance) {
    // At 40 m and on the Default layer the balloon fails both tests of a target, so the green
    // crosshair must come from its tag and not from RayCastCheck.
    GameObject* balloon = Box("balloon", 40, Layers::Default, "ballon");
    w.Step();
    EXPECT_EQ(interact->RayCastCheck(), nullptr);
    EXPECT_EQ(Buttons(), "000");
    EXPECT_EQ(Crosshair(), Color::green());
    // Anything else in front of it hides it: with no target the crosshair stays white.
    GameObject* wall = Box("wall", 20, Layers::Default, "Untagged");
    w.Step();
    EXPECT_EQ(Crosshair(), Color::white());
    Remove(wall);
    w.Step();
    EXPECT_EQ(Crosshair(), Color::green());
    Remove(balloon);
    w.Step();
    EXPECT_EQ(Crosshair(), Color::white());
}

TEST_F(InteractTest, TheButtonsFollowTheFirstKindTheTargetCarries) {
    // A plain target hides the mission buttons and a flagged pickup leaves just its own, but an
    // item, a dart, a ball or a pickup without a flag does not touch them. A pickup shows none of
    // the three interaction buttons, flagged or not.
    struct Case {
        const char* what;
        std::function<void(GameObject*)> make;
        const char* buttons;
        const char* missionButtons;  // after all four were shown
    } cases[] = {
        {"plain", [](GameObject*) {}, "100", "0000"},
        {"item", [](GameObject* g) { g->AddComponent<game::Item>(); }, "010", "1111"},
        {"dart", [](GameObject* g) { g->AddComponent<Dart>(); }, "001", "1111"},
        {"ball", [](GameObject* g) { g->AddComponent<SmallBall>(); }, "010", "1111"},
        {"item and dart",
         [](GameObject* g) {
             // The dart is added first and the item still decides, so the kind counts and not the
             // order of adding.
             g->AddComponent<Dart>();
             g->AddComponent<game::Item>();
         },
         "010", "1111"},
        {"pickup without a flag", [](GameObject* g) { g->AddComponent<game::MissionPickup>(); },
         "000", "1111"},
        {"car pickup",
         [](GameObject* g) { g->AddComponent<game::MissionPickup>()->carPick = true; }, "000",
         "1000"},
        {"music pickup",
         [](GameObject* g) { g->AddComponent<game::MissionPickup>()->musicPick = true; }, "000",
         "0001"},
        // Flags are tested car, heli, gun, music, whatever their declaration order.
        {"heli and gun pickup",
         [](GameObject* g) {
             auto* p = g->AddComponent<game::MissionPickup>();
             // Both flags are set, and "0100" shows that heli is taken before gun.
             p->gunPick = p->heliPick = true;
         },
         "000", "0100"},
        {"gun and music pickup",
         [](GameObject* g) {
             auto* p = g->AddComponent<game::MissionPickup>();
             // Gun is tested before music, so only the third digit stays on.
             p->gunPick = p->musicPick = true;
         },
         "000", "0010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* box = Box("box", 1.5f);
        c.make(box);
        ShowAllMissionButtons();
        w.Step();
        EXPECT_EQ(Buttons(), c.buttons);
        EXPECT_EQ(MissionButtons(), c.missionButtons);
        EXPECT_EQ(Crosshair(), Color::green());
        Remove(box);
    }
}

TEST_F(InteractTest, AMissionButtonSurvivesTurningToAnItemButNotToAPlainInteractable) {
    GameObject* car = Box("car", 1.5f);
    car->AddComponent<game::MissionPickup>()->carPick = true;
    // As far sideways as ahead puts the key 45 degrees to the right and the shelf 45 to the left,
    // which the turns below match. The ray enters such a box at its near corner, about 1.3 * 1.41
    // = 1.84 m away, still within reach.
    GameObject* key = Box("key", 1.5f, scenes::kInteractableLayer, "Interact", 1.5f);
    key->AddComponent<game::Item>();
    GameObject* shelf = Box("shelf", 1.5f, scenes::kInteractableLayer, "Interact", -1.5f);
    w.Step();
    EXPECT_EQ(MissionButtons(), "1000");
    // Turn right to the item: the car's button stays.
    pc->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    w.Step();
    // Asserted, because if the turn missed the key, the button checks after it would be about some
    // other target.
    ASSERT_EQ(interact->RayCastCheck(), key);
    EXPECT_EQ(Buttons(), "010");
    EXPECT_EQ(MissionButtons(), "1000");
    // On to the plain shelf: it goes.
    pc->transform()->SetRotation(Quaternion::Euler(0, -45, 0));
    w.Step();
    ASSERT_EQ(interact->RayCastCheck(), shelf);
    EXPECT_EQ(MissionButtons(), "0000");
    // Back to the car, then away at nothing: it goes too, with the interaction buttons.
    pc->transform()->SetRotation(Quaternion::identity());
    w.Step();
    EXPECT_EQ(MissionButtons(), "1000");
    pc->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    w.Step();
    EXPECT_EQ(MissionButtons(), "0000");
    EXPECT_EQ(Buttons(), "000");
}

TEST_F(InteractTest, AnObjectWithAnEventAndAnItemOnlyFiresItsEvent) {
    game::Item* item = MakeItem("key", 1, 1.5f);
    int fired = 0;
    item->gameObject()->AddComponent<game::InteractCallEvent>()->interactEvent.AddListener(
        [&] { ++fired; });
    Press("Interact");
    // The event takes the whole press: the item beside it is neither heard nor taken, and the
    // quest does not advance. A CurrentItemID of -1 is the empty hand.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(inventory->CurrentItemID, -1);
    EXPECT_EQ(Plays("keyPickup"), 0);
    EXPECT_EQ(GameControll::questCount, 0);
}

TEST_F(InteractTest, PressingInteractOnAnItemPlaysItsSoundAtTheCameraAndTakesIt) {
    // The last argument is the hand stored in the items list; 1 is why the item must end up under
    // handsPos[1].
    game::Item* item = MakeItem("tool", 4, 1.5f, 1);
    Press("Interact");
    EXPECT_EQ(Plays("toolPickup"), 1);
    // The pickup has to be the newest entry of the log. It is read before the next step, as later
    // plays could add to the log.
    const AudioPlay& play = AudioState().plays.back();
    EXPECT_EQ(play.clip, "toolPickup");
    EXPECT_EQ(play.position, Eye());
    EXPECT_EQ(inventory->CurrentItemID, 4);
    EXPECT_EQ(inventory->CurrentItem.get(), item->gameObject());
    EXPECT_EQ(item->transform()->parent(), inventory->handsPos[1].get());
    // Held on the camera layer, it is no target any more, and pressing again does nothing.
    w.Step();
    EXPECT_EQ(interact->RayCastCheck(), nullptr);
    Press("Interact");
    EXPECT_EQ(Plays("toolPickup"), 1);
    EXPECT_EQ(inventory->CurrentItemID, 4);
}

TEST_F(InteractTest, ADartOrABallIsHandedToTheControllerAfterTheHeldItemIsDropped) {
    for (bool dart : {true, false}) {
        SCOPED_TRACE(dart ? "dart" : "ball");
        // Hold makes its item 8 m ahead and puts it straight into the hand, so the ray is free for
        // the throwable at 1.5 m.
        game::Item* held = Hold(5);
        GameObject* throwable = Box("throwable", 1.5f);
        if (dart)
            throwable->AddComponent<Dart>();
        else
            throwable->AddComponent<SmallBall>();
        Press("Interact");
        EXPECT_EQ(inventory->CurrentItemID, -1);
        EXPECT_FALSE(inventory->CurrentItem);
        // Dropped means taken off the hand, with no parent, and given back to physics: MakeItem
        // made the body kinematic, and the drop has to clear that.
        EXPECT_EQ(held->transform()->parent(), nullptr);
        EXPECT_FALSE(held->GetComponent<Rigidbody>()->isKinematic);
        Remove(throwable);
        Remove(held->gameObject());
    }
}

TEST_F(InteractTest, ALockOpensOnlyForItsItemWhileClosed) {
    // A closed lock opens when the held id equals needItem, and the empty hand counts as -1. So -1
    // against -1 opens, while holding 4 against -1 does not: a lock that needs nothing wants an
    // empty hand.
    struct Case {
        const char* what;
        int held;  // -1: empty hand
        int needItem;
        bool alreadyOpen;
        bool opens;
    } cases[] = {
        {"its item", 4, 4, false, true},
        {"another item", 3, 4, false, false},
        {"an empty hand", -1, 4, false, false},
        {"already open", 4, 4, true, false},
        {"needing nothing, with an empty hand", -1, -1, false, true},
        {"needing nothing, with an item", 4, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::Item* item = c.held >= 0 ? Hold(c.held) : nullptr;
        game::Lock* lock = MakeLock("latch", 1.5f, nullptr, c.needItem);
        lock->isOpen = c.alreadyOpen;
        Press("Interact");
        EXPECT_EQ(Plays("latchUnlock"), c.opens ? 1 : 0);
        EXPECT_EQ(lock->isOpen, c.opens || c.alreadyOpen);
        // Opening releases the lock's body from its place. In the "already open" case only the
        // flag was set beforehand, so the body stays kinematic and no clip or sound starts.
        EXPECT_EQ(lock->GetComponent<Rigidbody>()->isKinematic, !c.opens);
        EXPECT_EQ(lock->GetComponent<Animation>()->IsPlaying("LockOpen"), c.opens);
        // The item stays in hand: this lock does not use it up.
        EXPECT_EQ(inventory->CurrentItemID, c.held);
        // Plays counts from the start of the run and each case names its lock "latch", so without
        // clearing the log a later case would also count the earlier unlock.
        AudioState().plays.clear();
        Remove(lock->gameObject());
        if (item) Remove(item->gameObject());
    }
}

TEST_F(InteractTest, ALockCanUseUpTheItemAndPlayAHandClipWithIt) {
    // Kept as a Ref, which turns empty once the item is destroyed; a plain pointer could not be
    // asked that at the end.
    Ref<game::Item> item = Hold(4, 1);
    game::Lock* lock = MakeLock("latch", 1.5f, nullptr, 4);
    lock->removeAfterOpen = true;
    lock->playItemAnim = true;
    lock->itemAnimation = "Unlatch";
    Press("Interact");
    EXPECT_TRUE(lock->isOpen);
    EXPECT_EQ(inventory->CurrentItemID, -1);
    // The item was listed for hand 1, so the clip plays on that hand and the other one stays
    // still.
    EXPECT_TRUE(inventory->handsPos[1]->GetComponent<Animation>()->IsPlaying("Unlatch"));
    EXPECT_FALSE(inventory->handsPos[0]->GetComponent<Animation>()->isPlaying());
    EXPECT_FALSE(item);  // destroyed at the end of the frame of the press
}

TEST_F(InteractTest, ADrawerShowsARandomLineOnEveryPressButClosingFromSideA) {
    game::Door* drawer = MakeDoor("drawer", 1.5f);
    drawer->isDoor = false;
    Transform* frame = drawer->transform()->parent();
    Vector3 at = frame->position();
    const auto& lines = interact->popupMsgs;
    // The random lines start at index 2, so three lines are the fewest that leave one to draw.
    ASSERT_GE(lines.size(), 3u);
    // State 0 is closed, 1 open from side A and 2 open from side B. Closing from A is the one
    // press without a line; closing from B draws one just as opening does.
    struct Case {
        const char* what;
        int sideFacing;  // 0: the side the child sees first
        int stateBefore;
        bool randomLine;
    } cases[] = {
        {"closed, from A", 0, 0, true},
        {"open from A, closing", 0, 1, false},
        {"closed, from B", 1, 0, true},
        {"open from B, closing", 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Turned round, its side B faces the child.
        frame->SetRotation(Quaternion::Euler(0, c.sideFacing == 0 ? 0 : 180, 0));
        // The hinge is at one edge of the 1 m leaf, so a half turn swings the leaf to the other
        // side. Moving the frame by 1 puts it back: a hinge at -0.5 covers -0.5 to 0.5, and turned
        // at 0.5 it covers the same span.
        frame->SetPosition(at + Vector3(c.sideFacing == 0 ? 0 : 1, 0, 0));
        // Its state is set; its leaf stays where the child sees it.
        drawer->state = c.stateBefore;
        drawer->transform()->SetLocalRotation(Quaternion::identity());
        interact->popupText->text = "before";
        w.Step();
        Press("Interact");
        bool drawn = false;
        // Which line is drawn is left to chance, so a match with any line from index 2 on counts.
        for (size_t i = 2; i < lines.size(); ++i)
            drawn = drawn || Popup() == lines[i];
        EXPECT_EQ(drawn, c.randomLine) << Popup();
        if (!c.randomLine) {
            EXPECT_EQ(Popup(), "before");
        }
        // The clip must run out, or it would still move the leaf while the next case sets its
        // pose.
        Settle();
    }
}

TEST_F(InteractTest, TooFewPopupLinesAreSkippedWithOneWarning) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        bool isDoor, locked;
        const char* shown;
    } cases[] = {
        {"a drawer with one line", {"locked"}, false, false, "before"},
        {"a locked drawer with one line", {"locked"}, false, true, "locked"},
        {"a locked door without lines", {}, true, true, "before"},
        {"a drawer without lines", {}, false, false, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new level for each case, since every case expects its own single warning from two
        // presses. The lines are replaced after this, because OpenStage fetches the interact
        // component anew.
        OpenStage();
        interact->popupMsgs = c.lines;
        game::Door* door = MakeDoor("drawer", 1.5f);
        door->isDoor = c.isDoor;
        door->locked = c.locked;
        // The hand is empty in the new level, so key 9 is not at hand and a locked door stays
        // shut.
        door->keyID = 9;
        interact->popupText->text = "before";
        // The log and the play counts carry over from case to case, so only the increase is
        // compared.
        int warnings = w.LogCount("popup lines");
        int opens = Plays("DoorOpen");
        // Opened twice (unless locked), closed in between.
        Press("Interact");
        Settle();
        // Closes the door directly, so that the second press opens it again. Unlocked, the state
        // goes 0, 1, 0, 1 with two opening sounds; locked, it stays 0 with none.
        door->InteractDoor(0);
        Settle();
        Press("Interact");
        EXPECT_EQ(Popup(), c.shown);
        EXPECT_EQ(w.LogCount("popup lines"), warnings + 1);
        EXPECT_EQ(door->state, c.locked ? 0 : 1);
        EXPECT_EQ(Plays("DoorOpen") - opens, c.locked ? 0 : 2);
    }
}

TEST_F(InteractTest, PressingWithNoTargetDoesNothing) {
    // A held item and a marker text give a press something to disturb if it acted without a
    // target.
    Hold(4);
    interact->popupText->text = "before";
    Press("Interact");
    EXPECT_EQ(inventory->CurrentItemID, 4);
    EXPECT_EQ(Popup(), "before");
}

TEST_F(InteractTest, TheLevelStartsWithTheQuestTextOrInTeaseModeTheTeaseText) {
    struct Case {
        bool tease;
        int step;
        const char* text;
    } cases[] = {
        {false, 0, "Find the Key of Store Room!"},
        {false, 4, "Pick up the Key from the Locker!"},
        {false, 5, "Pick up the Key from the Locker!"},  // rolled back to step 4 at start
        {true, 0, "Tease your Parents until they Let you Go Out! Don't let them chase you!"},
        {true, 6, "Tease your Parents until they Let you Go Out! Don't let them chase you!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tease ? "tease" : "escape") + " at step " +
                     std::to_string(c.step));
        // The step is static and read while the level starts, so it must be set before OpenStage.
        // Step 5 then shows the text of step 4, and tease mode shows its own text at any step
        // listed.
        GameControll::questCount = c.step;
        OpenStage(c.tease);
        EXPECT_EQ(Popup(), c.text);
    }
}

TEST_F(InteractTest, QuestTextOutsideTheSixStepsLeavesThePopupAsItIs) {
    // Steps 0 to 5 have a text; -1, 6 and 7 lie just outside and change nothing. QuestText is
    // called on a running level here, so step 5 gives its own text, without the rollback at start.
    struct Case {
        int step;
        const char* text;
    } cases[] = {
        {-1, "before"},
        {0, "Find the Key of Store Room!"},
        {3, "Open the Locker in the Store Room with key"},
        {5, "Run Outside before your Parents catch you!"},
        {6, "before"},
        {7, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        // Reset on each pass, otherwise the text of step 5 would still be there when step 6 is
        // checked.
        interact->popupText->text = "before";
        GameControll::questCount = c.step;
        interact->QuestText();
        EXPECT_EQ(Popup(), c.text);
    }
}

}  // namespace
}  // namespace gameplay_tests
