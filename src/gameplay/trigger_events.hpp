// A zone that fires its event list once, when the player first walks in; after a restore in
// which it had fired, a second list re-applies the effect.
#pragma once

#include "platform/platform.hpp"

namespace game {

class TriggerEvents : public platform::Behaviour {
    PLATFORM_COMPONENT(TriggerEvents)

    /// Fired when the player first enters the zone.
    platform::Event interactEvent;
    /// The zone has fired (saved and restored with the game).
    bool activated = false;
    /// Fired by LoadState when a restored zone had already fired.
    platform::Event OnSaveEvent;

    /// The player's first entry fires `interactEvent`; later entries and others do nothing.
    void OnTriggerEnter(platform::Collider* other) override;
    /// A restored zone that had fired fires `OnSaveEvent` (never `interactEvent`).
    void LoadState();
};

}  // namespace game
