/*
 * Fixes the edge behaviour of the scalar maths helpers: rounding, wrapping, angles, interpolation
 * and damping. Most tests walk a table of inputs and expected results and print the failing input.
 * The tables favour values where an obvious formula goes wrong in float, such as ties, negative
 * inputs, empty ranges and sums that round up to a limit. The damping tests differ in that they
 * run a frame loop, carrying value and velocity from one call to the next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/math/MathUtil.h"

namespace engine {
namespace {

TEST(MathScalar, RoundHalfToEvenTable) {
    struct Case {
        float x;
        float expected;
    };
    // Ties go to the even neighbour, so 0.5 gives 0 and 1.5 and 2.5 both give 2. Adding 0.5 and
    // taking the floor would fail on two more rows: 0.49999997 + 0.5 rounds to 1 in float, and
    // 8388609 + 0.5 rounds to 8388610.
    const Case cases[] = {{0.5f, 0.0f},
                          {1.5f, 2.0f},
                          {2.5f, 2.0f},
                          {3.5f, 4.0f},
                          {-0.5f, 0.0f},
                          {-1.5f, -2.0f},
                          {-2.5f, -2.0f},
                          {2.6f, 3.0f},
                          {-2.6f, -3.0f},
                          {2.4f, 2.0f},
                          {0.49999997f, 0.0f},
                          {0.0f, 0.0f},
                          {8388609.0f, 8388609.0f},
                          {-0.3f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfToEven(c.x), c.expected) << c.x;
        // EXPECT_EQ treats -0 and 0 as equal, so the sign bit is tested separately. Inputs such as
        // -0.3 would otherwise pass with a negative zero.
        EXPECT_FALSE(std::signbit(RoundHalfToEven(c.x)) && c.expected == 0.0f) << "negative zero for " << c.x;
        EXPECT_EQ(RoundHalfToEvenToInt(c.x), static_cast<int>(c.expected)) << c.x;
    }
}

TEST(MathScalar, RoundHalfToEvenToIntSaturates) {
    // Converting a float outside the int range is undefined in C++, so the limits have to be
    // applied before the cast. NaN has no nearest limit and becomes 0.
    EXPECT_EQ(RoundHalfToEvenToInt(1e10f), INT_MAX);
    EXPECT_EQ(RoundHalfToEvenToInt(-1e10f), INT_MIN);
    EXPECT_EQ(RoundHalfToEvenToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(RoundHalfToEvenToInt(kInfinity), INT_MAX);
}

TEST(MathScalar, RepeatWrapsNegativesIntoRange) {
    struct Case {
        float t, length, expected;
    };
    // The result takes the sign of the length, unlike fmod: -7.5 with length 2 is -7.5 + 4 × 2 =
    // 0.5. A zero or negative length gives 0.
    const Case cases[] = {{-1.0f, 3.0f, 2.0f},    {7.0f, 3.0f, 1.0f}, {3.0f, 3.0f, 0.0f},
                          {-3.0f, 3.0f, 0.0f},    {0.0f, 3.0f, 0.0f}, {-7.5f, 2.0f, 0.5f},
                          {725.0f, 360.0f, 5.0f}, {5.0f, 0.0f, 0.0f}, {5.0f, -2.0f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Repeat(c.t, c.length), c.expected) << c.t << " mod " << c.length;
    // A remainder that rounds up to the length itself must still land inside [0, length).
    for (float t : {-1e-8f, -1e-6f, -360.00001f, 1e7f + 0.5f, -1e7f - 0.5f}) {
        // For -1e-8 the sum with 360 rounds to 360 exactly, as floats there are about 3e-5 apart.
        const float r = Repeat(t, 360.0f);
        EXPECT_GE(r, 0.0f) << t;
        EXPECT_LT(r, 360.0f) << t;
    }
}

TEST(MathScalar, PingPongBouncesAndIsSymmetric) {
    struct Case {
        float t, expected;
    };
    // With length 2 the pattern repeats after 4: 5.5 wraps to 1.5 on the way up, while 3 is on the
    // way down and gives 4 - 3 = 1.
    const Case cases[] = {{0.0f, 0.0f}, {1.0f, 1.0f},  {2.0f, 2.0f},  {3.0f, 1.0f}, {4.0f, 0.0f},
                          {5.5f, 1.5f}, {-1.0f, 1.0f}, {-3.0f, 1.0f}, {-4.5f, 0.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(PingPong(c.t, 2.0f), c.expected) << c.t;
    EXPECT_EQ(PingPong(3.0f, 0.0f), 0.0f);
}

TEST(MathScalar, DeltaAngleTakesTheShortWay) {
    struct Case {
        float current, target, expected;
    };
    // The difference is wrapped to a full turn and values above 180 lose 360: 0 to 190 gives 190 -
    // 360 = -170. An exact half turn reads as +180 whichever sign the target has.
    const Case cases[] = {{10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f},  {0.0f, 180.0f, 180.0f},
                          {0.0f, -180.0f, 180.0f}, {720.0f, 30.0f, 30.0f},  {0.0f, 190.0f, -170.0f},
                          {-10.0f, 10.0f, 20.0f},  {-370.0f, 370.0f, 20.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
    }
}

TEST(MathScalar, AngleInterpolationCrossesZero) {
    // The result is not wrapped: 350 plus half of the 20-degree difference is 360, not 0.
    EXPECT_FLOAT_EQ(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(LerpAngle(350.0f, 10.0f, 2.0f), 370.0f);  // t clamped
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
    // Once the step covers the remaining angle, the target comes back as it was passed in, so this
    // is 10 and not 370.
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(MathScalar, InterpolationClampsAndHandlesEmptyRange) {
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(InverseLerp(0.0f, 10.0f, 5.0f), 0.5f);
    // The range may run downwards: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_FLOAT_EQ(InverseLerp(10.0f, 0.0f, 2.5f), 0.75f);
    EXPECT_FLOAT_EQ(InverseLerp(0.0f, 10.0f, 20.0f), 1.0f);
    // An empty range would divide by zero, so it gives 0 wherever the value lies.
    EXPECT_EQ(InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(10.0f, 0.0f, 3.0f), 7.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 20.0f), 10.0f);
    // The curve is 3t² - 2t³, which is 0.15625 at t = 0.25, times the range of 10.
    EXPECT_FLOAT_EQ(SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathScalar, ApproximatelyIsRelativeWithAFloorNearZero) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.00001f));
    // The allowed difference grows with the values: 0.5 passes at a million, though 0.00001 fails
    // at 1. Near zero a relative limit would shrink to nothing, so a fixed floor takes over; the
    // rows below need it to admit 2e-7 but not 1e-5.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(Approximately(0.0f, 1e-7f));
    EXPECT_TRUE(Approximately(1e-7f, -1e-7f));
    EXPECT_FALSE(Approximately(0.0f, 1e-5f));
}

TEST(MathScalar, SignOfZeroIsPositive) {
    EXPECT_EQ(Sign(0.0f), 1.0f);
    // Negative zero equals zero in a comparison, so it also counts as positive.
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(3.0f), 1.0f);
    EXPECT_EQ(Sign(-2.0f), -1.0f);
}

TEST(MathScalar, SmoothDampSettlesWithoutOvershootAtAnyFrameRate) {
    // The longest step, 0.5 s, exceeds the smooth time of 0.2 s, which is where a simple spring
    // step would shoot past the target.
    for (float dt : {1.0f / 120.0f, 1.0f / 60.0f, 1.0f / 10.0f, 0.5f}) {
        float value = 0.0f;
        float velocity = 0.0f;
        float maxSeen = 0.0f;
        for (float time = 0.0f; time < 2.0f; time += dt) {
            // The velocity is read and updated through a reference, so the same variable has to be
            // kept for the whole motion.
            value = SmoothDamp(value, 10.0f, velocity, 0.2f, kInfinity, dt);
            maxSeen = std::max(maxSeen, value);
        }
        EXPECT_LE(maxSeen, 10.0f) << dt;
        EXPECT_NEAR(value, 10.0f, 0.05f) << dt;
    }
}

TEST(MathScalar, SmoothDampChasesAFarTargetAtMaxSpeed) {
    float value = 0.0f;
    float velocity = 0.0f;
    const float dt = 1.0f / 60.0f;
    // Two seconds at a top speed of 1 can cover at most 2 units, although the target is 100 away.
    for (int frame = 0; frame < 120; ++frame) value = SmoothDamp(value, 100.0f, velocity, 0.3f, 1.0f, dt);
    EXPECT_NEAR(velocity, 1.0f, 0.05f);
    EXPECT_LE(value, 2.0f);
    EXPECT_GT(value, 1.0f);
}

TEST(MathScalar, SmoothDampIgnoresZeroTimeStep) {
    float velocity = 3.0f;
    // No time has passed, so the current value comes back and the velocity must not be touched,
    // even though the target differs.
    EXPECT_EQ(SmoothDamp(1.0f, 5.0f, velocity, 0.2f, kInfinity, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
    // A zero smooth time is clamped rather than dividing by zero.
    velocity = 0.0f;
    const float v = SmoothDamp(0.0f, 5.0f, velocity, 0.0f, kInfinity, 1.0f / 60.0f);
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_TRUE(std::isfinite(velocity));
    // With the smallest smooth time, a single frame is enough to arrive.
    EXPECT_NEAR(v, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
