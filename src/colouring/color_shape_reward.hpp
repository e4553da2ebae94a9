// A tile's lock in the album: a button over the tile that opens the picture for this visit in
// exchange for a rewarded interstitial.
#pragma once

#include "platform/platform.hpp"

namespace game {

class AdsManager;

class ColorShapeReward : public platform::Behaviour {
    PLATFORM_COMPONENT(ColorShapeReward)

    /// The lock button shown over the tile.
    platform::Ref<platform::GameObject> watchVideoBtn;
    /// The tile's picture number, read when the album starts.
    int index = 0;
    /// The ad manager, found by type at creation.
    platform::Ref<AdsManager> mediation;

    void Awake() override;
    /// Takes the tile's number from the TableShape two levels up; picture 1 and pictures
    /// stored as open show no lock.
    void Start() override;
    /// The lock button: a rewarded interstitial whose dismissal opens the lock; nothing
    /// without the ad manager or the network.
    void OnPress_UnlockShape();
    /// Hides the lock for the rest of the visit; nothing is stored.
    void GrantShape();
};

}  // namespace game
