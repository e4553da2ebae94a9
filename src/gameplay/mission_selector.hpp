// The tutorial mission pointer: a hand on the button of the current tutorial mission, whose
// press completes the step three seconds later. The step is the preference
// "CurrentTutorialNum", shared with the mission entries' tutorial gates.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace game {

class MissionSelector : public platform::Behaviour {
    PLATFORM_COMPONENT(MissionSelector)

    /// States the current mission.
    platform::Ref<platform::Text> missionText;
    /// The mission buttons in tutorial order: index = tutorial step.
    std::vector<platform::Ref<platform::Button>> missionButtons;
    /// One statement per button, same indexes.
    std::vector<std::string> missionStatement;
    /// The pointing hand.
    platform::Ref<platform::Transform> handImage;
    /// Only named in a log line; nothing changes it.
    int currentMissionIndex = 0;

    /// While the tutorial runs: the hand on its button, listeners on every button, only the
    /// current one pressable. Otherwise nothing.
    void Start() override;

    /// The hand onto the current step's button (same offset on each), its statement shown.
    void MoveHandToCurrentMission();
    /// Each button's press also calls StartMission with its index.
    void AssignButtonListeners();
    /// Only the current step's button can be pressed.
    void SetAvailability();
    /// A press of the current step's button completes the step 3 s later.
    void StartMission(int index);
    /// Raises the step; the hand moves on, or, past the last button, goes and frees them all.
    void MissionCompleted();

  private:
    int Step() const;
    int ButtonCount() const { return static_cast<int>(missionButtons.size()); }
    bool warnedStatements_ = false;
};

}  // namespace game
