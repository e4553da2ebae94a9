/*
 * Opens a lock and keeps its door's count of holding locks in step. UnlockLock changes the door
 * first, then marks the lock open and calls UnlockEvent for the visible part. LoadState replays
 * only that visible part, so restoring an open lock neither lowers the door's count again nor
 * repeats the sound.
 */
#include "gameplay/lock.hpp"

#include "gameplay/door.hpp"

namespace game {

using namespace platform;

const MethodTable& Lock::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"UnlockLock", &Lock::UnlockLock},
                                       {"UnlockEvent", &Lock::UnlockEvent},
                                       {"LoadState", &Lock::LoadState},
                                   });
    return table;
}

void Lock::Awake() {
    if (auto* own = GetComponent<Animation>()) lockAnimation = own;
}

void Lock::UnlockLock() {
    if (Door* d = door.get()) {
        // Never below 0: a door whose count went negative would stay shut for good.
        d->locksCount = d->locksCount > 0 ? d->locksCount - 1 : 0;
        d->UpdateState();
    }
    isOpen = true;
    if (unlockSound) AudioSource::PlayClipAtPoint(unlockSound, transform()->position());
    UnlockEvent();
}

void Lock::UnlockEvent() {
    if (auto* body = GetComponent<Rigidbody>()) body->isKinematic = false;
    if (Animation* a = lockAnimation.get()) a->Play(unlockAnim);
}

void Lock::LoadState() {
    // Goes by isOpen as it stands, so the flag has to be restored before this call.
    if (isOpen) UnlockEvent();
}

}  // namespace game
