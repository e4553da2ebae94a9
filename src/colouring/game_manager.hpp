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
    void InstantiateToolsContents();
    void LoadCurrentToolContents();
    void SelectToolContent(ToolContent* content);
    void ChangeThicknessSizeColor();
    void HideToolContents(Tool* tool);
    void ShowToolContents(Tool* tool);

    // Features, started by the input step.
    void LineFeatureOnClickBegan();
    void LineFeatureOnClickReleased();
    void StampFeatureOnClickBegan();
    void StampFeatureOnClickReleased();
    void FillFeatureOnClickBegan();
    void FillFeatureOnClickReleased();
    /// Logs "Shape completely filled!" when every part carries the current entry's colour.
    void CheckIfShapeFullyFilled();

    // Cursor.
    void DrawCursor(platform::Vector3 clickPosition);
    void SetCursorClickSize();
    void SetCursorDefaultSize();
    void ChangeCursorToArrow();
    void ChangeCursorToCurrentSprite();
    void SetCursorSprite(std::shared_ptr<platform::Sprite> sprite);

    // Pictures.
    void InstantiateDrawingContents();
    void LoadCurrentShape();
    void NextShape();
    void PreviousShape();
    void SetShapeOrder();
    void SetShapeOrderColor();
    void CleanCurrentShapeScreen();
    void CleanShapes();

    /// The drawing container of the current picture, or null.
    DrawingContents* CurrentContents() const;

    static void ResetStatics();

  private:
    void HandleInput();
    void UseLineFeature();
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
