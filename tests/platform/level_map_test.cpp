// The top-down level map: each kind of thing in its place and colour, the agents' paths, the
// view cones behaviours publish, the title and the scale.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

using namespace platform;
using testing_support::FindAny;
using testing_support::TestWorld;

namespace {

// Looks from where it stands along +x, 0 to 30 degrees either side, 3 m out.
class Watcher : public Behaviour, public ViewConeSource {
    PLATFORM_COMPONENT_WITHOUT_METHODS(Watcher)
    bool GetViewCone(ViewCone& cone) const override {
        cone.origin = transform()->position();
        cone.forward = {1, 0, 0};
        cone.minAngle = 0;
        cone.maxAngle = 30;
        cone.distance = 3;
        return true;
    }
};

BoxCollider* Block(const char* name, Vector3 at, Vector3 size, bool navigationStatic) {
    GameObject* g = GameObject::New(name);
    g->transform()->SetPosition(at);
    g->SetNavigationStatic(navigationStatic);
    auto* c = g->AddComponent<BoxCollider>();
    c->size = size;
    return c;
}

// A 10 m floor with one of each kind of thing on it.
void MapFixture(Scene&) {
    Block("floor", {0, -0.5f, 0}, {10, 1, 10}, true);
    Block("wall", {0, 1.5f, 2}, {6, 3, 0.2f}, true);
    Block("table", {-3, 0.4f, -3}, {1, 0.8f, 1}, true);
    Block("zone", {3, 1, -3}, {1, 2, 1}, false)->isTrigger = true;
    Block("door", {3.5f, 1.5f, 2}, {1, 3, 0.2f}, false);
    Block("ball", {0, 0.25f, -4}, {0.5f, 0.5f, 0.5f}, false)
        ->gameObject()
        ->AddComponent<Rigidbody>();
    NavMeshBuildSettings settings;
    settings.seeds = {{0, 0, 0}};
    NavMesh::Bake(settings);
    GameObject* agent = GameObject::New("walker");
    agent->transform()->SetPosition({-4, 0, -1});
    agent->AddComponent<NavMeshAgent>();
    GameObject* child = GameObject::New("child");
    child->transform()->SetPosition({2, 1, 3.5f});
    child->AddComponent<CharacterController>();
    GameObject* watcher = GameObject::New("watcher");
    watcher->transform()->SetPosition({-2, 0, 3.5f});
    watcher->AddComponent<Watcher>();
}

Color At(const RgbaImage& map, Vector3 world) {
    Vector2 p = LevelMapPixel(world);
    return map.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

// Within about two steps of a byte on each channel.
bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f &&
           std::fabs(a.b - b.b) < 0.02f;
}

TEST(LevelMap, DrawsEachKindOfThingWhereItStands) {
    TestWorld w;
    w.LoadFixture(MapFixture, "Map Fixture");
    ASSERT_TRUE(FindAny("walker")->GetComponent<NavMeshAgent>()->SetDestination({4, 0, -1}));
    RgbaImage map = RenderLevelMap();
    // 12 m across (the floor and a metre round it) at 40 pixels a metre, margins and title.
    EXPECT_EQ(map.width(), 12 * 40 + 48);
    EXPECT_EQ(map.height(), 12 * 40 + 48 + 28);

    struct Case {
        const char* what;
        Vector3 at;
        Color expected;
    } cases[] = {
        {"a wall", {-1, 0, 2}, {0.05f, 0.05f, 0.06f}},
        {"furniture", {-3, 0, -3}, {0.48f, 0.38f, 0.28f}},
        {"a door", {3.5f, 0, 2}, {0.80f, 0.45f, 0.12f}},
        {"a body", {0, 0, -4}, {0.95f, 0.65f, 0.25f}},
        // Just behind their centres: a white line from the centre shows which way they face.
        {"the agent", {-4, 0, -1.15f}, {0.25f, 0.50f, 1.00f}},
        {"the child", {2, 0, 3.35f}, {0.30f, 0.90f, 0.35f}},
        {"the agent's path", {1, 0, -1}, {0.30f, 0.95f, 0.40f}},
        {"outside the level", {0, 0, 5.8f}, {0.16f, 0.17f, 0.20f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Color got = At(map, c.at);
        EXPECT_TRUE(Near(got, c.expected)) << got.r << " " << got.g << " " << got.b;
    }
    // The mesh tints the open floor faintly blue; the strip the agent's radius keeps off the
    // wall is bare floor.
    Color open = At(map, {0, 0, -2}), bare = At(map, {0, 0, 1.8f});
    EXPECT_TRUE(Near(bare, {0.62f, 0.63f, 0.64f}));
    EXPECT_GT(open.b - open.r, bare.b - bare.r + 0.05f);
    // The trigger zone is a yellow wash; the cone a red one, only within its angle.
    Color zone = At(map, {3, 0, -3});
    EXPECT_GT(zone.r, zone.b + 0.1f);
    Color inCone = At(map, {-0.5f, 0, 3.6f}), besideCone = At(map, {-0.5f, 0, 5.0f});
    EXPECT_GT(inCone.r, inCone.g + 0.1f);
    EXPECT_LT(besideCone.r, besideCone.g + 0.05f);
    // The scene's name in white along the top.
    int white = 0;
    for (int y = map.height() - 28; y < map.height(); ++y)
        for (int x = 0; x < 200; ++x)
            white += Near(map.GetPixel(x, y), Color::white());
    EXPECT_GT(white, 50);
}

}  // namespace
