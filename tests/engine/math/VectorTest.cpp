/*
 * Checks the vector helpers on ordinary input and where a direction does not exist: zero,
 * parallel, opposite, huge or non-finite vectors. Helpers that need a direction have a fixed
 * answer for such input, so NaN does not spread into later results. Turning and interpolation are
 * judged by length and angle separately, since they treat the two separately. Angle reports
 * degrees while the vector RotateTowards takes its turn limit in radians, so the tests mix both
 * units.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/MathUtil.h"
#include "engine/math/VectorUtil.h"

namespace engine {
namespace {

void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(MathVector, SafeNormalizeNeverGivesNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(SafeNormalize(kZero), kZero);
    // A length of 1e-6 counts as zero, while 5e-4 further down still has to normalise properly.
    EXPECT_EQ(SafeNormalize({1e-6f, 0.0f, 0.0f}), kZero);
    EXPECT_EQ(SafeNormalize({kInfinity, 0.0f, 0.0f}), kZero);
    EXPECT_EQ(SafeNormalize({nan, 1.0f, 0.0f}), kZero);
    ExpectVecNear(SafeNormalize({3.0f, 4.0f, 0.0f}), {0.6f, 0.8f, 0.0f});
    // Squares of these overflow (or underflow) in float.
    ExpectVecNear(SafeNormalize({3e30f, 4e30f, 0.0f}), {0.6f, 0.8f, 0.0f});
    ExpectVecNear(SafeNormalize({0.0f, 3e-4f, 4e-4f}), {0.0f, 0.6f, 0.8f});
}

TEST(MathVector, ProjectionsAreSafeForZeroNormals) {
    const glm::vec3 v{3.0f, 4.0f, 5.0f};
    // The normals have length 2 on purpose, to show that the functions allow for it: the dot
    // product 8 divided by the squared length 4, times the normal, gives 4.
    ExpectVecNear(Project(v, {0.0f, 2.0f, 0.0f}), {0.0f, 4.0f, 0.0f});
    ExpectVecNear(ProjectOnPlane(v, {0.0f, 2.0f, 0.0f}), {3.0f, 0.0f, 5.0f});
    EXPECT_EQ(Project(v, kZero), kZero);
    // Without a normal there is no plane to flatten onto or mirror in, so the vector comes back
    // unchanged, whereas its projection onto nothing is zero.
    EXPECT_EQ(ProjectOnPlane(v, kZero), v);
    // Using the normal at its full length of 2 would give (1, 7, 0).
    ExpectVecNear(Reflect({1.0f, -1.0f, 0.0f}, {0.0f, 2.0f, 0.0f}), {1.0f, 1.0f, 0.0f});
    EXPECT_EQ(Reflect(v, kZero), v);
    // Length 5 is cut to 2.5, which halves each component and keeps the direction.
    ExpectVecNear(ClampMagnitude({3.0f, 4.0f, 0.0f}, 2.5f), {1.5f, 2.0f, 0.0f});
    EXPECT_EQ(ClampMagnitude({3.0f, 4.0f, 0.0f}, 6.0f), glm::vec3(3.0f, 4.0f, 0.0f));
}

TEST(MathVector, AngleIsAccurateAndSafe) {
    EXPECT_FLOAT_EQ(Angle(kForward, kRight), 90.0f);
    EXPECT_FLOAT_EQ(Angle(kForward, 3.0f * kBack), 180.0f);
    EXPECT_EQ(Angle(kZero, kRight), 0.0f);
    EXPECT_EQ(Angle(kRight, kRight), 0.0f);
    // An acos of the rounded cosine reads this as 0 or a much larger angle.
    EXPECT_NEAR(Angle(kRight, {1.0f, 1e-4f, 0.0f}), 1e-4f * kRad2Deg, 1e-7f);
    // The sign follows the yaw convention: from forward to right is positive about up, and
    // swapping the two vectors flips it.
    EXPECT_FLOAT_EQ(SignedAngle(kForward, kRight, kUp), 90.0f);
    EXPECT_FLOAT_EQ(SignedAngle(kRight, kForward, kUp), -90.0f);
    EXPECT_EQ(SignedAngle(kZero, kForward, kUp), 0.0f);
}

TEST(MathVector, PerpendicularAxisIsUnitAndPerpendicular) {
    ExpectVecNear(PerpendicularAxis(kForward), kUp);
    // Up cannot serve as the reference for itself, so vertical input falls back to right.
    ExpectVecNear(PerpendicularAxis(kUp), kRight);
    // The first and second vectors lie on or close to the vertical, where a cross product with up
    // almost vanishes and the choice of reference matters.
    for (const glm::vec3 v : {glm::vec3(1e-4f, 1.0f, 0.0f), glm::vec3(0.0f, -5.0f, 0.0f),
                              glm::vec3(1.0f, 2.0f, 3.0f), glm::vec3(-1.0f, 0.0f, 1e-4f)}) {
        const glm::vec3 p = PerpendicularAxis(v);
        EXPECT_NEAR(Magnitude(p), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(p, SafeNormalize(v)), 0.0f, 1e-5f);
    }
    EXPECT_EQ(PerpendicularAxis(kZero), kUp);
}

TEST(MathVector, SlerpTurnsDirectionAndLerpsLength) {
    const glm::vec3 a = 2.0f * kForward;
    const glm::vec3 b = 4.0f * kRight;
    const float s = std::sqrt(0.5f);
    // Direction and length blend on their own: halfway is 45 degrees with length 3, while a plain
    // lerp would cut the corner and be shorter.
    ExpectVecNear(Slerp(a, b, 0.5f), 3.0f * glm::vec3(s, 0.0f, s));
    const glm::vec3 quarter = Slerp(a, b, 0.25f);
    EXPECT_NEAR(Magnitude(quarter), 2.5f, 1e-5f);
    EXPECT_NEAR(Angle(a, quarter), 22.5f, 1e-3f);
    ExpectVecNear(Slerp(a, b, 2.0f), b);  // t clamped
    // Going on to twice the way doubles the quarter turn to 180 degrees and the length runs on to
    // 2 + 2 × 2 = 6.
    ExpectVecNear(SlerpUnclamped(a, b, 2.0f), 6.0f * kBack);
}

TEST(MathVector, SlerpOfAntiparallelOrZeroVectors) {
    // Horizontal turn-arounds go round the vertical, vertical ones through forward.
    ExpectVecNear(Slerp(kForward, 2.0f * kBack, 0.5f), 1.5f * kRight);
    ExpectVecNear(Slerp(kUp, kDown, 0.5f), kForward);
    ExpectVecNear(Slerp(kForward, 2.0f * kBack, 1.0f), 2.0f * kBack);
    // A zero vector has no direction to turn from, so the blend is a straight line.
    ExpectVecNear(Slerp(kZero, {2.0f, 0.0f, 0.0f}, 0.5f), {1.0f, 0.0f, 0.0f});
    ExpectVecNear(Slerp(kRight, kRight * 3.0f, 0.5f), kRight * 2.0f);
    // The angle is a hair below 180 degrees, so its sine is almost zero and dividing by it could
    // give infinity or NaN.
    EXPECT_TRUE(IsFinite(Slerp(kRight, {-1.0f, 1e-7f, 0.0f}, 0.3f)));
}

TEST(MathVector, RotateTowardsLimitsTurnAndLength) {
    // The two limits apply separately: the turn stops at 45 of the 90 degrees, and the length
    // grows by 1 from 1 to 2.
    const glm::vec3 step = RotateTowards(kForward, 3.0f * kRight, kPi / 4.0f, 1.0f);
    EXPECT_NEAR(Magnitude(step), 2.0f, 1e-5f);
    EXPECT_NEAR(Angle(kForward, step), 45.0f, 1e-3f);
    EXPECT_NEAR(Angle(step, kRight), 45.0f, 1e-3f);
    // Both limits exceed what is needed, so the target is returned exactly.
    EXPECT_EQ(RotateTowards(kForward, 3.0f * kRight, kPi, 5.0f), 3.0f * kRight);
    // Turning away stops at the opposite direction.
    ExpectVecNear(RotateTowards(kForward, kRight, -10.0f, 0.0f), kLeft);
    // Antiparallel pairs still turn, deterministically.
    ExpectVecNear(RotateTowards(kForward, kBack, kPi / 2.0f, 0.0f), kRight);
    // A zero vector just moves.
    ExpectVecNear(RotateTowards(kZero, 4.0f * kUp, 1.0f, 1.5f), 1.5f * kUp);
}

TEST(MathVector, MoveTowardsAndLerp) {
    ExpectVecNear(MoveTowards(kZero, {3.0f, 4.0f, 0.0f}, 2.5f), {1.5f, 2.0f, 0.0f});
    EXPECT_EQ(MoveTowards(kZero, {3.0f, 4.0f, 0.0f}, 6.0f), glm::vec3(3.0f, 4.0f, 0.0f));
    // The distance and the step are both zero, so a division by the distance would give NaN.
    EXPECT_EQ(MoveTowards(kOne, kOne, 0.0f), kOne);
    EXPECT_EQ(Lerp(kZero, kOne, 2.0f), kOne);
    EXPECT_EQ(LerpUnclamped(kZero, kOne, 2.0f), 2.0f * kOne);
    // The four-component overload blends its last component like the others.
    EXPECT_EQ(Lerp(glm::vec4(0.0f), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f), 0.5f),
              glm::vec4(0.5f, 0.25f, 0.0f, 0.5f));
    EXPECT_FLOAT_EQ(Distance({1.0f, 1.0f, 1.0f}, {4.0f, 5.0f, 1.0f}), 5.0f);
}

TEST(MathVector, SmoothDampSettlesWithoutOvershoot) {
    const glm::vec3 target{10.0f, 0.0f, -5.0f};
    glm::vec3 position = kZero;
    glm::vec3 velocity = kZero;
    for (int frame = 0; frame < 120; ++frame) {
        position = SmoothDamp(position, target, velocity, 0.2f, kInfinity, 1.0f / 60.0f);
        // The motion starts at the origin, so the target is also the direction of travel. The dot
        // product starts at -125 and turns positive only past the plane through the target.
        EXPECT_LE(glm::dot(position - target, target), 1e-4f) << "overshoot at frame " << frame;
    }
    ExpectVecNear(position, target, 0.05f);
    // SmoothDamp writes through its velocity argument, so a copy is passed and compared with the
    // original.
    glm::vec3 unchanged = velocity;
    EXPECT_EQ(SmoothDamp(position, target, unchanged, 0.2f, kInfinity, 0.0f), position);
    EXPECT_EQ(unchanged, velocity);
}

}  // namespace
}  // namespace engine
