/*
 * Turns clicks and pointer events into calls on the scene's controllers, which are looked up when
 * the event arrives, while the ad manager is found once in Awake. Handlers that receive a
 * GameObject take the needed component from it and hand it to the typed overload, where null ends
 * the event. Static flags of GameManager carry the drawing-input state between the handlers: a
 * press that began on the drawing area keeps DisableGameManager and the trash button from
 * switching input off. Scene changes go through a coroutine.
 */
#include "colouring/ui_events.hpp"

#include "ads/ads_manager.hpp"
#include "ads/network_reachable.hpp"

#include "colouring/camera_drag.hpp"
#include "colouring/camera_zoom.hpp"
#include "colouring/confirm_dialog.hpp"
#include "colouring/game_manager.hpp"
#include "colouring/group.hpp"
#include "colouring/history.hpp"
#include "colouring/pointer.hpp"
#include "colouring/scroll_slider.hpp"
#include "colouring/table_shape.hpp"
#include "colouring/thickness_size.hpp"
#include "colouring/tool.hpp"
#include "colouring/tool_content.hpp"
#include "colouring/web_print.hpp"

namespace game {

using namespace platform;

const MethodTable& UIEvents::Methods() {
    using Self = UIEvents;
    // Handlers are registered under their own names. The casts pick the GameObject overload
    // wherever a typed one exists too. The table is built on the first call and reused after that.
    static const MethodTable t(
        ClassName, &Behaviour::Methods(),
        {
            {"ToolClickEvent", static_cast<void (Self::*)(GameObject*)>(&Self::ToolClickEvent)},
            {"ToolContentClickEvent",
             static_cast<void (Self::*)(GameObject*)>(&Self::ToolContentClickEvent)},
            {"ThicknessSizeEvent",
             static_cast<void (Self::*)(GameObject*)>(&Self::ThicknessSizeEvent)},
            {"UndoClickEvent", &Self::UndoClickEvent},
            {"RedoClickEvent", &Self::RedoClickEvent},
            {"NextButtonClickEvent", &Self::NextButtonClickEvent},
            {"PreviousButtonClickEvent", &Self::PreviousButtonClickEvent},
            {"ShowTrashConfirmDialog", &Self::ShowTrashConfirmDialog},
            {"TrashConfirmDialogEvent", &Self::TrashConfirmDialogEvent},
            {"PrintClickEvent", &Self::PrintClickEvent},
            {"OnPointerEnterDrawArea", &Self::OnPointerEnterDrawArea},
            {"OnPointerExitDrawArea", &Self::OnPointerExitDrawArea},
            {"OnDrawAreaClickDown", &Self::OnDrawAreaClickDown},
            {"OnDrawAreaClickUp", &Self::OnDrawAreaClickUp},
            {"EnableGameManager", &Self::EnableGameManager},
            {"DisableGameManager", &Self::DisableGameManager},
            {"ChangeCursorToArrow", &Self::ChangeCursorToArrow},
            {"ChangeCursorToCurrentSprite", &Self::ChangeCursorToCurrentSprite},
            {"ResetZoom", &Self::ResetZoom},
            {"AlbumShapeEvent", static_cast<void (Self::*)(GameObject*)>(&Self::AlbumShapeEvent)},
            {"PointerButtonEvent",
             static_cast<void (Self::*)(GameObject*)>(&Self::PointerButtonEvent)},
            {"LoadAlbumScene", &Self::LoadAlbumScene},
            {"LoadGameScene", &Self::LoadGameScene},
            {"LoadSceneAsync", &Self::LoadSceneAsync},
            {"LeaveApp", &Self::LeaveApp},
        });
    return t;
}

namespace {
// A missing manager is logged here, so callers just test the result and skip their work.
GameManager* Controller() {
    GameManager* gm = FindObjectOfType<GameManager>();
    if (!gm) Debug::Log("The colouring screen's GameManager is undefined");
    return gm;
}
}  // namespace

// The lookup runs once: an ad manager that appears later stays unknown to TryInterstitial.
void UIEvents::Awake() {
    mediation = FindObjectOfType<AdsManager>();
}

void UIEvents::TryInterstitial() {
    // The manager is tested first, so the network is not queried in a scene without ads.
    if (mediation && NetworkReachable()) mediation->ShowInterstitial();
}

void UIEvents::ToolClickEvent(GameObject* tool) {
    ToolClickEvent(tool ? tool->GetComponent<Tool>() : nullptr);
}

void UIEvents::ToolClickEvent(Tool* tool) {
    if (!tool) return;
    GameManager* gm = Controller();
    if (!gm) return;
    // A tool that is its own palette entry becomes the current content at once. If it also has a
    // contents list, the selection further down still runs.
    if (tool->useAsToolContent)
        if (ToolContent* own = tool->GetComponent<ToolContent>()) gm->currentToolContent = own;
    if (tool->useAsCursor)
        if (Image* image = tool->GetComponent<Image>()) gm->currentCursorSprite = image->sprite;
    Tool* old = gm->currentTool.get();
    // The old tool is deselected first. On a second click of the current tool both are the same
    // object, and the other order would leave it unselected.
    if (old) old->DisableSelection();
    tool->EnableSelection();
    // Runs while currentTool still names the old tool, which is null when no tool was chosen
    // before.
    gm->HideToolContents(old);
    gm->currentTool = tool;
    gm->LoadCurrentToolContents();
    if (!tool->contents.empty()) {
        int index = Tool::selectedContentIndex;
        int count = static_cast<int>(tool->contents.size());
        // An index outside the list falls to the last entry: with 5 entries, 7 and -1 both become
        // 4, while 2 stays 2. The index is shared by all tools, so one taken from a long list can
        // meet a shorter one.
        if (index < 0 || index >= count) index = count - 1;
        GameObject* slot = tool->contents[static_cast<size_t>(index)].get();
        gm->SelectToolContent(slot ? slot->GetComponent<ToolContent>() : nullptr);
    }
    // Written on every switch, so leaving the hand tool also ends camera dragging.
    CameraDrag::isRunning = tool->feature == ToolFeature::Hand;
    TryInterstitial();
}

void UIEvents::ToolContentClickEvent(GameObject* content) {
    ToolContentClickEvent(content ? content->GetComponent<ToolContent>() : nullptr);
}

void UIEvents::ToolContentClickEvent(ToolContent* content) {
    if (!content) return;
    if (GameManager* gm = Controller()) gm->SelectToolContent(content);
    // Tested apart from the manager: an entry with id 3 tries an interstitial even when no manager
    // was found, one with id 2 does not.
    if (content->id >= 3) TryInterstitial();
}

void UIEvents::ThicknessSizeEvent(GameObject* thicknessSize) {
    ThicknessSizeEvent(thicknessSize ? thicknessSize->GetComponent<ThicknessSize>() : nullptr);
}

void UIEvents::ThicknessSizeEvent(ThicknessSize* thicknessSize) {
    if (!thicknessSize) return;
    GameManager* gm = Controller();
    // Under any tool but a line tool the click is dropped and currentThickness keeps its value.
    if (!gm || !gm->currentTool || gm->currentTool->feature != ToolFeature::Line) return;
    gm->currentThickness = thicknessSize;
    gm->ChangeThicknessSizeColor();
}

void UIEvents::UndoClickEvent() {
    if (History* history = FindObjectOfType<History>()) history->UnDo();
}

void UIEvents::RedoClickEvent() {
    if (History* history = FindObjectOfType<History>()) {
        GameManager::interactable = false;
        history->Redo();
    }
}

void UIEvents::NextButtonClickEvent() {
    if (GameManager* gm = Controller()) gm->NextShape();
}

void UIEvents::PreviousButtonClickEvent() {
    if (GameManager* gm = Controller()) gm->PreviousShape();
}

void UIEvents::ShowTrashConfirmDialog() {
    if (!GameManager::clickDownOnDrawArea) GameManager::interactable = false;
    GameObject* dialog = GameObject::Find("TrashConfirmDialog");
    ConfirmDialog* confirm = dialog ? dialog->GetComponent<ConfirmDialog>() : nullptr;
    if (!confirm) {
        Debug::Log("TrashConfirmDialog is undefined");
        return;
    }
    confirm->Show();
}

// The choice rests on the button object's name, so renaming it in the scene changes what it does.
// Any other name just closes the dialog.
void UIEvents::TrashConfirmDialogEvent(GameObject* button) {
    if (!button) return;
    if (button->name() == "YesButton") {
        Debug::Log("Trash Confirm Dialog : Yes button clicked");
        if (GameManager* gm = Controller()) gm->CleanCurrentShapeScreen();
    } else if (button->name() == "NoButton") {
        Debug::Log("Trash Confirm Dialog : No button clicked");
    }
    // The dialog is found among the button's parents, so its own name does not matter here.
    if (ConfirmDialog* dialog = button->GetComponentInParent<ConfirmDialog>()) dialog->Hide();
    GameManager::interactable = true;
}

void UIEvents::PrintClickEvent() {
    if (WebPrint* print = FindObjectOfType<WebPrint>()) print->PrintScreen();
}

void UIEvents::OnPointerEnterDrawArea() {
    GameManager::pointerInDrawArea = true;
}

void UIEvents::OnPointerExitDrawArea() {
    GameManager::pointerInDrawArea = false;
}

void UIEvents::OnDrawAreaClickDown() {
    // Stays set when the pointer leaves the area, until OnDrawAreaClickUp clears it.
    GameManager::clickDownOnDrawArea = true;
}

void UIEvents::OnDrawAreaClickUp() {
    GameManager::clickDownOnDrawArea = false;
}

void UIEvents::EnableGameManager() {
    GameManager::interactable = true;
}

void UIEvents::DisableGameManager() {
    // A stroke that starts on the drawing area and slides over a button therefore keeps its input
    // and is not cut off.
    if (!GameManager::clickDownOnDrawArea) GameManager::interactable = false;
}

void UIEvents::ChangeCursorToArrow() {
    // Looked up directly instead of through Controller, so a scene without a manager passes
    // without a log line.
    if (GameManager* gm = FindObjectOfType<GameManager>()) gm->ChangeCursorToArrow();
}

void UIEvents::ChangeCursorToCurrentSprite() {
    if (GameManager* gm = FindObjectOfType<GameManager>()) gm->ChangeCursorToCurrentSprite();
}

void UIEvents::ResetZoom() {
    if (CameraZoom* zoom = FindObjectOfType<CameraZoom>()) zoom->ResetZoom();
}

void UIEvents::AlbumShapeEvent(GameObject* tableShape) {
    AlbumShapeEvent(tableShape ? tableShape->GetComponent<TableShape>() : nullptr);
}

void UIEvents::AlbumShapeEvent(TableShape* tableShape) {
    if (!tableShape) return;
    TryInterstitial();
    // The method is given as a string, so renaming LoadGameScene means changing this text and its
    // entry in Methods.
    Invoke("LoadGameScene", 1);
}

void UIEvents::PointerButtonEvent(GameObject* pointer) {
    PointerButtonEvent(pointer ? pointer->GetComponent<Pointer>() : nullptr);
}

void UIEvents::PointerButtonEvent(Pointer* pointer) {
    if (!pointer || !pointer->group) return;
    ScrollSlider* pager = FindObjectOfType<ScrollSlider>();
    if (!pager) return;
    // Has to come before the assignment below: currentGroupIndex still names the old page here.
    pager->DisableCurrentPointer();
    pager->currentGroupIndex = pointer->group->Index;
    pager->GoToCurrentGroup();
}

void UIEvents::LoadAlbumScene() {
    StartCoroutine(LoadSceneAsync("Album"));
}

void UIEvents::LoadGameScene() {
    StartCoroutine(LoadSceneAsync("Game"));
}

Routine UIEvents::LoadSceneAsync(std::string sceneName) {
    if (sceneName.empty()) co_return;
    SceneManager::LoadScene(sceneName);
    co_await NextFrame();
}

void UIEvents::LeaveApp() {
    Application::Quit();
}

}  // namespace game
