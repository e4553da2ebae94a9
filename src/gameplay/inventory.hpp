// The child's one hand-held escape item: taken into one of the hand positions in front of the
// camera, thrown when dropped, used up by a lock or a door, and animated with the hand.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace game {

class ItemsDatabase;

class Inventory : public platform::Behaviour {
    PLATFORM_COMPONENT(Inventory)

    /// Hand positions in front of the camera; each carries an animation for hand clips.
    std::vector<platform::Ref<platform::Transform>> handsPos;
    /// Which hand holds which item id.
    platform::Ref<ItemsDatabase> database;
    /// Id of the held item; -1 while the hand is empty.
    int CurrentItemID = -1;
    /// The held item's object, or none.
    platform::Ref<platform::GameObject> CurrentItem;
    /// Layer of an item while it is held, and the one it gets back when dropped.
    int itemCameraLayerID = 0;
    int itemLayerID = 0;
    /// Index into `handsPos` of the hand that holds the current item.
    int currentHandPos = 0;
    /// Shown exactly while an item is held.
    platform::Ref<platform::Image> DropButton;

    /// Starts with an empty hand and the drop button hidden.
    void Awake() override;
    /// An item destroyed elsewhere while held leaves the hand empty.
    void Update() override;

    /// Takes `ItemGO` (item id `ID`) into its hand, throwing a held one first; taking quest
    /// item 1, 2 or 3 at quest step 0 starts the quest.
    void AddItem(int ID, platform::GameObject* ItemGO);
    /// Destroys the held item (a lock or door used it up); nothing with an empty hand.
    void RemoveItem();
    /// Throws the held item forward; nothing with an empty hand.
    void DropItem();
    /// Plays the clip `animName` on the current hand.
    void PlayItemAnim(std::string animName);
    /// Index of the first entry of the items list for `id`, or -1.
    int GetDatabaseID(int id);

  private:
    void EmptyHand();
    /// The hand for the held item's entry; hand 0 (with a warning) when the list has no
    /// usable entry for it.
    int HandFor(int id);
};

}  // namespace game
