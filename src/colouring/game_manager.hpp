// The colouring screen's controller: its tools, palette entries, thickness buttons and cursor;
// each frame it hands the pointer to the current tool's feature (strokes, fills, stamps).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace game {

class DrawingContents;
class History;
class Line;
class ThicknessSize;
class Tool;
class ToolContent;
class UIEvents;

class GameManager : public platform::Behaviour {
    PLATFORM_COMPONENT(GameManager)

    // Scene references and settings.
    /// The cursor sprite object; it has a child named "Shadow".
    platform::Ref<platform::GameObject> cursor;
    /// Template of one stroke (a Line and a polyline).
    platform::Ref<platform::GameObject> lineTemplate;
    /// Template of one stamp (a sprite renderer).
    platform::Ref<platform::GameObject> stampTemplate;
    /// The stroke being drawn; none between strokes.
    platform::Ref<Line> currentLine;
    /// Parent of the pictures' drawing containers; the kept drawing canvas's when not set.
    platform::Ref<platform::GameObject> drawingArea;
    /// Container of the current tool's palette entries, with a grid layout.
    platform::Ref<platform::GameObject> toolContentsParent;
    /// Cursor scales at rest and while pressed.
    platform::Vector3 cursorDefaultSize{1, 1, 1};
    platform::Vector3 cursorClickSize{1, 1, 1};
    /// The arrow cursor and the cursor of the current entry.
    std::shared_ptr<platform::Sprite> arrowSprite;
    std::shared_ptr<platform::Sprite> currentCursorSprite;
    platform::Ref<Tool> currentTool;
    /// Every active tool of the scene, collected when the screen starts.
    std::vector<platform::Ref<Tool>> tools;
    platform::Ref<ToolContent> currentToolContent;
    platform::Ref<ThicknessSize> currentThickness;
    /// Images of the thickness buttons.
    std::vector<platform::Ref<platform::Image>> thicknessSizeImages;
    /// Turns pointer positions into drawing positions.
    platform::Ref<platform::Camera> drawCamera;
    /// The magnifier's output, enabled only while a stroke is drawn.
    platform::Ref<platform::RawImage> CursorZoomOutput;

    // Shared with the interface events.
    /// Drawing input is handled only while set.
    static bool interactable;
    /// The pointer is over the drawing area.
    static bool pointerInDrawArea;
    /// A press began on the drawing area and has not ended.
    static bool clickDownOnDrawArea;
    /// The scene's interface events, found at creation.
    static platform::Ref<UIEvents> uiEvents;

    // Lifecycle.
    /// Finds the interface events and creates the drawing containers (once per run).
    void Awake() override;
    /// Collects the tools, sets the cursor up, creates and shows the palette entries and shows
    /// the current picture.
    void Start() override;
    /// Moves the cursor, then hands the pointer to the current tool's feature.
    void Update() override;
    /// Hides the label, every picture and every container; they keep their drawings.
    void OnDestroy() override;

    // Pointer.
    /// The pointer in drawing space through `camera` (depth 0): the first touch on a mobile
    /// platform (the screen origin with none), else the mouse.
    platform::Vector3 GetCurrentPlatformClickPosition(const platform::Camera* camera) const;

    // Tools and palette entries.
    /// Replaces the children of toolContentsParent by one entry object per template of every
    /// tool (bound to the interface events, hidden unless of the current tool) and puts the
    /// entry objects in the tools' lists.
    void InstantiateToolsContents();
    /// Shows the current tool's entries with its grid sizes and shadow setting, and takes the
    /// entry at Tool::selectedContentIndex as the current one (its sprite becomes the cursor's
    /// unless the tool itself is the cursor).
    void LoadCurrentToolContents();
    /// Makes `content` the current entry: its index becomes the shared selection, every other
    /// tool's button shows its entry at that index, and the label and thickness buttons take
    /// the entry's colour. Nothing for null.
    void SelectToolContent(ToolContent* content);
    /// The thickness buttons take the current entry's colour (opaque); the current one shows
    /// as selected.
    void ChangeThicknessSizeColor();
    /// Hides or shows every entry object of `tool`; nothing for null.
    void HideToolContents(Tool* tool);
    void ShowToolContents(Tool* tool);

    // Features, started by the input step.
    /// A new stroke "Line" in the current picture's container, with the current tool's
    /// material, width and drips and the entry's colour, added to the history.
    void LineFeatureOnClickBegan();
    /// Ends the stroke: a stroke too short for the tool is taken back out of its container
    /// and history, a tap with rounded ends becomes a dot.
    void LineFeatureOnClickReleased();
    /// Places a tilted "Stamp" of the current entry under the pointer, added to the history.
    void StampFeatureOnClickBegan();
    /// Puts the cursor back to its rest size.
    void StampFeatureOnClickReleased();
    /// Gives the part under the pointer the current entry's colour and lifts it above the
    /// strokes, unless it is the last action's part and already has that colour.
    void FillFeatureOnClickBegan();
    /// Puts the cursor back to its rest size.
    void FillFeatureOnClickReleased();
    /// Logs "Shape completely filled!" when every part carries the current entry's colour.
    void CheckIfShapeFullyFilled();

    // Cursor.
    /// Puts the cursor object at `clickPosition`.
    void DrawCursor(platform::Vector3 clickPosition);
    /// The cursor's scale while pressed, and at rest.
    void SetCursorClickSize();
    void SetCursorDefaultSize();
    /// The cursor and its shadow show the arrow, turned to 300 degrees.
    void ChangeCursorToArrow();
    /// The cursor and its shadow show the current entry's sprite at the tool's cursor
    /// rotation; nothing without a current tool.
    void ChangeCursorToCurrentSprite();
    /// The cursor (not its shadow) shows `sprite`.
    void SetCursorSprite(std::shared_ptr<platform::Sprite> sprite);

    // Pictures.
    /// Creates, once per run, one hidden drawing container (with its history) per picture
    /// under drawingArea, recording each part's colour and drawing order.
    void InstantiateDrawingContents();
    /// Shows the current picture and its container, with the "n/m" label and the undo and
    /// redo buttons for its history; a current index outside the list is logged.
    void LoadCurrentShape();
    /// Hides the current picture and shows the next or previous one, wrapping at both ends.
    void NextShape();
    void PreviousShape();
    /// The label shows "n/m" for the current picture, and takes the current entry's colour.
    void SetShapeOrder();
    void SetShapeOrderColor();
    /// Removes the strokes, stamps and history of the current picture, or of every picture,
    /// and gives their parts back their white colour and designed order.
    void CleanCurrentShapeScreen();
    void CleanShapes();

    /// The drawing container of the current picture, or null.
    DrawingContents* CurrentContents() const;

    /// Clears the shared input flags and the interface events (a new run).
    static void ResetStatics();

  private:
    void HandleInput();
    void UseLineFeature();
    void UseStampFeature();
    void UseFillFeature();
    /// Stamps and fills act on the press (`began`) and only restore the cursor on the release.
    void UseTapFeature(void (GameManager::*began)());
    void StepShape(bool forward);
    void ShowShape(int index, bool show);
    void CleanShape(int index);
    /// Logs "<what> is undefined" once for this controller.
    void Missing(const std::string& what);
    /// The current picture's container and history for a new action; null (after a line)
    /// when there are none.
    DrawingContents* ContentsForAction();

    std::set<std::string> reported_;
};

}  // namespace game
