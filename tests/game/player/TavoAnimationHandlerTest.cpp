/*
 * Checks how the heroine's motion becomes her lean and the animator's parameters. The lean tests
 * use a bare world stepped at 0.02 s: a component turns the player, the handler measures the turn,
 * smooths it and tilts the child object "Leaner". The other tests use the full heroine stage,
 * where the scripted pad drives her and the results are read from the handler, the animator's
 * parameters and its current state. Handler fields reach the animator when a frame runs, while the
 * pass-through setters act at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "tests/game/player/HeroineStage.h"

namespace game::test {
namespace {

// Turns the heroine by a fixed yaw every physics step, before the handler looks.
class Turner : public engine::Component {
    ENGINE_COMPONENT(Turner, engine::Component)
  public:
    float degreesPerStep = 0.0f;
    void OnPhysicsStep() override { GetTransform().Rotate(glm::vec3(0.0f, 1.0f, 0.0f), degreesPerStep); }
};

struct LeanCase {
    // Signed: 45 of the 90 degrees that give the full lean is half of 20, so the settled lean is
    // -10, opposite in sign to the turn.
    float degreesPerStep;
    float lean;  // settled local Z angle of "Leaner"
};
// GoogleTest finds this by argument-dependent lookup and prints it for a failing case, so it must
// stay in the namespace of LeanCase.
void PrintTo(const LeanCase& c, std::ostream* os) {
    *os << "turns " << c.degreesPerStep << " degrees a step, leans " << c.lean << " degrees";
}

class TurnLean : public ::testing::TestWithParam<LeanCase> {};

TEST_P(TurnLean, SettlesAtTheTurnRateShareOfTheFullLean) {
    engine::World world;
    engine::Object* player = world.CreateObject("Player");
    engine::Object* leaner = world.CreateObject("Leaner", player);
    // X and Y start away from zero so that a lean that reset or mixed the other axes would show up
    // below.
    leaner->GetTransform().SetLocalEulerAngles(glm::vec3(10.0f, 30.0f, 0.0f));
    player->AddComponent<Turner>()->degreesPerStep = GetParam().degreesPerStep;
    auto* handler = player->AddComponent<TavoAnimationHandler>();

    // Each step closes a fifth of the remaining gap, so after 100 steps 0.8^100 of it is left, far
    // below the tolerance of 0.01.
    for (int i = 0; i < 100; ++i) world.Step(0.02f);

    glm::vec3 euler = leaner->GetTransform().LocalEulerAngles();
    // DeltaAngle gives a signed angle, so a tilt reported as 350 compares as -10.
    EXPECT_NEAR(engine::DeltaAngle(0.0f, euler.z), GetParam().lean, 0.01f);
    // The lean tilts only about Z.
    EXPECT_NEAR(euler.x, 10.0f, 0.01f);
    EXPECT_NEAR(euler.y, 30.0f, 0.01f);
    // The measured turn has the opposite sign and is not capped: for -135 it reads 135, while the
    // lean stops at 20 instead of going on to 30.
    EXPECT_NEAR(handler->deltaAngle, -GetParam().degreesPerStep, 0.01f);
}

// Turning toward larger yaw leans one way, toward smaller yaw the other; 90° per step or more is
// the full 20°.
INSTANTIATE_TEST_SUITE_P(Defaults, TurnLean,
                         ::testing::Values(LeanCase{45.0f, -10.0f}, LeanCase{-45.0f, 10.0f},
                                           LeanCase{90.0f, -20.0f}, LeanCase{-135.0f, 20.0f},
                                           LeanCase{0.0f, 0.0f}),
                         [](const auto& info) {
                             // Test names must be unique and may hold no minus sign, so the sign
                             // is spelled out: -45 becomes "Minus45DegreesAStep". The cast drops
                             // fractions, so two cases that differ only there would clash.
                             const float turn = info.param.degreesPerStep;
                             if (turn == 0.0f) return std::string("NoTurn");
                             return std::string(turn > 0.0f ? "Plus" : "Minus") +
                                    std::to_string(std::abs(static_cast<int>(turn))) + "DegreesAStep";
                         });

TEST(TavoAnimationHandler, LeanFollowsTheTurnSmoothly) {
    engine::World world;
    engine::Object* player = world.CreateObject("Player");
    engine::Object* leaner = world.CreateObject("Leaner", player);
    auto* turner = player->AddComponent<Turner>();
    auto* handler = player->AddComponent<TavoAnimationHandler>();
    turner->degreesPerStep = 45.0f;
    world.Step(0.02f);
    // One step of 45° moves a fifth of the way (damping 10 × 0.02 s).
    EXPECT_NEAR(handler->deltaAngleLerped, -9.0f, 1e-3f);
    // The lean follows the smoothed angle, not the raw one: -9 / 90 × 20 = -2.
    EXPECT_NEAR(engine::DeltaAngle(0.0f, leaner->GetTransform().LocalEulerAngles().z), -2.0f, 1e-3f);
}

TEST(TavoAnimationHandler, RunSpeedSmoothsTheStickAmount) {
    HeroineStage stage;
    stage.controller->autoRotate = false;
    stage.pad->stick = glm::vec2(0.5f, 0.0f);
    stage.Run(2.0);
    // A half-pushed stick is a quarter of the run speed.
    EXPECT_NEAR(stage.handler->runSpeed, 0.25f, 1e-3f);
    EXPECT_NEAR(stage.animator->GetFloat("runSpeed"), 0.25f, 1e-3f);

    stage.pad->stick = glm::vec2(0.0f);
    // Taken before the release frame, so that both decay checks measure from the same starting
    // value.
    const float before = stage.handler->runSpeed;
    stage.Frame(1.0f / 60.0f);
    // One frame keeps 1 - 10/60 = 5/6 of the value: 0.25 falls to about 0.208.
    EXPECT_NEAR(stage.handler->runSpeed, before * (1.0f - 10.0f / 60.0f), 1e-5f);
    // With the frame above this makes 31 frames, the exponent used below.
    for (int i = 0; i < 30; ++i) stage.Frame(1.0f / 60.0f);
    // Exponential fall at rate 10 per second: about e^-5 of it is left after half a second.
    EXPECT_NEAR(stage.handler->runSpeed, before * std::pow(1.0f - 10.0f / 60.0f, 31.0f), 1e-4f);
}

TEST(TavoAnimationHandler, FeedsTheAnimatorEveryFrame) {
    HeroineStage stage;
    stage.Settle();
    stage.Frame();
    EXPECT_TRUE(stage.animator->GetBool("isGrounded"));
    EXPECT_EQ(stage.State(), "Idle");

    stage.pad->jump = true;
    // Stops on the first frame she is off the ground, while the upward speed is still high. The
    // animator must already match the capsule in that same frame.
    ASSERT_TRUE(stage.RunUntil([&] { return !stage.capsule->IsGrounded(); }, 1.0));
    EXPECT_FALSE(stage.animator->GetBool("isGrounded"));
    EXPECT_FLOAT_EQ(stage.animator->GetFloat("deltaY"), stage.capsule->Velocity().y);
    EXPECT_GT(stage.animator->GetFloat("deltaY"), 5.0f);
    // Gives the animator time to leave its ground state; the parameters change at once, the state
    // only as frames run.
    stage.Run(0.2);
    EXPECT_EQ(stage.State(), "RiseAndFall");

    stage.sprint->SetEnabled(false);  // it writes "sprinting" every step
    stage.handler->sliding = true;
    stage.handler->sprinting = true;
    stage.Frame();
    EXPECT_TRUE(stage.animator->GetBool("sliding"));
    EXPECT_TRUE(stage.animator->GetBool("sprinting"));
}

TEST(TavoAnimationHandler, PassThroughsReachTheAnimator) {
    HeroineStage stage;
    stage.Settle();
    stage.handler->SetAnimationBool("gliding", true);
    stage.handler->SetAnimationFloat("glideSpeed", 0.5f);
    // No frame has run since the setters, so the values went straight through to the animator.
    EXPECT_TRUE(stage.animator->GetBool("gliding"));
    EXPECT_FLOAT_EQ(stage.animator->GetFloat("glideSpeed"), 0.5f);

    // Set and withdrawn before any frame could use it, so she stays in "Idle". The same trigger
    // left standing further down does lead to "Hurt".
    stage.handler->SetAnimationTrigger("hurt");
    stage.handler->ResetAnimationTrigger("hurt");
    stage.Frame();
    EXPECT_EQ(stage.State(), "Idle");
    stage.handler->SetAnimationTrigger("hurt");
    stage.Run(0.1);
    EXPECT_EQ(stage.State(), "Hurt");

    stage.handler->SetUnscaledTime();
    EXPECT_EQ(stage.animator->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
}

}  // namespace
}  // namespace game::test
