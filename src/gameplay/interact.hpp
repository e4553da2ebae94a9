// The player's look-and-touch interaction, on the player's camera: each frame a ray straight
// ahead picks the target, sets the touch buttons, the mission button and the crosshair, and
// the "Interact" button acts on it (items, locks, doors, darts and balls, scene events). It
// also owns the popup line through which every player message of the level is shown.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace game {

class Inventory;
class PlayerController;

class Interact : public platform::Behaviour {
    PLATFORM_COMPONENT(Interact)

    /// Length of the interaction ray, world units.
    float rayDistance = 2.5f;
    /// Layers the interaction ray can hit.
    int interactLayers = platform::Physics::DefaultRaycastLayers;
    /// Tag an object must carry to be a target.
    std::string interactTag = "Interact";
    /// The player's hand inventory.
    platform::Ref<Inventory> inventory;
    /// Generic button, pick-up button (items and balls) and dart pick-up button.
    platform::Ref<platform::Image> interactButton, interactButton2, interactButton3;
    /// The crosshair: green on a target, white otherwise.
    platform::Ref<platform::Image> interactTarget;
    /// The player on the object of `inventory`, taken at creation.
    platform::Ref<PlayerController> player;
    /// Background and text of the popup line.
    platform::Ref<platform::GameObject> popupTextBg;
    platform::Ref<platform::Text> popupText;
    /// Entry 0 is shown when a door stays locked; entries 2 and up are drawn at random for
    /// openables that are not doors.
    std::vector<std::string> popupMsgs;
    /// Tease mode: the level starts with the tease text instead of the quest text.
    bool tease = false;

    void Awake() override;
    /// Shows the quest text, or the tease text in tease mode.
    void Start() override;
    /// The interaction update: target, buttons, crosshair, the "Interact" press, the balloon ray.
    void Update() override;

    /// Shows `text` on the popup line at once, replacing what it showed, and restarts the
    /// line's own show-and-fade by showing its background anew.
    void SpecificText(std::string text);
    /// Shows the quest text of the current quest step (steps 0 to 5; others change nothing).
    void QuestText();
    /// Shows the tease text.
    void QuestTextTease();
    /// The object straight ahead within `rayDistance` on `interactLayers` (a hit collider's
    /// rigid body's object when it has one) when it carries `interactTag`, else null.
    platform::GameObject* RayCastCheck();

  private:
    void ShowButtonsFor(platform::GameObject* target);
    void ActOn(platform::GameObject* target);
    void ShowRandomLine();
    /// Shows popup line `index`; a missing one is skipped, with one warning per component.
    void ShowLine(int index);
    void HideMissionButtons();
    bool warnedFewLines_ = false;
};

}  // namespace game
