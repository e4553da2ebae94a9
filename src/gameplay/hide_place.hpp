// A bed or a chest the child can crawl into: the interaction button enters it (its object's
// interaction event is bound to Interact), the "Unhide" button leaves it. While he is inside
// the mother neither sees nor hears him; if she saw him go in, she comes and pulls him out.
#pragma once

#include <string>

#include "platform/platform.hpp"

namespace game {

class PlayerController;

class HidePlace : public platform::Behaviour {
    PLATFORM_COMPONENT(HidePlace)

    /// How the mother catches a child found inside.
    enum class HidePlaceType { bed = 0, chest = 1 };

    // ---- Scene values, in declaration order --------------------------------------------------
    HidePlaceType hidePlaceType = HidePlaceType::bed;
    /// Where the child is put, facing its forward, while hidden.
    platform::Ref<platform::Transform> enterPlace;
    /// Where the child is put, facing its forward, on leaving.
    platform::Ref<platform::Transform> outPlace;
    /// Where the mother stands, with its rotation, to search the place.
    platform::Ref<platform::Transform> enemyPosition;
    /// The mother's strike variant ("HitID") for a bed.
    int enemyAnimationState = 1;
    /// The child's camera clip when caught in a bed.
    std::string cameraAnimationName;
    /// Yaw range (x min, y max) inside, relative to `enterPlace`'s yaw, degrees.
    platform::Vector2 clampCameraX;
    /// Bounds (x min, y max) of the child's accumulated pitch inside, degrees.
    platform::Vector2 clampCameraY{-90, 90};
    /// Played at the place on entering and leaving; optional.
    platform::AudioClipRef hideSound, unhideSound;
    /// The furniture's own clips; optional.
    platform::Ref<platform::Animation> hidePlaceAnimation;
    /// Played on entering and on leaving; the mother plays the unhide clip to open a chest.
    std::string hidePlaceHideAnimationName, hidePlaceUnhideAnimationName;
    /// The child: the PlayerController of the object tagged "Player", taken at creation.
    platform::Ref<PlayerController> player;

    void Awake() override;
    void ListFields(platform::FieldList& out) const override;

    /// The child enters this place (bound to the place's interaction event).
    void Interact();
    /// The child leaves the place (the "Unhide" button calls it through the player).
    void ExitHidePlace();

  private:
    void PlayAtPlace(const platform::AudioClipRef& clip);
};

}  // namespace game
