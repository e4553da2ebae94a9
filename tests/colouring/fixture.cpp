/*
 * Builds a playable colouring scene in code and drives it frame by frame for the tests.
 * BuildScreen makes the templates under an inactive holder, then the cameras, tools and buttons,
 * and at the end the GameManager that is wired to them. The ColouringScreen constructor loads that
 * scene, and its lookups search the live scene on each call instead of caching pointers. Touch,
 * Tap, Drag and Idle advance the world, while UseTool and Pick call the click handlers directly
 * and let no frame pass.
 */
#include "fixture.hpp"

#include "colouring/audio_sources.hpp"
#include "colouring/draw_canvas.hpp"
#include "colouring/paint_line.hpp"
#include "colouring/singleton_manager.hpp"

namespace colouring_test {

using namespace platform;
using namespace game;

namespace {
// Positions inside a picture, before the canvas scales it. Any name other than "A" or "B" gets the
// place of "C", so a misspelt part is not noticed here.
Vector3 LocalCentre(const std::string& part) {
    if (part == "A") return {-2, 0, 0};
    if (part == "B") return {2, 0, 0};
    return {0, 3, 0};
}
}  // namespace

// Tests aim their touches with this, so it has to follow the canvas's scale: "A" comes out at
// (-1.4, 0, 0) and "C" at (0, 2.1, 0).
Vector3 PartCentre(const std::string& part) {
    // The picture canvas shows pictures at 0.7 of their size, at the world origin.
    return LocalCentre(part) * 0.7f;
}

namespace {

GameObject* Part(const std::string& name, Transform* parent, int order) {
    GameObject* g = GameObject::New(name, parent);
    g->transform()->SetLocalPosition(LocalCentre(name));
    auto* sprite = g->AddComponent<SpriteRenderer>();
    sprite->sprite = MakeSolidSprite(name, 100, 100, Color::white(), 50);  // 2 x 2 units
    sprite->sortingOrder = order;
    if (name == "C")
        g->AddComponent<CircleCollider2D>()->radius = 0.8f;
    else
        g->AddComponent<BoxCollider2D>()->size = {2, 2};
    g->AddComponent<ShapePart>();
    return g;
}

// An entry template; its pictures are made once, so every copy shows the same sprites.
Prefab Entry(const std::string& name, Color colour, int id) {
    auto icon = MakeSolidSprite(name + " icon", 8, 8, colour);
    auto grain = MakeSolidSprite(name + " grain", 4, 4, Color::white());
    // Captures by value because the function runs after Entry has returned, when references to the
    // name, colour and sprites would dangle.
    return [=](Transform* parent) {
        GameObject* g = GameObject::New(name, parent);
        g->AddComponent<RectTransform>();
        g->AddComponent<Image>()->sprite = icon;
        g->AddComponent<Button>();
        g->AddComponent<Animator>();
        g->AddComponent<Shadow>();
        auto* c = g->AddComponent<ToolContent>();
        // Made on each build, unlike the two sprites above, so every entry has a gradient of its
        // own and a test can rewrite one entry's keys without recolouring the others.
        c->gradientColor = MakeGradient(colour);
        c->sprite = grain;
        c->id = id;
        return g;
    };
}

}  // namespace

std::vector<Ref<GameObject>> KeptTemplates(int pictureCount, Transform* held) {
    std::vector<Ref<GameObject>> pictures;
    for (int i = 0; i < pictureCount; ++i) {
        std::string name = "Pic" + std::to_string(i + 1);
        pictures.emplace_back(MakeTemplate(
            [name](Transform* p) {
                GameObject* root = GameObject::New(name, p);
                // ColouringScreen::part looks parts up by the path "Parts/" plus the name, so this
                // child's name and its place directly under the root must stay.
                GameObject* parts = GameObject::New("Parts", root->transform());
                Part("A", parts->transform(), 0);
                Part("B", parts->transform(), 0);
                Part("C", parts->transform(), 5);
                return root;
            },
            held));
    }
    Ref<GameObject> managerT = MakeTemplate(
        [pictures](Transform* p) {
            GameObject* g = GameObject::New("ShapesManager", p);
            auto* m = g->AddComponent<ShapesManager>();
            for (auto& pic : pictures)
                m->shapes.push_back({pic});
            return g;
        },
        held);
    Ref<GameObject> shapesCanvasT = MakeTemplate(
        [](Transform* p) {
            GameObject* g = GameObject::New("ShapesCanvas", p);
            g->AddComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
            GameObject* container = GameObject::New("Shapes", g->transform());
            g->AddComponent<ShapesCanvas>()->shapesContainer = container;
            return g;
        },
        held);
    Ref<GameObject> drawCanvasT = MakeTemplate(
        [](Transform* p) {
            GameObject* g = GameObject::New("DrawCanvas", p);
            g->AddComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
            GameObject* area = GameObject::New("drawingArea", g->transform());
            g->AddComponent<DrawCanvas>()->drawingArea = area;
            return g;
        },
        held);
    Ref<GameObject> audioT = MakeTemplate(
        [](Transform* p) {
            GameObject* g = GameObject::New("AudioSources", p);
            g->AddComponent<AudioSource>();
            g->AddComponent<AudioSource>();
            g->AddComponent<AudioSources>();
            return g;
        },
        held);

    // The order matters to the SingletonManager that receives the list. The pictures are not in
    // it, since the manager's template already holds them through its capture.
    return {managerT, shapesCanvasT, drawCanvasT, audioT};
}

void BuildScreen(Scene&, const ScreenSpec& spec) {
    GameObject* holder = GameObject::New("Templates");
    // Whatever is parented here counts as inactive through its parent, so the templates neither
    // run nor show, and only the copies made from them elsewhere come alive. It has to be off
    // before the first template is added.
    holder->SetActive(false);
    Transform* held = holder->transform();

    Ref<GameObject> drip = MakeTemplate(
        [](Transform* p) {
            GameObject* g = GameObject::New("PaintLine", p);
            g->AddComponent<LineRenderer>()->numCapVertices = 4;
            g->AddComponent<PaintLine>();
            return g;
        },
        held);
    // Made after the drip template, which it captures and hands to every line it builds.
    Ref<GameObject> line = MakeTemplate(
        [drip](Transform* p) {
            GameObject* g = GameObject::New("Line", p);
            g->AddComponent<LineRenderer>()->numCapVertices = 4;
            g->AddComponent<Line>()->paintLineTemplate = drip;
            return g;
        },
        held);
    Ref<GameObject> stamp = MakeTemplate(
        [](Transform* p) {
            GameObject* g = GameObject::New("Stamp", p);
            g->AddComponent<SpriteRenderer>();
            return g;
        },
        held);
    // Entry templates.
    auto colourEntries = [&] {
        std::vector<Ref<GameObject>> out;
        for (size_t i = 0; i < spec.colours.size(); ++i) {
            auto [name, colour] = spec.colours[i];
            out.emplace_back(MakeTemplate(Entry(name, colour, static_cast<int>(i)), held));
        }
        return out;
    };
    std::vector<Ref<GameObject>> stampEntries;
    for (int i = 0; i < spec.stamps; ++i)
        stampEntries.emplace_back(
            MakeTemplate(Entry("Stamp" + std::to_string(i + 1), Color(1, 0.5f, 0, 1), i), held));

    GameObject::New("SingletonManager")->AddComponent<SingletonManager>()->values =
        KeptTemplates(spec.pictures, held);

    GameObject* cam = GameObject::New("MainCamera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    auto* main = cam->AddComponent<Camera>();
    main->orthographic = true;
    main->orthographicSize = 5;
    // Same position and size as the main camera, so a world point falls on the same pixel in both;
    // ScreenOf converts with the main one, while the GameManager gets this one as its drawing
    // camera. A size of 5 shows y from -5 to 5, so test points must stay within that.
    GameObject* middleObject = GameObject::New("MiddleCamera");
    middleObject->transform()->SetPosition({0, 0, -10});
    auto* middle = middleObject->AddComponent<Camera>();
    middle->orthographic = true;
    middle->orthographicSize = 5;

    GameObject* cursor = GameObject::New("Cursor");
    cursor->transform()->SetLocalScale({1.2f, 1.2f, 1});
    cursor->AddComponent<SpriteRenderer>();
    GameObject::New("Shadow", cursor->transform())->AddComponent<SpriteRenderer>();

    auto* events = GameObject::New("UIEvents")->AddComponent<UIEvents>();

    GameObject* canvas = GameObject::New("Canvas");
    canvas->AddComponent<Canvas>();
    auto makeTool = [&](const std::string& name, ToolFeature feature,
                        std::vector<Ref<GameObject>> contents) {
        GameObject* g = GameObject::New(name, canvas->transform());
        g->AddComponent<RectTransform>();
        g->AddComponent<Image>();
        g->AddComponent<Animator>();
        auto* b = g->AddComponent<Button>();
        // The handler is bound by its name as text, so renaming the method in UIEvents breaks the
        // button without a compile error. The events object must exist before any tool is made.
        b->onClick.Bind(Ref<Object>(events), "ToolClickEvent", Ref<Object>(g));
        auto* t = g->AddComponent<Tool>();
        t->feature = feature;
        t->contents = std::move(contents);
        t->roundedEdges = spec.roundedEdges;
        t->createPaintLines = spec.drips;
        return t;
    };
    // The line and fill tools each call colourEntries, so they have the same palette but separate
    // templates.
    Tool* lineTool = makeTool("LineTool", ToolFeature::Line, colourEntries());
    lineTool->lineThicknessFactor = 2;
    Tool* fillTool = makeTool("FillTool", ToolFeature::Fill, colourEntries());
    // Tests count plays by the clip names "fill" and "stamp", so these must match the names given
    // to CountPlays.
    fillTool->audioClip = std::make_shared<AudioClip>("fill", 0.5f);
    Tool* stampTool = makeTool("StampTool", ToolFeature::Stamp, stampEntries);
    stampTool->audioClip = std::make_shared<AudioClip>("stamp", 0.5f);
    Tool* hand = makeTool("HandTool", ToolFeature::Hand, {});
    hand->useAsCursor = true;

    std::vector<Ref<Image>> thicknessImages;
    std::vector<ThicknessSize*> sizes;
    for (int i = 0; i < 3; ++i) {
        GameObject* g = GameObject::New("Thickness" + std::to_string(i + 1), canvas->transform());
        thicknessImages.emplace_back(g->AddComponent<Image>());
        auto* b = g->AddComponent<Button>();
        b->onClick.Bind(Ref<Object>(events), "ThicknessSizeEvent", Ref<Object>(g));
        auto* s = g->AddComponent<ThicknessSize>();
        // Gives 0.05, 0.1 and 0.15; the GameManager below starts with the middle one, sizes[1],
        // which is 0.1.
        s->value = 0.05f * static_cast<float>(i + 1);
        sizes.push_back(s);
    }
    if (spec.withHistoryButtons) {
        for (const char* name : {"UndoButton", "RedoButton"}) {
            GameObject* g = GameObject::New(name, canvas->transform());
            g->AddComponent<Image>();
            g->AddComponent<Button>()->onClick.Bind(
                Ref<Object>(events),
                std::string(name) == "UndoButton" ? "UndoClickEvent" : "RedoClickEvent");
        }
    }
    GameObject* label = GameObject::New("ShapeOrder", canvas->transform());
    label->AddComponent<Text>();
    // Stays null when the spec leaves the parent out, and the GameManager then receives null,
    // which lets tests cover a screen without it.
    GameObject* contentsParent = nullptr;
    if (spec.withToolContentsParent) {
        contentsParent = GameObject::New("toolContentsParent", canvas->transform());
        contentsParent->AddComponent<RectTransform>();
        contentsParent->AddComponent<GridLayoutGroup>();
    }

    // Created last, since its fields point at the cursor, templates, tools, sizes and camera made
    // above.
    auto* gm = GameObject::New("GameManager")->AddComponent<GameManager>();
    gm->cursor = cursor;
    gm->lineTemplate = line;
    gm->stampTemplate = stamp;
    gm->toolContentsParent = contentsParent;
    gm->arrowSprite = MakeSolidSprite("arrow", 4, 4, Color::black());
    gm->currentTool = lineTool;
    gm->currentThickness = sizes[1];
    gm->thicknessSizeImages = thicknessImages;
    gm->drawCamera = middle;
}

ColouringScreen::ColouringScreen(ScreenSpec s, bool desktop, uint64_t seed)
    : w({}, seed), spec(std::move(s)) {
    // Set before the scene loads, so that components which read the platform as they start already
    // see the right one.
    w.app().device().isMobilePlatform = !desktop;
    // The loader owns its copy, so it does not depend on this object's lifetime, and later changes
    // to the spec member do not reach it.
    ScreenSpec copy = spec;
    w.LoadFixture([copy](Scene& scene) { BuildScreen(scene, copy); }, "Game");
}

GameManager* ColouringScreen::gm() const {
    return FindObjectOfType<GameManager>();
}

Tool* ColouringScreen::tool(const std::string& name) const {
    GameObject* g = GameObject::Find(name);
    return g ? g->GetComponent<Tool>() : nullptr;
}

DrawingContents* ColouringScreen::contents() const {
    return gm()->CurrentContents();
}

History* ColouringScreen::history() const {
    DrawingContents* c = contents();
    return c ? c->GetComponent<History>() : nullptr;
}

// A negative index means the picture selected last. Gives null when the picture, the part or its
// component is missing, so callers that dereference the result need a valid name.
ShapePart* ColouringScreen::part(const std::string& name, int picture) const {
    int index = picture < 0 ? ShapesManager::instance->lastSelectedShape : picture;
    GameObject* pic = ShapesManager::instance->ShapeAt(index);
    Transform* t = pic ? pic->transform()->Find("Parts/" + name) : nullptr;
    return t ? t->gameObject()->GetComponent<ShapePart>() : nullptr;
}

Button* ColouringScreen::button(const std::string& name) const {
    GameObject* g = testing_support::FindAny(name);
    return g ? g->GetComponent<Button>() : nullptr;
}

void ColouringScreen::UseTool(const std::string& name) {
    FindObjectOfType<UIEvents>()->ToolClickEvent(tool(name));
}

// Searches the current tool's entries only, so UseTool has to come first, and takes the first
// match. An unknown name marks the test as failed but does not stop it.
void ColouringScreen::Pick(const std::string& entry) {
    for (const Ref<GameObject>& slot : gm()->currentTool->contents)
        if (slot && slot->name() == entry) {
            FindObjectOfType<UIEvents>()->ToolContentClickEvent(slot->GetComponent<ToolContent>());
            return;
        }
    ADD_FAILURE() << "no entry " << entry;
}

Vector2 ColouringScreen::ScreenOf(Vector3 world) const {
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

void ColouringScreen::Touch(Vector3 world, TouchPhase phase) {
    InputModule& in = InputState();
    Vector2 p = ScreenOf(world);
    in.SetMousePosition(p);
    // The qualifier is needed: inside this class plain Touch names the method, not the input type.
    platform::Touch t;
    t.position = p;
    t.phase = phase;
    in.SetTouches({t});
    // Switched on only at the press and never off here, so moves and releases run with whatever
    // the game has made of it since.
    if (phase == TouchPhase::Began) GameManager::interactable = true;
    w.Step();
}

void ColouringScreen::Tap(Vector3 world) {
    Touch(world, TouchPhase::Began);
    Touch(world, TouchPhase::Ended);
}

// The list must hold at least one point, as the release reuses the last. Three points take four
// frames: Began, Moved, Moved, Ended; a single point amounts to a Tap.
void ColouringScreen::Drag(const std::vector<Vector3>& points) {
    for (size_t i = 0; i < points.size(); ++i)
        Touch(points[i], i == 0 ? TouchPhase::Began : TouchPhase::Moved);
    Touch(points.back(), TouchPhase::Ended);
}

void ColouringScreen::Idle(int frames) {
    w.Step(frames);
}

}  // namespace colouring_test
