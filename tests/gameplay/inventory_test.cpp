// The hand inventory: taking an item into its hand, the quest start, throwing, using up, the
// items list and what happens when the list or the hands do not fit.
#include <string>

#include "interact_fixture.hpp"

using namespace platform;
using game::GameControll;

namespace gameplay_tests {
namespace {

// Drives the hand inventory on a live stage and reads back the state it keeps together: the held
// object, its id, the hand in use and the drop button. AddItem picks a hand through the items
// list, parents the object to that hand and may advance the static quest step. RemoveItem destroys
// the held object, while DropItem lets it go into the world. An empty hand reads as id -1 with no
// object and the drop button off, and the tests check that each way of losing an item ends in that
// state.
class InventoryTest : public StageTest {};

TEST_F(InventoryTest, TakingQuestItemOneTwoOrThreeAtStepZeroStartsTheQuest) {
    struct Case {
        const char* what;
        int stepBefore;
        int itemID;   // the Item's own id
        int givenID;  // the id the caller hands over
        int stepAfter;
        const char* text;  // "" when the popup is unchanged
    } cases[] = {
        {"item 2 at step 0", 0, 2, 2, 1, "Go to the Store Room and Find the Locker!"},
        {"item 1 at step 0", 0, 1, 1, 1, "Go to the Store Room and Find the Locker!"},
        {"item 3 at step 0", 0, 3, 3, 1, "Go to the Store Room and Find the Locker!"},
        {"item 4 at step 0", 0, 4, 4, 0, ""},
        {"item 1 at step 1", 1, 1, 1, 1, ""},
        {"item 3 at step 2", 2, 3, 3, 2, ""},
        // The step follows the object's Item, not the id handed over.
        {"an item 2 handed over as 7", 0, 2, 7, 1, "Go to the Store Room and Find the Locker!"},
        {"an item 7 handed over as 2", 0, 7, 2, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The quest step is static, so each row sets it again. Otherwise the 1 left by the first
        // row would keep the later step-zero rows from starting the quest.
        GameControll::questCount = c.stepBefore;
        game::Item* item = MakeItem("key", c.itemID, 8);
        // A known text in the popup tells an untouched popup from a rewritten one; rows without a
        // text expect to read it back.
        interact->popupText->text = "before";
        inventory->AddItem(c.givenID, item->gameObject());
        EXPECT_EQ(GameControll::questCount, c.stepAfter);
        EXPECT_EQ(Popup(), *c.text ? c.text : "before");
        // The two ids part ways here. With an item 2 handed over as 7, the step goes from 0 to 1
        // because of the 2, yet the inventory remembers 7.
        EXPECT_EQ(inventory->CurrentItemID, c.givenID);
        // Emptying the hand keeps the next row's AddItem from throwing this row's item, and the
        // step lets the destruction finish.
        inventory->RemoveItem();
        w.Step();
    }
}

TEST_F(InventoryTest, ATakenItemSitsKinematicInItsHandOnTheHeldLayer) {
    game::Item* item = MakeItem("tool", 4, 8, 1);
    auto* body = item->GetComponent<Rigidbody>();
    // The body starts out movable, so finding it kinematic later proves that taking the item
    // changed it.
    body->isKinematic = false;
    pc->cameraTransform->SetLocalRotation(Quaternion::Euler(20, 0, 0));
    inventory->AddItem(4, item->gameObject());
    Transform* hand = inventory->handsPos[1].get();
    EXPECT_EQ(inventory->currentHandPos, 1);
    EXPECT_EQ(item->transform()->parent(), hand);
    EXPECT_EQ(item->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(item->transform()->rotation(), hand->rotation());
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(item->gameObject()->layer(), inventory->itemCameraLayerID);
    EXPECT_TRUE(inventory->DropButton->enabled());
    // It goes along with the hand.
    pc->transform()->SetPosition(pc->transform()->position() + Vector3(2, 0, 0));
    w.Step();
    EXPECT_EQ(item->transform()->position(), hand->position());
}

TEST_F(InventoryTest, TakingASecondItemThrowsTheFirstForwardAndSlightlyUp) {
    pc->cameraTransform->SetLocalRotation(Quaternion::Euler(30, 0, 0));  // looking down
    game::Item* first = Hold(4);
    auto* body = first->GetComponent<Rigidbody>();
    // A fully frozen body would ignore the throw, so letting go has to clear the constraints as
    // well as the kinematic flag.
    body->constraints = RigidbodyConstraints::FreezeAll;
    // The world pose is read while the first item is still held, because the next AddItem detaches
    // it. Comparing afterwards shows that losing the parent does not move or turn it.
    Quaternion inHand = first->transform()->rotation();
    Vector3 atHand = first->transform()->position();
    game::Item* second = MakeItem("second", 5, 8, 1);
    inventory->AddItem(5, second->gameObject());
    EXPECT_EQ(inventory->CurrentItem.get(), second->gameObject());
    EXPECT_EQ(first->transform()->parent(), nullptr);
    EXPECT_EQ(first->transform()->rotation(), inHand);  // keeps its hand orientation
    EXPECT_EQ(first->transform()->position(), atHand);
    EXPECT_EQ(first->gameObject()->layer(), inventory->itemLayerID);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::None);
    // Impulse 15 along the camera's forward tilted up by a tenth of its up.
    Transform* cam = pc->cameraTransform.get();
    // Adding a tenth of up tilts the direction by about 5.7 degrees, so a camera looking 30
    // degrees down throws at about 24.3 degrees down. The sum is about 1.005 long and is
    // normalized to keep the impulse at 15.
    Vector3 throwDir = (cam->forward() + cam->up() * 0.1f).normalized();
    w.Step();
    // The velocity is read after a step of simulation, so both checks leave a little room for what
    // that step adds, such as gravity.
    EXPECT_NEAR(Vector3::Angle(body->velocity, throwDir), 0, 2);
    EXPECT_NEAR(body->velocity.magnitude(), 15, 0.5f);
}

TEST_F(InventoryTest, TheDropButtonThrowsTheHeldItem) {
    game::Item* item = Hold(4);
    Press("Drop");
    EXPECT_EQ(inventory->CurrentItemID, -1);
    EXPECT_FALSE(inventory->CurrentItem);
    EXPECT_FALSE(inventory->DropButton->enabled());
    // Unlike RemoveItem, a drop leaves the object alive: it loses its parent and physics takes it
    // over again.
    EXPECT_EQ(item->transform()->parent(), nullptr);
    EXPECT_FALSE(item->GetComponent<Rigidbody>()->isKinematic);
}

TEST_F(InventoryTest, RemoveItemDestroysTheHeldItemAndBothDoNothingWithAnEmptyHand) {
    // A Ref turns false once its object is destroyed, so it can still be tested after the step
    // where a raw pointer would dangle.
    Ref<game::Item> item = Hold(4);
    inventory->RemoveItem();
    EXPECT_EQ(inventory->CurrentItemID, -1);
    EXPECT_FALSE(inventory->CurrentItem);
    EXPECT_FALSE(inventory->DropButton->enabled());
    w.Step();
    EXPECT_FALSE(item);
    // An empty hand: nothing changes, nothing is logged.
    size_t lines = w.LogLines().size();
    inventory->DropButton->SetEnabled(true);  // to see that neither touches it
    inventory->RemoveItem();
    inventory->DropItem();
    EXPECT_TRUE(inventory->DropButton->enabled());
    EXPECT_EQ(inventory->CurrentItemID, -1);
    // Comparing the total number of log lines catches a message of any wording.
    EXPECT_EQ(w.LogLines().size(), lines);
}

TEST_F(InventoryTest, TheItemsListNamesTheFirstEntryOfAnId) {
    auto& items = inventory->database->Items;
    // Id 3 stands at positions 0 and 2, and the lookup must give 0. The result is a position in
    // the list, or -1 when the id is absent or the list is empty.
    items = {{"a", 3, {}, 0}, {"b", 5, {}, 1}, {"c", 3, {}, 1}};
    EXPECT_EQ(inventory->GetDatabaseID(3), 0);
    EXPECT_EQ(inventory->GetDatabaseID(5), 1);
    EXPECT_EQ(inventory->GetDatabaseID(4), -1);
    items.clear();
    EXPECT_EQ(inventory->GetDatabaseID(3), -1);
}

TEST_F(InventoryTest, AnItemWithoutAUsableEntryGoesToHandZeroWithAWarning) {
    struct Case {
        const char* what;
        bool entry;
        int hand;
        const char* warning;
    } cases[] = {
        {"no entry", false, 0, "has no entry for item"},
        {"a hand past the last", true, 2, "which the inventory does not have"},
        {"a negative hand", true, -1, "which the inventory does not have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* g = Box("odd", 8);
        g->AddComponent<Rigidbody>();
        g->AddComponent<game::Item>()->itemID = 30;
        inventory->database->Items.clear();
        if (c.entry) inventory->database->Items.push_back({"odd", 30, {}, c.hand});
        // Starting from hand 1 makes the fallback to hand 0 visible as a change.
        inventory->currentHandPos = 1;
        // The last two rows share one warning text, so each row compares against the count before
        // it.
        int warnings = w.LogCount(c.warning);
        inventory->AddItem(30, g);
        EXPECT_EQ(w.LogCount(c.warning), warnings + 1);
        EXPECT_EQ(inventory->currentHandPos, 0);
        EXPECT_EQ(g->transform()->parent(), inventory->handsPos[0].get());
        EXPECT_EQ(inventory->CurrentItemID, 30);
        inventory->RemoveItem();
        w.Step();
    }
}

TEST_F(InventoryTest, WithoutHandsNothingIsTakenAndTheHeldItemStays) {
    game::Item* held = Hold(4);
    game::Item* other = MakeItem("other", 5, 8);
    // AddItem must find out that there is no hand before it lets go of the held item. In the other
    // order item 4 would be thrown with nothing taken in its place.
    inventory->handsPos.clear();
    inventory->AddItem(5, other->gameObject());
    EXPECT_TRUE(w.LogContains("has no hand to hold item 5"));
    EXPECT_EQ(inventory->CurrentItemID, 4);
    EXPECT_EQ(inventory->CurrentItem.get(), held->gameObject());
    EXPECT_EQ(other->transform()->parent(), nullptr);
}

TEST_F(InventoryTest, AHeldItemDestroyedElsewhereLeavesTheHandEmpty) {
    game::Item* item = Hold(4);
    // The inventory is not told of this destruction. It has to notice by itself, within the two
    // steps, that its object is gone and reset the id and the button.
    Object::Destroy(item->gameObject());
    w.Step(2);
    EXPECT_EQ(inventory->CurrentItemID, -1);
    EXPECT_FALSE(inventory->CurrentItem);
    EXPECT_FALSE(inventory->DropButton->enabled());
    // The next item is taken as into an empty hand.
    game::Item* next = MakeItem("next", 5, 8);
    inventory->AddItem(5, next->gameObject());
    EXPECT_EQ(inventory->CurrentItemID, 5);
}

TEST_F(InventoryTest, AHandClipPlaysOnTheHandOfTheHeldItem) {
    Hold(4, 1);
    inventory->PlayItemAnim("UseKey");
    EXPECT_TRUE(inventory->handsPos[1]->GetComponent<Animation>()->IsPlaying("UseKey"));
    EXPECT_FALSE(inventory->handsPos[0]->GetComponent<Animation>()->isPlaying());
    // A hand without an animation warns and plays nothing.
    Object::Destroy(inventory->handsPos[1]->GetComponent<Animation>());
    w.Step();
    inventory->PlayItemAnim("UseKey");
    EXPECT_TRUE(w.LogContains("has no animation; the clip UseKey is not played"));
}

}  // namespace
}  // namespace gameplay_tests
