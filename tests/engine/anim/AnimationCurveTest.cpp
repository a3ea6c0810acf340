/*
 * Checks what animation curves do to an object: which properties they reach, how bad bindings are
 * reported, and how crossfades, layers and root motion combine values. Each test builds a
 * controller from inline JSON, advances the animator by chosen steps and compares positions or
 * Probe fields with values worked out by hand. The crossfade tests share one controller, whose
 * clips hold constant values so that a blended result shows the weight directly.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimatedProperty.h"
#include "engine/core/Log.h"
#include "engine/math/QuatUtil.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace engine::test {
namespace {

TEST(AnimationCurves, DriveTransformsChildrenFlagsAndFields) {
    float glow = 0.0f;
    // Probe has no glow field, so the curve on "Probe.glow" can reach this variable solely through
    // the registered setter.
    RegisterAnimatedProperty("Probe.glow", [&glow](Component&, float v) { glow = v; });
    World world;
    Object* root = world.CreateObject("Box");
    Object* body = world.CreateObject("Body", root);
    Object* head = world.CreateObject("Head", body);
    Object* sparkle = world.CreateObject("Sparkle", root);
    sparkle->SetActive(false);
    // A starting tilt on x, which the head's y curve must not disturb.
    head->GetTransform().SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
    Probe* probe = root->AddComponent<Probe>();
    Animator* animator = root->AddComponent<Animator>();
    // Covers transforms, a grandchild path, the active flag, fields of three types and the
    // registered property in one clip. The linear curves make each expected value a simple
    // fraction of its range.
    animator->SetController(
        ControllerFrom(R"({"layers": [{"states": [{"name": "A", "clip": {"length": 1, "curves": [
      {"path": "", "property": "localPosition.y", "keys": [[0, 0], [1, 2]], "tangents": "linear"},
      {"path": "Body/Head", "property": "localEulerAngles.y", "keys": [[0, 0], [1, 90]], "tangents": "linear"},
      {"path": "Body", "property": "localScale.x", "keys": [[0, 1], [1, 3]], "tangents": "linear"},
      {"path": "Sparkle", "property": "active", "keys": [[0, 0, 0, "inf"], [0.5, 1, "inf", 0]]},
      {"path": "", "property": "Probe.alpha", "keys": [[0, 1], [1, 0]], "tangents": "linear"},
      {"path": "", "property": "Probe.tint.a", "keys": [[0, 0], [1, 1]], "tangents": "linear"},
      {"path": "", "property": "Probe.level", "keys": [[0, 0], [1, 10]], "tangents": "linear"},
      {"path": "", "property": "Probe.glow", "keys": [[0, 0], [1, 4]], "tangents": "linear"}]}}]}]})"));
    // At 0.25 s the stepped "active" curve still holds 0; it jumps to 1 at 0.5 s, with no value in
    // between.
    animator->Update(0.25f);
    EXPECT_FALSE(sparkle->ActiveSelf());
    animator->Update(0.35f);  // 0.6 s in
    // At 0.6 of the clip, 0 to 2 gives 1.2; in the same way 0 to 90 gives 54 and 1 to 3 gives 2.2.
    EXPECT_NEAR(root->GetTransform().LocalPosition().y, 1.2f, 1e-4);
    glm::vec3 euler = head->GetTransform().LocalEulerAngles();
    EXPECT_NEAR(euler.y, 54.0f, 1e-2);
    EXPECT_NEAR(euler.x, 30.0f, 1e-2);  // channels the clip does not key are left alone
    EXPECT_NEAR(body->GetTransform().LocalScale().x, 2.2f, 1e-4);
    EXPECT_FLOAT_EQ(body->GetTransform().LocalScale().y, 1.0f);
    EXPECT_TRUE(sparkle->ActiveSelf());
    EXPECT_NEAR(probe->alpha, 0.4f, 1e-4);
    EXPECT_NEAR(probe->tint.a, 0.6f, 1e-4);
    EXPECT_FLOAT_EQ(probe->tint.r, 1.0f);
    // The integer field takes 0.6 of 10.
    EXPECT_EQ(probe->level, 6);
    EXPECT_NEAR(glow, 2.4f, 1e-4);
}

// Four curves here name something that cannot be driven: a child that does not exist, an unknown
// field, a vector without a channel, and a w channel on a position. The fifth is valid and must
// still play.
TEST(AnimationCurves, CurvesThatCannotBindAreReportedOnceAndSkipped) {
    LogCapture log;
    AnimWorld w(R"({"layers": [{"states": [{"name": "A", "clip": {"length": 1, "wrapMode": "loop", "curves": [
      {"path": "Missing", "property": "localPosition.x", "keys": [[0, 5]]},
      {"path": "", "property": "Probe.nothing", "keys": [[0, 5]]},
      {"path": "", "property": "Probe.tint", "keys": [[0, 5]]},
      {"path": "", "property": "localPosition.w", "keys": [[0, 5]]},
      {"path": "", "property": "localPosition.z", "keys": [[0, 3]]}]}}]}]})");
    // Several frames, so that a report repeated on each update would push the count above four.
    w.Frames(3);
    EXPECT_FLOAT_EQ(w.object->GetTransform().LocalPosition().z, 3.0f);
    EXPECT_EQ(log.Count("is not animated"), 4);
    EXPECT_TRUE(log.Contains("no child at that path"));
    EXPECT_TRUE(log.Contains("name a channel"));
}

// A holds x at 0 and alpha at 1; B holds x at 10 and leaves alpha alone; C holds x at 20.
const char* kBlend =
    R"({"parameters": [{"name": "toB", "type": "trigger"}, {"name": "toC", "type": "trigger"}],
  "layers": [{"states": [
    {"name": "A", "clip": {"length": 2, "wrapMode": "loop", "curves": [
      {"property": "localPosition.x", "keys": [[0, 0]]}, {"property": "Probe.alpha", "keys": [[0, 1]]}]}},
    {"name": "B", "clip": {"length": 2, "wrapMode": "loop", "curves": [{"property": "localPosition.x", "keys": [[0, 10]]}]}},
    {"name": "C", "clip": {"length": 2, "wrapMode": "loop", "curves": [{"property": "localPosition.x", "keys": [[0, 20]]}]}}],
    "transitions": [
      {"from": "A", "to": "B", "duration": 0.5, "fixedDuration": false, "interruption": "current",
       "conditions": [{"parameter": "toB", "mode": "If"}]},
      {"from": "A", "to": "C", "duration": 1, "conditions": [{"parameter": "toC", "mode": "If"}]}]}]})";

// Follows one transition from start to finish, including a property that the outgoing clip keys
// and the incoming one does not.
TEST(AnimationCrossfade, BlendsOutgoingIntoIncoming) {
    AnimWorld w(kBlend);
    w.probe->alpha = 0.2f;  // its resting value, captured when the curves bind
    w.animator->Update(0.1f);
    EXPECT_FLOAT_EQ(w.probe->alpha, 1.0f);
    w.animator->SetTrigger("toB");
    // A zero step takes the transition without spending time, so the whole of the next step counts
    // as blend time.
    w.animator->Update(0.0f);
    w.animator->Update(0.5f);  // half of a duration of 0.5 x A's 2 s
    const Transform& t = w.object->GetTransform();
    // Halfway between A's 0 and B's 10.
    EXPECT_NEAR(t.LocalPosition().x, 5.0f, 1e-4);
    // 0.5 x 1 + 0.5 x 0.2 = 0.6.
    EXPECT_NEAR(w.probe->alpha, 0.6f, 1e-4);  // halfway from A's 1 back to rest
    // Until the blend ends, the outgoing state remains the current one and the incoming one is
    // reported as next.
    EXPECT_TRUE(w.animator->IsInState("A"));
    EXPECT_EQ(w.animator->NextStateName(), "B");
    // 1.1 s of blending in all, past the 1 s duration, so B becomes the current state.
    w.animator->Update(0.6f);
    EXPECT_TRUE(w.animator->IsInState("B"));
    EXPECT_FALSE(w.animator->IsInTransition());
    EXPECT_NEAR(t.LocalPosition().x, 10.0f, 1e-4);
}

// Interrupts the blend to B halfway, then checks that the blend to C starts from the pose on
// screen, so that the object does not jump.
TEST(AnimationCrossfade, AnInterruptionBlendsFromTheFrozenPose) {
    AnimWorld w(kBlend);
    w.animator->Update(0.1f);
    w.animator->SetTrigger("toB");
    w.animator->Update(0.0f);
    w.animator->Update(0.5f);
    // Asserted, since the later numbers all depend on the interruption starting at x = 5.
    ASSERT_NEAR(w.object->GetTransform().LocalPosition().x, 5.0f, 1e-4);
    w.animator->SetTrigger("toC");  // A's own transitions may interrupt ("current")
    w.animator->Update(0.0f);
    EXPECT_EQ(w.animator->NextStateName(), "C");
    w.animator->Update(0.5f);
    // Starting from A's own 0 instead of the frozen 5 would give 10 here.
    EXPECT_NEAR(w.object->GetTransform().LocalPosition().x, 12.5f, 1e-4);  // 5 -> 20, halfway
    w.animator->Update(0.6f);
    EXPECT_TRUE(w.animator->IsInState("C"));
    EXPECT_NEAR(w.object->GetTransform().LocalPosition().x, 20.0f, 1e-4);
}

// Two layers key the same property, and the upper one also keys a field the base leaves alone.
TEST(AnimationLayers, UpperLayersOverrideByWeight) {
    AnimWorld w(R"({"layers": [
      {"name": "Base", "states": [{"name": "A", "clip": {"length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 10]]}]}}]},
      {"name": "Top", "weight": 0.5, "states": [{"name": "T", "clip": {"length": 1, "curves": [
        {"property": "localPosition.x", "keys": [[0, 0]]}, {"property": "Probe.alpha", "keys": [[0, 0]]}]}}]}]})");
    w.animator->Update(0.1f);
    // The top layer at weight 0.5 pulls the base's 10 halfway to its own 0.
    EXPECT_NEAR(w.object->GetTransform().LocalPosition().x, 5.0f, 1e-4);
    // Rest is Probe's initial 1, so half of the way to 0 is 0.5.
    EXPECT_NEAR(w.probe->alpha, 0.5f, 1e-4);  // only the top layer keys it: half-way from rest
    // At weight 0 the top layer has no effect and the base value returns in full.
    w.animator->SetLayerWeight(1, 0.0f);
    w.animator->Update(0.1f);
    EXPECT_NEAR(w.object->GetTransform().LocalPosition().x, 10.0f, 1e-4);
}

// With root motion the clip's z curve becomes movement added to the object's position rather than
// a position written over it.
TEST(AnimationRootMotion, MovesTheObjectAlongItsFacingAcrossLoops) {
    AnimWorld w(R"({"layers": [{"states": [{"name": "Walk", "clip": {"length": 1, "wrapMode": "loop",
      "curves": [{"property": "localPosition.z", "keys": [[0, 0], [1, 2]], "tangents": "linear"}]}}]}]})");
    w.animator->applyRootMotion = true;
    Transform& t = w.object->GetTransform();
    t.SetLocalPosition({1.0f, 0.0f, 0.0f});
    t.SetLocalRotation(QuatFromEuler({0.0f, 90.0f, 0.0f}));  // facing +X
    // Six steps make 1.5 s, so the clip wraps once. Its z drops from 2 back to 0 there, and that
    // drop must not pull the object back.
    for (int i = 0; i < 6; ++i) w.animator->Update(0.25f);
    // From x = 1, one full pass adds 2 and half a pass adds 1, giving 4.
    EXPECT_NEAR(t.LocalPosition().x, 4.0f, 1e-3);  // 1.5 s at 2 units a second
    EXPECT_NEAR(t.LocalPosition().z, 0.0f, 1e-3);
}

}  // namespace
}  // namespace engine::test
