// A door, drawer or cupboard of the level: a two-sided openable played by clips, which its key
// can lock and separate locks can hold shut. The two quest doors advance the escape quest.
#pragma once

#include <string>

#include "platform/platform.hpp"

namespace game {

class Door : public platform::Behaviour {
    PLATFORM_COMPONENT(Door)

    /// Plays the door's clips. Without one the door changes state at once.
    platform::Ref<platform::Animation> animationDoor;
    /// Opens from side 0; opens from any other side.
    std::string openNameA, openNameB;
    /// Closes a door open in state 1; closes one open in state 2.
    std::string closeNameA, closeNameB;
    /// Played when a locked or held door is tried.
    std::string tryOpenName;
    /// The door needs its key before it can be opened.
    bool locked = false;
    /// Played at the door when it opens and closes.
    platform::AudioClipRef openSound, closeSound;
    /// Played at the door when it is tried while shut, and when it is unlocked; optional.
    platform::AudioClipRef tryOpenSound, unlockSound;
    /// The item id that unlocks the door.
    int keyID = 0;
    /// Quest door number: 1 and 2 advance the escape quest.
    int doorID = 0;
    /// 0 closed, 1 open from side 0, 2 open from another side.
    int state = 0;
    /// Closed locks that still hold the door; it opens only at 0.
    int locksCount = 0;
    /// A door rather than a drawer or cupboard (the interaction's random lines are for those).
    bool isDoor = false;

    /// Starts closed.
    void Awake() override;

    /// Operates the door from side `sideID`: tried while locked or held, else opened or
    /// closed; any open or close of a quest door may advance the quest.
    void InteractDoor(int sideID);
    /// Clears the lock and says so on the popup line; the door stays shut.
    void UnlockDoor();
    /// A door no lock holds any more lets its own rigid body swing.
    void UpdateState();
    /// Plays the open clip of a restored open state, then does what UpdateState does.
    void LoadState();

  private:
    void PlayClip(const std::string& clip);
    void Sound(const platform::AudioClipRef& clip);
    bool warnedNoAnimation_ = false;
};

}  // namespace game
