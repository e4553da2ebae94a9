/*
 * Drives the colouring screen: pointer input becomes strokes, stamps and fills on the current
 * picture, and palette, cursor and label are kept in step. Update runs the current tool's handler,
 * which gets the picture's DrawingContents from ContentsForAction, takes a drawing order and
 * records the action in the container's History. ShapesManager's lastSelectedShape names the
 * current picture, and Area holds its container at the same index, so the two lists must stay
 * parallel. Awake builds the containers before Start fills the palette and shows the picture.
 */
#include "colouring/game_manager.hpp"

#include "colouring/area.hpp"
#include "colouring/audio_sources.hpp"
#include "colouring/common_util.hpp"
#include "colouring/draw_canvas.hpp"
#include "colouring/drawing_contents.hpp"
#include "colouring/history.hpp"
#include "colouring/line.hpp"
#include "colouring/rect_helpers.hpp"
#include "colouring/shape_part.hpp"
#include "colouring/shapes_canvas.hpp"
#include "colouring/shapes_manager.hpp"
#include "colouring/thickness_size.hpp"
#include "colouring/tool.hpp"
#include "colouring/tool_content.hpp"
#include "colouring/ui_events.hpp"
#include "colouring/web_print.hpp"

namespace game {

using namespace platform;

bool GameManager::interactable = false;
bool GameManager::pointerInDrawArea = false;
bool GameManager::clickDownOnDrawArea = false;
Ref<UIEvents> GameManager::uiEvents;

namespace {
const bool registered = RegisterStaticReset(&GameManager::ResetStatics);

// Gives null when the object is missing or has no Image, so callers can pass a slot's content
// untested.
std::shared_ptr<Sprite> ImageSpriteOf(const GameObject* g) {
    const Image* image = g ? g->GetComponent<Image>() : nullptr;
    return image ? image->sprite : nullptr;
}

void SetImageSprite(const GameObject* g, std::shared_ptr<Sprite> sprite) {
    if (Image* image = g ? g->GetComponent<Image>() : nullptr) image->sprite = std::move(sprite);
}

// The entry in a slot, or null for an empty slot or an object without ToolContent.
ToolContent* EntryIn(const Ref<GameObject>& slot) {
    GameObject* g = slot.get();
    return g ? g->GetComponent<ToolContent>() : nullptr;
}

void SetSpriteOf(GameObject* g, const std::shared_ptr<Sprite>& sprite) {
    if (SpriteRenderer* r = g ? g->GetComponent<SpriteRenderer>() : nullptr) r->sprite = sprite;
}
}  // namespace

const MethodTable& GameManager::Methods() {
    static const MethodTable t(
        ClassName, &Behaviour::Methods(),
        {
            {"InstantiateToolsContents", &GameManager::InstantiateToolsContents},
            {"LoadCurrentToolContents", &GameManager::LoadCurrentToolContents},
            {"ChangeThicknessSizeColor", &GameManager::ChangeThicknessSizeColor},
            {"LineFeatureOnClickBegan", &GameManager::LineFeatureOnClickBegan},
            {"LineFeatureOnClickReleased", &GameManager::LineFeatureOnClickReleased},
            {"StampFeatureOnClickBegan", &GameManager::StampFeatureOnClickBegan},
            {"StampFeatureOnClickReleased", &GameManager::StampFeatureOnClickReleased},
            {"FillFeatureOnClickBegan", &GameManager::FillFeatureOnClickBegan},
            {"FillFeatureOnClickReleased", &GameManager::FillFeatureOnClickReleased},
            {"CheckIfShapeFullyFilled", &GameManager::CheckIfShapeFullyFilled},
            {"SetCursorClickSize", &GameManager::SetCursorClickSize},
            {"SetCursorDefaultSize", &GameManager::SetCursorDefaultSize},
            {"ChangeCursorToArrow", &GameManager::ChangeCursorToArrow},
            {"ChangeCursorToCurrentSprite", &GameManager::ChangeCursorToCurrentSprite},
            {"LoadCurrentShape", &GameManager::LoadCurrentShape},
            {"NextShape", &GameManager::NextShape},
            {"PreviousShape", &GameManager::PreviousShape},
            {"SetShapeOrder", &GameManager::SetShapeOrder},
            {"SetShapeOrderColor", &GameManager::SetShapeOrderColor},
            {"CleanCurrentShapeScreen", &GameManager::CleanCurrentShapeScreen},
            {"CleanShapes", &GameManager::CleanShapes},
        });
    return t;
}

void GameManager::ResetStatics() {
    interactable = false;
    pointerInDrawArea = false;
    clickDownOnDrawArea = false;
    uiEvents = nullptr;
}

void GameManager::Missing(const std::string& what) {
    // insert tells whether the text is new, so a missing item is logged once although the callers
    // can run in every frame.
    if (reported_.insert(what).second) Debug::Log(what + " is undefined");
}

// ---- lifecycle --------------------------------------------------------------------------

void GameManager::Awake() {
    // Found before Start runs, because InstantiateToolsContents binds the palette buttons to it.
    uiEvents = FindObjectOfType<UIEvents>();
    // The drawing area lives on the kept drawing canvas, which the scene cannot point at
    // before it exists.
    if (!drawingArea && DrawCanvas::instance) drawingArea = DrawCanvas::instance->drawingArea;
    // Has to follow the lookup of drawingArea, since new containers are placed under it.
    InstantiateDrawingContents();
    // The label is this visit's; a kept canvas may still hold the one of an earlier visit.
    ShapesCanvas::SetShapeOrderReference();
}

void GameManager::Start() {
    // The list is rebuilt before InstantiateToolsContents and the loop below, which both walk it.
    tools.clear();
    for (Tool* t : FindObjectsOfType<Tool>())
        tools.emplace_back(t);
    if (GameObject* c = cursor.get()) {
        cursorDefaultSize = c->transform()->localScale();
        // The pressed cursor has 1/1.2 of its resting size, about 83 %.
        cursorClickSize = cursorDefaultSize / 1.2f;
    }
    interactable = false;
    clickDownOnDrawArea = false;
    ChangeCursorToArrow();
    if (Tool* current = currentTool.get()) {
        current->EnableSelection();
        // Tools that are not used as the cursor show the image of their entry at the shared
        // selected index on their own button. A tool with too few entries keeps its image: index 5
        // needs at least 6 entries.
        const int index = Tool::selectedContentIndex;
        for (const Ref<Tool>& ref : tools) {
            Tool* tool = ref.get();
            if (!tool || tool->contents.empty() || tool->useAsCursor) continue;
            if (index < 0 || index >= static_cast<int>(tool->contents.size())) continue;
            GameObject* entry = tool->contents[static_cast<size_t>(index)].get();
            if (entry) SetImageSprite(tool->gameObject(), ImageSpriteOf(entry));
        }
    }
    // The order of these three calls matters. The entries must exist before
    // LoadCurrentToolContents can pick the selected one, and that entry supplies the label colour
    // that LoadCurrentShape sets.
    InstantiateToolsContents();
    LoadCurrentToolContents();
    LoadCurrentShape();
    // OnDestroy hides this label, so a new visit has to show it again.
    if (Text* label = ShapesCanvas::shapeOrder.get()) label->gameObject()->SetActive(true);
    if (RawImage* zoom = CursorZoomOutput.get()) zoom->SetEnabled(false);
}

void GameManager::Update() {
    // The cursor follows the pointer even while drawing is off, so this comes before the check.
    if (Camera* main = Camera::main()) DrawCursor(GetCurrentPlatformClickPosition(main));
    if (!interactable || WebPrint::isRunning || !currentTool) return;
    HandleInput();
    if (!currentTool) return;
    switch (currentTool->feature) {
        case ToolFeature::Line:
            UseLineFeature();
            break;
        case ToolFeature::Fill:
            UseFillFeature();
            break;
        case ToolFeature::Stamp:
            UseStampFeature();
            break;
        case ToolFeature::Hand:
            break;
    }
}

// Pictures and containers are hidden rather than destroyed. The next visit then finds the
// container list filled and goes on with the drawings in it.
void GameManager::OnDestroy() {
    if (Text* label = ShapesCanvas::shapeOrder.get()) label->gameObject()->SetActive(false);
    if (ShapesManager* m = ShapesManager::instance.get())
        for (int i = 0; i < m->count(); ++i)
            if (GameObject* picture = m->ShapeAt(i)) picture->SetActive(false);
    for (const Ref<DrawingContents>& c : Area::shapesDrawingContents)
        if (c) c->gameObject()->SetActive(false);
}

// ---- pointer ----------------------------------------------------------------------------

Vector3 GameManager::GetCurrentPlatformClickPosition(const Camera* camera) const {
    Vector3 screen;
    if (Application::isMobilePlatform()) {
        // Touch 0 decides when there are several. Without a touch the position keeps its default
        // value.
        if (Input::touchCount() > 0) screen = Vector3(Input::GetTouch(0).position);
    } else {
        screen = Input::mousePosition();
    }
    screen.z = 0;
    // Without a camera the screen pixels are returned unconverted.
    if (!camera) return {screen.x, screen.y, 0};
    Vector3 world = camera->ScreenToWorldPoint(screen);
    // z is set to 0, so strokes and stamps lie in one plane whatever the camera's depth.
    return {world.x, world.y, 0};
}

void GameManager::HandleInput() {
    if (!Application::isMobilePlatform()) {
        if (Input::GetKeyDown(KeyCode::RightArrow))
            NextShape();
        else if (Input::GetKeyDown(KeyCode::LeftArrow))
            PreviousShape();
    }
    // This takes effect from the next frame. Update has already passed its test, so the tool's
    // handler still runs now and sees the release.
    if (Input::GetMouseButtonUp(0)) interactable = false;
}

void GameManager::UseLineFeature() {
    if (Application::isMobilePlatform()) {
        // One finger draws; two fingers are left to the pinch in CameraZoom.
        if (Input::touchCount() == 1) {
            TouchPhase phase = Input::GetTouch(0).phase;
            if (phase == TouchPhase::Began)
                LineFeatureOnClickBegan();
            else if (phase == TouchPhase::Ended)
                LineFeatureOnClickReleased();
        } else {
            // No touch or a second finger: the stroke keeps its points and is left unfinished.
            currentLine = nullptr;
        }
    } else {
        if (Input::GetMouseButtonDown(0))
            LineFeatureOnClickBegan();
        else if (Input::GetMouseButtonUp(0))
            LineFeatureOnClickReleased();
    }
    // A stroke gets its first point in the frame in which it begins. After a release currentLine
    // is null, so the release position adds no point.
    if (Line* line = currentLine.get()) {
        if (!drawCamera) {
            Missing("drawCamera");
            return;
        }
        line->AddPoint(GetCurrentPlatformClickPosition(drawCamera.get()));
    }
}

void GameManager::UseStampFeature() {
    UseTapFeature(&GameManager::StampFeatureOnClickBegan);
}

void GameManager::UseFillFeature() {
    UseTapFeature(&GameManager::FillFeatureOnClickBegan);
}

// Stamps and fills share this input test and differ in the action passed in. The action happens on
// the press, while the release just restores the cursor's size. On a touch screen touch 0 alone is
// looked at.
void GameManager::UseTapFeature(void (GameManager::*began)()) {
    if (!Application::isMobilePlatform()) {
        if (Input::GetMouseButtonDown(0))
            (this->*began)();
        else if (Input::GetMouseButtonUp(0))
            SetCursorDefaultSize();
    } else if (Input::touchCount() >= 1) {
        TouchPhase phase = Input::GetTouch(0).phase;
        if (phase == TouchPhase::Began)
            (this->*began)();
        else if (phase == TouchPhase::Ended)
            SetCursorDefaultSize();
    }
}

// ---- tools and palette entries ----------------------------------------------------------

void GameManager::InstantiateToolsContents() {
    GameObject* parent = toolContentsParent.get();
    if (!parent) {
        Debug::Log("toolContentsParent is undefined");
        return;
    }
    // Clears what is already under the parent, going over a copy so that the loop does not depend
    // on the list it is emptying.
    for (Transform* child : std::vector<Transform*>(parent->transform()->children()))
        Object::Destroy(child->gameObject());
    Tool* current = currentTool.get();
    for (const Ref<Tool>& ref : tools) {
        Tool* tool = ref.get();
        if (!tool) continue;
        for (size_t i = 0; i < tool->contents.size(); ++i) {
            GameObject* tmpl = tool->contents[i].get();
            // A slot without a usable template is left as it is and gets no button.
            if (!tmpl || !tmpl->GetComponent<ToolContent>()) continue;
            GameObject* entry = Instantiate(tmpl, Vector3::zero(), Quaternion::identity());
            if (!entry) continue;
            // The template's name must be kept, because SelectToolContent finds an entry's slot by
            // comparing names.
            entry->SetName(tmpl->name());
            entry->transform()->SetParent(parent->transform(), true);
            // Joining the parent keeps world values, so scale and rotation are set afterwards to
            // give entries a uniform look inside the palette.
            entry->transform()->SetLocalScale(Vector3::one());
            entry->transform()->SetRotation(Quaternion::Euler(0, 0, tool->contentRotation));
            if (Button* button = entry->GetComponent<Button>()) {
                // The entry's own ToolContent goes along as the argument, so one handler can serve
                // all the buttons and still know which entry was clicked.
                if (uiEvents)
                    button->onClick.Bind(Ref<Object>(uiEvents.get()), "ToolContentClickEvent",
                                         Ref<Object>(entry->GetComponent<ToolContent>()));
                else
                    Missing("uiEvents");
            }
            entry->SetActive(false);
            // Entries start hidden and those of the current tool are shown again. Without a
            // current tool they all stay hidden.
            if (current) {
                if (Shadow* shadow = entry->GetComponent<Shadow>())
                    shadow->SetEnabled(current->enableContentsShadow);
                if (tool == current) entry->SetActive(true);
            }
            // The slot now points to the instance instead of the template, so later selection,
            // hiding and showing act on the object in the palette.
            tool->contents[i] = entry;
        }
    }
    SetAnchoredPosition3D(parent, Vector3(484, 0, parent->transform()->localPosition().z));
}

void GameManager::LoadCurrentToolContents() {
    Tool* tool = currentTool.get();
    if (!tool) {
        Debug::Log("Current tool is undefined");
        return;
    }
    GameObject* parent = toolContentsParent.get();
    if (!parent) return;
    if (GridLayoutGroup* grid = parent->GetComponent<GridLayoutGroup>()) {
        grid->cellSize = tool->sliderContentsCellSize;
        grid->spacing = tool->sliderContentsSpacing;
    }
    for (size_t i = 0; i < tool->contents.size(); ++i) {
        ToolContent* entry = EntryIn(tool->contents[i]);
        if (!entry) continue;
        entry->gameObject()->SetActive(true);
        if (Shadow* shadow = entry->GetComponent<Shadow>())
            shadow->SetEnabled(tool->enableContentsShadow);
        // The selected index is shared between tools, so a change of tool keeps the position in
        // the palette. If the tool has no entry there, currentToolContent stays what it was.
        if (static_cast<int>(i) == Tool::selectedContentIndex) {
            entry->EnableSelection();
            if (!tool->useAsCursor) currentCursorSprite = entry->imageSprite();
            currentToolContent = entry;
        }
    }
    // Comes last because it paints the thickness images in the colour of the entry chosen above.
    ChangeThicknessSizeColor();
}

void GameManager::SelectToolContent(ToolContent* content) {
    if (!content) return;
    // The old entry is deselected at the start and the new one selected at the end, so choosing
    // the same entry again leaves it selected.
    if (ToolContent* previous = currentToolContent.get()) previous->DisableSelection();
    currentToolContent = content;
    Tool* tool = currentTool.get();
    if (tool && !tool->useAsCursor) currentCursorSprite = content->imageSprite();
    if (tool) {
        for (size_t i = 0; i < tool->contents.size(); ++i) {
            GameObject* slot = tool->contents[i].get();
            // The first slot with the same name decides the index, so names have to differ within
            // one tool.
            if (!slot || slot->name() != content->name()) continue;
            Tool::selectedContentIndex = static_cast<int>(i);
            // The choice carries over to the other tools: with index 3, a tool with at least 4
            // entries shows its own entry 3 on its button. Shorter tools and those used as the
            // cursor keep their image.
            for (const Ref<Tool>& ref : tools) {
                Tool* other = ref.get();
                if (!other || other->contents.size() <= i || other->useAsCursor) continue;
                if (GameObject* entry = other->contents[i].get())
                    SetImageSprite(other->gameObject(), ImageSpriteOf(entry));
            }
            break;
        }
    }
    SetShapeOrderColor();
    ChangeThicknessSizeColor();
    content->EnableSelection();
}

void GameManager::ChangeThicknessSizeColor() {
    ToolContent* entry = currentToolContent.get();
    if (!entry) {
        Debug::Log("currentToolContent is undefined");
        return;
    }
    if (thicknessSizeImages.empty()) return;
    Color c = entry->color();
    for (const Ref<Image>& ref : thicknessSizeImages) {
        Image* image = ref.get();
        if (!image) continue;
        // The entry's alpha is replaced by 1, so a translucent colour still gives a solid sample.
        image->color = Color(c.r, c.g, c.b, 1);
        // The current thickness is marked again after its image has been recoloured.
        if (currentThickness && image->gameObject() == currentThickness->gameObject())
            currentThickness->EnableSelection();
    }
}

// Leaves the slots and the selected index untouched, so ShowToolContents can bring the same
// entries back.
void GameManager::HideToolContents(Tool* tool) {
    if (!tool) return;
    for (const Ref<GameObject>& slot : tool->contents)
        if (slot) slot->SetActive(false);
}

void GameManager::ShowToolContents(Tool* tool) {
    if (!tool) return;
    for (const Ref<GameObject>& slot : tool->contents)
        if (slot) slot->SetActive(true);
}

// ---- strokes, stamps and fills ----------------------------------------------------------

DrawingContents* GameManager::CurrentContents() const {
    ShapesManager* m = ShapesManager::instance.get();
    // Null without a manager; otherwise whatever Area gives for the current index.
    return m ? Area::At(m->lastSelectedShape) : nullptr;
}

// The common gate for strokes, stamps and fills. A non-null result promises a History on the
// container and a drawing camera, which the callers then use without testing them again.
DrawingContents* GameManager::ContentsForAction() {
    DrawingContents* contents = CurrentContents();
    if (!contents || !contents->GetComponent<History>()) {
        Debug::Log("There is no drawing container for the current picture");
        return nullptr;
    }
    if (!drawCamera) {
        Missing("drawCamera");
        return nullptr;
    }
    return contents;
}

void GameManager::LineFeatureOnClickBegan() {
    DrawingContents* contents = ContentsForAction();
    if (!contents) return;
    if (!lineTemplate) {
        Missing("lineTemplate");
        return;
    }
    // LineFeatureOnClickReleased turns this image off again.
    if (RawImage* zoom = CursorZoomOutput.get()) zoom->SetEnabled(true);
    SetCursorClickSize();
    GameObject* go = Instantiate(lineTemplate.get(), Vector3::zero(), Quaternion::identity());
    if (!go) return;
    // The parent ties the stroke to its picture, so both are shown, hidden and cleaned together.
    // The release also finds the right History through it.
    go->transform()->SetParent(contents->transform(), true);
    go->SetName("Line");
    Line* line = go->GetComponent<Line>();
    if (!line) {
        Debug::Log("The stroke template has no Line");
        Object::Destroy(go);
        return;
    }
    currentLine = line;
    // The order is taken once and used for both the History entry and the renderer, so the two
    // agree.
    int order = contents->Lift();
    contents->GetComponent<History>()->AddToPool({History::EType::Object, go, {}, order});
    line->SetSortingOrder(order);
    Tool* tool = currentTool.get();
    ToolContent* entry = currentToolContent.get();
    if (tool && tool->repeatedTexture) {
        // A textured stroke needs a material of its own. Setting the entry's texture on the shared
        // drawMaterial would change the strokes that already use it.
        auto material = std::make_shared<Material>("Sprites/Default");
        line->SetMaterial(material);
        material->SetMainTexture(entry && entry->sprite ? entry->sprite->texture() : nullptr);
        // No cap vertices means flat ends, so the texture is not stretched over a rounded tip.
        if (line->lineRenderer) line->lineRenderer->numCapVertices = 0;
    } else {
        line->SetMaterial(tool ? tool->drawMaterial : nullptr);
    }
    line->createPaintLines = tool && tool->createPaintLines;
    // Without applyColor the stroke's colour is not set here, which leaves the look to the
    // material and the template.
    if (entry && entry->applyColor) line->SetColor(entry->gradientColor);
    if (ThicknessSize* thickness = currentThickness.get()) {
        // A thickness value of 0.2 and a tool factor of 0.5 give a width of 0.1 at both ends. A
        // missing tool counts as factor 1.
        float w = thickness->value * (tool ? tool->lineThicknessFactor : 1.0f);
        line->SetWidth(w, w);
    }
    if (line->lineRenderer && tool) line->lineRenderer->textureMode = tool->lineTextureMode;
}

void GameManager::LineFeatureOnClickReleased() {
    if (Line* line = currentLine.get()) {
        GameObject* go = line->gameObject();
        // The stroke's own container, should the picture have changed while it was drawn.
        DrawingContents* contents =
            go->transform()->parent()
                ? go->transform()->parent()->gameObject()->GetComponent<DrawingContents>()
                : nullptr;
        History* history = contents ? contents->GetComponent<History>() : nullptr;
        const int count = line->GetPointsCount();
        const bool rounded = currentTool && currentTool->roundedEdges;
        // The point count decides what remains: none, or up to 2 without rounded edges, drops the
        // stroke; 1 or 2 with rounded edges become a dot; 3 or more stay as drawn.
        if (count == 0 || (count <= 2 && !rounded)) {
            if (contents) contents->currentSortingOrder -= 1;
            // This relies on the stroke's entry, added at the press, still being the newest in the
            // pool.
            if (history) history->RemoveLastElement();
            Object::Destroy(go);
        } else if (count <= 2) {
            // A tap with rounded ends shows as a round dot.
            if (LineRenderer* l = line->lineRenderer.get()) {
                Vector3 p0 = line->points.front();
                // One point gives a line renderer no segment to draw, so a second one is placed
                // 0.015 to the left and below, and the caps do the rest.
                l->SetPositionCount(2);
                l->SetPosition(0, p0);
                l->SetPosition(1, p0 + Vector3(-0.015f, -0.015f, 0));
            }
        }
        // Just the Line component goes here. The object with its renderer remains as the finished
        // stroke, unless it was dropped above.
        Object::Destroy(line);
    }
    SetCursorDefaultSize();
    currentLine = nullptr;
    if (RawImage* zoom = CursorZoomOutput.get()) zoom->SetEnabled(false);
}

void GameManager::StampFeatureOnClickBegan() {
    DrawingContents* contents = ContentsForAction();
    if (!contents) return;
    if (!stampTemplate) {
        Missing("stampTemplate");
        return;
    }
    SetCursorClickSize();
    GameObject* stamp = Instantiate(stampTemplate.get(), Vector3::zero(), Quaternion::identity());
    if (!stamp) return;
    stamp->SetName("Stamp");
    stamp->transform()->SetParent(contents->transform(), true);
    // A random tilt of up to 15 degrees either way gives repeated stamps some variety.
    stamp->transform()->SetRotation(
        Quaternion::Euler(0, 0, static_cast<float>(Random::Range(-15, 15))));
    stamp->transform()->SetPosition(GetCurrentPlatformClickPosition(drawCamera.get()));
    int order = contents->Lift();
    // The entry is added before the renderer is looked up, so a stamp without a SpriteRenderer is
    // recorded too.
    contents->GetComponent<History>()->AddToPool({History::EType::Object, stamp, {}, order});
    SpriteRenderer* sprite = stamp->GetComponent<SpriteRenderer>();
    if (!sprite) return;
    Tool* tool = currentTool.get();
    // Sound is optional: without a clip, the AudioSources instance or an effects source the stamp
    // is placed silently.
    if (tool && tool->audioClip && AudioSources::instance)
        if (AudioSource* sfx = AudioSources::instance->SFXAudioSource())
            sfx->PlayOneShot(tool->audioClip);
    if (ToolContent* entry = currentToolContent.get()) {
        sprite->sprite = entry->imageSprite();
        if (entry->applyColor) sprite->color = entry->color();
    }
    sprite->sortingOrder = order;
}

void GameManager::StampFeatureOnClickReleased() {
    SetCursorDefaultSize();
}

void GameManager::FillFeatureOnClickBegan() {
    DrawingContents* contents = ContentsForAction();
    if (!contents) return;
    SetCursorClickSize();
    Vector3 p = GetCurrentPlatformClickPosition(drawCamera.get());
    // A ray of zero length tests the point itself, so it returns a collider that lies under the
    // pointer.
    RaycastHit2D hit = Physics2D::Raycast(Vector2(p.x, p.y), Vector2::zero());
    if (!hit) return;
    GameObject* partObject = hit.collider->gameObject();
    ShapePart* part = partObject->GetComponent<ShapePart>();
    SpriteRenderer* sprite = partObject->GetComponent<SpriteRenderer>();
    // A collider that is not a picture part changes nothing but the cursor's size.
    if (!part || !sprite) return;
    Tool* tool = currentTool.get();
    // The sound comes before the repeat check below, so filling a part again with the same colour
    // is still heard.
    if (tool && tool->audioClip) CommonUtil::PlayOneShotClipAt(tool->audioClip, Vector3::zero(), 1);
    ToolContent* entry = currentToolContent.get();
    if (!entry) {
        Missing("currentToolContent");
        return;
    }
    const Color c = entry->color();
    History* history = contents->GetComponent<History>();
    const History::Element* last = history->GetLastElement();
    // Repeating the newest action, same part and same colour, adds no entry, so the pool does not
    // fill with steps that change nothing. After any other action the same fill counts again,
    // because it lifts the part above newer strokes.
    if (last && last->transform == partObject && part->targetColor == c) return;
    // The renderer's colour is not touched here; the part receives just its target.
    part->targetColor = c;
    contents->shapePartsColors[partObject->name()] = ColourRecord::Of(entry->gradientColor);
    // The fill goes one above the newest stroke and so covers it. currentSortingOrder stays put,
    // and lastPartSortingOrder makes the next Lift climb over the fill: with strokes at 4 the part
    // gets 5, and the next stroke gets 6. Two fills in a row both get 5.
    const int order = contents->currentSortingOrder + 1;
    sprite->sortingOrder = order;
    contents->shapePartsSortingOrder[partObject->name()] = order;
    contents->lastPartSortingOrder = order;
    history->AddToPool({History::EType::Color, partObject, c, order});
}

void GameManager::FillFeatureOnClickReleased() {
    SetCursorDefaultSize();
}

void GameManager::CheckIfShapeFullyFilled() {
    DrawingContents* contents = CurrentContents();
    ToolContent* entry = currentToolContent.get();
    if (!contents || !entry) return;
    const Color c = entry->color();
    size_t matching = 0;
    // Plain records do not count, even in the same colour. One part left unfilled or filled in
    // another colour is enough to hold the message back.
    for (const auto& [name, record] : contents->shapePartsColors)
        if (record.isGradient() && record.color() == c) ++matching;
    if (matching == contents->shapePartsColors.size()) Debug::Log("Shape completely filled!");
}

// ---- cursor -----------------------------------------------------------------------------

void GameManager::DrawCursor(Vector3 clickPosition) {
    if (GameObject* c = cursor.get()) c->transform()->SetPosition(clickPosition);
}

void GameManager::SetCursorClickSize() {
    if (GameObject* c = cursor.get()) c->transform()->SetLocalScale(cursorClickSize);
}

void GameManager::SetCursorDefaultSize() {
    if (GameObject* c = cursor.get()) c->transform()->SetLocalScale(cursorDefaultSize);
}

void GameManager::ChangeCursorToArrow() {
    GameObject* c = cursor.get();
    if (!c) return;
    SetSpriteOf(c, arrowSprite);
    // The child named "Shadow" gets the same sprite, so its outline matches the cursor. Without
    // that child just the cursor changes.
    if (Transform* shadow = c->transform()->Find("Shadow"))
        SetSpriteOf(shadow->gameObject(), arrowSprite);
    Vector3 e = c->transform()->eulerAngles();
    c->transform()->SetLocalEulerAngles({e.x, e.y, 300});
}

// Uses the sprite last stored by LoadCurrentToolContents or SelectToolContent, so one of them has
// to run before this. The tool is needed for the angle, and without it the cursor stays as it is.
void GameManager::ChangeCursorToCurrentSprite() {
    Tool* tool = currentTool.get();
    GameObject* c = cursor.get();
    if (!tool || !c) return;
    SetSpriteOf(c, currentCursorSprite);
    if (Transform* shadow = c->transform()->Find("Shadow"))
        SetSpriteOf(shadow->gameObject(), currentCursorSprite);
    c->transform()->SetLocalEulerAngles({0, 0, tool->cursorRotation});
}

// Swaps the cursor's own sprite and leaves shadow, angle and currentCursorSprite alone, so
// ChangeCursorToCurrentSprite can bring the stored sprite back.
void GameManager::SetCursorSprite(std::shared_ptr<Sprite> sprite) {
    SetSpriteOf(cursor.get(), sprite);
}

// ---- pictures ---------------------------------------------------------------------------

void GameManager::InstantiateDrawingContents() {
    ShapesManager* manager = ShapesManager::instance.get();
    // A filled list comes from an earlier visit. Building again would append a second, empty set
    // behind the containers in use.
    if (!Area::shapesDrawingContents.empty()) return;
    if (!manager) {
        Debug::Log("ShapesManager is undefined");
        return;
    }
    if (manager->shapes.empty()) return;
    GameObject* area = drawingArea.get();
    if (!area) {
        Debug::Log("drawingArea is undefined");
        return;
    }
    for (int i = 0; i < manager->count(); ++i) {
        GameObject* picture = manager->ShapeAt(i);
        // A missing picture is logged but still gets a container, because skipping it would shift
        // the index of every later one.
        if (!picture) Debug::Log("Picture " + std::to_string(i + 1) + " is missing");
        GameObject* go = GameObject::New((picture ? picture->name() : std::string()) + " Contents");
        DrawingContents* contents = go->AddComponent<DrawingContents>();
        // ContentsForAction refuses a container without a History, so both components are added
        // together.
        go->AddComponent<History>();
        go->transform()->SetParent(area->transform(), true);
        go->transform()->SetPosition(Vector3::zero());
        SetAnchoredPosition3D(go, Vector3::zero());
        go->transform()->SetLocalScale(Vector3::one());
        // Containers stay hidden until ShowShape turns on the one for the current picture.
        go->SetActive(false);
        if (Transform* parts = picture ? picture->transform()->Find("Parts") : nullptr) {
            for (Transform* child : parts->children()) {
                GameObject* g = child->gameObject();
                SpriteRenderer* sprite = g->GetComponent<SpriteRenderer>();
                if (!g->GetComponent<ShapePart>() || !sprite) continue;
                // The parts' present colours and orders become the starting records. The name is
                // the key, so two parts of one picture with the same name would share a record and
                // the later one would win.
                contents->shapePartsColors[g->name()] = ColourRecord::Plain(sprite->color);
                contents->shapePartsSortingOrder[g->name()] = sprite->sortingOrder;
            }
        }
        Area::shapesDrawingContents.emplace_back(contents);
    }
}

// Picture and drawing are separate objects under one index, so they are switched together. If one
// is missing, the other is still switched.
void GameManager::ShowShape(int index, bool show) {
    if (GameObject* picture =
            ShapesManager::instance ? ShapesManager::instance->ShapeAt(index) : nullptr)
        picture->SetActive(show);
    if (DrawingContents* contents = Area::At(index)) contents->gameObject()->SetActive(show);
}

void GameManager::LoadCurrentShape() {
    ShapesManager* manager = ShapesManager::instance.get();
    if (!manager) {
        Debug::Log("ShapesManager is undefined");
        return;
    }
    const int index = manager->lastSelectedShape;
    // The range is checked before the label is written, so an invalid index leaves both label and
    // pictures unchanged.
    if (index < 0 || index >= manager->count()) {
        Debug::Log("The current picture index " + std::to_string(index) + " is out of range");
        return;
    }
    SetShapeOrder();
    SetShapeOrderColor();
    ShowShape(index, true);
    // Each picture has its own History, so the undo and redo buttons have to be checked again for
    // the one now shown.
    if (DrawingContents* contents = Area::At(index))
        if (History* history = contents->GetComponent<History>())
            history->CheckUnDoRedoButtonsStatus();
}

void GameManager::StepShape(bool forward) {
    ShapesManager* manager = ShapesManager::instance.get();
    if (!manager) {
        Debug::Log("ShapesManager is undefined");
        return;
    }
    const int count = manager->count();
    if (count == 0) return;
    int index = manager->lastSelectedShape;
    if (index >= 0 && index < count) {
        // The old picture is hidden while its index is still known, since LoadCurrentShape shows
        // one picture and hides none.
        ShowShape(index, false);
        // The index wraps at both ends: with 5 pictures, 4 steps forward to 0 and 0 steps back to
        // 4.
        index = forward ? (index + 1 == count ? 0 : index + 1)
                        : (index - 1 < 0 ? count - 1 : index - 1);
    } else {
        // An index outside the list starts again from the first or the last picture.
        Debug::Log("The current picture index " + std::to_string(index) + " is out of range");
        index = forward ? 0 : count - 1;
    }
    manager->lastSelectedShape = index;
    LoadCurrentShape();
}

void GameManager::NextShape() {
    StepShape(true);
}

void GameManager::PreviousShape() {
    StepShape(false);
}

void GameManager::SetShapeOrder() {
    ShapesManager* manager = ShapesManager::instance.get();
    Text* label = ShapesCanvas::shapeOrder.get();
    if (!manager || !label) return;
    // The index counts from 0 and the label from 1, so index 0 of 12 pictures reads 1/12.
    label->text =
        std::to_string(manager->lastSelectedShape + 1) + "/" + std::to_string(manager->count());
}

void GameManager::SetShapeOrderColor() {
    Text* label = ShapesCanvas::shapeOrder.get();
    ToolContent* entry = currentToolContent.get();
    // Without a selected entry the label keeps its last colour.
    if (!label || !entry) return;
    label->color = entry->color();
}

void GameManager::CleanShape(int index) {
    DrawingContents* contents = Area::At(index);
    if (!contents) return;
    // The pool is emptied first, because its elements refer to the strokes and stamps that are
    // destroyed next.
    if (History* history = contents->GetComponent<History>()) history->CleanPool();
    // Strokes and stamps are direct children of the container, so removing the children clears the
    // drawing while the container itself remains for new ones.
    for (Transform* child : std::vector<Transform*>(contents->transform()->children()))
        Object::Destroy(child->gameObject());
    GameObject* picture =
        ShapesManager::instance ? ShapesManager::instance->ShapeAt(index) : nullptr;
    if (Transform* parts = picture ? picture->transform()->Find("Parts") : nullptr) {
        for (Transform* child : parts->children()) {
            GameObject* g = child->gameObject();
            ShapePart* part = g->GetComponent<ShapePart>();
            if (!part) {
                Debug::Log("The part " + g->name() + " has no ShapePart");
                continue;
            }
            // A part whose picture was never shown is set up first, so its designed order is
            // known before it is restored.
            part->Initialize();
            if (SpriteRenderer* sprite = part->spriteRenderer.get()) sprite->color = Color::white();
            contents->shapePartsColors[g->name()] = ColourRecord::Plain(Color::white());
            part->ApplyInitialSortingOrder();
            // Target, renderer and record are all set to white together. A target left at the old
            // fill would contradict the other two.
            part->targetColor = Color::white();
            contents->shapePartsSortingOrder[g->name()] = part->initialSortingOrder;
        }
    }
    // Both counters go back together. If lastPartSortingOrder stayed at 7, the first new stroke
    // would start at 8 instead of 1.
    contents->currentSortingOrder = 0;
    contents->lastPartSortingOrder = 0;
}

void GameManager::CleanCurrentShapeScreen() {
    if (ShapesManager* manager = ShapesManager::instance.get())
        CleanShape(manager->lastSelectedShape);
}

// Goes through the pictures by index, so hidden ones are cleaned as well, and the current picture
// stays selected.
void GameManager::CleanShapes() {
    if (ShapesManager* manager = ShapesManager::instance.get())
        for (int i = 0; i < manager->count(); ++i)
            CleanShape(i);
}

}  // namespace game
