/*
 * Runs a door as a small state machine: InteractDoor refuses while a clip plays or a lock holds,
 * otherwise it opens from the caller's side or closes, then checks the escape quest. The state
 * remembers which way the door opened, so that the matching close clip is chosen. LoadState
 * replays a restored state's opening without sound.
 */
#include "gameplay/door.hpp"

#include "gameplay/game_controll.hpp"

namespace game {

using namespace platform;

const MethodTable& Door::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"InteractDoor", &Door::InteractDoor},
                                       {"UnlockDoor", &Door::UnlockDoor},
                                       {"UpdateState", &Door::UpdateState},
                                       {"LoadState", &Door::LoadState},
                                   });
    return table;
}

// A restored state has to be written after this has run, or it is lost.
void Door::Awake() {
    state = 0;
}

void Door::Sound(const AudioClipRef& clip) {
    if (clip) AudioSource::PlayClipAtPoint(clip, transform()->position());
}

void Door::PlayClip(const std::string& clip) {
    if (Animation* a = animationDoor.get()) {
        a->Play(clip);
    } else if (!warnedNoAnimation_) {
        // Set on the first miss, so repeated use does not flood the log.
        warnedNoAnimation_ = true;
        Debug::LogWarning("The door '" + name() + "' has no animationDoor; it changes state " +
                          "without its clips.");
    }
}

void Door::InteractDoor(int sideID) {
    // A click during a clip is dropped whole: no sound, no state change, no quest step.
    if (Animation* a = animationDoor.get(); a && a->isPlaying()) return;
    // A count below 0 (a scene or save value) counts as no lock, so it cannot keep the door
    // shut for good.
    if (locked || locksCount > 0) {
        Sound(tryOpenSound);
        PlayClip(tryOpenName);
        return;
    }
    switch (state) {
        case 0:
            Sound(openSound);
            // Side 0 gives clip A and state 1; any other side, say 3, gives clip B and state 2.
            PlayClip(sideID == 0 ? openNameA : openNameB);
            state = sideID == 0 ? 1 : 2;
            break;
        case 1:
            Sound(closeSound);
            // Closing goes by state, not by sideID: a door opened from side 0 closes with clip A
            // from either side.
            PlayClip(closeNameA);
            state = 0;
            break;
        default:
            Sound(closeSound);
            PlayClip(closeNameB);
            state = 0;
            break;
    }
    if (GameControll::questCount == 1 && doorID == 1) {
        GameControll::questCount = 2;
        GameControll::instance->ShowQuest();
    }
    if (GameControll::questCount == 2 && doorID == 2) {
        GameControll::questCount = 3;
        GameControll::instance->ShowQuest();
    }
}

void Door::UnlockDoor() {
    Sound(unlockSound);
    // Leaves locksCount alone: with 2 locks still closed, InteractDoor goes on refusing.
    locked = false;
    GameControll::instance->SpecificText("Door is now Unlocked!");
}

void Door::UpdateState() {
    if (locksCount > 0) return;
    // A body that is no longer kinematic is moved by physics.
    if (auto* body = GetComponent<Rigidbody>()) body->isKinematic = false;
}

void Door::LoadState() {
    if (animationDoor) {
        if (state == 1)
            animationDoor->Play(openNameA);
        else if (state == 2)
            animationDoor->Play(openNameB);
    }
    UpdateState();
}

}  // namespace game
