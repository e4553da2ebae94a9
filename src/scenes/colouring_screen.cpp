// The colouring screen ("Game"): tools, palettes, thickness buttons, cursor, magnifier, undo and
// redo, zoom and pan of the drawing, the timed ad break and the ways out to the album, the level
// and the end of the app. The book's kept objects come from colouring_book.
#include <array>

#include "colouring/camera_drag.hpp"
#include "colouring/camera_zoom.hpp"
#include "colouring/confirm_dialog.hpp"
#include "colouring/cursor_zoom_camera.hpp"
#include "colouring/drawing_game_manager.hpp"
#include "colouring/escape_event.hpp"
#include "colouring/game_manager.hpp"
#include "colouring/line.hpp"
#include "colouring/os_cursor_manager.hpp"
#include "colouring/paint_line.hpp"
#include "colouring/panel_animation.hpp"
#include "colouring/scene_startup.hpp"
#include "colouring/thickness_size.hpp"
#include "colouring/tool.hpp"
#include "colouring/tool_content.hpp"
#include "colouring/ui_events.hpp"
#include "colouring/web_print.hpp"
#include "colouring/white_area.hpp"
#include "colouring/world_space_render.hpp"
#include "scenes/builder.hpp"
#include "scenes/colouring_book.hpp"
#include "scenes/game_art.hpp"
#include "scenes/scenes.hpp"
#include "shell/panel_auto_close.hpp"

namespace scenes {

using namespace platform;
using namespace game;
using art::Key;
using art::kInk;
using art::Path;

namespace {

// ---- palette --------------------------------------------------------------------------------

struct Swatch {
    // Names the palette entry's object and forms part of the icon's cache key, so two swatches
    // with one name would share the first one's icon.
    const char* name;
    Color colour;
};

// A colour's index becomes the id of its palette entry, and the first colour also paints the tool
// buttons' own icons, so reordering changes both.
const std::array<Swatch, 12> kColours = {{
    {"Red", {0.9f, 0.16f, 0.16f}},
    {"Orange", {1.0f, 0.55f, 0.1f}},
    {"Yellow", {1.0f, 0.87f, 0.15f}},
    {"Lime", {0.6f, 0.88f, 0.2f}},
    {"Green", {0.15f, 0.62f, 0.25f}},
    {"Cyan", {0.2f, 0.8f, 0.9f}},
    {"Blue", {0.15f, 0.35f, 0.9f}},
    {"Purple", {0.55f, 0.25f, 0.8f}},
    {"Pink", {1.0f, 0.5f, 0.75f}},
    {"Brown", {0.5f, 0.3f, 0.15f}},
    {"Grey", {0.55f, 0.55f, 0.58f}},
    {"Black", {0.08f, 0.08f, 0.1f}},
}};

// Icons are 1 x 1 unit at 64 pixels per unit. Drawing tools point left, with their tip at the
// sprite's pivot, so the cursor draws where the pointer is.
std::shared_ptr<Sprite> Icon(const std::string& key, const std::function<void(art::Painter&)>& draw,
                             Vector2 pivot = {0.5f, 0.5f}) {
    // The drawing runs only when the key is not cached yet, so the key has to name everything the
    // picture depends on. Leaving out the colour, for example, would give all pencils the colour
    // of the first one made.
    return art::Cached(key, [&] {
        art::Painter p({-0.5f, -0.5f}, {0.5f, 0.5f}, 64);
        draw(p);
        return p.ToSprite(key, pivot);
    });
}

// The canvas spans -0.5 to 0.5, so a pivot of 0.05 across and 0.5 up is the point (-0.45, 0),
// where the pencil and the arrow end. An icon using this pivot must keep its tip there.
constexpr Vector2 kTip{0.05f, 0.5f};

std::shared_ptr<Sprite> PencilIcon(const Swatch& s) {
    return Icon(
        Key("pencil", s.name),
        [&](art::Painter& p) {
            Path body = art::Box({-0.15f, -0.1f}, {0.45f, 0.1f});
            Path wood = {{-0.15f, -0.1f}, {-0.15f, 0.1f}, {-0.45f, 0}};
            // The lead lies just inside the wood's cone, which is about 0.037 high on either side
            // at x = -0.34. It is filled after the wood, which would otherwise hide it, and gets
            // no outline of its own.
            Path lead = {{-0.34f, -0.035f}, {-0.34f, 0.035f}, {-0.45f, 0}};
            p.Fill({body}, s.colour);
            p.Fill({wood}, {0.95f, 0.82f, 0.6f});
            p.Fill({lead}, s.colour);
            p.Outline({body, wood}, 0.03f, kInk);
        },
        kTip);
}

std::shared_ptr<Sprite> CrayonIcon(const Swatch& s) {
    return Icon(
        Key("crayon", s.name),
        [&](art::Painter& p) {
            Path body = art::Box({-0.25f, -0.13f}, {0.45f, 0.13f});
            // The tip is blunt: it ends in a short edge at x = -0.45, whose middle is the pivot.
            Path tip = {{-0.25f, -0.13f}, {-0.25f, 0.13f}, {-0.45f, 0.06f}, {-0.45f, -0.06f}};
            p.Fill({body}, s.colour);
            p.Fill({tip}, s.colour);
            // A half transparent white band over the body reads as a paler wrapper in the crayon's
            // own colour, so it has to come after the body's fill.
            p.Fill({art::Box({0.0f, -0.13f}, {0.2f, 0.13f})}, {1, 1, 1, 0.5f});
            p.Outline({body, tip}, 0.03f, kInk);
        },
        kTip);
}

std::shared_ptr<Sprite> MarkerIcon(const Swatch& s) {
    return Icon(
        Key("marker", s.name),
        [&](art::Painter& p) {
            Path body = art::Box({-0.2f, -0.14f}, {0.45f, 0.14f});
            Path nib = {{-0.2f, -0.08f}, {-0.2f, 0.08f}, {-0.45f, 0.03f}, {-0.45f, -0.03f}};
            p.Fill({body}, {0.92f, 0.92f, 0.92f});
            // Only the back end and the nib carry the colour, on a light grey body, which tells a
            // marker from a crayon of the same swatch.
            p.Fill({art::Box({0.25f, -0.14f}, {0.45f, 0.14f})}, s.colour);
            p.Fill({nib}, s.colour);
            p.Outline({body, nib}, 0.03f, kInk);
        },
        kTip);
}

std::shared_ptr<Sprite> BucketIcon(const Swatch& s) {
    // No pivot is passed, so the bucket is held by its middle, unlike the tools that draw with a
    // tip.
    return Icon(Key("bucket", s.name), [&](art::Painter& p) {
        Path pail = {{-0.3f, 0.15f}, {0.3f, 0.15f}, {0.22f, -0.4f}, {-0.22f, -0.4f}};
        Path paint = art::Ellipse({0, 0.15f}, 0.3f, 0.08f);
        p.Fill({pail}, {0.8f, 0.82f, 0.86f});
        p.Fill({paint}, s.colour);
        // The second ellipse is the handle: it is outlined but not filled, so it looks like a wire
        // loop.
        p.Outline({pail, art::Ellipse({0, 0.3f}, 0.28f, 0.18f)}, 0.03f, kInk);
    });
}

// Points left; the arrow cursor turns it to point up and to the left.
std::shared_ptr<Sprite> ArrowIcon() {
    return Icon(
        "arrow",
        [](art::Painter& p) {
            Path arrow = {{-0.45f, 0},     {0.1f, 0.3f},    {0.05f, 0.08f}, {0.45f, 0.08f},
                          {0.45f, -0.08f}, {0.05f, -0.08f}, {0.1f, -0.3f}};
            p.Fill({arrow}, Color::white());
            p.Outline({arrow}, 0.04f, kInk);
        },
        kTip);
}

std::shared_ptr<Sprite> HandIcon() {
    return Icon("hand", [](art::Painter& p) {
        std::vector<Path> hand = {art::Ellipse({0, -0.15f}, 0.25f, 0.25f)};
        // Four fingers 0.1 wide stand 0.12 apart, from x = -0.18 to 0.18. The height term makes
        // the two inner ones taller: they reach y = 0.38, the outer two 0.34.
        for (int i = 0; i < 4; ++i) {
            float x = -0.18f + 0.12f * static_cast<float>(i);
            hand.push_back(
                art::Box({x - 0.05f, -0.05f}, {x + 0.05f, 0.4f - 0.04f * std::abs(i - 1.5f)}));
        }
        // The parts are filled one by one because the fingers overlap the palm, and an even-odd
        // fill of them together would leave the overlaps empty.
        for (const Path& part : hand)
            p.Fill({part}, {1.0f, 0.85f, 0.7f});
        p.Outline(hand, 0.03f, kInk);
    });
}

std::shared_ptr<Sprite> GrainSprite() {
    return art::Cached("grain", [] {
        auto tex = std::make_shared<Texture>("grain", 32, 32, Color::white());
        // A fixed start value gives the same grain on each run.
        uint32_t seed = 12345;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // The unsigned product wraps around at 32 bits, which is well defined and is what
                // keeps the sequence going.
                seed = seed * 1664525u + 1013904223u;
                // Takes one byte from the middle of the state and maps it to an opacity: 0 gives
                // 0.55 and 255 gives 1.0. The grain thins a stroke in places without ever making
                // it vanish.
                float a = 0.55f + 0.45f * static_cast<float>((seed >> 8) & 0xFF) / 255.0f;
                tex->SetPixel(x, y, {1, 1, 1, a});
            }
        return std::make_shared<Sprite>("grain", tex, 32.0f);
    });
}

struct StampShape {
    const char* name;
    Color colour;
    std::function<std::vector<Path>()> paths;
    /// The later paths cut pieces out of the first, instead of adding pieces to it.
    bool cutOut = false;
};

// As with the colours, the index becomes the entry's id, and the first shape is also the face of
// the stamp tool's button.
std::vector<StampShape> Stamps() {
    return {
        {"Star",
         {1.0f, 0.8f, 0.1f},
         [] {
             return std::vector<Path>{art::Star({0, 0}, 0.45f, 0.2f)};
         }},
        {"Heart",
         {0.95f, 0.2f, 0.35f},
         [] {
             return std::vector<Path>{art::Heart({0, 0.03f}, 0.85f)};
         }},
        {"Moon",
         {0.95f, 0.9f, 0.5f},
         [] {
             // The second circle reaches past the edge of the first, so it has to be a cut: an
             // even-odd fill would also paint the sliver that sticks out. What remains is a
             // crescent, open to the right.
             return std::vector<Path>{art::Circle({0, 0}, 0.42f),
                                      art::Circle({0.18f, 0.1f}, 0.34f)};
         },
         true},
        {"Drop",
         {0.2f, 0.55f, 0.95f},
         [] {
             Path d = art::Circle({0, -0.12f}, 0.28f, 32);
             // The tip and the round body, overlapping.
             return std::vector<Path>{{{-0.27f, -0.05f}, {0, 0.45f}, {0.27f, -0.05f}}, d};
         }},
        {"Cloud",
         {0.75f, 0.85f, 0.95f},
         [] {
             // These circles overlap and are added as pieces of one region, so the cloud is filled
             // and outlined as a single shape.
             return std::vector<Path>{art::Circle({-0.2f, -0.05f}, 0.2f),
                                      art::Circle({0.05f, 0.08f}, 0.26f),
                                      art::Circle({0.27f, -0.07f}, 0.17f)};
         }},
        {"Leaf",
         {0.3f, 0.75f, 0.3f},
         [] {
             return std::vector<Path>{art::Ellipse({0, 0}, 0.45f, 0.2f, 35)};
         }},
    };
}

std::shared_ptr<Sprite> StampSprite(const StampShape& s) {
    return Icon(Key("stamp", s.name), [&](art::Painter& p) {
        std::vector<Path> paths = s.paths();
        art::Region region;
        // The check for an empty list guards front() and begin() + 1, which are undefined on an
        // empty vector.
        if (s.cutOut && !paths.empty()) {
            region.pieces = {paths.front()};
            region.cuts.assign(paths.begin() + 1, paths.end());
        } else {
            region.pieces = paths;
        }
        // The shape stays white here; its colour travels separately, in the gradient of the
        // palette entry made from it.
        p.Fill(region, Color::white());
        p.Outline(region, 0.03f, kInk);
    });
}

// ---- tools ----------------------------------------------------------------------------------

struct ToolSpec {
    // Names the tool's button, its object in the scene.
    const char* name;
    ToolFeature feature;
    std::function<std::shared_ptr<Sprite>(const Swatch&)> icon;  // entry icon per colour
    float thicknessFactor = 1;
    bool drips = false;
    bool repeatedTexture = false;
    bool roundedEdges = true;
};

// Makes one palette button and stores on its ToolContent what choosing it means: a gradient, an id
// and, for textured strokes, a sprite. No click handler is bound here. The sprites arrive as
// copies of what the template's lambda holds, so moving them leaves the lambda able to build
// further entries.
GameObject* Entry(const std::string& name, Transform* parent, std::shared_ptr<Sprite> icon,
                  Color colour, int id, std::shared_ptr<Sprite> strokeSprite) {
    GameObject* go = NewObject(name, parent);
    Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {90, 115});
    go->AddComponent<Image>()->sprite = std::move(icon);
    go->AddComponent<Button>();
    go->AddComponent<Animator>();
    go->AddComponent<Shadow>();
    auto* content = go->AddComponent<ToolContent>();
    content->gradientColor = MakeGradient(colour);
    content->id = id;
    content->sprite = std::move(strokeSprite);
    return go;
}

// The order is a contract: BuildTemplates and BuildTools match palettes to tools by index, the
// index sets a button's place in the panel, and the first tool is the one selected at the start.
// The list is built once, on the first call. A null icon marks the tools that have no entry per
// colour.
const std::vector<ToolSpec>& ToolSpecs() {
    static const std::vector<ToolSpec> specs = {
        {"Pencil", ToolFeature::Line, PencilIcon, 1.0f},
        {"Crayon", ToolFeature::Line, CrayonIcon, 2.5f, false, true, false},
        {"Marker", ToolFeature::Line, MarkerIcon, 2.0f, true},
        {"Bucket", ToolFeature::Fill, BucketIcon},
        {"Stamps", ToolFeature::Stamp, nullptr},
        {"Hand", ToolFeature::Hand, nullptr},
    };
    return specs;
}

// ---- the screen's parts ---------------------------------------------------------------------

/// The templates the screen and its kept managers make objects from: stand-ins for prefab
/// assets, under a holder that never runs.
struct ScreenTemplates {
    Transform* held = nullptr;
    Ref<GameObject> line;
    Ref<GameObject> stamp;
    /// Palette entries per tool (in ToolSpecs order): colours for the drawing tools, shapes
    /// for the stamp tool.
    std::vector<std::vector<Ref<GameObject>>> entries;
};

ScreenTemplates BuildTemplates() {
    ScreenTemplates t;
    // The holder is created inactive, so the templates placed under it stay inactive in the
    // hierarchy, whatever their own state.
    t.held = NewObject("Templates", nullptr, false)->transform();
    Transform* held = t.held;

    // Made before the line's template, which keeps a reference to it for the drips.
    Ref<GameObject> dripTemplate = MakeTemplate(
        [](Transform* parent) {
            GameObject* go = NewObject("PaintLine", parent);
            go->SetLayer(kDrawingLayer);
            auto* l = go->AddComponent<LineRenderer>();
            l->numCapVertices = 4;
            go->AddComponent<PaintLine>();
            return go;
        },
        held);
    t.line = MakeTemplate(
        [dripTemplate](Transform* parent) {
            GameObject* go = NewObject("Line", parent);
            go->SetLayer(kDrawingLayer);
            auto* l = go->AddComponent<LineRenderer>();
            l->numCapVertices = 6;
            l->numCornerVertices = 4;
            go->AddComponent<Line>()->paintLineTemplate = dripTemplate;
            return go;
        },
        held);
    t.stamp = MakeTemplate(
        [](Transform* parent) {
            GameObject* go = NewObject("Stamp", parent);
            go->SetLayer(kDrawingLayer);
            // No sprite is set: the template is the same for all stamp shapes.
            go->AddComponent<SpriteRenderer>();
            return go;
        },
        held);

    const std::vector<StampShape> stamps = Stamps();
    const std::vector<ToolSpec>& toolSpecs = ToolSpecs();
    // Sized for every tool before filling. The hand gets no entries, yet its empty list must exist
    // because BuildTools reads the list at each tool's index.
    t.entries.resize(toolSpecs.size());
    for (size_t i = 0; i < toolSpecs.size(); ++i) {
        const ToolSpec& spec = toolSpecs[i];
        if (spec.feature == ToolFeature::Stamp) {
            for (size_t k = 0; k < stamps.size(); ++k) {
                const StampShape& s = stamps[k];
                int id = static_cast<int>(k);
                // Made once outside the lambda, so each entry built from this template shares one
                // sprite. The same holds for the colour icons below.
                std::shared_ptr<Sprite> sprite = StampSprite(s);
                t.entries[i].emplace_back(MakeTemplate(
                    [s, id, sprite](Transform* parent) {
                        return Entry(s.name, parent, sprite, s.colour, id, nullptr);
                    },
                    held));
            }
        } else if (spec.icon) {
            // Each tool with an icon function gets the full palette: the pencil, crayon, marker
            // and bucket have twelve entries each, 48 templates in all.
            for (size_t k = 0; k < kColours.size(); ++k) {
                const Swatch s = kColours[k];
                int id = static_cast<int>(k);
                std::shared_ptr<Sprite> icon = spec.icon(s);
                // Only the tool with a repeated texture, the crayon, passes a stroke sprite; the
                // others pass null.
                std::shared_ptr<Sprite> grain = spec.repeatedTexture ? GrainSprite() : nullptr;
                t.entries[i].emplace_back(MakeTemplate(
                    [s, id, icon, grain](Transform* parent) {
                        return Entry(s.name, parent, icon, s.colour, id, grain);
                    },
                    held));
            }
        }
    }
    return t;
}

/// The cameras: the drawing's, zoomed and panned, under the screen's (the cursor's and the
/// interface's), and the magnifier, which draws the drawing into the magnifier's image.
struct ScreenCameras {
    Camera* main = nullptr;
    Camera* middle = nullptr;
    Camera* zoom = nullptr;
};

// Three orthographic cameras share the work by layer. The middle one draws the picture first, the
// main one adds the cursor over it, and the third draws the picture again into a texture.
ScreenCameras BuildCameras() {
    const Color background{0.93f, 0.95f, 0.98f, 1};
    ScreenCameras c;
    GameObject* mainCamera = NewObject("MainCamera");
    mainCamera->SetTag("MainCamera");
    mainCamera->transform()->SetPosition({0, 0, -10});
    c.main = mainCamera->AddComponent<Camera>();
    c.main->orthographic = true;
    c.main->orthographicSize = 5;
    c.main->backgroundColor = background;
    // Clearing depth alone keeps the colours that the middle camera has already drawn. A solid
    // colour here would wipe out the picture.
    c.main->clearFlags = CameraClearFlags::Depth;
    // Leaves out the drawing layer, or the picture would appear a second time without its zoom and
    // pan.
    c.main->cullingMask = ~LayerBit(kDrawingLayer);
    GameObject* middleCamera = NewObject("MiddleCamera");
    middleCamera->transform()->SetPosition({0, 0, -10});
    c.middle = middleCamera->AddComponent<Camera>();
    c.middle->orthographic = true;
    c.middle->orthographicSize = 5;
    // A lower depth than the main camera's default of 0 makes this camera render first, so it is
    // also the one that clears the screen.
    c.middle->depth = -1;
    c.middle->backgroundColor = background;
    c.middle->clearFlags = CameraClearFlags::SolidColor;
    c.middle->cullingMask = LayerBit(kDrawingLayer);
    auto* zoom = middleCamera->AddComponent<CameraZoom>();
    zoom->targetCamera = c.middle;
    middleCamera->AddComponent<CameraDrag>()->targetCamera = c.middle;
    GameObject* zoomCamera = NewObject("ZoomCamera");
    zoomCamera->transform()->SetPosition({0, 0, -10});
    c.zoom = zoomCamera->AddComponent<Camera>();
    c.zoom->orthographic = true;
    // The size is half the visible height: this camera sees 3 units where the others see 10, which
    // is what magnifies.
    c.zoom->orthographicSize = 1.5f;
    c.zoom->backgroundColor = Color::white();
    c.zoom->clearFlags = CameraClearFlags::SolidColor;
    c.zoom->cullingMask = LayerBit(kDrawingLayer);
    // A camera with a target texture does not draw to the screen. BuildMagnifierOutput hands this
    // same texture to the image that shows it, so cameras must be built before it.
    c.zoom->targetTexture = std::make_shared<Texture>("magnifier", 220, 220, Color::white());
    zoomCamera->AddComponent<CursorZoomCamera>();
    return c;
}

/// The cursor and its shadow.
GameObject* BuildCursor() {
    // The cursor stays on the default layer, so the main camera draws it: it keeps its size while
    // the drawing is zoomed, and does not show in the magnifier.
    GameObject* cursor = NewObject("Cursor");
    auto* cursorSprite = cursor->AddComponent<SpriteRenderer>();
    cursorSprite->sortingOrder = 30000;
    GameObject* shadow = NewObject("Shadow", cursor->transform());
    shadow->transform()->SetLocalPosition({0.06f, -0.06f, 0});
    auto* shadowSprite = shadow->AddComponent<SpriteRenderer>();
    shadowSprite->color = {0, 0, 0, 0.3f};
    // One below the cursor, so the shadow falls under it but over everything with a lower order.
    shadowSprite->sortingOrder = 29999;
    return cursor;
}

/// The interface events that every button of the screen is bound to, and the helpers beside
/// them.
UIEvents* BuildEventObjects() {
    // Created before the panels and buttons, which need it as the target of their events. Handlers
    // are bound by name, so renaming one of its methods means changing the matching strings in
    // this code too.
    auto* events = NewObject("UIEvents")->AddComponent<UIEvents>();
    NewObject("WebPrint")->AddComponent<WebPrint>();
    NewObject("OSCursorManager")->AddComponent<OSCursorManager>();
    // The device's back key goes to the album.
    NewObject("EscapeEvent")
        ->AddComponent<EscapeEvent>()
        ->escapeEvent.Bind(Ref<Object>(events), "LoadAlbumScene");
    return events;
}

/// The canvas, its drawing area and the panels around it.
struct ScreenPanels {
    Transform* ui = nullptr;
    GameObject* toolsPanel = nullptr;
    GameObject* contentsPanel = nullptr;
    GameObject* topBar = nullptr;
};

ScreenPanels BuildPanels(UIEvents* events) {
    ScreenPanels p;
    GameObject* canvasObject = NewObject("Canvas");
    // Above the frame's canvas, which has order 5.
    canvasObject->AddComponent<Canvas>()->sortingOrder = 10;
    p.ui = canvasObject->transform();

    // The first child of the canvas, so panels added later lie in front of it and receive the
    // pointer where they overlap.
    GameObject* drawArea = MakePlacedPanel("DrawArea", p.ui, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    // Invisible, but its raycast stays on, and that is what lets the area receive the pointer
    // events bound below.
    drawArea->GetComponent<Image>()->color = Color::clear();
    RectTransform* areaRect = drawArea->GetComponent<RectTransform>();
    // Leaves 260 free on the left and right for the side panels and 100 at the top for the bar.
    // Changing a panel's size means changing these offsets, the magnifier's position and the
    // frame's numbers as well.
    areaRect->SetOffsetMin({260, 0});
    areaRect->SetOffsetMax({-260, -100});
    auto* areaEvents = drawArea->AddComponent<EventTrigger>();
    areaEvents->Add(EventTriggerType::PointerEnter, events, "OnPointerEnterDrawArea");
    areaEvents->Add(EventTriggerType::PointerEnter, events, "ChangeCursorToCurrentSprite");
    areaEvents->Add(EventTriggerType::PointerExit, events, "OnPointerExitDrawArea");
    areaEvents->Add(EventTriggerType::PointerExit, events, "ChangeCursorToArrow");
    areaEvents->Add(EventTriggerType::PointerDown, events, "OnDrawAreaClickDown");
    // Counterpart of the panels' DisableGameManager: entering a panel calls that one, and a press
    // in the drawing area calls this one.
    areaEvents->Add(EventTriggerType::PointerDown, events, "EnableGameManager");
    areaEvents->Add(EventTriggerType::PointerUp, events, "OnDrawAreaClickUp");

    // Panels: entering one stops drawing input unless a stroke is under way.
    auto interfacePanel = [&](GameObject* panel) {
        panel->AddComponent<EventTrigger>()->Add(EventTriggerType::PointerEnter, events,
                                                 "DisableGameManager");
        return panel;
    };
    // Anchored to the whole left edge, so the height of 0 adds nothing to the stretched height,
    // while the width is a plain 260.
    p.toolsPanel = interfacePanel(
        MakePlacedPanel("ToolsPanel", p.ui, {0, 0}, {0, 1}, {0, 0.5f}, {}, {260, 0}));
    p.contentsPanel = interfacePanel(
        MakePlacedPanel("ContentsPanel", p.ui, {1, 0}, {1, 1}, {1, 0.5f}, {}, {260, 0}));
    // Stretched across the top, where a width of -520 takes 260 off for each side panel: on a
    // canvas 1280 wide the bar is 760.
    p.topBar =
        interfacePanel(MakePlacedPanel("TopBar", p.ui, {0, 1}, {1, 1}, {0.5f, 1}, {}, {-520, 100}));
    // The zoomed drawing passes under the panels: they hide it.
    for (GameObject* panel : {p.toolsPanel, p.contentsPanel, p.topBar})
        panel->GetComponent<Image>()->color = Color::white();
    return p;
}

/// Tools, two columns from the top of the tools panel.
std::vector<Ref<Tool>> BuildTools(const ScreenPanels& panels, UIEvents* events,
                                  const ScreenTemplates& templates) {
    const std::vector<StampShape> stamps = Stamps();
    const std::vector<ToolSpec>& toolSpecs = ToolSpecs();
    std::vector<Ref<Tool>> tools;
    for (size_t t = 0; t < toolSpecs.size(); ++t) {
        const ToolSpec& spec = toolSpecs[t];
        // Even indices go to the left column and odd ones to the right, a row for every two. The
        // bucket, index 3, lands at x = 60, y = -80 - 130 = -210.
        float x = t % 2 == 0 ? -60.0f : 60.0f;
        float y = -80.0f - 130.0f * static_cast<float>(t / 2);
        // The click passes the button's own object, so a single handler serves all the tools.
        Button* b = MakeSelfButton(spec.name, panels.toolsPanel->transform(), events,
                                   "ToolClickEvent", {0.5f, 1}, {x, y}, {110, 110});
        GameObject* go = b->gameObject();
        go->AddComponent<Animator>();
        auto* tool = go->AddComponent<Tool>();
        tool->feature = spec.feature;
        tool->lineThicknessFactor = spec.thicknessFactor;
        tool->createPaintLines = spec.drips;
        tool->repeatedTexture = spec.repeatedTexture;
        tool->roundedEdges = spec.roundedEdges;
        // Tiling repeats the grain along the stroke instead of stretching it over the whole
        // length.
        if (spec.repeatedTexture) tool->lineTextureMode = LineTextureMode::Tile;
        tool->drawMaterial = std::make_shared<Material>("Sprites/Default");
        // Taken by the tool's index, which works because BuildTemplates walked the same list in
        // the same order.
        tool->contents = templates.entries[t];
        if (spec.feature == ToolFeature::Fill)
            tool->audioClip = std::make_shared<AudioClip>("fill", 0.6f);
        if (spec.feature == ToolFeature::Stamp) {
            tool->audioClip = std::make_shared<AudioClip>("stamp", 0.4f);
            // Stamps are drawn upright, so both rotations are set to zero in place of the defaults
            // that the left-pointing tools keep.
            tool->contentRotation = 0;
            tool->cursorRotation = 0;
        }
        Image* image = go->GetComponent<Image>();
        // The hand and the stamps have to be handled before the general case: their icon function
        // is empty, and calling an empty std::function throws.
        if (spec.feature == ToolFeature::Hand) {
            tool->useAsCursor = true;
            tool->cursorRotation = 0;
            image->sprite = HandIcon();
        } else if (spec.feature == ToolFeature::Stamp) {
            image->sprite = StampSprite(stamps[0]);
        } else {
            image->sprite = spec.icon(kColours[0]);
        }
        tools.emplace_back(tool);
    }
    return tools;
}

/// Thickness buttons, at the bottom of the tools panel.
struct ScreenThicknesses {
    // Two parallel lists: the image and the size at one index belong to the same button.
    std::vector<Ref<Image>> images;
    std::vector<Ref<ThicknessSize>> sizes;
};

ScreenThicknesses BuildThicknesses(const ScreenPanels& panels, UIEvents* events) {
    ScreenThicknesses out;
    // Each value doubles the one before. WireGameManager starts with the middle one, 0.06.
    const float values[] = {0.03f, 0.06f, 0.12f};
    for (int i = 0; i < 3; ++i) {
        std::string name = "Thickness" + std::to_string(i + 1);
        // The buttons stand side by side at x = -80, 0 and 80, measured from the middle of the
        // panel's bottom edge.
        Button* b =
            MakeSelfButton(name, panels.toolsPanel->transform(), events, "ThicknessSizeEvent",
                           {0.5f, 0}, {-80.0f + 80.0f * static_cast<float>(i), 90}, {70, 70});
        auto* size = b->gameObject()->AddComponent<ThicknessSize>();
        size->value = values[i];
        out.images.emplace_back(b->GetComponent<Image>());
        out.sizes.emplace_back(size);
    }
    return out;
}

/// The grid that palette entries are made into, from the current tool's templates.
GameObject* BuildPalette(const ScreenPanels& panels) {
    GameObject* slider = NewObject("ContentsSlider", panels.contentsPanel->transform());
    // The slider is moved 484 to the left and its child 484 to the right, so the two cancel out
    // and the grid is centred in the panel. Changing only one of them pushes the palette off the
    // panel.
    Place(slider, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-484, 0}, {0, 0});
    GameObject* contentsParent = NewObject("toolContentsParent", slider->transform());
    Place(contentsParent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {484, 0}, {220, 1000});
    // The layout group positions the entries, which is why Entry can leave them all at the same
    // place.
    contentsParent->AddComponent<GridLayoutGroup>();
    return contentsParent;
}

// Button faces: a glyph in ink on white, tinted by the button's colour.
std::shared_ptr<Sprite> ButtonFace(const std::string& name, const std::vector<Path>& glyph) {
    return Icon(Key("button", name), [&](art::Painter& p) {
        p.Fill({art::Box({-0.5f, -0.5f}, {0.5f, 0.5f})}, Color::white());
        // The pieces are filled separately, since some of them overlap: in one even-odd fill, the
        // middle of the plus sign would be left white.
        for (const Path& piece : glyph)
            p.Fill({piece}, kInk);
    });
}

// A bar from `a` to `b`, `width` across.
Path Bar(Vector2 a, Vector2 b, float width) {
    // The direction is scaled to half the width and then turned by 90 degrees to step to either
    // side. From (-0.3, 0) to (0.3, 0) with width 0.1, n is (0, 0.05) and the bar covers y from
    // -0.05 to 0.05. The two ends must differ, as they give the direction.
    Vector2 d = (b - a).normalized() * (width / 2);
    Vector2 n(-d.y, d.x);
    return {a + n, b + n, b - n, a - n};
}

// Chooses the glyph by the button's object name. A name that matches nothing gets the cross at the
// end, and the quit button relies on that; renaming another button without changing it here turns
// its face into a cross.
std::shared_ptr<Sprite> FaceOf(const std::string& name) {
    if (name == "ZoomInButton")
        return ButtonFace(name,
                          {Bar({-0.3f, 0}, {0.3f, 0}, 0.1f), Bar({0, -0.3f}, {0, 0.3f}, 0.1f)});
    if (name == "ZoomOutButton") return ButtonFace(name, {Bar({-0.3f, 0}, {0.3f, 0}, 0.1f)});
    // Four bars along the sides form a hollow square.
    if (name == "ResetZoomButton")
        return ButtonFace(
            name,
            {Bar({-0.3f, -0.3f}, {0.3f, -0.3f}, 0.07f), Bar({0.3f, -0.3f}, {0.3f, 0.3f}, 0.07f),
             Bar({0.3f, 0.3f}, {-0.3f, 0.3f}, 0.07f), Bar({-0.3f, 0.3f}, {-0.3f, -0.3f}, 0.07f)});
    if (name == "AlbumButton")
        return ButtonFace(
            name,
            {art::Box({-0.3f, 0.05f}, {-0.05f, 0.3f}), art::Box({0.05f, 0.05f}, {0.3f, 0.3f}),
             art::Box({-0.3f, -0.3f}, {-0.05f, -0.05f}), art::Box({0.05f, -0.3f}, {0.3f, -0.05f})});
    if (name == "UndoButton" || name == "RedoButton") {
        // Mirrors one arrow for both buttons: the undo arrow's tip is at x = -0.32, and with -1
        // the redo arrow's is at 0.32.
        float k = name == "UndoButton" ? 1.0f : -1.0f;
        return ButtonFace(name, {{{-0.32f * k, 0.1f}, {-0.05f * k, 0.32f}, {-0.05f * k, -0.12f}},
                                 Bar({-0.1f * k, 0.1f}, {0.2f * k, 0.1f}, 0.1f),
                                 Bar({0.2f * k, 0.15f}, {0.2f * k, -0.3f}, 0.1f)});
    }
    if (name == "TrashButton")
        return ButtonFace(name,
                          {{{-0.22f, 0.15f}, {0.22f, 0.15f}, {0.17f, -0.32f}, {-0.17f, -0.32f}},
                           Bar({-0.3f, 0.24f}, {0.3f, 0.24f}, 0.07f),
                           art::Box({-0.08f, 0.27f}, {0.08f, 0.34f})});
    if (name == "PrintButton")
        return ButtonFace(name, {art::Box({-0.32f, -0.12f}, {0.32f, 0.15f}),
                                 art::Box({-0.18f, 0.18f}, {0.18f, 0.32f}),
                                 art::Box({-0.18f, -0.32f}, {0.18f, -0.15f})});
    if (name == "PreviousButton")
        return ButtonFace(name, {{{-0.25f, 0}, {0.2f, 0.3f}, {0.2f, -0.3f}}});
    if (name == "NextButton")
        return ButtonFace(name, {{{0.25f, 0}, {-0.2f, -0.3f}, {-0.2f, 0.3f}}});
    if (name == "SchoolButton")
        return ButtonFace(
            name, {{{-0.35f, 0}, {0, 0.3f}, {0, -0.3f}}, art::Box({0, -0.08f}, {0.32f, 0.08f})});
    return ButtonFace(name, {Bar({-0.28f, -0.28f}, {0.28f, 0.28f}, 0.1f),
                             Bar({-0.28f, 0.28f}, {0.28f, -0.28f}, 0.1f)});
}

/// The colour of plain buttons, so they show on the white panels.
constexpr Color kButtonTint{0.85f, 0.88f, 0.93f, 1};

// The colour multiplies the face, so the white ground takes the tint while the ink stays dark.
// Returning the button lets callers go on to set its sprite.
Button* Tint(Button* b) {
    if (Image* image = b->GetComponent<Image>()) image->color = kButtonTint;
    return b;
}

/// The top bar: history, trash, print, and the picture switch with its "n/m" label.
void BuildTopBar(const ScreenPanels& panels, UIEvents* events) {
    Transform* bar = panels.topBar->transform();
    // These four are anchored to the bar's left edge, 100 apart and 80 wide, leaving gaps of 20.
    Tint(MakePlacedButton("UndoButton", bar, events, "UndoClickEvent", {}, {0, 0.5f}, {60, 0},
                          {80, 80}));
    Tint(MakePlacedButton("RedoButton", bar, events, "RedoClickEvent", {}, {0, 0.5f}, {160, 0},
                          {80, 80}));
    Tint(MakePlacedButton("TrashButton", bar, events, "ShowTrashConfirmDialog", {}, {0, 0.5f},
                          {260, 0}, {80, 80}));
    Tint(MakePlacedButton("PrintButton", bar, events, "PrintClickEvent", {}, {0, 0.5f}, {360, 0},
                          {80, 80}));
    // The switch is centred in the bar: its buttons cover 110 to 190 on either side, clear of the
    // label, which reaches 80 each way.
    Tint(MakePlacedButton("PreviousButton", bar, events, "PreviousButtonClickEvent", {},
                          {0.5f, 0.5f}, {-150, 0}, {80, 80}));
    Tint(MakePlacedButton("NextButton", bar, events, "NextButtonClickEvent", {}, {0.5f, 0.5f},
                          {150, 0}, {80, 80}));
    // The faces are set in a second pass that finds the buttons by name. Each name must match one
    // made above, because the result of Find is used without a check.
    for (const char* name :
         {"UndoButton", "RedoButton", "TrashButton", "PrintButton", "PreviousButton", "NextButton"})
        bar->Find(name)->gameObject()->GetComponent<Image>()->sprite = FaceOf(name);
    Text* order = MakeText("ShapeOrder", bar, "");
    Place(order->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {160, 80});
    order->raycastTarget = false;
}

/// The magnifier's output, in the lower right corner of the drawing area.
RawImage* BuildMagnifierOutput(const ScreenPanels& panels, const ScreenCameras& cameras) {
    GameObject* zoomOutput = NewObject("CursorZoomOutput", panels.ui);
    // The pivot is the lower right corner, 280 from the canvas edge: the 260 of the contents panel
    // and a margin of 20. The size equals the texture's 220 by 220, so the image keeps its
    // proportions.
    Place(zoomOutput, {1, 0}, {1, 0}, {1, 0}, {-280, 20}, {220, 220});
    auto* zoomImage = zoomOutput->AddComponent<RawImage>();
    // Without this the image would block the drawing area's pointer events in its corner.
    zoomImage->raycastTarget = false;
    zoomImage->texture = cameras.zoom->targetTexture;
    return zoomImage;
}

/// The trash dialog over a white overlay; both open and close by their animations.
void BuildTrashDialog(const ScreenPanels& panels, UIEvents* events) {
    Transform* ui = panels.ui;
    // Created after the bars and panels, so the overlay covers them; the dialog follows it and
    // lies in front of the overlay.
    GameObject* white = MakePlacedPanel("whiteArea", ui, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    white->AddComponent<Animator>();
    white->AddComponent<WhiteArea>();
    GameObject* whiteVeil =
        MakePlacedPanel("Veil", white->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    whiteVeil->GetComponent<Image>()->color = {1, 1, 1, 0.6f};
    // Only the child is hidden. The parent stays active, so its animator and PanelAnimation can
    // run to bring the veil in.
    whiteVeil->SetActive(false);
    // Only its veil shows, while the overlay runs.
    white->GetComponent<Image>()->color = Color::clear();
    // The parent covers the whole canvas and stays active, so with raycasts on it would swallow
    // every click. The veil keeps its own raycast, and blocks what is under it while it shows.
    white->GetComponent<Image>()->raycastTarget = false;
    auto* whiteAnim = white->AddComponent<PanelAnimation>();
    whiteAnim->panel = whiteVeil;
    // The overlay opens and closes on one name, set as trigger and as flag, whereas the dialog
    // below uses two separate triggers.
    whiteAnim->showTrigger = "Running";
    whiteAnim->hideFlag = "Running";

    GameObject* dialog = NewObject("TrashConfirmDialog", ui);
    Place(dialog, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 300});
    dialog->AddComponent<Animator>();
    dialog->AddComponent<ConfirmDialog>();
    GameObject* box =
        MakePlacedPanel("Box", dialog->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    MakeText("Question", box->transform(), "Clean this picture?");
    // Both answers call the same handler, which receives the clicked button's object and can tell
    // them apart by it.
    for (const char* name : {"YesButton", "NoButton"}) {
        MakeSelfButton(name, box->transform(), events, "TrashConfirmDialogEvent", {0.5f, 0.5f},
                       {std::string(name) == "YesButton" ? -120.0f : 120.0f, -60}, {160, 80});
    }
    // As with the veil, only the content is hidden, and the dialog object stays active with its
    // components.
    box->SetActive(false);
    auto* dialogAnim = dialog->AddComponent<PanelAnimation>();
    dialogAnim->panel = box;
    dialogAnim->showTrigger = "On";
    dialogAnim->hideTrigger = "Off";
}

/// The view's buttons under the tools: zoom in and out while held, and back to the whole
/// picture.
void BuildViewButtons(const ScreenPanels& panels, UIEvents* events, const ScreenCameras& cameras) {
    Transform* tools = panels.toolsPanel->transform();
    // The hold buttons act on the CameraZoom of the middle camera directly, not through the
    // interface events, so the cameras must exist by now.
    auto* zoom = cameras.middle->GetComponent<CameraZoom>();
    const struct {
        const char* name;
        const char* press;
        const char* release;
        float x;
    } held[] = {{"ZoomInButton", "OnZoomInPress", "OnZoomInPressRelease", -80},
                {"ZoomOutButton", "OnZoomOutPress", "OnZoomOutPressRelease", 0}};
    for (const auto& h : held) {
        Image* image = MakeImage(h.name, tools);
        image->color = kButtonTint;
        image->sprite = FaceOf(h.name);
        Place(image->gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {h.x, 220}, {70, 70});
        // No click is bound to this button. A click comes only after the release, while zooming
        // needs the press and the release apart, so the trigger below handles both.
        image->gameObject()->AddComponent<Button>();
        auto* trigger = image->gameObject()->AddComponent<EventTrigger>();
        trigger->Add(EventTriggerType::PointerDown, zoom, h.press);
        trigger->Add(EventTriggerType::PointerUp, zoom, h.release);
    }
    // Completes the row at x = 80, and is an ordinary click button because resetting needs no
    // holding. The row's height of 220 keeps it clear of the thickness buttons at 90.
    Tint(MakePlacedButton("ResetZoomButton", tools, events, "ResetZoom", {}, {0.5f, 0}, {80, 220},
                          {70, 70}))
        ->GetComponent<Image>()
        ->sprite = FaceOf("ResetZoomButton");
}

/// The ways out, at the right of the top bar: the album, the level (behind the loading
/// overlay) and the end of the app.
void BuildWaysOut(const ScreenPanels& panels, UIEvents* events) {
    auto* startup = NewObject("SceneStartup")->AddComponent<SceneStartup>();
    Transform* bar = panels.topBar->transform();
    // The x values count from the bar's right edge, so the last button, at -60 and 80 wide, ends
    // 20 short of it. The target differs by row: only the school button calls the SceneStartup
    // object.
    const struct {
        const char* name;
        Behaviour* target;
        const char* method;
        float x;
    } buttons[] = {{"AlbumButton", events, "LoadAlbumScene", -260},
                   {"SchoolButton", startup, "SchoolScene", -160},
                   {"QuitButton", events, "LeaveApp", -60}};
    for (const auto& b : buttons)
        Tint(MakePlacedButton(b.name, bar, b.target, b.method, {}, {1, 0.5f}, {b.x, 0}, {80, 80}))
            ->GetComponent<Image>()
            ->sprite = FaceOf(b.name);
    GameObject* loading =
        MakePlacedPanel("Loading", panels.ui, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    // Fully opaque, so the overlay hides the whole screen while it is active.
    loading->GetComponent<Image>()->color = {0.2f, 0.25f, 0.35f, 1};
    MakeText("LoadingText", loading->transform(), "Loading...");
    loading->SetActive(false);
    // The overlay starts inactive, where a search for active objects would miss it, so its owner
    // gets a direct reference.
    startup->Loading = loading;
}

/// The timed ad break: its panel counts down and hides itself.
void BuildAdBreak(const ScreenPanels& panels) {
    GameObject* panel = MakePlacedPanel("adPanel", panels.ui, {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {0.5f, 0.5f}, {}, {700, 260});
    panel->GetComponent<Image>()->color = {1, 0.95f, 0.8f, 1};
    Text* countdown = MakeText("countdownText", panel->transform(), "");
    Place(countdown->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* close = panel->AddComponent<PanelAutoClose>();
    // The component closes the very object it sits on. It does not run while the panel is
    // inactive, so the countdown can only advance once the panel is shown.
    close->panel = panel;
    close->countdownText = countdown;
    close->countdownTime = 7;
    panel->SetActive(false);
    // The manager lives on its own active object, because a component on the hidden panel could
    // not run to open it.
    NewObject("DrawingGameManager")->AddComponent<DrawingGameManager>()->adPanel = panel;
}

/// A thin frame round the drawing area, on a canvas drawn in the world.
void BuildFrameCanvas() {
    GameObject* canvasObject = NewObject("FrameCanvas");
    // Below the interface canvas, which has order 10, so the panels cover the frame where they
    // meet.
    canvasObject->AddComponent<Canvas>()->sortingOrder = 5;
    canvasObject->AddComponent<WorldSpaceRender>();
    const Color frame{0.7f, 0.74f, 0.82f, 1};
    // The sides use the same 260 and 100 as the panels. On a canvas 720 high, FrameLeft is 720 -
    // 100 = 620 tall with its centre at 360 - 50 = 310, so it runs from the bottom up to the top
    // bar. There is no side along the bottom.
    const struct {
        const char* name;
        Vector2 anchorMin, anchorMax, position, size;
    } sides[] = {{"FrameLeft", {0, 0}, {0, 1}, {260, -50}, {4, -100}},
                 {"FrameRight", {1, 0}, {1, 1}, {-260, -50}, {4, -100}},
                 {"FrameTop", {0, 1}, {1, 1}, {0, -100}, {-520, 4}}};
    for (const auto& side : sides) {
        Image* image = MakeImage(side.name, canvasObject->transform());
        image->color = frame;
        // The frame is only for show, and must not catch the pointer at the edges of the drawing
        // area.
        image->raycastTarget = false;
        Place(image->gameObject(), side.anchorMin, side.anchorMax, {0.5f, 0.5f}, side.position,
              side.size);
    }
}

/// Everything the parts made, for the wiring.
struct ColouringScreenParts {
    ScreenTemplates templates;
    ScreenCameras cameras;
    GameObject* cursor = nullptr;
    ScreenPanels panels;
    std::vector<Ref<Tool>> tools;
    ScreenThicknesses thicknesses;
    GameObject* toolContentsParent = nullptr;
    RawImage* cursorZoomOutput = nullptr;
};

void WireGameManager(const ColouringScreenParts& screen, GameManager* gm) {
    gm->cursor = screen.cursor;
    gm->lineTemplate = screen.templates.line;
    gm->stampTemplate = screen.templates.stamp;
    gm->toolContentsParent = screen.toolContentsParent;
    gm->arrowSprite = ArrowIcon();
    // The screen opens with the pencil and the middle thickness. The fixed indices need at least
    // one tool and two sizes.
    gm->currentTool = screen.tools[0];
    gm->currentThickness = screen.thicknesses.sizes[1];
    gm->thicknessSizeImages = screen.thicknesses.images;
    // The middle camera, since it is the one that shows the drawing and carries its zoom and pan;
    // the main camera would ignore both.
    gm->drawCamera = screen.cameras.middle;
    gm->CursorZoomOutput = screen.cursorZoomOutput;
}

}  // namespace

void BuildColouringScreen(Scene&) {
    // The parts, in scene order (which is also the order their components wake in).
    ColouringScreenParts screen;
    screen.templates = BuildTemplates();
    // The book's templates go under the same inactive holder as the screen's own, so
    // BuildTemplates has to come first.
    BuildBookSingletonManager(screen.templates.held);
    screen.cameras = BuildCameras();
    screen.cursor = BuildCursor();
    // Everything from the panels on takes this object as an event target, so it cannot move
    // further down.
    UIEvents* events = BuildEventObjects();
    screen.panels = BuildPanels(events);
    screen.tools = BuildTools(screen.panels, events, screen.templates);
    screen.thicknesses = BuildThicknesses(screen.panels, events);
    screen.toolContentsParent = BuildPalette(screen.panels);
    BuildTopBar(screen.panels, events);
    screen.cursorZoomOutput = BuildMagnifierOutput(screen.panels, screen.cameras);
    BuildTrashDialog(screen.panels, events);
    BuildViewButtons(screen.panels, events, screen.cameras);
    BuildWaysOut(screen.panels, events);
    BuildAdBreak(screen.panels);
    BuildFrameCanvas();
    // Comes last, after the parts it refers to. Its fields are filled only after the component is
    // added, so nothing may count on them before the wiring is done.
    auto* gm = NewObject("GameManager")->AddComponent<GameManager>();

    // The wiring, once every part exists.
    WireGameManager(screen, gm);
}

}  // namespace scenes
