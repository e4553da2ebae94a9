/*
 * Leads the player through a row of mission buttons, with a stored preference as the only record
 * of progress. Step reads that preference anew at each decision, so the hand, the text and the
 * buttons follow whatever was stored last. A press goes through StartMission, which schedules
 * MissionCompleted; that raises the step and either sets up the next button or ends the tutorial.
 */
#include "gameplay/mission_selector.hpp"

#include "shell/constants.hpp"

namespace game {

using namespace platform;

namespace {
constexpr float kCompleteDelay = 3;
}  // namespace

const MethodTable& MissionSelector::Methods() {
    static const MethodTable table(ClassName, &Behaviour::Methods(),
                                   {
                                       {"StartMission", &MissionSelector::StartMission},
                                       {"MissionCompleted", &MissionSelector::MissionCompleted},
                                   });
    return table;
}

int MissionSelector::Step() const {
    return Constants::Getprefs(Constants::CurrentTutorialNum);
}

void MissionSelector::Start() {
    if (Step() < 0) {
        Debug::LogWarning("MissionSelector on '" + name() + "' reads tutorial step " +
                          std::to_string(Step()) + ", which no button has; it stays idle.");
        return;
    }
    // A step equal to the button count means the tutorial is done: with 4 buttons, steps 0 to 3 go
    // on and 4 returns here.
    if (Step() >= ButtonCount()) return;
    MoveHandToCurrentMission();
    AssignButtonListeners();
    SetAvailability();
}

void MissionSelector::MoveHandToCurrentMission() {
    int step = Step();
    handImage->gameObject()->SetActive(true);
    handImage->SetParent(missionButtons[static_cast<size_t>(step)]->transform(), false);
    if (step < static_cast<int>(missionStatement.size())) {
        missionText->text = missionStatement[static_cast<size_t>(step)];
        return;
    }
    // Fewer statements than buttons: the step is pointed at without words.
    missionText->text = "";
    // This method runs again for each new step; the flag keeps the warning to one per selector.
    if (!warnedStatements_)
        Debug::LogWarning("MissionSelector on '" + name() + "' has " +
                          std::to_string(missionStatement.size()) + " statements for " +
                          std::to_string(ButtonCount()) + " buttons; a missing one shows empty.");
    warnedStatements_ = true;
}

void MissionSelector::AssignButtonListeners() {
    // The listeners hold a Ref and test it, so a press that comes after the selector is gone does
    // nothing.
    Ref<MissionSelector> self(this);
    for (int i = 0; i < ButtonCount(); ++i) {
        missionButtons[static_cast<size_t>(i)]->onClick.AddListener([self, i] {
            if (self) self->StartMission(i);
        });
    }
}

void MissionSelector::SetAvailability() {
    for (int i = 0; i < ButtonCount(); ++i)
        missionButtons[static_cast<size_t>(i)]->interactable = i == Step();
}

void MissionSelector::StartMission(int index) {
    // Once the tutorial ends, the buttons are pressable again with these listeners still attached.
    // The step then equals the button count, which no index matches, so such a press is ignored
    // here.
    if (index != Step()) return;
    Debug::Log("Starting Mission " + std::to_string(index));
    Invoke("MissionCompleted", kCompleteDelay);
}

void MissionSelector::MissionCompleted() {
    Debug::Log("Mission " + std::to_string(currentMissionIndex) + " Completed!");
    // Stored before anything else, because the calls below read the step back. With 3 buttons,
    // completing step 2 stores 3; 3 < 3 fails, so the hand goes and the buttons are freed.
    Constants::SetPref(Constants::CurrentTutorialNum, Step() + 1);
    if (Step() < ButtonCount()) {
        MoveHandToCurrentMission();
        SetAvailability();
        return;
    }
    handImage->gameObject()->SetActive(false);
    for (const Ref<Button>& b : missionButtons)
        b->interactable = true;
}

}  // namespace game
