// On the toy gun in the player's view: each press of its fire control sends a toy bullet out of
// the muzzle.
#pragma once

#include "platform/platform.hpp"

namespace game {

class GunScript : public platform::Behaviour {
    PLATFORM_COMPONENT(GunScript)

    /// The bullet to copy; it carries a rigid body and a ToyBullet.
    platform::Ref<platform::GameObject> bullet;
    /// Impulse of a shot.
    float bulletForce = 0;
    /// The muzzle: bullets start there and fly along its forward axis.
    platform::Ref<platform::Transform> bulletPos;
    /// The shot sound.
    platform::Ref<platform::AudioSource> audio;

    /// A bullet at the muzzle, the sound, and the push along the muzzle's forward axis (a
    /// bullet without a rigid body stays where it was made).
    void Fire();
};

}  // namespace game
