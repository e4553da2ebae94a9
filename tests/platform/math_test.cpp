// The maths helpers' engine conventions: Euler order and ranges, angles that wrap, the damped
// and capped moves, the whole-number and invariant float formats, and the conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/math.hpp"

using namespace platform;

namespace {

// Tables of inputs with worked answers are run through the maths and number-formatting functions,
// row by row. Vector results go through ExpectNear, which allows 1e-4 on each component and tags a
// failure with the row's text; ints, strings and values that must land exactly are compared with
// EXPECT_EQ. The tests share no state, but the damping loops carry position and velocity from one
// call to the next.
void ExpectNear(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST(MathTest, EulerRotationsApplyZThenXThenYAndReadBackInZeroTo360) {
    struct Case {
        const char* what;
        Vector3 euler, axis, turned;
    };
    // The last two rows tell the orders apart. Roll 90 takes up to left, then yaw 90 takes left to
    // forward; with the yaw first, up would stay up and the roll would leave it pointing left.
    const Case cases[] = {
        {"yaw turns forward to the right", {0, 90, 0}, Vector3::forward(), Vector3::right()},
        {"pitch turns forward down", {90, 0, 0}, Vector3::forward(), Vector3::down()},
        {"the pitch comes before the yaw", {90, 90, 0}, Vector3::forward(), Vector3::down()},
        {"the roll comes first", {0, 90, 90}, Vector3::up(), Vector3::forward()},
    };
    for (const Case& c : cases)
        ExpectNear(Quaternion::Euler(c.euler) * c.axis, c.turned, c.what);
    // Angles read back in 0 to 360, so -40 returns as 320. The pitch stays within 90 degrees of
    // level, because steeper ones have a second, equally valid Euler triple.
    ExpectNear(Quaternion::Euler(30, 200, -40).eulerAngles(), {30, 200, 320}, "round trip");
    ExpectNear(Quaternion::Euler(-10, -90, 0).eulerAngles(), {350, 270, 0}, "negative angles");
}

TEST(MathTest, AnglesTakeTheShortWayAcrossZero) {
    struct Case {
        float from, to, delta, halfway, stepOf5;
    };
    // Results continue from `from` and are not wrapped: halfway from 350 to 10 is 360, not 0. From
    // 720, two whole turns, 30 is just 30 degrees on, so halfway is 735. An exact half turn counts
    // as positive.
    const Case cases[] = {
        {350, 10, 20, 360, 355},
        {10, 350, -20, 0, 5},
        {0, 180, 180, 90, 5},
        {720, 30, 30, 735, 725},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        EXPECT_NEAR(Mathf::DeltaAngle(c.from, c.to), c.delta, 1e-3f);
        EXPECT_NEAR(Mathf::LerpAngle(c.from, c.to, 0.5f), c.halfway, 1e-3f);
        EXPECT_NEAR(Mathf::LerpAngle(c.from, c.to, 2), c.from + c.delta, 1e-3f) << "clamped";
        EXPECT_NEAR(Mathf::MoveTowardsAngle(c.from, c.to, 5), c.stepOf5, 1e-3f);
    }
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), {0, 2, 0}), 90, 1e-4f);
    // A zero vector has no direction, so the answer must be a plain 0 and not the NaN of a
    // division by zero length.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90,
                1e-4f);
}

TEST(MathTest, DampedAndCappedMovesArriveWithoutOvershooting) {
    float x = 0, velocity = 0, highest = 0;
    // 120 frames of 1/60 s are 2 s, over six times the 0.3 s smoothing time, enough to settle
    // within 0.01.
    for (int i = 0; i < 120; ++i) {
        x = Mathf::SmoothDamp(x, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
        highest = std::max(highest, x);
    }
    EXPECT_NEAR(x, 10, 0.01f);
    EXPECT_LE(highest, 10.0f);

    float capped = 0;
    // SmoothDamp reads and updates the velocity it is given, so speed left from the first run
    // would leak into this one.
    velocity = 0;
    for (int i = 0; i < 60; ++i)
        capped = Mathf::SmoothDamp(capped, 10, velocity, 0.3f, 1, 1.0f / 60);
    EXPECT_LE(capped, 1.0f + 1e-3f) << "one second at a top speed of 1";

    EXPECT_EQ(Mathf::MoveTowards(0, 1, 5), 1);
    EXPECT_EQ(Mathf::MoveTowards(3, -1, 1), 2);
    // The target is 5 away, so one unit along is (3/5, 4/5).
    Vector3 step = Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 1);
    ExpectNear(step, {0.6f, 0.8f, 0}, "one unit along the way");
    ExpectNear(Vector3::MoveTowards(step, {3, 4, 0}, 100), {3, 4, 0}, "no overshoot");
}

TEST(NumberFormat, WholeNumberFormatsRoundHalvesAwayFromZeroAndPadWithoutAnIntInBetween) {
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    // The digit count is a minimum: 5 is padded to "05" but 100 keeps all three digits, and NaN
    // and the infinities are never padded. 0.49999997 catches rounding by adding a half in float,
    // where the sum becomes 1.
    const Case cases[] = {
        {7, 1, "7"},
        {7.5, 1, "8"},
        {6.5, 1, "7"},  // away from zero, not to the even neighbour
        {0.5, 1, "1"},
        {0.49999997, 1, "0"},
        {-2.5, 1, "-3"},
        {-0.4, 1, "0"},  // no sign on a zero
        {5, 2, "05"},
        {100, 2, "100"},
        {0, 2, "00"},
        {3e9, 2, "3000000000"},  // beyond any int
        {static_cast<double>(std::numeric_limits<float>::max()), 1,
         "340282346638528859811704183484516925440"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "NaN"},
        {std::numeric_limits<double>::infinity(), 2, "Infinity"},
        {-std::numeric_limits<double>::infinity(), 2, "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatWhole(c.value, c.digits), c.text) << c.value << " with " << c.digits;
}

TEST(NumberFormat, InvariantFloatTextIsShortestWithPlainDecimalsInTheMiddleRangeOnly) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        // Plain decimals run from 1e-5 up to below 1e15; outside that the exponent has a sign and
        // at least two digits. The digits are the fewest that read back as the same float, hence
        // "1E-45" for the smallest denormal. Unlike FormatWhole, negative zero keeps its sign.
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {150.0f, "150"},
        {123456.7f, "123456.7"},
        {1e-5f, "0.00001"},  // the smallest magnitude still written plainly
        {1.5e-5f, "0.000015"},
        {9.9e-6f, "9.9E-06"},
        {1e-7f, "1E-07"},
        {1e14f, "100000000000000"},
        {1e15f, "1E+15"},
        {3.4e38f, "3.4E+38"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {-1.17549435e-38f, "-1.1754944E-38"},
        {std::nanf(""), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToInvariantString(c.value), c.text) << c.value;
}

TEST(NumberFormat, FloatToIntConversionsHoldAtTheIntRange) {
    // 3e9 is past the int maximum of 2147483647, and casting such a float or a NaN straight to int
    // is undefined in C++, so the helpers must clamp or answer 0 themselves.
    const float big = 3e9f, nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Mathf::FloorToInt(big), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::CeilToInt(-big), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::RoundToInt(nan), 0);
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2) << "the engine's rounding stays half to even";
    // A bare cast would truncate towards zero and give -1.
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
}

}  // namespace
