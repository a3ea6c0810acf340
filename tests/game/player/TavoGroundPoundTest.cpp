#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/render/Material.h"
#include "tests/game/player/HeroineStage.h"

namespace game::test {
namespace {

// The ground pound alone (the double jump's model put away).
struct StompStage : HeroineStage {
    explicit StompStage(glm::vec3 spawn = glm::vec3(0.0f, 0.02f, 0.0f)) : HeroineStage(spawn) {
        powerUp2->SetActive(false);
    }
    bool ControlOff() const { return !motor->canControl && !controller->autoRotate; }
    bool ControlOn() const { return motor->canControl && controller->autoRotate; }
    // Presses jump in the air and lets go: the stomp has begun.
    void PressToStomp() {
        pad->jump = true;
        ASSERT_TRUE(RunUntil([this] { return groundPound->IsStomping(); }, 0.1));
        pad->jump = false;
    }
};

TEST(TavoGroundPound, HopHangSlamImpactAndBounce) {
    StompStage stage;
    auto secret = std::make_shared<engine::Material>("Secret");
    stage.groundPound->secretMaterial = engine::MaterialRef(secret, true);
    stage.Settle();
    stage.JumpAndRelease();
    stage.Run(0.05);

    stage.PressToStomp();
    EXPECT_TRUE(stage.ControlOff());
    EXPECT_NEAR(stage.VerticalSpeed(), 20.0f, 2.0f);  // the hop

    ASSERT_TRUE(stage.RunUntil([&] { return stage.State() == "StartStomp"; }, 0.1));
    const double hangStart = stage.Now();
    const float hangHeight = stage.Height();
    stage.Run(0.1);
    EXPECT_FLOAT_EQ(stage.VerticalSpeed(), 1.0f);  // held up while the wind-up plays
    ASSERT_TRUE(stage.RunUntil([&] { return stage.State() != "StartStomp"; }, 1.0));
    EXPECT_NEAR(stage.Now() - hangStart, 0.35, 0.04);
    EXPECT_NEAR(stage.Height(), hangHeight, 0.4);
    EXPECT_EQ(stage.State(), "Stomp");
    stage.Frame();
    EXPECT_NEAR(stage.VerticalSpeed(), -20.0f, 0.01f);  // the slam
    EXPECT_EQ(TavoGlobalVariables::camShakeAmplitude, glm::vec2(0.0f));

    ASSERT_TRUE(stage.RunUntil([&] { return stage.State() == "StompHit"; }, 2.0));
    EXPECT_TRUE(stage.capsule->IsGrounded());
    EXPECT_FALSE(stage.knockback->ActiveSelf());
    stage.Frame();
    const double impact = stage.Now();
    EXPECT_EQ(TavoGlobalVariables::camShakeAmplitude, glm::vec2(0.1f, 1.5f));
    EXPECT_TRUE(stage.knockback->ActiveSelf());
    EXPECT_EQ(stage.Plays("Stomp_Impact_Effect"), 1);
    EXPECT_TRUE(stage.ControlOff());

    ASSERT_TRUE(stage.RunUntil([&] { return stage.ControlOn(); }, 1.0));
    EXPECT_NEAR(stage.Now() - impact, 0.3, 0.04);
    EXPECT_GT(stage.VerticalSpeed(), 15.0f);  // the bounce
    EXPECT_FALSE(stage.groundPound->IsStomping());

    // The secret material shows half a second after the impact, fading in over a second.
    stage.Run(impact + 0.25 - stage.Now());
    EXPECT_LE(secret->GetFloat("_fade"), 0.0f);
    stage.Run(impact + 1.0 - stage.Now());
    EXPECT_NEAR(secret->GetFloat("_fade"), 0.5f, 0.05f);
}

struct StateCase {
    const char* state;
    bool stomps;
};
void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.state << (c.stomps ? ": stomps" : ": no stomp");
}

class StompFromState : public ::testing::TestWithParam<StateCase> {};

TEST_P(StompFromState, OnlyTheFourAirborneStatesLetAPressStomp) {
    StompStage stage(glm::vec3(0.0f, 30.0f, 0.0f));
    stage.Run(0.2, HeroineStage::kStep);
    ASSERT_FALSE(stage.capsule->IsGrounded());
    stage.animator->Play(GetParam().state);
    stage.pad->jump = true;
    stage.Step();
    EXPECT_EQ(stage.groundPound->IsStomping(), GetParam().stomps) << GetParam().state;
}

INSTANTIATE_TEST_SUITE_P(States, StompFromState,
                         ::testing::Values(StateCase{"RiseAndFall", true}, StateCase{"RiseSprint", true},
                                           StateCase{"FallSprint", true}, StateCase{"Flip", true},
                                           StateCase{"Glide", false}, StateCase{"Hurt", false},
                                           StateCase{"StompRecover", false}, StateCase{"Idle", false}),
                         [](const auto& info) { return std::string(info.param.state); });

TEST(TavoGroundPound, NoStompInTheFirstTwentiethOfASecondInTheAir) {
    StompStage stage;
    stage.Settle();
    stage.motor->SetVelocity(glm::vec3(0.0f, 10.0f, 0.0f));
    stage.animator->Play("RiseAndFall");
    stage.pad->jump = true;
    stage.Step();  // 0.02 s in the air
    EXPECT_FALSE(stage.groundPound->IsStomping());
    stage.Step();  // the press belonged to the first step; holding is no new press
    EXPECT_FALSE(stage.groundPound->IsStomping());
    stage.pad->jump = false;
    stage.Step();
    stage.pad->jump = true;
    stage.Step();  // 0.08 s in the air
    EXPECT_TRUE(stage.groundPound->IsStomping());
}

TEST(TavoGroundPound, APressReachesExactlyOnePhysicsStep) {
    {
        // Two physics steps in a frame: one hop, not two.
        StompStage stage(glm::vec3(0.0f, 30.0f, 0.0f));
        stage.Run(0.2, 0.04f);
        stage.animator->Play("RiseAndFall");
        stage.pad->jump = true;
        stage.Frame(0.04f);
        ASSERT_TRUE(stage.groundPound->IsStomping());
        // Hopped in the frame's first step, then one step of gravity.
        EXPECT_NEAR(stage.VerticalSpeed(), 20.0f - HeroineStage::kGravity * 0.02f, 0.01f);
    }
    {
        // A tap lasting one frame that runs no physics step still stomps in the next step.
        StompStage stage(glm::vec3(0.0f, 30.0f, 0.0f));
        stage.Run(0.2, 0.01f);
        stage.animator->Play("RiseAndFall");
        // Half-step frames: right after a frame with a step comes one without.
        for (bool stepped = false; !stepped;) {
            const double before = stage.world.GetTime().PhysicsTime();
            stage.Frame(0.01f);
            stepped = stage.world.GetTime().PhysicsTime() > before;
        }
        const double steps = stage.world.GetTime().PhysicsTime();
        stage.pad->jump = true;
        stage.Frame(0.01f);
        ASSERT_EQ(stage.world.GetTime().PhysicsTime(), steps);  // no step in the tap's frame
        stage.pad->jump = false;
        stage.Frame(0.01f);
        ASSERT_GT(stage.world.GetTime().PhysicsTime(), steps);
        EXPECT_TRUE(stage.groundPound->IsStomping());
    }
}

TEST(TavoGroundPound, DisablingMidStompGivesControlBack) {
    StompStage stage(glm::vec3(0.0f, 30.0f, 0.0f));
    stage.Run(0.2);
    stage.animator->Play("RiseAndFall");
    stage.PressToStomp();
    ASSERT_TRUE(stage.RunUntil([&] { return stage.State() == "StartStomp"; }, 0.1));
    stage.groundPoundObject->SetActive(false);
    EXPECT_TRUE(stage.ControlOn());
    EXPECT_TRUE(stage.RunUntil([&] { return stage.State() == "RiseAndFall"; }, 0.3));
}

TEST(TavoGroundPound, AStompCancelledByAPadGivesControlBack) {
    StompStage stage(glm::vec3(0.0f, 30.0f, 0.0f));
    stage.Run(0.2);
    stage.animator->Play("RiseAndFall");
    stage.PressToStomp();
    ASSERT_TRUE(stage.RunUntil([&] { return stage.State() == "Stomp"; }, 1.0));
    ASSERT_TRUE(stage.ControlOff());
    // What a jump pad does to a stomping heroine: cancel the animation and launch her.
    stage.handler->SetAnimationTrigger("stompExit");
    stage.motor->SetVelocity(glm::vec3(0.0f, 30.0f, 0.0f));
    ASSERT_TRUE(stage.RunUntil([&] { return stage.ControlOn(); }, 0.3));
    EXPECT_EQ(stage.State(), "RiseAndFall");
    EXPECT_FALSE(stage.groundPound->IsStomping());
    EXPECT_GT(stage.VerticalSpeed(), 10.0f);  // the launch is not touched
}

TEST(TavoGroundPound, AtTheGoalControlStaysOff) {
    StompStage stage(glm::vec3(0.0f, 30.0f, 0.0f));
    stage.Run(0.2);
    stage.animator->Play("RiseAndFall");
    stage.PressToStomp();
    ASSERT_TRUE(stage.RunUntil([&] { return stage.State() == "Stomp"; }, 1.0));
    stage.motor->SetControllable(false);
    stage.handler->SetAnimationTrigger("victory");
    ASSERT_TRUE(stage.RunUntil([&] { return stage.State() == "Victory"; }, 0.3));
    stage.Run(0.2);
    EXPECT_FALSE(stage.motor->canControl);
}

// Which of the two abilities runs first in a physics step must not matter.
class WithDoubleJump : public ::testing::TestWithParam<bool> {};

TEST_P(WithDoubleJump, TheFirstAirPressDoubleJumpsTheNextStomps) {
    HeroineStage stage(glm::vec3(0.0f, 30.0f, 0.0f));
    TavoDoubleJump* doubleJump = stage.doubleJump;
    if (!GetParam()) {
        // A double jump that runs after the ground pound.
        stage.powerUp2->SetActive(false);
        doubleJump = stage.world.CreateObject("PowerUp2Late", stage.player)->AddComponent<TavoDoubleJump>();
    }
    stage.Run(0.2, HeroineStage::kStep);
    stage.animator->Play("RiseAndFall");
    stage.pad->jump = true;
    stage.Step();
    EXPECT_TRUE(doubleJump->hasDoubleJumped);
    EXPECT_FALSE(stage.groundPound->IsStomping());
    EXPECT_FLOAT_EQ(stage.VerticalSpeed(), 27.0f);

    stage.pad->jump = false;
    ASSERT_TRUE(stage.RunUntil([&] { return stage.State() == "Flip"; }, 0.2, HeroineStage::kStep));
    stage.pad->jump = true;
    stage.Step();
    EXPECT_TRUE(stage.groundPound->IsStomping());
    EXPECT_EQ(stage.Plays("Double_Jump_Effect"), 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, WithDoubleJump, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "DoubleJumpRunsFirst" : "GroundPoundRunsFirst");
});

}  // namespace
}  // namespace game::test
