// The colouring screen's interface events: every button and pointer event of the screen calls
// one of these operations.
#pragma once

#include "platform/platform.hpp"

namespace game {

class AdsManager;
class ThicknessSize;
class Tool;
class ToolContent;

class UIEvents : public platform::Behaviour {
    PLATFORM_COMPONENT(UIEvents)

    /// The ad manager, found by type at creation; none when the scene has none.
    platform::Ref<AdsManager> mediation;

    /// Finds the ad manager.
    void Awake() override;

    /// Tool button: switches to the tool.
    void ToolClickEvent(Tool* tool);
    void ToolClickEvent(platform::GameObject* tool);
    /// Palette-entry button: selects the entry.
    void ToolContentClickEvent(ToolContent* content);
    void ToolContentClickEvent(platform::GameObject* content);
    /// Thickness button: selects the thickness while the current tool draws lines.
    void ThicknessSizeEvent(ThicknessSize* thicknessSize);
    void ThicknessSizeEvent(platform::GameObject* thicknessSize);
    /// Undo and redo buttons: on the history of the shown picture; redo also stops drawing
    /// input until the next enabling pointer event.
    void UndoClickEvent();
    void RedoClickEvent();
    /// Next and previous buttons.
    void NextButtonClickEvent();
    void PreviousButtonClickEvent();
    /// Trash button: shows the dialog named "TrashConfirmDialog".
    void ShowTrashConfirmDialog();
    /// The dialog's buttons pass their own objects: "YesButton" cleans the current picture;
    /// any button closes the dialog and enables drawing input.
    void TrashConfirmDialogEvent(platform::GameObject* button);
    /// Print button.
    void PrintClickEvent();
    /// Pointer events of the drawing area.
    void OnPointerEnterDrawArea();
    void OnPointerExitDrawArea();
    void OnDrawAreaClickDown();
    void OnDrawAreaClickUp();
    /// Pointer events of the interface: drawing input on, or off unless a press began on the
    /// drawing area.
    void EnableGameManager();
    void DisableGameManager();
    /// Pointer events of the interface: the controller's cursor operations.
    void ChangeCursorToArrow();
    void ChangeCursorToCurrentSprite();

  private:
    /// Shows an interstitial when the ad manager is there and the network is reachable.
    void TryInterstitial();
};

}  // namespace game
