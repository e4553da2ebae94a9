/*
 * Implements the game's scalar, vector, quaternion and colour maths and its number-to-text
 * conversions. The scalar helpers carry the vector ones: interpolation clamps through Clamp01, and
 * the vector SmoothDamp runs the scalar one per component. Rotations are built from normalized
 * axes, where a zero vector stands for "no direction" and leads to the identity; GLM does part of
 * the quaternion work behind small converters. Euler and eulerAngles must keep the same axis
 * order, or angles would not survive a round trip. The functions keep no state; SmoothDamp's
 * velocity belongs to the caller.
 */
#include "platform/math/math.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string_view>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace platform {

namespace {
// GLM's constructor takes w first, while Quaternion lists it last; swapping the order would
// silently give another rotation.
glm::quat ToGlm(Quaternion q) {
    return glm::quat(q.w, q.x, q.y, q.z);
}
Quaternion FromGlm(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromGlm(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

// Brings an angle into 0 up to but not including 360. fmod keeps the sign, so -90 becomes 270; a
// tiny negative such as -0.000001 rounds to 360 when 360 is added, and the last test turns that
// into 0.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

namespace Mathf {
int SaturatingInt(float whole) {
    // Casting NaN or an out-of-range float to int is undefined in C++, so these cases are answered
    // before the cast. 3e9 gives INT_MAX.
    if (std::isnan(whole)) return 0;
    // 2^31 is the first float above INT_MAX; INT_MIN itself is exact.
    if (whole >= 2147483648.0f) return INT_MAX;
    if (whole <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(whole);
}
bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger value, so 1000 and 1000.0005 match (limit 0.001).
    // The Epsilon term keeps a small tolerance near zero, where the relative one vanishes.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8);
}
float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself avoids overshoot and makes the arrival exact.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
float Repeat(float t, float length) {
    // Floor rounds down, so negatives wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp
    // catches rounding at the ends; length must be above 0.
    return Clamp(t - Floor(t / length) * length, 0.0f, length);
}
// Folds a wrap of twice the length back on itself: t = 4 with length 3 gives 3 - |4 - 3| = 2.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2);
    return length - Abs(t - length);
}
// The shorter signed turn, above -180 and up to 180. From 350 to 10 the difference -340 wraps to
// 20.
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Puts the target on the near side of current, so 350 towards 10 by 5 heads for 370 and gives
    // 355. The result may therefore lie outside 0 to 360.
    target = current + d;
    return MoveTowards(current, target, maxDelta);
}
float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve 3t² - 2t³ is flat at both ends; t = 0.25 gives 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// Follows the target like a critically damped spring. `velocity` carries the motion between calls,
// so the caller keeps one per followed value and passes it back unchanged.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it; for x = 0.2 both are about 0.819.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed. The working target moves with it, which is why the
    // real one is kept in `original` for the overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the real target from either side; the result then stops
    // on it, leaving velocity 0 for a deltaTime above 0.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = (out - original) / deltaTime;
    }
    return out;
}
}  // namespace Mathf

Vector2 Vector2::normalized() const {
    float m = magnitude();
    // Too short a vector gives exactly zero instead of dividing by almost nothing; the 3D version
    // does the same, and the quaternion builders test for that zero.
    return m > 1e-5f ? *this / m : zero();
}
float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float m = d.magnitude();
    // The zero test matters when maxDelta is negative, where the first test fails and the division
    // below would be by 0.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
}

Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
}
Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}
Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
}
float Vector3::Angle(Vector3 from, Vector3 to) {
    // Uses double because the product of two squared lengths can leave float's range. The clamp
    // below keeps rounding from pushing acos out of its domain.
    double denom = std::sqrt(double(from.sqrMagnitude()) * double(to.sqrMagnitude()));
    if (denom < 1e-15) return 0.0f;
    double d = std::clamp(double(Dot(from, to)) / denom, -1.0, 1.0);
    return static_cast<float>(std::acos(d) * 180.0 / 3.14159265358979323846);
}
// The sign is positive when the turn's cross product points along `axis`: from (0,0,1) to (1,0,0)
// about (0,1,0) is +90.
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float a = Angle(from, to);
    float s = Mathf::Sign(Dot(axis, Cross(from, to)));
    return a * s;
}
Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Comparing squares saves the root for vectors already short enough. (3,4,0) limited to 2.5
    // becomes (1.5,2,0).
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}
Vector3 Vector3::Project(Vector3 v, Vector3 n) {
    float sq = Dot(n, n);
    if (sq < Mathf::Epsilon) return zero();
    // Dividing by the squared length means n need not be a unit vector: (2,3,0) on (5,0,0) gives
    // (2,0,0).
    return n * (Dot(v, n) / sq);
}
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 n) {
    return v - Project(v, n);
}
Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Each component is damped alone, so maxSpeed bounds each axis and a diagonal move can be
    // faster overall.
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, maxSpeed, deltaTime),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, maxSpeed, deltaTime),
            Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, maxSpeed, deltaTime)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // The rightmost factor acts first: z, then x, then y.
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) *
           AngleAxis(z, Vector3::forward());
}
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    // A unit quaternion stores half the angle: 90 degrees about y gives y and w both about 0.7071.
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    // Also catches a zero `up`, which gives no right vector either.
    if (r.sqrMagnitude() < 1e-12f) {
        // Looking straight along `up`: any right vector perpendicular to it will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::forward(), f);
    }
    r = r.normalized();
    // Recomputed from the other two, so the given `up` need not be perpendicular to `forward`.
    Vector3 u = Vector3::Cross(f, r);
    glm::mat3 m(ToGlm(r), ToGlm(u), ToGlm(f));  // columns: right, up, forward
    return FromGlm(glm::normalize(glm::quat_cast(m)));
}
Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0 || b.sqrMagnitude() == 0) return identity();
    // glm::rotation expects unit vectors, hence the normalizing above.
    return FromGlm(glm::rotation(ToGlm(a), ToGlm(b)));
}
Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    glm::quat qa = ToGlm(a), qb = ToGlm(b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way.
    if (glm::dot(qa, qb) < 0) qb = -qb;
    return FromGlm(glm::normalize(glm::slerp(qa, qb, t)));
}
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    glm::quat qa = ToGlm(a), qb = ToGlm(b);
    if (glm::dot(qa, qb) < 0) qb = -qb;
    // A straight blend leaves the unit sphere, so it is normalized again; its turning speed is
    // less even than Slerp's.
    return FromGlm(glm::normalize(glm::lerp(qa, qb, t)));
}
float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // The dot product is the cosine of half the angle. Close to 1 float rounding swamps acos, so
    // angles below about 0.16 degrees count as 0, and RotateTowards then returns its target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}
Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The step as a share of the whole turn: 30 of 90 degrees blends by a third.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}
Quaternion Quaternion::normalized() const {
    return FromGlm(glm::normalize(ToGlm(*this)));
}

Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix of R = Ry * Rx * Rz, read back.
    const float r02 = 2 * (x * z + w * y);
    const float r12 = 2 * (y * z - w * x);
    const float r22 = 1 - 2 * (x * x + y * y);
    const float r10 = 2 * (x * y + w * z);
    const float r11 = 1 - 2 * (x * x + z * z);
    const float r00 = 1 - 2 * (y * y + z * z);
    const float r20 = 2 * (x * z - w * y);
    float ex, ey, ez;
    // In this axis order r12 is minus the sine of the x angle; the clamp keeps rounding out of
    // asin's way.
    float s = std::clamp(-r12, -1.0f, 1.0f);
    ex = std::asin(s);
    // Near x = ±90 the y and z turns share one axis and cannot be told apart, so the whole turn
    // goes to y and z is set to 0.
    if (std::fabs(s) < 0.99999f) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        ey = std::atan2(-r20, r00);
        ez = 0;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg),
            WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::operator*(Quaternion o) const {
    // The Hamilton product: the combined rotation applies `o` first, then this one.
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}
Vector3 Quaternion::operator*(Vector3 v) const {
    return FromGlm(ToGlm(*this) * ToGlm(v));
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}
bool Color::operator==(Color o) const {
    float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
    // Compares the squared distance over all four channels, so colours within about 0.00001 of
    // each other are equal.
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

std::string FloatToString(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// Plain decimals for exponents -5 to 14, otherwise E notation with at least two exponent digits.
std::string FloatToInvariantString(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // -0 equals 0, so only the sign bit tells them apart.
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    // The shortest round-trip digits and their decimal exponent, laid out again.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    std::string out;
    if (text.front() == '-') {
        out.push_back('-');
        text.remove_prefix(1);
    }
    size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits.push_back(c);
    int exponent = 0;
    std::string_view ex = text.substr(e + 1);
    // from_chars accepts a leading minus but not a plus.
    if (ex.front() == '+') ex.remove_prefix(1);
    std::from_chars(ex.data(), ex.data() + ex.size(), exponent);
    const int n = static_cast<int>(digits.size());
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            out += "0.";
            // 0.00012 has digits "12" and exponent -4, so three zeros follow the point.
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        } else if (n <= exponent + 1) {
            out += digits;
            // 1500 has digits "15" and exponent 3, so two zeros are added.
            out.append(static_cast<size_t>(exponent + 1 - n), '0');
        } else {
            // 1234.5 has five digits and exponent 3, so the point comes after the fourth.
            out += digits.substr(0, static_cast<size_t>(exponent + 1));
            out += '.';
            out += digits.substr(static_cast<size_t>(exponent + 1));
        }
        return out;
    }
    out += digits.front();
    if (n > 1) {
        out += '.';
        out += digits.substr(1);
    }
    int magnitude = exponent < 0 ? -exponent : exponent;
    out += exponent < 0 ? "E-" : "E+";
    // 1e-7 becomes "1E-07".
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

// Rounds halves away from zero by working on the magnitude: 2.5 gives "3" and -2.5 gives "-3".
std::string FormatWhole(double v, int minDigits) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    double magnitude = std::fabs(v);
    double whole = std::floor(magnitude);
    // Exact: the fraction of a double is representable, so only true halves round up here.
    if (magnitude - whole >= 0.5) whole += 1;
    char buf[400];  // the largest double has 309 digits
    auto res = std::to_chars(buf, buf + sizeof buf, whole, std::chars_format::fixed, 0);
    std::string digits(buf, res.ptr);
    if (minDigits > 0 && digits.size() < static_cast<size_t>(minDigits))
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    // The sign comes after the padding and does not count towards minDigits: -7 with 3 digits is
    // "-007". A value that rounds to zero, such as -0.4, gets no sign.
    if (v < 0 && whole != 0) digits.insert(0, 1, '-');
    return digits;
}

}  // namespace platform
