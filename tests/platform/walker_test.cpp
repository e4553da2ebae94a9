// The capsule walker over the shapes of a level: floors, steps it climbs and blocks it does
// not, walls and ramps at angles, a table to crouch under, and a fall.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "physics_fixture.hpp"

using namespace physics_tests;

namespace {

constexpr float kHeight = 1.8f;
constexpr float kRadius = 0.35f;

void Block(const std::string& name, Vector3 center, Vector3 size,
           Quaternion rotation = Quaternion::identity()) {
    physics_tests::Box(name, center, size, 0, false, rotation);
}

// A ramp of `length` rising at `degrees` towards +x from the floor at x0 (lane z), and a
// platform at its top.
void Ramp(const std::string& name, float x0, float z, float degrees, float length) {
    float a = degrees * Mathf::Deg2Rad;
    Vector3 along(std::cos(a), std::sin(a), 0);
    Vector3 up(-std::sin(a), std::cos(a), 0);
    Vector3 topMiddle = Vector3(x0, 0, z) + along * (length / 2);
    Block(name, topMiddle - up * 0.1f, {length, 0.2f, 3},
          Quaternion::FromToRotation(Vector3::right(), along));
    Vector3 top = Vector3(x0, 0, z) + along * length;
    Block(name + " top", {top.x + 1.95f, top.y - 0.5f, z}, {4, 1, 3});
}

class WalkerLevel : public ::testing::Test {
  protected:
    void SetUp() override {
        w.LoadFixture([](Scene&) {
            Block("floor", {10, -0.5f, 20}, {80, 1, 80});
            // Lane z = 5: a box as high as the step offset; lane 10: one too high.
            Block("step", {2.5f, 0.15f, 5}, {1, 0.3f, 2});
            Block("block", {2.5f, 0.25f, 10}, {1, 0.5f, 4});
            // Lane 15: a wall across the way, turned 30 degrees from square.
            Block("wall", {3, 1.5f, 15}, {0.2f, 3, 6},
                  Quaternion::FromToRotation(Vector3::right(), {0.866025f, 0, 0.5f}));
            // Lanes 20 and 30: ramps of 30 and 50 degrees.
            Ramp("ramp30", 1, 20, 30, 4);
            Ramp("ramp50", 1, 30, 50, 3);
            // Lane 35: a table whose top's underside is 1.2 m up.
            Block("table", {4, 1.25f, 35}, {2, 0.1f, 2});
            GameObject* g = GameObject::New("walker");
            auto* cc = g->AddComponent<CharacterController>();
            cc->height = kHeight;
            cc->radius = kRadius;
        });
        walker = FindAny("walker")->GetComponent<CharacterController>();
    }

    // Puts the feet at `feet`, lets the walker settle there, then walks at `speed` for
    // `seconds`, one SimpleMove per frame as a component does; counts the frames it was
    // grounded and its highest and lowest feet.
    struct Walked {
        int frames = 0, grounded = 0;
        float minFeet = 1e9f, maxFeet = -1e9f;
    };
    Walked Walk(Vector3 feet, Vector3 speed, float seconds) {
        walker->transform()->SetPosition(feet + Vector3(0, walker->height / 2, 0) - walker->center);
        for (int i = 0; i < 3; ++i) {
            w.Step();
            walker->SimpleMove({});
        }
        Walked out;
        int frames = static_cast<int>(seconds / w.dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            w.Step();
            walker->SimpleMove(speed);
            ++out.frames;
            out.grounded += walker->isGrounded() ? 1 : 0;
            float f = Feet().y;
            out.minFeet = std::min(out.minFeet, f);
            out.maxFeet = std::max(out.maxFeet, f);
        }
        return out;
    }
    Vector3 Feet() const {
        return walker->transform()->position() + walker->center - Vector3(0, walker->height / 2, 0);
    }
    void Crouch(float height) {
        walker->height = height;
        walker->center = {0, -(kHeight - height) / 2, 0};
    }

    TestWorld w;
    CharacterController* walker = nullptr;
};

TEST_F(WalkerLevel, WalksOverWhatItCanClimbAndAlongWhatItCannot) {
    struct Case {
        const char* what;
        Vector3 feet, speed;
        float seconds;
        bool groundedEveryFrame;
        Vector3 endMin, endMax;  // where the feet end
    } cases[] = {
        {"on a flat floor it walks at its speed",
         {0, 0, 0},
         {3, 0, 0},
         1,
         true,
         {2.95f, -0.005f, -0.01f},
         {3.05f, 0.005f, 0.01f}},
        {"a box as high as its step offset is stepped onto",
         {0, 0, 5},
         {2, 0, 0},
         1.2f,
         false,
         {2.2f, 0.295f, 4.99f},
         {3.0f, 0.31f, 5.01f}},
        {"a higher box stops it and it slides along it",
         {0, 0, 9},
         {2, 0, 1},
         1.5f,
         true,
         {1.6f, -0.005f, 10.4f},
         {2.0f - kRadius + 0.01f, 0.005f, 10.6f}},
        {"a wall at 30 degrees turns it aside",
         {0, 0, 15},
         {3, 0, 0},
         2,
         true,
         {3.0f, -0.005f, 13.0f},
         {3.7f, 0.005f, 14.0f}},
        {"it walks up a 30 degree ramp onto its top",
         {-1, 0, 20},
         {2, 0, 0},
         3.5f,
         true,
         {4.6f, 2 - 0.01f, 19.99f},
         {6.0f, 2 + 0.01f, 20.01f}},
        {"it walks down a 30 degree ramp onto the floor",
         {6, 2, 20},
         {-2, 0, 0},
         3.5f,
         true,
         {-1.5f, -0.005f, 19.99f},
         {0.5f, 0.005f, 20.01f}},
        {"a 50 degree ramp is too steep to climb",
         {-1, 0, 30},
         {2, 0, 0},
         2,
         false,
         {0.3f, -0.005f, 29.99f},
         {1.2f, 0.15f, 30.01f}},
        {"standing, it cannot walk under a 1.2 m table",
         {1, 0, 35},
         {2, 0, 0},
         2,
         true,
         {3 - kRadius - 0.05f, -0.005f, 34.99f},
         {3 - kRadius + 0.01f, 0.005f, 35.01f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walked walked = Walk(c.feet, c.speed, c.seconds);
        if (c.groundedEveryFrame) {
            EXPECT_EQ(walked.grounded, walked.frames);
            EXPECT_TRUE(walker->isGrounded());
        }
        Vector3 f = Feet();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(f[i], c.endMin[i]) << "axis " << i;
            EXPECT_LE(f[i], c.endMax[i]) << "axis " << i;
        }
    }
}

TEST_F(WalkerLevel, OnARampItNeitherHoversNorDriftsWhileStandingOrWalking) {
    // On the 30 degree ramp the surface under the middle is at (x - 1) tan 30; the round
    // bottom of a capsule resting on it is a little higher than that.
    const float a = 30 * Mathf::Deg2Rad;
    const float slope = std::tan(a);
    const float rest = kRadius * (1 / std::cos(a) - 1);
    auto surface = [&](float x) { return (x - 1) * slope + rest; };
    Walked still = Walk({2.5f, surface(2.5f) + 0.01f, 20}, {}, 2);
    EXPECT_EQ(still.grounded, still.frames);
    EXPECT_NEAR(Feet().x, 2.5f, 0.01f);
    EXPECT_NEAR(Feet().y, surface(2.5f), 0.005f);
    // Walking up, every frame's feet are on the surface, not above it.
    for (int i = 0; i < 30; ++i) {
        w.Step();
        walker->SimpleMove({1.5f, 0, 0});
        EXPECT_TRUE(walker->isGrounded());
        EXPECT_NEAR(Feet().y, surface(Feet().x), 0.005f);
    }
}

TEST_F(WalkerLevel, CrouchedItWalksUnderATableItCannotStandUnder) {
    Crouch(1.0f);
    Walked walked = Walk({1, 0, 35}, {2, 0, 0}, 3);
    EXPECT_EQ(walked.grounded, walked.frames);
    EXPECT_GT(Feet().x, 6);  // out on the far side
    EXPECT_FALSE(walker->collisionFlags() & CollisionFlags::Above);
}

TEST_F(WalkerLevel, AFallFromThreeMetresLandsHardAndGrounded) {
    walker->transform()->SetPosition({0, 3 + kHeight / 2, 40});
    float inTheAir = 0;
    bool landed = false;
    for (int i = 0; i < 120 && !landed; ++i) {
        w.Step();
        walker->SimpleMove({});
        landed = walker->isGrounded();
        if (!landed) {
            inTheAir = walker->velocity().y;
            continue;
        }
        // The landing frame reads the speed it hit the floor with.
        EXPECT_LE(walker->velocity().y, -7);
        EXPECT_LE(walker->velocity().y, inTheAir);
        EXPECT_NEAR(Feet().y, 0, 0.005f);
    }
    ASSERT_TRUE(landed);
    w.Step();
    walker->SimpleMove({});
    EXPECT_TRUE(walker->isGrounded());
    EXPECT_NEAR(walker->velocity().y, 0, 0.2f);
}

}  // namespace
