// The heroine's motor on a small stage: jumping, the jump buffer, running and sprinting, launches,
// ceilings, slopes and her very first step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "tests/game/player/PlayerStage.h"

namespace game::test {
namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct JumpRecord {
    float takeOffSpeed = 0.0f;
    float height = 0.0f;
    double holdSeconds = 0.0;  // from take-off until gravity started to slow her
};

// Presses jump on settled ground, keeps it held for `holdSeconds` (0 = a single frame) and follows
// her until she lands again.
JumpRecord Jump(PlayerStage& stage, double holdSeconds, bool sprinting) {
    JumpRecord record;
    stage.Settle();
    stage.motor->sprinting = sprinting;
    float startY = stage.Feet().y;
    stage.pad->jump = true;
    stage.world.Step(1.0f / 60.0f);
    double pressEnd = stage.Now() + holdSeconds;
    bool tookOff = false;
    double takeOffTime = 0.0, lastFullSpeedTime = 0.0;
    while (stage.Now() < 5.0) {
        if (stage.Now() >= pressEnd) stage.pad->jump = false;
        stage.world.Step(1.0f / 60.0f);
        double physicsTime = stage.world.GetTime().PhysicsTime();
        float vy = stage.motor->movement.velocity.y;
        if (!tookOff && stage.events->Count("OnJump") == 1) {
            tookOff = true;
            takeOffTime = lastFullSpeedTime = stage.events->FirstTime("OnJump");
            record.takeOffSpeed = vy;
        }
        if (!tookOff) continue;
        if (std::fabs(vy - record.takeOffSpeed) < 0.01f) lastFullSpeedTime = physicsTime;
        record.height = std::max(record.height, stage.Feet().y - startY);
        if (stage.events->Count("OnLand") > 0 && stage.motor->IsGrounded()) break;
    }
    record.holdSeconds = lastFullSpeedTime - takeOffTime;
    return record;
}

TEST(CharacterMotorJump, TapAndHoldFollowTheJumpTuning) {
    struct Case {
        const char* name;
        double holdSeconds;
        bool sprinting;
        float height;
        double gravityCancelled;
    };
    // Take-off at √(2 × 1 × 10) ≈ 4.47. Holding cancels gravity while she rises the extra height:
    // 4.1 / 4.47 ≈ 0.917 s, 5.1 / 4.47 ≈ 1.14 s when sprinting.
    const Case cases[] = {
        {"tap", 0.0, false, 1.0f, 0.0},
        {"hold", 2.0, false, 5.1f, 0.917},
        {"sprint hold", 2.0, true, 6.1f, 1.140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerStage stage;
        JumpRecord jump = Jump(stage, c.holdSeconds, c.sprinting);
        EXPECT_NEAR(jump.takeOffSpeed, std::sqrt(20.0f), 0.02f);
        EXPECT_NEAR(jump.height, c.height, 0.1f);
        EXPECT_NEAR(jump.holdSeconds, c.gravityCancelled, 0.03);
        EXPECT_EQ(stage.events->Count("OnJump"), 1);
        EXPECT_FALSE(stage.motor->IsJumping());
    }
}

// She drops from a height; a press held from `lead` seconds before the landing jumps on landing
// only if it is at most 0.2 s old by then.
TEST(CharacterMotorJump, PressJustBeforeLandingIsRemembered) {
    double landing = 0.0;
    {
        PlayerStage reference(glm::vec3(0.0f, 3.0f, 0.0f));
        ASSERT_TRUE(reference.RunUntil([&] { return reference.events->Count("OnLand") > 0; }, 3.0));
        landing = reference.events->FirstTime("OnLand");
    }
    struct Case {
        double lead;
        bool jumps;
    };
    for (Case c : {Case{0.15, true}, Case{0.25, false}}) {
        SCOPED_TRACE(c.lead);
        PlayerStage stage(glm::vec3(0.0f, 3.0f, 0.0f));
        while (stage.Now() < landing + 0.4) {
            if (stage.Now() >= landing - c.lead) stage.pad->jump = true;
            stage.world.Step(1.0f / 60.0f);
        }
        EXPECT_NEAR(stage.events->FirstTime("OnLand"), landing, 1e-6);
        EXPECT_EQ(stage.events->Count("OnJump"), c.jumps ? 1 : 0);
        if (c.jumps) {
            EXPECT_NEAR(stage.events->FirstTime("OnJump"), landing + 0.02, 1e-4);
        }
    }
}

// An upward block ends the held jump only when the capsule reports a ceiling; her upward speed
// being cut short otherwise (here by a low cap on it) keeps the hold.
TEST(CharacterMotorJump, OnlyACeilingEndsTheHeldJump) {
    struct Case {
        const char* name;
        bool ceiling;
        bool stillHolding;
    };
    for (Case c : {Case{"ceiling", true, false}, Case{"capped rise", false, true}}) {
        SCOPED_TRACE(c.name);
        PlayerStage stage;
        // Head at 2; the ceiling's underside at 3.
        if (c.ceiling) stage.AddBox("Ceiling", glm::vec3(0.0f, 3.5f, 0.0f), glm::vec3(6.0f, 1.0f, 6.0f));
        stage.Settle();
        if (!c.ceiling) {
            stage.motor->movement.maxYVelocity = 2.0f;
            stage.Run(0.1);
            ASSERT_FLOAT_EQ(stage.motor->movement.currentMaxYVelocity, 2.0f);
        }
        stage.pad->jump = true;
        ASSERT_TRUE(stage.RunUntil([&] { return stage.events->Count("OnJump") == 1; }, 0.5));
        stage.Run(0.4);
        EXPECT_TRUE(stage.pad->jump);
        EXPECT_EQ(stage.motor->jumping.holdingJumpButton, c.stillHolding);
        if (c.ceiling) {
            EXPECT_LT(stage.Feet().y, 1.01f);
            EXPECT_TRUE(stage.RunUntil([&] { return stage.motor->IsGrounded(); }, 1.0));
        } else {
            EXPECT_FALSE(stage.motor->IsGrounded());
        }
    }
}

TEST(CharacterMotorRun, TopSpeedAndAccelerationWithAndWithoutSprint) {
    struct Case {
        bool sprinting;
        float topSpeed;
        float acceleration;
    };
    for (Case c : {Case{false, 10.0f, 30.0f}, Case{true, 11.5f, 15.0f}}) {
        SCOPED_TRACE(c.sprinting);
        PlayerStage stage;
        stage.Settle();
        stage.motor->sprinting = c.sprinting;
        EXPECT_FLOAT_EQ(stage.motor->GetMaxAcceleration(true), c.acceleration);
        stage.pad->stick = glm::vec2(1.0f, 0.0f);
        ASSERT_TRUE(stage.RunUntil([&] { return stage.HorizontalSpeed() > 1.0f; }, 1.0));
        float speed0 = stage.HorizontalSpeed();
        double time0 = stage.world.GetTime().PhysicsTime();
        ASSERT_TRUE(stage.RunUntil([&] { return stage.HorizontalSpeed() > 2.5f; }, 1.0));
        float gained = stage.HorizontalSpeed() - speed0;
        double elapsed = stage.world.GetTime().PhysicsTime() - time0;
        EXPECT_NEAR(gained / elapsed, c.acceleration, 0.05f * c.acceleration);

        stage.Run(1.5);
        EXPECT_NEAR(stage.HorizontalSpeed(), c.topSpeed, 0.02f);
        EXPECT_GT(stage.motor->movement.velocity.x, 0.0f);
        EXPECT_TRUE(stage.motor->IsGrounded());
    }
}

TEST(CharacterMotorRun, SpeedEllipseAndStickLength) {
    PlayerStage stage;
    CharacterMotor& m = *stage.motor;
    m.movement.maxForwardSpeed = 12.0f;
    m.movement.maxSidewaysSpeed = 6.0f;
    m.movement.maxBackwardsSpeed = 4.0f;
    EXPECT_FLOAT_EQ(m.MaxSpeedInDirection(glm::vec3(0.0f, 0.0f, 1.0f)), 12.0f);
    EXPECT_FLOAT_EQ(m.MaxSpeedInDirection(glm::vec3(1.0f, 0.0f, 0.0f)), 6.0f);
    EXPECT_FLOAT_EQ(m.MaxSpeedInDirection(glm::vec3(0.0f, 0.0f, -0.5f)), 4.0f);
    // On the ellipse between the forward and the sideways top.
    float diagonal = m.MaxSpeedInDirection(glm::vec3(0.7071f, 0.0f, 0.7071f));
    EXPECT_GT(diagonal, 6.0f);
    EXPECT_LT(diagonal, 12.0f);
    EXPECT_FLOAT_EQ(m.MaxSpeedInDirection(glm::vec3(0.0f)), 0.0f);
    m.sprinting = true;
    EXPECT_FLOAT_EQ(m.MaxSpeedInDirection(glm::vec3(1.0f, 0.0f, 0.0f)), 7.5f);
    EXPECT_FLOAT_EQ(m.MaxSpeedInDirection(glm::vec3(0.0f)), 0.0f);
}

// SetVelocity raises the cap on the recorded upward speed so a launch keeps its speed; the same
// speed without it is held to the standing cap of 20.
TEST(CharacterMotorLaunch, SetVelocityLiftsTheUpwardCap) {
    struct Case {
        const char* name;
        bool throughSetVelocity;
        float recorded;
    };
    for (Case c : {Case{"SetVelocity", true, 30.0f - 10.0f * 0.02f}, Case{"plain write", false, 20.0f}}) {
        SCOPED_TRACE(c.name);
        PlayerStage stage;
        stage.Settle();
        EXPECT_FLOAT_EQ(stage.motor->movement.currentMaxYVelocity, 20.0f);
        if (c.throughSetVelocity) {
            stage.motor->SetVelocity(glm::vec3(0.0f, 30.0f, 0.0f));
            EXPECT_FLOAT_EQ(stage.motor->movement.currentMaxYVelocity, 50.0f);
            EXPECT_FALSE(stage.motor->IsGrounded());
        } else {
            stage.motor->grounded = false;
            stage.motor->movement.velocity = glm::vec3(0.0f, 30.0f, 0.0f);
        }
        ASSERT_TRUE(stage.RunUntil([&] { return stage.Feet().y > 0.1f; }, 0.1));
        EXPECT_NEAR(stage.motor->movement.velocity.y, c.recorded, 1e-3f);
        EXPECT_EQ(stage.events->Count("OnJump"), 0);
    }
}

TEST(CharacterMotorSlope, StandsOnGentleGroundAndSlidesDownSteepGround) {
    struct Case {
        float degrees;
        bool slides;
    };
    for (Case c : {Case{20.0f, false}, Case{60.0f, true}}) {
        SCOPED_TRACE(c.degrees);
        // A slope rising toward +X (downhill is -X), under her spawn point.
        PlayerStage stage(glm::vec3(0.0f, 6.0f, 0.0f));
        stage.capsule->slopeLimit = 45.0f;
        stage.AddBox("Slope", glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(12.0f, 1.0f, 6.0f),
                     glm::vec3(0.0f, 0.0f, c.degrees));
        ASSERT_TRUE(stage.RunUntil([&] { return stage.events->Count("OnLand") > 0; }, 3.0));
        float landedX = stage.Feet().x;
        bool slid = false;
        for (int i = 0; i < 40; ++i) {
            stage.world.Step(1.0f / 60.0f);
            slid = slid || stage.motor->IsSliding();
        }
        EXPECT_EQ(slid, c.slides);
        float drift = stage.Feet().x - landedX;
        if (c.slides) {
            EXPECT_LT(drift, -1.0f);
        } else {
            EXPECT_TRUE(stage.motor->IsGrounded());
            EXPECT_LT(std::fabs(drift), 0.05f);
        }
    }
}

// Her first step is grounded with no ground normal yet: nothing may be normalised from zero, and a
// jump asked for right away goes straight up.
TEST(CharacterMotorFirstStep, ZeroGroundNormalStaysFinite) {
    PlayerStage stage;
    EXPECT_EQ(stage.motor->groundNormal, glm::vec3(0.0f));
    EXPECT_FALSE(stage.motor->TooSteep());
    EXPECT_FALSE(stage.motor->IsSliding());
    stage.motor->inputMoveDirection = glm::vec3(1.0f, 0.0f, 0.0f);
    stage.motor->SetInputJump(true);
    stage.world.Step(0.02f);
    EXPECT_EQ(stage.events->Count("OnJump"), 1);
    EXPECT_EQ(stage.motor->jumping.jumpDir, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(Finite(stage.motor->movement.velocity));
    EXPECT_TRUE(Finite(stage.Feet()));
    EXPECT_GT(stage.motor->movement.velocity.x, 0.0f);
}

TEST(CharacterMotorFirstStep, StandingStillAndPausedFrameUpdatesStayFinite) {
    PlayerStage stage;
    stage.motor->useFixedUpdate = false;
    stage.world.Step(1.0f / 60.0f);
    stage.world.GetTime().SetTimeScale(0.0f);
    stage.pad->stick = glm::vec2(0.0f, 1.0f);
    for (int i = 0; i < 3; ++i) stage.world.Step(1.0f / 60.0f);
    EXPECT_TRUE(Finite(stage.motor->movement.velocity));
    EXPECT_TRUE(Finite(stage.Feet()));
    stage.world.GetTime().SetTimeScale(1.0f);
    stage.Run(0.5);
    EXPECT_TRUE(Finite(stage.motor->movement.velocity));
    EXPECT_GT(stage.Feet().z, 0.5f);
    EXPECT_TRUE(stage.motor->IsGrounded());
}

}  // namespace
}  // namespace game::test
