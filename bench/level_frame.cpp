// Frames of the "School Env" level with the child walking: the bare level, and the level with
// 30 more static boxes and 5 rays a frame, reported as game seconds per wall second; frames
// with the mother patrolling (the child set aside) and chasing the walking child (her reach
// cut to nothing, so the chase never ends in a catch). Then the
// physics part of such a frame (a walker move, 5 rays, a fixed step with its contacts) beside
// bare Bullet calls doing the same queries and step on the same Bullet world; and single casts.
#include <cmath>
#include <memory>

#include "gameplay/enemy.hpp"
#include "level.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/platform.hpp"
#include "ratio_main.hpp"
#include "scenes/scenes.hpp"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kStep = 0.02f;

// Furniture all over the building: 30 boxes in three rows, clear of walls and doorways.
void AddBoxes() {
    Transform* parent = GameObject::New("Benchmark Boxes")->transform();
    for (int i = 0; i < 30; ++i) {
        float x = -9 + static_cast<float>(i % 10) * 2 + (i % 10 >= 5 ? 0.5f : 0);
        float z = -4.5f + static_cast<float>(i / 10) * 4.5f;
        GameObject* g = GameObject::New("Box " + std::to_string(i), parent);
        g->transform()->SetPosition({x, 0.3f, z});
        g->AddComponent<BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
    }
}

// Five rays of a frame, as the mother's sight, the interaction ray and the casts of the
// remaining level work would make them.
struct FrameRays {
    Vector3 from[5] = {{6, 1.6f, -3}, {-7, 1.6f, -3}, {-9, 1, -5}, {0, 1, 5}, {9, 0.5f, 0}};
    Vector3 dir[5] = {{-1, 0, 0}, {1, -0.1f, 0.2f}, {1, 0, 0.4f}, {0.3f, 0, -1}, {-1, 0.2f, 0.1f}};
};

std::unique_ptr<Application> Level(bool busy) {
    auto app = bench::OpenSchoolEnv();
    if (busy) AddBoxes();
    InputState().SetTouchAxis("Horizontal", 0.3f);
    InputState().SetTouchAxis("Vertical", 1);
    app->Step(kFrame);
    return app;
}

CharacterController* Child() {
    return FindObjectOfType<CharacterController>();
}

void Walk(Application& app, benchmark::State& state, bool rays) {
    FrameRays r;
    RaycastHit hit;
    int frame = 0;
    for (auto _ : state) {
        // Turn now and then so the child keeps walking into walls, boxes and zones.
        if (++frame % 30 == 0) InputState().PulseTouchAxis("Mouse X", 20);
        app.Step(kFrame);
        if (rays)
            for (int i = 0; i < 5; ++i)
                benchmark::DoNotOptimize(Physics::Raycast(r.from[i], r.dir[i], hit, 20));
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
}

void WalkingFrame(benchmark::State& state) {
    auto app = Level(false);
    Walk(*app, state, false);
}
BENCHMARK(WalkingFrame);

void BusyLevelFrame(benchmark::State& state) {
    auto app = Level(true);
    Walk(*app, state, true);
}
BENCHMARK(BusyLevelFrame);

void MotherPatrolFrame(benchmark::State& state) {
    auto app = Level(false);
    FindObjectOfType<CharacterController>()->gameObject()->SetActive(false);
    for (auto _ : state)
        app->Step(kFrame);
    state.counters["game_s_per_wall_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(FindObjectOfType<game::Enemy>()->counter);
}
BENCHMARK(MotherPatrolFrame)->Unit(benchmark::kMicrosecond);

void MotherChaseFrame(benchmark::State& state) {
    auto app = Level(false);
    game::Enemy* mother = FindObjectOfType<game::Enemy>();
    mother->catchDistance = 0;
    Walk(*app, state, false);
    benchmark::DoNotOptimize(mother->seePlayer);
}
BENCHMARK(MotherChaseFrame)->Unit(benchmark::kMicrosecond);

// The walker's motion of a frame: 3 m/s along a heading that turns now and then, and the pull
// of gravity; the child is put back at the spawn when he strays.
struct Stroll {
    int frame = 0;
    float heading = 0;
    Vector3 Next(Transform* t) {
        if (++frame % 30 == 0) heading += 0.7f;
        if (frame % 600 == 0) t->SetPosition({-7, 0.9f, -3});
        return {std::cos(heading) * 3 * kFrame, -9.81f * kFrame * kFrame,
                std::sin(heading) * 3 * kFrame};
    }
};

void PhysicsPart(benchmark::State& state) {
    auto app = Level(true);
    CharacterController* child = Child();
    PhysicsModule& physics = PhysicsState();
    FrameRays r;
    Stroll stroll;
    RaycastHit hit;
    for (auto _ : state) {
        child->Move(stroll.Next(child->transform()));
        for (int i = 0; i < 5; ++i)
            benchmark::DoNotOptimize(Physics::Raycast(r.from[i], r.dir[i], hit, 20));
        physics.FixedStep(kStep);
    }
}
BENCHMARK(PhysicsPart);

// The same on Bullet's own calls: the walker's sweeps across and down (one more across when
// the first meets something), its object moved, five closest-hit rays, the step, and a walk
// over the contact manifolds.
struct SolidOthers : btCollisionWorld::ClosestConvexResultCallback {
    SolidOthers(const btCollisionObject* self, const btVector3& a, const btVector3& b)
        : ClosestConvexResultCallback(a, b), me(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != me && o->hasContactResponse();
    }
    const btCollisionObject* me;
};

void BareBullet(benchmark::State& state) {
    auto app = Level(true);
    CharacterController* child = Child();
    PhysicsState().Sync();
    physics_detail::World& w = PhysicsState().world();
    btDiscreteDynamicsWorld& world = w.bt();
    physics_detail::ColliderRecord* rec = physics_detail::World::RecordOf(child);
    btCollisionObject* me = rec->object.get();
    auto* capsule = static_cast<btConvexShape*>(rec->btShape.get());
    btVector3 at = me->getWorldTransform().getOrigin();
    FrameRays r;
    Stroll stroll;
    int contacts = 0;
    auto sweep = [&](const btVector3& from, const btVector3& to) {
        SolidOthers s(me, from, to);
        world.convexSweepTest(capsule, btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), to), s);
        return s.hasHit() ? from.lerp(to, s.m_closestHitFraction) : to;
    };
    for (auto _ : state) {
        Vector3 m = stroll.Next(child->transform());
        if (stroll.frame % 600 == 0) at = btVector3(-7, 0.9f, -3);
        btVector3 across = at + btVector3(m.x, 0, m.z);
        btVector3 side = sweep(at, across);
        if (side != across) side = sweep(side, side + btVector3(m.x, 0, m.z) * 0.5f);
        at = sweep(side, side + btVector3(0, m.y - 0.004f, 0));
        me->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world.updateSingleAabb(me);
        for (int i = 0; i < 5; ++i) {
            btVector3 from = physics_detail::Bt(r.from[i]);
            btVector3 to = from + physics_detail::Bt(r.dir[i].normalized() * 20);
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            world.rayTest(from, to, ray);
            benchmark::DoNotOptimize(ray.hasHit());
        }
        world.stepSimulation(kStep, 0);
        btDispatcher* d = world.getDispatcher();
        for (int i = 0, n = d->getNumManifolds(); i < n; ++i) {
            btPersistentManifold* mf = d->getManifoldByIndexInternal(i);
            for (int k = 0; k < mf->getNumContacts(); ++k)
                contacts += mf->getContactPoint(k).getDistance() < 0.01f ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(contacts);
}
BENCHMARK(BareBullet);

void RaycastAcrossTheLevel(benchmark::State& state) {
    auto app = bench::OpenSchoolEnv();
    RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::Raycast({-9, 1, -5}, {1, 0, 0.4f}, hit, 50));
}
BENCHMARK(RaycastAcrossTheLevel);

void SphereCastUp(benchmark::State& state) {
    auto app = bench::OpenSchoolEnv();
    RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::SphereCast({-5, 0, 3.5f}, 0.35f, {0, 1, 0}, hit, 10));
}
BENCHMARK(SphereCastUp);

}  // namespace

int main(int argc, char** argv) {
    // 800 game seconds per wall second at 60 frames a second: 20.8 us a frame.
    constexpr double kMotherFrameGoal = 1e6 / (800 * 60);
    return bench::RunWithRatios(argc, argv, {{"PhysicsPart", {"BareBullet", 1.3}}},
                                {{"MotherPatrolFrame", kMotherFrameGoal, "us"},
                                 {"MotherChaseFrame", kMotherFrameGoal, "us"}});
}
