#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "tests/game/player/HeroineStage.h"
#include "tests/support/CaseName.h"

namespace game::test {
namespace {

// The double jump alone (no ground pound), one physics step per frame.
struct DoubleJumpStage : HeroineStage {
    explicit DoubleJumpStage(glm::vec3 spawn = glm::vec3(0.0f, 0.02f, 0.0f)) : HeroineStage(spawn) {
        groundPoundObject->SetActive(false);
    }
    void Hold(bool held, int steps = 1) {
        pad->jump = held;
        for (int i = 0; i < steps; ++i) Step();
    }
    bool Gliding() { return animator->GetBool("gliding"); }
};

TEST(TavoDoubleJump, NeedsTheButtonReleasedAfterTakeOff) {
    DoubleJumpStage stage;
    stage.Settle();
    // Held from the take-off, through the rise and into the fall: no double jump.
    stage.Hold(true, 25);
    ASSERT_FALSE(stage.capsule->IsGrounded());
    ASSERT_LT(stage.VerticalSpeed(), 0.0f);
    EXPECT_FALSE(stage.doubleJump->hasDoubleJumped);
    EXPECT_EQ(stage.Plays("Double_Jump_Effect"), 0);

    stage.Hold(false);
    EXPECT_TRUE(stage.doubleJump->jumpReleased);
    stage.Hold(true);
    EXPECT_TRUE(stage.doubleJump->hasDoubleJumped);
    // Straight up: her run is cleared and the motor builds it up again.
    EXPECT_FLOAT_EQ(stage.VerticalSpeed(), 27.0f);
    EXPECT_EQ(stage.Plays("Double_Jump_Effect"), 1);
    for (int i = 0; i < 3; ++i) stage.Step();
    EXPECT_EQ(stage.State(), "Flip");
}

TEST(TavoDoubleJump, OncePerAirTimeUntilGivenBack) {
    DoubleJumpStage stage(glm::vec3(0.0f, 40.0f, 0.0f));
    stage.Hold(false, 5);
    stage.Hold(true);
    ASSERT_TRUE(stage.doubleJump->hasDoubleJumped);
    stage.Hold(false, 3);
    stage.Hold(true);
    EXPECT_LT(stage.VerticalSpeed(), 27.0f);
    EXPECT_EQ(stage.Plays("Double_Jump_Effect"), 1);

    // A bop or a pad gives it back; the button must still go up and down again.
    stage.doubleJump->ResetDoubleJump();
    stage.Hold(true);
    EXPECT_EQ(stage.Plays("Double_Jump_Effect"), 1);
    stage.Hold(false);
    stage.Hold(true);
    EXPECT_EQ(stage.Plays("Double_Jump_Effect"), 2);
    EXPECT_FLOAT_EQ(stage.VerticalSpeed(), 27.0f);
}

TEST(TavoDoubleJump, GlidesWhileHeldOnTheWayDownForAtMostGlideTime) {
    DoubleJumpStage stage(glm::vec3(0.0f, 60.0f, 0.0f));
    stage.Hold(false, 5);
    stage.Hold(true);
    ASSERT_TRUE(stage.doubleJump->hasDoubleJumped);
    int stepsToFirstGlide = -1;
    int glideSteps = 0;
    float lastGlideSpeed = 2.0f;
    float slowestFall = 0.0f;
    for (int i = 0; i < 150; ++i) {
        stage.Hold(true);
        if (!stage.Gliding()) continue;
        if (stepsToFirstGlide < 0) stepsToFirstGlide = i;
        ++glideSteps;
        const float glideSpeed = stage.animator->GetFloat("glideSpeed");
        EXPECT_LT(glideSpeed, lastGlideSpeed);
        lastGlideSpeed = glideSpeed;
        slowestFall = stage.VerticalSpeed();
    }
    // Not on the way up: 27 up against 90 down takes 0.3 s to turn over.
    EXPECT_GE(stepsToFirstGlide, 14);
    // 1.5 s of 0.02 s steps (the last one switches it off again as the time runs out).
    EXPECT_GE(glideSteps, 73);
    EXPECT_LE(glideSteps, 76);
    EXPECT_LE(stage.doubleJump->glideTimer, 0.0f);
    EXPECT_TRUE(stage.doubleJump->hasGlided);
    // Net 7 down per second² instead of 90: after 1.5 s of glide she falls at about 12, not 20.
    EXPECT_GT(slowestFall, -14.0f);
    EXPECT_LT(stage.VerticalSpeed(), -19.0f);
    EXPECT_FALSE(stage.capsule->IsGrounded());
}

TEST(TavoDoubleJump, ReleasingEndsTheGlideForThisAirTime) {
    DoubleJumpStage stage(glm::vec3(0.0f, 60.0f, 0.0f));
    stage.Hold(false, 5);
    stage.Hold(true);
    ASSERT_TRUE(stage.RunUntil([&] { return stage.Gliding(); }, 2.0, HeroineStage::kStep));
    stage.Hold(true, 10);
    ASSERT_TRUE(stage.Gliding());
    stage.Hold(false);
    EXPECT_FALSE(stage.Gliding());
    EXPECT_EQ(stage.doubleJump->glideTimer, 0.0f);
    for (int i = 0; i < 20; ++i) {
        stage.Hold(true);
        EXPECT_FALSE(stage.Gliding());
    }
    EXPECT_EQ(stage.Plays("Double_Jump_Effect"), 1);
}

TEST(TavoDoubleJump, LandingGivesEverythingBack) {
    DoubleJumpStage stage(glm::vec3(0.0f, 8.0f, 0.0f));
    stage.Hold(false, 3);
    stage.Hold(true);
    ASSERT_TRUE(stage.RunUntil([&] { return stage.Gliding(); }, 2.0, HeroineStage::kStep));
    stage.Hold(false);
    ASSERT_TRUE(stage.RunUntil([&] { return stage.capsule->IsGrounded(); }, 5.0, HeroineStage::kStep));
    stage.Step();
    EXPECT_FALSE(stage.doubleJump->hasDoubleJumped);
    EXPECT_FALSE(stage.doubleJump->hasGlided);
    EXPECT_FALSE(stage.doubleJump->jumpReleased);
    EXPECT_FLOAT_EQ(stage.doubleJump->glideTimer, 1.5f);
}

TEST(TavoDoubleJump, WorksOnlyWhileItsModelIsActive) {
    DoubleJumpStage stage(glm::vec3(0.0f, 60.0f, 0.0f));
    stage.Hold(false, 5);
    stage.Hold(true);
    ASSERT_TRUE(stage.RunUntil([&] { return stage.Gliding(); }, 2.0, HeroineStage::kStep));
    // The power-up is lost mid-glide: the glide stops at once.
    stage.powerUp2->SetActive(false);
    EXPECT_FALSE(stage.Gliding());
    stage.Step();
    EXPECT_FALSE(stage.Gliding());

    // Taken again in the air: a fresh double jump after a release.
    stage.powerUp2->SetActive(true);
    EXPECT_FALSE(stage.doubleJump->hasDoubleJumped);
    stage.Hold(true, 3);
    EXPECT_EQ(stage.Plays("Double_Jump_Effect"), 1);
    stage.Hold(false);
    stage.Hold(true);
    EXPECT_EQ(stage.Plays("Double_Jump_Effect"), 2);
}

struct ProbeCase {
    float height;  // her feet above the ground's top
    bool onGround;
};
void PrintTo(const ProbeCase& c, std::ostream* os) {
    *os << "feet " << c.height << " above the ground: " << (c.onGround ? "on the ground" : "in the air");
}

class GroundProbe : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(GroundProbe, ReachesATenthBelowHerFeetAndIgnoresHerOwnColliders) {
    DoubleJumpStage stage;
    stage.Step();
    stage.player->GetTransform().SetPosition(glm::vec3(0.0f, GetParam().height, 0.0f));
    EXPECT_EQ(stage.doubleJump->CheckGround(), GetParam().onGround);
}

INSTANTIATE_TEST_SUITE_P(Heights, GroundProbe,
                         ::testing::Values(ProbeCase{0.0f, true}, ProbeCase{0.08f, true},
                                           ProbeCase{0.12f, false}, ProbeCase{1.0f, false}),
                         [](const auto& info) {
                             // "FeetAt0_08OnGround".
                             char height[16];
                             std::snprintf(height, sizeof height, "%.2f", info.param.height);
                             return tavo::test::CaseName(std::string("FeetAt") + height +
                                                         (info.param.onGround ? "OnGround" : "InTheAir"));
                         });

TEST(TavoDoubleJump, GroundProbeSeesOnlyItsLayers) {
    DoubleJumpStage stage;
    stage.Settle();
    ASSERT_TRUE(stage.doubleJump->CheckGround());
    stage.doubleJump->layerMask = ~engine::LayerBit(0);
    EXPECT_FALSE(stage.doubleJump->CheckGround());
}

}  // namespace
}  // namespace game::test
