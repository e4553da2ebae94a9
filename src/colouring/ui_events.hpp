// The colouring book's interface events: every button and pointer event of the album and the
// colouring screen calls one of these operations, and they place the book's interstitials.
#pragma once

#include <string>

#include "platform/platform.hpp"

namespace game {

class AdsManager;
class Pointer;
class TableShape;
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
    /// Reset-zoom button: the drawing camera's wanted size goes back to the start size.
    void ResetZoom();

    /// Album tile: tries an interstitial, and opens the colouring screen 1 s later on the
    /// current picture (the album's current page), whatever the tile.
    void AlbumShapeEvent(TableShape* tableShape);
    void AlbumShapeEvent(platform::GameObject* tableShape);
    /// Album page pointer: the pager goes to the pointer's page.
    void PointerButtonEvent(Pointer* pointer);
    void PointerButtonEvent(platform::GameObject* pointer);
    /// Album button, and the tile's delayed load.
    void LoadAlbumScene();
    void LoadGameScene();
    /// Loads the scene (a plain load that replaces the current one), then waits a frame;
    /// nothing for an empty name.
    platform::Routine LoadSceneAsync(std::string sceneName);
    /// Quit button.
    void LeaveApp();

  private:
    /// Shows an interstitial when the ad manager is there and the network is reachable.
    void TryInterstitial();
};

}  // namespace game
