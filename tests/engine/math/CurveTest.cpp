/*
 * Checks that a keyed float curve stores, orders and evaluates its keys as promised. The tests
 * build curves from brace lists, AddKey or the static helpers, then read them back through
 * Evaluate, indexing and Length. Key times stay unique and ascending, so adding or moving a key
 * may shift the indices of others, and the returned index is the one to use afterwards. Expected
 * values come from the cubic Hermite formula worked by hand, with wrap modes mapping outside times
 * back into the key range first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Curve.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-5f;

// With a single key the time range has zero length, so Loop and PingPong have nothing to wrap by.
// The key's value must come back at any time, and its tangents of 3 must not extrapolate.
TEST(MathCurve, EmptyAndSingleKeyCurves) {
    Curve empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    Curve single{{2.0f, 7.0f, 3.0f, 3.0f}};
    single.preWrap = WrapMode::Loop;
    single.postWrap = WrapMode::PingPong;
    for (float t : {-10.0f, 2.0f, 2.5f, 100.0f}) EXPECT_EQ(single.Evaluate(t), 7.0f) << t;
}

TEST(MathCurve, KeysStaySortedAndSameTimeReplaces) {
    Curve curve;
    // AddKey returns the index where the key landed after sorting, so adding time 0 after time 1
    // gives 0 and pushes the earlier key to index 1.
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 5.0f), 0);
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 2);
    EXPECT_EQ(curve.AddKey(0.5f, 7.0f), 1);
    EXPECT_EQ(curve.AddKey(1.0f, 11.0f), 2);  // replaces
    ASSERT_EQ(curve.Length(), 4);
    EXPECT_EQ(curve[2].value, 11.0f);
    // NaN compares false with every number and would break the sort order, so the key is refused
    // with -1 and the length stays 4.
    EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 1.0f), -1);
    EXPECT_EQ(curve.Length(), 4);

    // Moving past a neighbour re-sorts; landing on another key's time replaces that key.
    EXPECT_EQ(curve.MoveKey(0, {1.5f, 15.0f, 0.0f, 0.0f}), 2);
    // The times are now 0.5, 1, 1.5 and 2, the old first key having moved from 0 to 1.5.
    EXPECT_EQ(curve.StartTime(), 0.5f);
    // The key at 0.5 lands on the one at 2, leaving 1, 1.5 and 2. The returned index counts after
    // the merge, hence 2 and not 3.
    EXPECT_EQ(curve.MoveKey(0, {2.0f, 21.0f, 0.0f, 0.0f}), 2);
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve[2].value, 21.0f);
    EXPECT_EQ(curve.MoveKey(7, {0.0f, 0.0f, 0.0f, 0.0f}), -1);
    // Indices outside the range are ignored: -1 is below it and 3 is one past the last of three
    // keys.
    curve.RemoveKey(-1);
    curve.RemoveKey(3);
    EXPECT_EQ(curve.Length(), 3);
    curve.RemoveKey(0);
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.StartTime(), 1.5f);

    const Curve unsorted{{2.0f, 1.0f}, {0.0f, 2.0f}, {1.0f, 3.0f}, {0.0f, 4.0f}};
    ASSERT_EQ(unsorted.Length(), 3);
    EXPECT_EQ(unsorted[0].value, 4.0f);  // the later duplicate wins
    EXPECT_EQ(unsorted[2].time, 2.0f);
}

TEST(MathCurve, HermiteSegmentUsesTangentsPerUnitTime) {
    const Curve flat{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, kTolerance);
    // With zero tangents the segment is 3u² - 2u³, so u = 0.25 gives 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, kTolerance);
    // Tangents equal to the slope make a straight line, however long the interval.
    const Curve line{{0.0f, 0.0f, 2.0f, 2.0f}, {2.0f, 4.0f, 2.0f, 2.0f}};
    // The tangents must be multiplied by the interval length of 2. At t = 0.5 (u = 0.25) the
    // values give 0.625 and the scaled tangents 0.375, together 1; unscaled tangents would give
    // 0.8125. The midpoint alone would not show this, as equal tangents cancel there.
    for (float t : {0.25f, 0.5f, 1.0f, 1.5f, 1.9f}) EXPECT_NEAR(line.Evaluate(t), 2.0f * t, kTolerance) << t;
    // The out-tangent of the earlier key and the in-tangent of the later key shape the segment.
    const Curve overshoot{{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    // Halfway, the out-tangent has a weight of 0.125, so the slope of 4 lifts the flat curve's 0.5
    // to 1.
    EXPECT_NEAR(overshoot.Evaluate(0.5f), 0.5f + 0.125f * 4.0f, kTolerance);
}

TEST(MathCurve, InfiniteTangentHoldsValueUntilNextKey) {
    const float inf = std::numeric_limits<float>::infinity();
    const Curve stepOut{{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}, {2.0f, 3.0f, 0.0f, 0.0f}};
    EXPECT_EQ(stepOut.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(stepOut.Evaluate(0.999f), 1.0f);
    // The hold ends exactly at the next key's time, where that key's own value applies.
    EXPECT_EQ(stepOut.Evaluate(1.0f), 5.0f);
    EXPECT_NEAR(stepOut.Evaluate(1.5f), 4.0f, kTolerance);  // the next segment is smooth
    // An infinite in-tangent on the later key holds the segment just as an infinite out-tangent on
    // the earlier one does.
    const Curve stepIn{{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 5.0f, inf, 0.0f}};
    EXPECT_EQ(stepIn.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(stepIn.Evaluate(1.0f), 5.0f);
}

TEST(MathCurve, WrapModesBeforeAndAfterTheKeys) {
    // Keys from t = 1 to t = 3, value = t - 1, so an offset range shows misplaced wrapping.
    struct Case {
        WrapMode pre, post;
        float t, expected;
    };
    // Wrapping works on the offset from the first key, with a range of 2. Loop at 3.5 has offset
    // 2.5, which wraps to 0.5; PingPong at 4.5 has offset 3.5, which bounces back to 0.5. Loop at
    // 5 lands on the start, giving 0 and not the end value 2. The mixed rows show that each side
    // uses its own mode.
    const Case cases[] = {
        {WrapMode::Clamp, WrapMode::Clamp, -1.0f, 0.0f},
        {WrapMode::Clamp, WrapMode::Clamp, 5.0f, 2.0f},
        {WrapMode::Loop, WrapMode::Loop, 3.5f, 0.5f},
        {WrapMode::Loop, WrapMode::Loop, 5.0f, 0.0f},
        {WrapMode::Loop, WrapMode::Loop, 6.5f, 1.5f},
        {WrapMode::Loop, WrapMode::Loop, 0.5f, 1.5f},
        {WrapMode::Loop, WrapMode::Loop, -2.5f, 0.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 3.5f, 1.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 4.5f, 0.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 5.5f, 0.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 0.5f, 0.5f},
        {WrapMode::PingPong, WrapMode::PingPong, -1.5f, 1.5f},
        {WrapMode::Loop, WrapMode::Clamp, 0.5f, 1.5f},
        {WrapMode::Loop, WrapMode::Clamp, 3.5f, 2.0f},
        {WrapMode::Clamp, WrapMode::PingPong, 0.5f, 0.0f},
        {WrapMode::Clamp, WrapMode::PingPong, 3.5f, 1.5f},
    };
    Curve curve = Curve::Linear(1.0f, 0.0f, 3.0f, 2.0f);
    for (const Case& c : cases) {
        curve.preWrap = c.pre;
        curve.postWrap = c.post;
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, kTolerance)
            << "t " << c.t << " pre " << static_cast<int>(c.pre) << " post " << static_cast<int>(c.post);
    }
}

TEST(MathCurve, NonFiniteTimesDoNotBreakEvaluation) {
    Curve curve = Curve::Linear(0.0f, 3.0f, 1.0f, 4.0f);
    curve.postWrap = WrapMode::Loop;
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 3.0f);
    // Wrapping infinity by a remainder would give NaN; the test asks for a finite value without
    // fixing which one.
    EXPECT_TRUE(std::isfinite(curve.Evaluate(std::numeric_limits<float>::infinity())));
}

TEST(MathCurve, SetLinearTangentsMakesPiecewiseLinear) {
    Curve curve{{0.0f, 0.0f}, {1.0f, 2.0f}, {3.0f, 0.0f}};
    curve.SetLinearTangents();
    EXPECT_NEAR(curve.Evaluate(0.5f), 1.0f, kTolerance);
    EXPECT_NEAR(curve.Evaluate(2.0f), 1.0f, kTolerance);
    EXPECT_NEAR(curve.Evaluate(2.5f), 0.5f, kTolerance);
    // The segment slopes are 2 and -1, so the middle key gets a different tangent on each side.
    // The outer sides of the end keys have no segment and stay 0.
    EXPECT_EQ(curve[0].inTangent, 0.0f);
    EXPECT_EQ(curve[1].inTangent, 2.0f);
    EXPECT_EQ(curve[1].outTangent, -1.0f);
    EXPECT_EQ(curve[2].outTangent, 0.0f);
}

TEST(MathCurve, ManyKeysFindTheRightSegment) {
    Curve curve;
    for (int i = 0; i <= 200; ++i) curve.AddKey(static_cast<float>(i) * 0.5f, static_cast<float>(i * i % 7));
    curve.SetLinearTangents();
    for (int i = 0; i < 200; ++i) {
        const float a = static_cast<float>(i * i % 7);
        const float b = static_cast<float>((i + 1) * (i + 1) % 7);
        // Keys are 0.5 apart, so 0.125 past a key is a quarter of the way along its segment. Both
        // steps are exact in binary, which leaves the segment search as the thing under test.
        const float t = static_cast<float>(i) * 0.5f + 0.125f;
        EXPECT_NEAR(curve.Evaluate(t), a + (b - a) * 0.25f, 1e-4f) << t;
    }
}

TEST(MathCurve, SmoothTangentsBlendsNeighbourSlopes) {
    Curve curve{{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 3.0f}};
    struct Case {
        float weight, expected;
    };
    // The neighbouring slopes are 1 and 2. Weight 0 averages them to 1.5, weight 1 takes the
    // earlier slope and -1 the later one. Weight 5 is clamped to 1; unclamped it would give -1.
    for (const Case c : {Case{0.0f, 1.5f}, Case{1.0f, 1.0f}, Case{-1.0f, 2.0f}, Case{5.0f, 1.0f}}) {
        curve.SmoothTangents(1, c.weight);
        EXPECT_FLOAT_EQ(curve[1].inTangent, c.expected) << c.weight;
        EXPECT_FLOAT_EQ(curve[1].outTangent, c.expected) << c.weight;
    }
    // An end key has a single neighbour, so its tangent is the slope of that one segment.
    curve.SmoothTangents(0, 0.0f);
    EXPECT_FLOAT_EQ(curve[0].outTangent, 1.0f);
    curve.SmoothTangents(2, 0.0f);
    EXPECT_FLOAT_EQ(curve[2].inTangent, 2.0f);
}

TEST(MathCurve, HelperConstructors) {
    const Curve ease = Curve::EaseInOut(0.0f, 0.0f, 2.0f, 10.0f);
    EXPECT_NEAR(ease.Evaluate(1.0f), 5.0f, kTolerance);
    EXPECT_NEAR(ease.Evaluate(0.5f), 1.5625f, kTolerance);
    // At u = 0.01 the eased value is about 0.003, where a straight line would already be at 0.1.
    EXPECT_LT(ease.Evaluate(0.02f), 0.01f);  // flat start
    const Curve line = Curve::Linear(0.0f, 1.0f, 4.0f, -1.0f);
    EXPECT_NEAR(line.Evaluate(1.0f), 0.5f, kTolerance);
    EXPECT_NEAR(line.Evaluate(3.0f), -0.5f, kTolerance);
    const Curve constant = Curve::Constant(0.0f, 1.0f, 4.0f);
    EXPECT_EQ(constant.Evaluate(0.3f), 4.0f);
    EXPECT_EQ(constant.Length(), 2);
    // Both ends share time 1, so the second key replaces the first and the value 9 remains, with
    // no slope over a zero interval.
    const Curve degenerate = Curve::Linear(1.0f, 0.0f, 1.0f, 9.0f);
    ASSERT_EQ(degenerate.Length(), 1);
    EXPECT_EQ(degenerate.Evaluate(0.0f), 9.0f);
}

}  // namespace
}  // namespace engine
