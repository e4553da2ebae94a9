// On a prop that sits buried in the "Grass" terrain: held frozen until something knocks it,
// which pops it out with an upward kick; once it is more than 0.2 above the ground it gets one
// downward kick in its life. A "Station" freezes it again; "Interactables" never free it.
#pragma once

#include "platform/platform.hpp"

namespace game {

class InteractableCollisionDetect : public platform::Behaviour {
    PLATFORM_COMPONENT(InteractableCollisionDetect)

    /// The terrain of the object tagged "Grass", found at start.
    platform::Ref<platform::Terrain> terrain;
    /// Below this margin over the ground a prop counts as sunk in (gravity off at start).
    float terrainCheckHeight = 0.5f;
    /// The prop's own body, found at start.
    platform::Ref<platform::Rigidbody> rb;
    /// Held frozen in the ground.
    bool isBuried = false;
    /// The one downward kick was given.
    bool isCollided = false;

    /// Finds the terrain and the body, freezes the body (dynamic) and checks the depth.
    void Start() override;
    /// The downward kick, once, when the prop is more than 0.2 over the active terrain.
    void Update() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

    /// Gravity off when the prop is not yet buried and lies within `terrainCheckHeight` of the
    /// ground; buried from then on either way.
    void CheckIfBuried();

  private:
    /// False, with one warning for the prop's life, when the terrain or the body is missing.
    bool Ready(platform::Terrain* ground);
    bool warned_ = false;
};

}  // namespace game
