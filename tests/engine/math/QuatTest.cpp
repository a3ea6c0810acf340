/*
 * Pins down the rotation conventions and the degenerate cases of the quaternion helpers. Angles
 * are in degrees, the axes are left-handed with Y up, and a product of quaternions applies its
 * right-hand factor first. Most checks rotate a known axis and compare vectors, or measure the
 * angle between two rotations, because a quaternion and its negative stand for the same rotation.
 * Exact comparison is kept for results that must be a given constant, such as the identity
 * returned for a zero axis or direction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/QuatUtil.h"

namespace engine {
namespace {

void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares by the angle between the rotations, so q and -q count as equal where a comparison by
// component would fail. The tolerance is in degrees.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected, float toleranceDegrees = 1e-3f) {
    EXPECT_LT(Angle(actual, expected), toleranceDegrees);
}

bool IsUnit(const glm::quat& q) {
    return std::abs(glm::length(q) - 1.0f) < 1e-5f;
}

TEST(MathQuat, AxisConventionsAreLeftHandedYUp) {
    ExpectVecNear(AngleAxis(90.0f, kUp) * kForward, kRight);
    ExpectVecNear(QuatFromEuler({0.0f, 90.0f, 0.0f}) * kForward, kRight);
    ExpectVecNear(QuatFromEuler({90.0f, 0.0f, 0.0f}) * kForward, kDown);
    ExpectVecNear(QuatFromEuler({0.0f, 0.0f, 90.0f}) * kRight, kUp);
    // A zero axis cannot be normalised, so the result is exactly the identity and not NaN.
    EXPECT_EQ(AngleAxis(30.0f, kZero), kIdentity);
}

TEST(MathQuat, EulerAppliesRollThenPitchThenYaw) {
    const glm::vec3 e{30.0f, 45.0f, 60.0f};
    ExpectSameRotation(QuatFromEuler(e),
                       AngleAxis(e.y, kUp) * AngleAxis(e.x, kRight) * AngleAxis(e.z, kForward));
    // Each pair below gives a different answer in any other order.
    ExpectVecNear(QuatFromEuler({90.0f, 90.0f, 0.0f}) * kForward, kDown);
    // Roll first takes right to up, and yaw then leaves up alone. With yaw first, right would go
    // to back, which a roll about forward cannot change.
    ExpectVecNear(QuatFromEuler({0.0f, 90.0f, 90.0f}) * kRight, kUp);
    ExpectVecNear(QuatFromEuler({90.0f, 0.0f, 90.0f}) * kRight, kForward);
}

// Wraps an Euler triple to the reading EulerFromQuat gives: pitch in [0, 90] or [270, 360).
glm::vec3 CanonicalEuler(glm::vec3 e) {
    // The pitch must be in [0, 360) before the next test, or -200 would not be seen as lying past
    // the pole.
    e = {Repeat(e.x, 360.0f), Repeat(e.y, 360.0f), Repeat(e.z, 360.0f)};
    // A pitch beyond the pole is the same rotation as its supplement with yaw and roll turned half
    // round: (120, 30, 40) becomes (60, 210, 220).
    if (e.x > 90.0f && e.x < 270.0f) e = {Repeat(180.0f - e.x, 360.0f), e.y + 180.0f, e.z + 180.0f};
    // Adding 180 can push yaw and roll past 360, so they are wrapped again.
    return {Repeat(e.x, 360.0f), Repeat(e.y, 360.0f), Repeat(e.z, 360.0f)};
}

TEST(MathQuat, EulerRoundTripReadsBackInZeroTo360) {
    // The rows include whole extra turns, pitches past the pole (120 and 180), pitches close to it
    // (89 and -89.5), and a yaw just below zero, which sits at the 0/360 seam.
    const glm::vec3 table[] = {{0.0f, 0.0f, 0.0f},       {10.0f, 20.0f, 30.0f},    {-10.0f, -20.0f, -30.0f},
                               {370.0f, 400.0f, 725.0f}, {45.0f, -90.0f, 180.0f},  {80.0f, 200.0f, 300.0f},
                               {-80.0f, 10.0f, 10.0f},   {359.5f, 0.5f, 359.5f},   {120.0f, 30.0f, 40.0f},
                               {0.0f, 180.0f, 0.0f},     {180.0f, 0.0f, 0.0f},     {-720.0f, -1e-4f, 1080.0f},
                               {89.0f, 45.0f, 45.0f},    {-89.5f, 123.0f, 321.0f}, {0.0f, -360.0f, 0.0f}};
    for (const glm::vec3& e : table) {
        const glm::quat q = QuatFromEuler(e);
        const glm::vec3 read = EulerFromQuat(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(read[i], 0.0f) << e.x << "," << e.y << "," << e.z;
            EXPECT_LT(read[i], 360.0f) << e.x << "," << e.y << "," << e.z;
        }
        const glm::vec3 expected = CanonicalEuler(e);
        for (int i = 0; i < 3; ++i) {
            // Compared through DeltaAngle, so 359.9999 and 0 count as close, as they do on the
            // circle.
            EXPECT_NEAR(DeltaAngle(read[i], expected[i]), 0.0f, 2e-3f)
                << "axis " << i << " of " << e.x << "," << e.y << "," << e.z;
        }
        // Different triples may describe one rotation, so the reading must also rebuild the
        // original quaternion.
        ExpectSameRotation(QuatFromEuler(read), q);
    }
}

TEST(MathQuat, EulerOfIdentityAndTinyTurnsIsZeroNot360) {
    EXPECT_EQ(EulerFromQuat(kIdentity), kZero);
    // Adding 360 to such a tiny negative angle rounds to 360 itself in float, which would fall
    // outside [0, 360).
    const glm::vec3 tiny = EulerFromQuat(AngleAxis(-1e-6f, kUp));
    EXPECT_LT(tiny.y, 360.0f);
    EXPECT_EQ(EulerFromQuat(glm::quat(0.0f, 0.0f, 0.0f, 0.0f)), kZero);
    // Scale does not matter.
    const glm::quat q = QuatFromEuler({10.0f, 20.0f, 30.0f});
    ExpectVecNear(EulerFromQuat(q * 3.0f), EulerFromQuat(q), 1e-3f);
}

TEST(MathQuat, GimbalLockReportsTheTurnAsYaw) {
    // Looking straight down, yaw and roll turn about the same axis: yaw - roll is what remains.
    ExpectVecNear(EulerFromQuat(QuatFromEuler({90.0f, 30.0f, 20.0f})), {90.0f, 10.0f, 0.0f}, 1e-3f);
    // Straight up, it is yaw + roll.
    ExpectVecNear(EulerFromQuat(QuatFromEuler({-90.0f, 30.0f, 20.0f})), {270.0f, 50.0f, 0.0f}, 1e-3f);
    // Near the pole, the split between yaw and roll is poorly determined, so this loop compares
    // the rebuilt rotation and not the angles. The last two values sit just either side of 90.
    for (const glm::vec3 e : {glm::vec3(90.0f, 30.0f, 20.0f), glm::vec3(270.0f, 200.0f, 10.0f),
                              glm::vec3(89.9999f, 20.0f, 10.0f), glm::vec3(90.0001f, 20.0f, 10.0f)}) {
        const glm::quat q = QuatFromEuler(e);
        ExpectSameRotation(QuatFromEuler(EulerFromQuat(q)), q);
    }
}

TEST(MathQuat, YawReadBackAtStraightDownPitchDoesNotDrift) {
    // A shadow kept facing down re-reads its own yaw every frame.
    float yaw = 37.0f;
    // Each pass feeds the last reading back in, so even a small bias per conversion would add up
    // over 200 frames.
    for (int frame = 0; frame < 200; ++frame) yaw = EulerFromQuat(QuatFromEuler({90.0f, yaw, 0.0f})).y;
    EXPECT_NEAR(yaw, 37.0f, 1e-3f);
}

TEST(MathQuat, LookRotationFacesForwardWithUpKept) {
    const glm::quat right = LookRotation(kRight);
    ExpectVecNear(Forward(right), kRight);
    ExpectVecNear(Up(right), kUp);
    ExpectSameRotation(LookRotation(kForward), kIdentity);
    // Forward alone leaves the roll open; the second argument fixes it, here by tipping the top
    // towards the right.
    ExpectVecNear(Up(LookRotation(kForward, kRight)), kRight);

    const glm::vec3 forward = SafeNormalize({1.0f, 0.0f, 1.0f});
    const glm::vec3 up{0.3f, 1.0f, 0.0f};
    // The forward has length 3 and the up is not perpendicular to it, so the function has to
    // normalise the one and straighten the other. Forward wins: up keeps its side but loses the
    // part along forward, and right stays perpendicular to both.
    const glm::quat q = LookRotation(3.0f * forward, up);
    EXPECT_TRUE(IsUnit(q));
    ExpectVecNear(Forward(q), forward);
    EXPECT_NEAR(glm::dot(Up(q), forward), 0.0f, 1e-5f);
    EXPECT_GT(glm::dot(Up(q), up), 0.0f);
    EXPECT_NEAR(glm::dot(Right(q), up), 0.0f, 1e-5f);
}

TEST(MathQuat, LookRotationDegenerateForwards) {
    EXPECT_EQ(LookRotation(kZero), kIdentity);
    // A vector this short has no dependable direction and is treated like zero.
    EXPECT_EQ(LookRotation({1e-7f, 0.0f, 0.0f}), kIdentity);
    // Parallel to up: a pure pitch, right stays right.
    for (const glm::vec3 f : {kUp, kDown, 5.0f * kUp}) {
        // The cross product of up and a parallel forward is zero, so the right axis cannot come
        // from it and needs a fixed fallback.
        const glm::quat q = LookRotation(f);
        EXPECT_TRUE(IsUnit(q));
        ExpectVecNear(Forward(q), SafeNormalize(f));
        ExpectVecNear(Right(q), kRight);
    }
    // With no usable up, the forward direction must still be met; the roll is left unchecked.
    ExpectVecNear(Forward(LookRotation(kRight, kZero)), kRight);
}

TEST(MathQuat, FromToRotation) {
    ExpectVecNear(FromToRotation(kForward, kRight) * kForward, kRight);
    EXPECT_NEAR(Angle(FromToRotation(kForward, kRight), kIdentity), 90.0f, 1e-4f);
    // Lengths play no part: vectors of length 2 and about 4.24 give the same turn as their unit
    // versions.
    ExpectVecNear(FromToRotation({0.0f, 0.0f, 2.0f}, {3.0f, 3.0f, 0.0f}) * kForward,
                  SafeNormalize({1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(FromToRotation(kZero, kRight), kIdentity);
    EXPECT_EQ(FromToRotation(kRight, kZero), kIdentity);
    ExpectSameRotation(FromToRotation(kRight, 2.0f * kRight), kIdentity);
}

TEST(MathQuat, FromToRotationOfAntiparallelIsAHalfTurn) {
    // Opposite vectors have a zero cross product, so the axis has to be chosen. For a horizontal
    // pair it is the vertical, which keeps up in place.
    const glm::quat turnAround = FromToRotation(kForward, kBack);
    EXPECT_TRUE(IsUnit(turnAround));
    ExpectVecNear(turnAround * kForward, kBack);
    EXPECT_NEAR(Angle(turnAround, kIdentity), 180.0f, 1e-4f);
    ExpectVecNear(turnAround * kUp, kUp);  // about the vertical
    ExpectVecNear(FromToRotation(kUp, kDown) * kUp, kDown);
    // Almost opposite vectors leave a cross product of only about 1e-4, where rounding weighs
    // heavily, hence the looser tolerance.
    const glm::vec3 nearlyBack = SafeNormalize({1e-4f, 0.0f, -1.0f});
    ExpectVecNear(FromToRotation(kForward, nearlyBack) * kForward, nearlyBack, 1e-4f);
}

TEST(MathQuat, RotateTowardsStepsAndArrives) {
    const glm::quat target = AngleAxis(90.0f, kUp);
    const glm::quat step = RotateTowards(kIdentity, target, 30.0f);
    EXPECT_NEAR(Angle(step, kIdentity), 30.0f, 1e-3f);
    EXPECT_NEAR(Angle(step, target), 60.0f, 1e-3f);
    // The 100 degrees allowed exceed the 90 needed, so the target itself is returned, exact to the
    // bit and without overshoot.
    EXPECT_EQ(RotateTowards(kIdentity, target, 100.0f), target);
    // A negative step turns away from the target and stops once it is 180 degrees off.
    EXPECT_NEAR(Angle(RotateTowards(kIdentity, target, -1000.0f), target), 180.0f, 1e-3f);
    // The angle here is zero, so scaling the step by it would divide by zero.
    EXPECT_EQ(RotateTowards(target, target, 5.0f), target);
}

TEST(MathQuat, AngleIsShortestAndAccurate) {
    EXPECT_NEAR(Angle(kIdentity, AngleAxis(90.0f, kUp)), 90.0f, 1e-4f);
    // The yaws differ by 340 degrees, but the short way round is 20.
    EXPECT_NEAR(Angle(AngleAxis(170.0f, kUp), AngleAxis(-170.0f, kUp)), 20.0f, 1e-3f);
    const glm::quat q = QuatFromEuler({10.0f, 20.0f, 30.0f});
    EXPECT_NEAR(Angle(q, -q), 0.0f, 1e-4f);
    // An acos of the dot product loses angles this small.
    EXPECT_NEAR(Angle(kIdentity, AngleAxis(0.01f, kRight)), 0.01f, 1e-5f);
}

TEST(MathQuat, InterpolationTakesTheShortWayAndStaysUnit) {
    // The dot product with the identity is negative here. Without flipping a sign, the blend would
    // take the 270-degree way and its middle would be 135 degrees from the identity, not 45.
    const glm::quat target = -AngleAxis(90.0f, kUp);  // same rotation, opposite hemisphere
    for (const glm::quat mid : {Slerp(kIdentity, target, 0.5f), Lerp(kIdentity, target, 0.5f)}) {
        EXPECT_TRUE(IsUnit(mid));
        EXPECT_NEAR(Angle(mid, kIdentity), 45.0f, 1e-3f);
        ExpectVecNear(Forward(mid), SafeNormalize({1.0f, 0.0f, 1.0f}));
    }
    ExpectSameRotation(Slerp(kIdentity, target, 3.0f), target);
    ExpectSameRotation(Lerp(kIdentity, target, -1.0f), kIdentity);
    // The unclamped form carries on past the target at the same rate: 1.5 × 40 = 60.
    EXPECT_NEAR(Angle(SlerpUnclamped(kIdentity, AngleAxis(40.0f, kUp), 1.5f), kIdentity), 60.0f, 1e-3f);
}

TEST(MathQuat, BasisAndInverse) {
    const glm::quat yaw = AngleAxis(90.0f, kUp);
    ExpectVecNear(Forward(yaw), kRight);
    // Seen from above, the quarter turn that takes forward to right also takes right to back.
    ExpectVecNear(Right(yaw), kBack);
    ExpectVecNear(Up(yaw), kUp);
    const glm::quat q = QuatFromEuler({10.0f, 20.0f, 30.0f});
    ExpectSameRotation(q * QuatInverse(q), kIdentity);
    ExpectVecNear(QuatInverse(q) * (q * kRight), kRight);
    // The inverse divides by the squared length, which is zero here, so the identity stands in.
    EXPECT_EQ(QuatInverse(glm::quat(0.0f, 0.0f, 0.0f, 0.0f)), kIdentity);
}

}  // namespace
}  // namespace engine
