// The level's interactables as built: what the ray can hit and what it cannot, the items list,
// doors that clear their doorways, drawers that show their keys, the latch, the hint zone and
// the puzzle with its hatch.
#include <set>
#include <string>

#include "gameplay/door.hpp"
#include "gameplay/door_siders.hpp"
#include "gameplay/interact.hpp"
#include "gameplay/inventory.hpp"
#include "gameplay/item.hpp"
#include "gameplay/items_database.hpp"
#include "gameplay/lock.hpp"
#include "gameplay/puzzle.hpp"
#include "gameplay/puzzle_block.hpp"
#include "gameplay/trigger_events.hpp"
#include "level_fixture.hpp"

using namespace platform;
using game::GameControll;

namespace gameplay_tests {
namespace {

// Opens the built level and checks that its parts fit the rules the interaction code relies on:
// layers and tags for the ray, ids shared by items, keys and locks, and events bound to the right
// object. RayHit looks through the player's own layer mask, so a test sees the targets a press
// would see. OpenFromA skips the key and plays the opening, after which tests look again at what
// the ray meets. SetUp opens escape mode, and a test that needs the other mode opens the level
// again, which also refreshes the handles.
class LevelInteractablesTest : public LevelTest {
  protected:
    void SetUp() override { OpenLevel(); }
    /// The first object the interaction ray meets from `from` along `along`, or null.
    GameObject* RayHit(Vector3 from, Vector3 along, float reach = 2.5f) {
        RaycastHit hit;
        int mask = pc->playerInteract->interactLayers;
        if (!Physics::Raycast(from, along, hit, reach, mask)) return nullptr;
        // The transform of a hit is that of the rigidbody above the collider, if there is one, so
        // the object returned may be a parent of the collider that was struck.
        return hit.transform()->gameObject();
    }
    /// Unlocks and opens `door` from side A and lets its clip run.
    void OpenFromA(game::Door* door) {
        // This lifts the key lock only. Latches are counted apart in locksCount, so a caller with
        // a latched door has to clear that first.
        door->locked = false;
        door->InteractDoor(0);
        // The door moves with its clip, so a ray cast before the clip has run could still meet it
        // in the doorway.
        w.RunFor(1.2f);
    }
};

TEST_F(LevelInteractablesTest, EveryTargetCarriesTheTagOnItsLayerAndEveryZoneLetsRaysPass) {
    for (bool tease : {false, true}) {
        SCOPED_TRACE(tease ? "Tease" : "School Env");
        OpenLevel(tease);
        // The set is made anew in each pass, because opening the level again replaces the objects
        // it points to.
        std::set<GameObject*> targets;
        for (auto* s : FindObjectsOfType<game::DoorSiders>()) {
            // A side the car drives into is a zone (below), not something to press.
            if (auto* c = s->GetComponent<Collider>(); c && c->isTrigger) continue;
            EXPECT_EQ(s->gameObject()->layer(), scenes::kDoorsLayer) << s->name();
            // The ray reports a body's object: a side under a body would not be the target.
            EXPECT_EQ(s->GetComponentInParent<Rigidbody>(), nullptr) << s->name();
            targets.insert(s->gameObject());
        }
        for (auto* i : FindObjectsOfType<game::Item>())
            targets.insert(i->gameObject());
        for (auto* l : FindObjectsOfType<game::Lock>())
            targets.insert(l->gameObject());
        for (auto* b : FindObjectsOfType<game::PuzzleBlock>())
            if (b->GetComponent<Collider>()) targets.insert(b->gameObject());
        for (GameObject* g : targets) {
            SCOPED_TRACE(g->name());
            EXPECT_EQ(g->tag(), "Interact");
            // The mask holds one bit for each layer while layer() is an index, so the index is
            // turned into its bit before the two are compared.
            EXPECT_NE(pc->playerInteract->interactLayers & LayerBit(g->layer()), 0);
        }
        for (auto* c : FindObjectsOfType<Collider>()) {
            if (c->isTrigger) {
                // A trigger on a layer the ray can hit would stop it in mid-air and hide the
                // target behind the zone.
                EXPECT_EQ(c->gameObject()->layer(), Layers::IgnoreRaycast) << c->name();
            }
        }
    }
}

TEST_F(LevelInteractablesTest, EveryItemHasAnEntryWithAHandAndOnlyTheQuestKeysStartTheQuest) {
    const game::Inventory& inventory = *pc->inventory;
    const auto& items = inventory.database->Items;
    std::set<int> listed;
    for (const game::Database& e : items) {
        // The hand must be a valid index into handsPos, from 0 to its size less one. Outside that
        // range AddItem falls back to hand 0 with a warning.
        EXPECT_GE(e.handPosID, 0) << e.name;
        EXPECT_LT(e.handPosID, static_cast<int>(inventory.handsPos.size())) << e.name;
        listed.insert(e.id);
    }
    // Id 20 is looked for although escape mode is open, so the items list has to hold the tease
    // entries in this mode too.
    EXPECT_TRUE(listed.count(20)) << "the tease items";
    std::set<int> questIDs;
    for (auto* item : FindObjectsOfType<game::Item>()) {
        SCOPED_TRACE(item->name());
        EXPECT_TRUE(listed.count(item->itemID));
        EXPECT_NE(item->GetComponent<Rigidbody>(), nullptr);
        EXPECT_NE(item->pickupSound, nullptr);
        // Ids 1 to 3 are the ones that start the quest when taken at step 0. Collecting them in a
        // set shows that each is present in the level.
        if (item->itemID >= 1 && item->itemID <= 3) questIDs.insert(item->itemID);
    }
    EXPECT_EQ(questIDs, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(gc->questKey->GetComponent<game::Item>()->itemID, 1);
    EXPECT_EQ(gc->questKey2->GetComponent<game::Item>()->itemID, 2);
    EXPECT_EQ(gc->questKey3->GetComponent<game::Item>()->itemID, 3);
}

TEST_F(LevelInteractablesTest, TheQuestDoorsAreLockedByTheirKeysAndCountForTheirSteps) {
    struct Case {
        const char* what;
        game::Door* door;
        int keyID, doorID;
    } cases[] = {
        {"store room", gc->questDoor.get(), 1, 1},
        {"locker", gc->questDoor2.get(), 2, 2},
        {"main door", gc->questDoor3.get(), 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.door->locked);
        EXPECT_EQ(c.door->keyID, c.keyID);
        EXPECT_EQ(c.door->doorID, c.doorID);
        // With no latches counted, the key alone holds these doors, unlike the cupboard drawer,
        // which starts with a count of 1.
        EXPECT_EQ(c.door->locksCount, 0);
        EXPECT_TRUE(c.door->isDoor);
    }
}

TEST_F(LevelInteractablesTest, AnOpenedDoorClearsItsDoorway) {
    struct Case {
        const char* what;
        game::Door* door;
        Vector3 from, along;  // a ray across the doorway, from side A
    } cases[] = {
        {"store room", gc->questDoor.get(), {0.5f, 1, 0}, {1, 0, 0}},
        {"main door", gc->questDoor3.get(), {0, 1, -4.5f}, {0, 0, -1}},
        {"locker", gc->questDoor2.get(), {8.2f, 1.4f, 3.5f}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* before = RayHit(c.from, c.along);
        ASSERT_NE(before, nullptr);
        EXPECT_EQ(before->GetComponent<game::DoorSiders>()->genDoor.get(), c.door);
        // Side 0 confirms that the ray starts on side A, the side OpenFromA then uses.
        EXPECT_EQ(before->GetComponent<game::DoorSiders>()->doorSideID, 0);
        OpenFromA(c.door);
        EXPECT_EQ(c.door->state, 1);
        GameObject* after = RayHit(c.from, c.along);
        // Once open, the ray may meet nothing, a plain object or another door's side; only this
        // door's own side fails. The null test comes first to guard the lookups after it, and the
        // name is read only on failure, when there is an object.
        EXPECT_TRUE(!after || !after->GetComponent<game::DoorSiders>() ||
                    after->GetComponent<game::DoorSiders>()->genDoor.get() != c.door)
            << after->name();
    }
    // The open store room door lets the child walk through.
    PlaceFeetAt({0.5f, 0, 0});
    // A yaw of 90 degrees turns forward to +x. The 2.5 metre ray from x 0.5 met the closed door,
    // so the door lies before x 3, and feet beyond 4.5 are through it.
    pc->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Walk(0, 1, 1.5f);
    EXPECT_GT(Feet().x, 4.5f);
}

TEST_F(LevelInteractablesTest, ADrawerHidesItsKeyUntilItIsOpen) {
    struct Case {
        const char* what;
        GameObject* key;
        const char* drawer;
    } cases[] = {
        {"study table", gc->questKey.get(), "StudyTableDrawer"},
        {"cupboard", gc->questKey2.get(), "CupboardDrawer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* drawer = Find(c.drawer)->GetComponent<game::Door>();
        ASSERT_NE(drawer, nullptr);
        EXPECT_FALSE(drawer->isDoor);
        // From above and in front of the furniture, the key is no target while shut.
        Vector3 key = c.key->transform()->position();
        // The eye is 0.9 up and 0.7 out from the key, about 1.14 metres away and well within the
        // ray's reach. A miss is therefore due to the furniture, not to the distance.
        Vector3 eye = key + Vector3(0, 0.9f, 0) - drawer->transform()->forward() * 0.7f;
        Vector3 toKey = (key - eye).normalized();
        EXPECT_NE(RayHit(eye, toKey), c.key);
        // The cupboard drawer starts with a latch counted, and OpenFromA would not open it while
        // that count stands.
        drawer->locksCount = 0;
        OpenFromA(drawer);
        Vector3 opened = c.key->transform()->position();
        EXPECT_GT(Vector3::Distance(opened, key), 0.25f);  // it came out with the drawer
        // The key has moved with the drawer, so the eye is placed again from its new position.
        eye = opened + Vector3(0, 0.9f, 0) - drawer->transform()->forward() * 0.7f;
        EXPECT_EQ(RayHit(eye, (opened - eye).normalized()), c.key);
    }
}

TEST_F(LevelInteractablesTest, TheCupboardDrawerIsHeldByALatchThatTheToolOpens) {
    auto* drawer = Find("CupboardDrawer")->GetComponent<game::Door>();
    auto* latch = Find("CupboardLatch")->GetComponent<game::Lock>();
    EXPECT_EQ(latch->door.get(), drawer);
    EXPECT_EQ(drawer->locksCount, 1);
    auto* tool = Find("LatchTool")->GetComponent<game::Item>();
    EXPECT_EQ(latch->needItem, tool->itemID);
    // This try must fail on the latch alone. The same call succeeds below, after nothing but the
    // latch has been released.
    drawer->InteractDoor(0);
    EXPECT_EQ(drawer->state, 0);
    latch->UnlockLock();
    EXPECT_EQ(drawer->locksCount, 0);
    EXPECT_FALSE(latch->GetComponent<Rigidbody>()->isKinematic);  // it drops
    w.RunFor(1);
    drawer->InteractDoor(0);
    EXPECT_EQ(drawer->state, 1);
}

TEST_F(LevelInteractablesTest, TheStoreRoomZoneGivesItsHintThroughTheController) {
    auto* zone = FindObjectOfType<game::TriggerEvents>();
    ASSERT_NE(zone, nullptr);
    ASSERT_EQ(zone->interactEvent.bindings().size(), 1u);
    const EventBinding& b = zone->interactEvent.bindings()[0];
    EXPECT_EQ(b.target.get(), gc.get());
    EXPECT_EQ(b.method, "ShowHintPanel");
    zone->interactEvent.Invoke();
    // The expected text comes from the binding's own argument, so the hint can be reworded in the
    // level without touching this test.
    EXPECT_EQ(pc->playerInteract->popupText->text, CallArgText(b.arg));
}

TEST_F(LevelInteractablesTest, ThePuzzleStartsTwoMovesFromSolvedAndSolvingOpensTheHatch) {
    auto* puzzle = FindObjectOfType<game::Puzzle>();
    ASSERT_NE(puzzle, nullptr);
    ASSERT_EQ(puzzle->blocks.size(), 9u);
    // A shuffled start would make the two fixed moves below meaningless.
    EXPECT_FALSE(puzzle->randomize);
    EXPECT_FALSE(puzzle->CheckBlocks());
    auto* hatch = Find("Hatch")->GetComponent<game::Door>();
    // Block 6 goes first and must leave the puzzle unsolved; block 7 then completes it.
    puzzle->blocks[6]->PuzzleMoveBlock();
    EXPECT_FALSE(puzzle->activated);
    puzzle->blocks[7]->PuzzleMoveBlock();
    EXPECT_TRUE(puzzle->activated);
    // No step is run in between, so the last move itself must set the hatch to open.
    EXPECT_EQ(hatch->state, 1);
}

}  // namespace
}  // namespace gameplay_tests
