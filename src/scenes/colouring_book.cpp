/*
 * Describes each picture as named regions built from simple paths, then turns those descriptions
 * into templates. Specs flow from Pictures() into BuildPicture(), which gives a region its sprite,
 * collider and ShapePart, and gathers all the paths for one outline sprite laid over them. Picture
 * templates are made first, because the manager's template refers to them in its list of shapes.
 * The manager, the two canvases and the audio sources become templates as well, and a
 * SingletonManager object receives those four. Sprites are cached under the picture and part
 * names, so a part name must be unique within its picture.
 */
#include "scenes/colouring_book.hpp"

#include "colouring/audio_sources.hpp"
#include "colouring/draw_canvas.hpp"
#include "colouring/shape_part.hpp"
#include "colouring/shapes_canvas.hpp"
#include "colouring/shapes_manager.hpp"
#include "colouring/singleton_manager.hpp"
#include "scenes/builder.hpp"
#include "scenes/game_art.hpp"

namespace scenes {

using namespace platform;
using namespace game;
using art::Key;
using art::kInk;
using art::Path;

namespace {

// ---- pictures -------------------------------------------------------------------------------

enum class ColliderKind { Polygon, Box, Circle };

// One colourable region. The same paths feed the sprite's fill, the picture's outline and, for
// polygons, the collider; a box collider is sized from the paths' bounds and a circle collider
// from the radius.
struct PartSpec {
    std::string name;
    std::vector<Path> paths;  // the region: even-odd over the paths
    ColliderKind collider = ColliderKind::Polygon;
    Vector2 centre;  // for a circle
    float radius = 0;
};

struct PictureSpec {
    std::string name;
    std::vector<PartSpec> parts;
};

// A path lying inside another is a hole under the even-odd rule, which is how the wall leaves out
// its door and windows.
PartSpec PolygonPart(std::string name, std::vector<Path> paths) {
    return {std::move(name), std::move(paths), ColliderKind::Polygon, {}, 0};
}
PartSpec BoxPart(std::string name, Vector2 min, Vector2 max) {
    return {std::move(name), {art::Box(min, max)}, ColliderKind::Box, {}, 0};
}
PartSpec CirclePart(std::string name, Vector2 centre, float radius) {
    return {std::move(name), {art::Circle(centre, radius)}, ColliderKind::Circle, centre, radius};
}

// Points of the ellipse (centre 0, rx, ry) from angle a0 to a1 (degrees), ends included.
Path Arc(float rx, float ry, float a0, float a1, int steps) {
    Path p;
    // The inclusive bound yields steps + 1 points. Steps must be at least 1, because it is the
    // divisor of the angle.
    for (int i = 0; i <= steps; ++i) {
        float a =
            (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) * Mathf::Deg2Rad;
        p.push_back({std::cos(a) * rx, std::sin(a) * ry});
    }
    return p;
}

// The order here becomes the order of the manager's shapes, so an entry inserted in the middle
// shifts the index of those after it.
std::vector<PictureSpec> Pictures() {
    std::vector<PictureSpec> out;
    {
        PictureSpec house{"House", {}};
        // The door, the windows and the knob are each used twice: as a hole in the surrounding
        // region and as a region of their own. The Knob and window parts repeat the coordinates as
        // literals, so move both together or a gap or overlap appears.
        Path door = art::Box({-1, -5}, {1, -1.5f});
        Path knob = art::Circle({0.6f, -3.3f}, 0.18f, 24);
        Path w1 = art::Box({-3.2f, -1}, {-1.8f, 0.4f});
        Path w2 = art::Box({1.8f, -1}, {3.2f, 0.4f});
        house.parts.push_back(PolygonPart("Wall", {art::Box({-4, -5}, {4, 1}), door, w1, w2}));
        house.parts.push_back(PolygonPart("Roof", {{{-5, 1}, {5, 1}, {0, 5}}}));
        // The two lower corners lie on the roof's right slope, y = 5 - 0.8x: x = 2.2 gives 3.24
        // and x = 3.2 gives 2.44. Changing the roof means recomputing them.
        house.parts.push_back(
            PolygonPart("Chimney", {{{2.2f, 3.24f}, {3.2f, 2.44f}, {3.2f, 4.8f}, {2.2f, 4.8f}}}));
        house.parts.push_back(PolygonPart("Door", {door, knob}));
        house.parts.push_back(CirclePart("Knob", {0.6f, -3.3f}, 0.18f));
        house.parts.push_back(BoxPart("LeftWindow", {-3.2f, -1}, {-1.8f, 0.4f}));
        house.parts.push_back(BoxPart("RightWindow", {1.8f, -1}, {3.2f, 0.4f}));
        house.parts.push_back(CirclePart("Sun", {-5.2f, 4.2f}, 1.0f));
        house.parts.push_back(BoxPart("Ground", {-6, -5.8f}, {6, -5}));
        out.push_back(std::move(house));
    }
    {
        PictureSpec fish{"Fish", {}};
        Path eye = art::Circle({2.3f, 0.6f}, 0.45f, 32);
        fish.parts.push_back(PolygonPart("Body", {art::Ellipse({0, 0}, 4, 2.5f, 0, 72), eye}));
        fish.parts.push_back(CirclePart("Eye", {2.3f, 0.6f}, 0.45f));
        fish.parts.push_back(PolygonPart("Tail", {{{-4, 0}, {-6.2f, 2.5f}, {-6.2f, -2.5f}}}));
        Path fin = Arc(4, 2.5f, 76, 104, 8);  // along the body's top, from right to left
        // One point above the arc makes the fin. The path closes from here back to the arc's first
        // point, about (0.97, 2.43), so the fin's base follows the body's curve.
        fin.push_back({-0.6f, 4.2f});
        fish.parts.push_back(PolygonPart("Fin", {fin}));
        fish.parts.push_back(CirclePart("BigBubble", {5, 3}, 0.5f));
        fish.parts.push_back(CirclePart("SmallBubble", {5.8f, 4.3f}, 0.35f));
        fish.parts.push_back(BoxPart("Sand", {-6.2f, -5.2f}, {6.2f, -4.2f}));
        out.push_back(std::move(fish));
    }
    {
        PictureSpec flower{"Flower", {}};
        Vector2 c(0, 2);
        flower.parts.push_back(CirclePart("Centre", c, 1.0f));
        // Petal centres lie 2 units from the middle at 60 degree steps, so neighbours are also 2
        // apart. With radius 1 they just touch each other and the centre: Petal1 is at (2, 2),
        // Petal2 at about (1, 3.73).
        for (int i = 0; i < 6; ++i) {
            float a = static_cast<float>(i) * 60 * Mathf::Deg2Rad;
            flower.parts.push_back(CirclePart("Petal" + std::to_string(i + 1),
                                              c + Vector2(std::cos(a), std::sin(a)) * 2.0f, 1.0f));
        }
        // The lowest petals reach down to about y = -0.73, so a stem starting at -0.75 does not
        // overlap them. It ends at -4.2, the top of the pot.
        flower.parts.push_back(BoxPart("Stem", {-0.25f, -4.2f}, {0.25f, -0.75f}));
        flower.parts.push_back(
            PolygonPart("LeftLeaf", {art::Ellipse({-1.3f, -2.6f}, 1.0f, 0.4f, -30)}));
        flower.parts.push_back(
            PolygonPart("RightLeaf", {art::Ellipse({1.3f, -2.6f}, 1.0f, 0.4f, 30)}));
        flower.parts.push_back(
            PolygonPart("Pot", {{{-2.3f, -4.2f}, {2.3f, -4.2f}, {1.8f, -5.8f}, {-1.8f, -5.8f}}}));
        out.push_back(std::move(flower));
    }
    {
        PictureSpec rocket{"Rocket", {}};
        Path window = art::Circle({0, 1}, 0.6f, 40);
        rocket.parts.push_back(PolygonPart("Body", {art::Box({-1.2f, -3}, {1.2f, 3}), window}));
        rocket.parts.push_back(CirclePart("Window", {0, 1}, 0.6f));
        rocket.parts.push_back(PolygonPart("Nose", {{{-1.2f, 3}, {1.2f, 3}, {0, 5.5f}}}));
        rocket.parts.push_back(
            PolygonPart("LeftFin", {{{-1.2f, -3}, {-1.2f, -0.8f}, {-2.8f, -3.6f}}}));
        rocket.parts.push_back(
            PolygonPart("RightFin", {{{1.2f, -3}, {2.8f, -3.6f}, {1.2f, -0.8f}}}));
        rocket.parts.push_back(PolygonPart("Flame", {{{-0.8f, -3}, {0.8f, -3}, {0, -5.5f}}}));
        rocket.parts.push_back(PolygonPart("Star1", {art::Star({-4.5f, 3.5f}, 0.8f, 0.35f)}));
        rocket.parts.push_back(PolygonPart("Star2", {art::Star({4.2f, 4.2f}, 0.6f, 0.27f)}));
        rocket.parts.push_back(CirclePart("Planet", {4.6f, -3.2f}, 1.3f));
        out.push_back(std::move(rocket));
    }
    // With no parts, BuildPicture makes a blank page for this one instead of regions.
    out.push_back({"FreeArea", {}});
    return out;
}

constexpr float kPictureResolution = 80;  // texture pixels per picture unit

// A picture: its root (with an image shown by the album), "Parts" with a part per region
// (sprite, collider, ShapePart) and "Outline" drawn over everything.
GameObject* BuildPicture(const PictureSpec& spec, Transform* parent) {
    GameObject* root = NewObject(spec.name, parent);
    // The image takes the picture's place in interface layouts (the album's tiles); the
    // picture itself is its sprites.
    Image* image = root->AddComponent<Image>();
    // Clear and without raycasts, the image neither covers the sprites nor takes pointer events
    // from what is behind it.
    image->raycastTarget = false;
    image->color = Color::clear();
    GameObject* parts = NewObject("Parts", root->transform());
    std::vector<Path> all;
    for (const PartSpec& part : spec.parts) {
        Vector2 min, max;
        art::Bounds(part.paths, min, max);
        // The object sits at the centre of its region's bounds, and collider points are shifted by
        // the same amount. The roof spans (-5, 1) to (5, 5), so its object is at (0, 3) and its
        // top corner becomes (0, 2).
        Vector2 centre = (min + max) * 0.5f;
        GameObject* g = NewObject(part.name, parts->transform());
        g->SetLayer(kDrawingLayer);
        g->transform()->SetLocalPosition(Vector3(centre));
        auto* sprite = g->AddComponent<SpriteRenderer>();
        sprite->sprite = art::Cached(Key(spec.name.c_str(), part.name), [&] {
            art::Painter p(min, max, kPictureResolution);
            // White, so that a tint on the renderer shows as exactly that colour.
            p.Fill(part.paths, Color::white());
            return p.ToSprite(spec.name + " " + part.name);
        });
        sprite->sortingOrder = 0;
        switch (part.collider) {
            case ColliderKind::Box: {
                auto* box = g->AddComponent<BoxCollider2D>();
                box->size = max - min;
                break;
            }
            case ColliderKind::Circle:
                g->AddComponent<CircleCollider2D>()->radius = part.radius;
                break;
            case ColliderKind::Polygon: {
                auto* poly = g->AddComponent<PolygonCollider2D>();
                // Each path stays separate, so holes in the sprite are holes in the collider too:
                // the wall keeps four paths, and a hit on the door does not also hit the wall.
                for (const Path& path : part.paths) {
                    Path local;
                    for (Vector2 v : path)
                        local.push_back(v - centre);
                    poly->paths.push_back(local);
                }
                break;
            }
        }
        g->AddComponent<ShapePart>();
        all.insert(all.end(), part.paths.begin(), part.paths.end());
    }
    // Besides giving the picture a surface, this branch adds the page's box to the gathered paths,
    // which would otherwise be empty when the outline's bounds are measured.
    if (spec.parts.empty()) {
        // The blank page.
        GameObject* page = NewObject("Page", root->transform());
        page->SetLayer(kDrawingLayer);
        auto* sprite = page->AddComponent<SpriteRenderer>();
        sprite->sprite = art::Cached("page", [] {
            art::Painter p({-6, -5.5f}, {6, 5.5f}, 8);
            p.Fill({art::Box({-6, -5.5f}, {6, 5.5f})}, Color::white());
            return p.ToSprite("page");
        });
        sprite->sortingOrder = -1;
        all.push_back(art::Box({-6, -5.5f}, {6, 5.5f}));
    }
    Vector2 min, max;
    art::Bounds(all, min, max);
    // Half of the 0.12 wide line falls outside the regions' bounds, so the texture needs a margin
    // or the outermost lines would be clipped.
    min -= Vector2(0.2f, 0.2f);
    max += Vector2(0.2f, 0.2f);
    GameObject* outline = NewObject("Outline", root->transform());
    outline->SetLayer(kDrawingLayer);
    outline->transform()->SetLocalPosition(Vector3((min + max) * 0.5f));
    auto* lines = outline->AddComponent<SpriteRenderer>();
    lines->sprite = art::Cached(Key(spec.name.c_str(), "Outline"), [&] {
        art::Painter p(min, max, kPictureResolution);
        p.Outline(all, 0.12f, kInk);
        return p.ToSprite(spec.name + " Outline");
    });
    // Far above the regions' 0, which leaves room for orders in between that cover the fills but
    // stay under the lines.
    lines->sortingOrder = 20000;
    return root;
}

}  // namespace

void BuildBookSingletonManager(Transform* held) {
    std::vector<Ref<GameObject>> pictures;
    // Each lambda copies its spec, since the list from Pictures() is gone once the loop ends while
    // the template may still need the description.
    for (const PictureSpec& spec : Pictures())
        pictures.emplace_back(
            MakeTemplate([spec](Transform* parent) { return BuildPicture(spec, parent); }, held));

    Ref<GameObject> manager = MakeTemplate(
        [pictures](Transform* parent) {
            GameObject* go = NewObject("ShapesManager", parent);
            auto* m = go->AddComponent<ShapesManager>();
            for (const auto& p : pictures)
                m->shapes.push_back({p});
            return go;
        },
        held);
    Ref<GameObject> shapesCanvas = MakeTemplate(
        [](Transform* parent) {
            GameObject* go = NewObject("ShapesCanvas", parent);
            auto* canvas = go->AddComponent<Canvas>();
            canvas->renderMode = RenderMode::ScreenSpaceCamera;
            // Looked up when this builder runs, so the result depends on which main camera exists
            // at that moment.
            canvas->worldCamera = Camera::main();
            GameObject* container = NewObject("shapesContainer", go->transform());
            container->transform()->SetLocalPosition({0, -0.45f, 0});
            go->AddComponent<ShapesCanvas>()->shapesContainer = container;
            return go;
        },
        held);
    Ref<GameObject> drawCanvas = MakeTemplate(
        [](Transform* parent) {
            GameObject* go = NewObject("DrawCanvas", parent);
            auto* canvas = go->AddComponent<Canvas>();
            canvas->renderMode = RenderMode::ScreenSpaceCamera;
            canvas->worldCamera = Camera::main();
            // Puts the drawing canvas in front of the shapes canvas, which keeps the default
            // order.
            canvas->sortingOrder = 1;
            GameObject* area = NewObject("drawingArea", go->transform());
            go->AddComponent<DrawCanvas>()->drawingArea = area;
            return go;
        },
        held);
    Ref<GameObject> audio = MakeTemplate(
        [](Transform* parent) {
            GameObject* go = NewObject("AudioSources", parent);
            // The two sources are told apart by the order they are added in, and both exist before
            // AudioSources joins them.
            go->AddComponent<AudioSource>()->loop = true;  // music
            go->AddComponent<AudioSource>();               // sound effects
            go->AddComponent<AudioSources>();
            return go;
        },
        held);

    NewObject("SingletonManager")->AddComponent<SingletonManager>()->values = {
        manager, shapesCanvas, drawCanvas, audio};
}

}  // namespace scenes
