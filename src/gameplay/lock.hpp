// A padlock or latch that holds a door shut until the item it needs opens it; an opened lock
// drops (its rigid body turns dynamic) and plays its clip.
#pragma once

#include <string>

#include "platform/platform.hpp"

namespace game {

class Door;

class Lock : public platform::Behaviour {
    PLATFORM_COMPONENT(Lock)

    /// The door this lock holds shut, or none.
    platform::Ref<Door> door;
    /// The item id that opens the lock (-1: an empty hand).
    int needItem = 0;
    /// The item is used up when the lock opens.
    bool removeAfterOpen = false;
    bool isOpen = false;
    /// Plays `unlockAnim`; the lock's own animation, when it has one, replaces it at creation.
    platform::Ref<platform::Animation> lockAnimation;
    std::string unlockAnim;
    /// The hand plays `itemAnimation` with the item when the lock opens.
    bool playItemAnim = false;
    std::string itemAnimation;
    /// Played once at the lock when it opens.
    platform::AudioClipRef unlockSound;

    /// Takes its own animation, when it has one.
    void Awake() override;

    /// Opens the lock: its door is held by one lock less.
    void UnlockLock();
    /// What opening shows: the lock drops and plays its clip.
    void UnlockEvent();
    /// An open lock shows itself open again (after a restore).
    void LoadState();
};

}  // namespace game
