/*
 * Schedules one call by name on the shared piano controller, whose instance must be set before
 * this Start runs.
 */
#include "missions/piano_ad_break_trigger.hpp"

#include "ads/remote_configuration_setting.hpp"
#include "missions/game_manager_piano.hpp"

namespace game {

using namespace platform;

void PianoAdBreakTrigger::Start() {
    GameManagerPiano::instance->Invoke("AdPanelActivator",
                                       RemoteConfigurationSetting::PianoAdTimeInterval);
}

}  // namespace game
