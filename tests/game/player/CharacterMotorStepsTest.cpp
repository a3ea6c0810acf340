// The steps of the motor's update one at a time, each in a scene that shows it: losing the ground,
// the input velocity laid along the ground, the slope speed factor, steering in the air, the lean
// of a jump, steering a slide, the flattest of two grounds, and ground that was only just touched.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Curve.h"
#include "engine/math/QuatUtil.h"
#include "tests/game/player/PlayerStage.h"

namespace game::test {
namespace {

constexpr float kStep = 0.02f;  // one frame, one physics step
constexpr float kDegToRad = 3.14159265f / 180.0f;

void Steps(PlayerStage& stage, int count) {
    for (int i = 0; i < count; ++i) stage.world.Step(kStep);
}

// A plank 1 thick, tilted by `degrees` about Z so that it rises toward +X, the top of its surface
// passing through `pivot` at its middle.
engine::Object* AddSlope(PlayerStage& stage, float degrees, glm::vec3 pivot, glm::vec2 size) {
    const float a = degrees * kDegToRad;
    // The plank's centre lies half its thickness below the surface, along the surface's normal.
    const glm::vec3 normal(-std::sin(a), std::cos(a), 0.0f);
    return stage.AddBox("Slope", pivot - 0.5f * normal, glm::vec3(size.x, 1.0f, size.y),
                        glm::vec3(0.0f, 0.0f, degrees));
}

// Height of that plank's surface at `x`.
float SlopeHeight(float degrees, glm::vec3 pivot, float x) {
    return pivot.y + (x - pivot.x) * std::tan(degrees * kDegToRad);
}

float AngleFromUp(const glm::vec3& v) {
    return std::acos(std::clamp(glm::normalize(v).y, -1.0f, 1.0f)) / kDegToRad;
}

// Running off a ledge, the step that finds no ground takes back the push toward the ground it
// began with: she leaves the edge at its height instead of dropping a step's height at once.
TEST(CharacterMotorSteps, LosingTheGroundRaisesHerBackToTheEdge) {
    PlayerStage stage(glm::vec3(0.0f, 2.02f, 0.0f), false);
    stage.AddBox("Ledge", glm::vec3(-4.5f, 1.5f, 0.0f),
                 glm::vec3(11.0f, 1.0f, 6.0f));  // top 2, edge at x = 1
    ASSERT_TRUE(stage.RunUntil([&] { return stage.motor->IsGrounded() && stage.Now() > 0.2; }, 2.0));
    stage.pad->stick = glm::vec2(1.0f, 0.0f);
    float before = stage.Feet().y;
    float drop = 0.0f;
    ASSERT_TRUE(stage.RunUntil(
        [&] {
            drop = before - stage.Feet().y;
            before = stage.Feet().y;
            return stage.events->Count("OnFall") == 1;
        },
        2.0, kStep));
    // One step of falling from rest is 10 × 0.02² = 0.004; the push toward the ground is 0.3.
    EXPECT_LT(drop, 0.05f);
    EXPECT_GT(stage.Feet().x, 1.0f);
}

// Running downhill her speed is laid along the ground: her top speed is her speed along the slope,
// so across the ground she covers top speed × cos(slope).
TEST(CharacterMotorSteps, InputVelocityFollowsTheGroundDownhill) {
    for (float degrees : {10.0f, 20.0f, 30.0f}) {
        SCOPED_TRACE(degrees);
        const glm::vec3 pivot(0.0f);
        const float startX = 20.0f;
        PlayerStage stage(glm::vec3(startX, SlopeHeight(degrees, pivot, startX) + 0.3f, 0.0f), false);
        AddSlope(stage, degrees, pivot, glm::vec2(60.0f, 10.0f));
        ASSERT_TRUE(stage.RunUntil([&] { return stage.motor->IsGrounded() && stage.Now() > 0.3; }, 2.0));
        stage.pad->stick = glm::vec2(-1.0f, 0.0f);
        Steps(stage, 60);
        ASSERT_TRUE(stage.motor->IsGrounded());
        EXPECT_NEAR(stage.HorizontalSpeed(), 10.0f * std::cos(degrees * kDegToRad), 0.05f);
        EXPECT_LT(stage.motor->movement.velocity.y, 0.0f);
    }
}

// The slope factor scales her top speed by how steeply her velocity climbs; on level ground it is
// the factor at 0 degrees.
TEST(CharacterMotorSteps, SlopeSpeedMultiplierSetsTheSpeedUphill) {
    struct Case {
        const char* name;
        engine::Curve curve;
        float factorUphill;  // the curve at 20 degrees
        float factorLevel;   // the curve at 0 degrees
    };
    const Case cases[] = {
        // Zero tangents: 1 - smoothstep(20 / 90).
        {"default", CharacterMotorMovement{}.slopeSpeedMultiplier, 0.8738f, 1.0f},
        {"halved uphill", engine::Curve{{-90.0f, 1.0f}, {0.0f, 1.0f}, {5.0f, 0.5f}, {90.0f, 0.5f}}, 0.5f,
         1.0f},
        {"slow everywhere", engine::Curve{{-90.0f, 0.6f}, {90.0f, 0.6f}}, 0.6f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float degrees = 20.0f;
        const glm::vec3 pivot(0.0f, 0.0f, 0.0f);
        PlayerStage stage(glm::vec3(-15.0f, SlopeHeight(degrees, pivot, -15.0f) + 0.3f, 0.0f), false);
        AddSlope(stage, degrees, pivot, glm::vec2(40.0f, 10.0f));
        stage.motor->movement.slopeSpeedMultiplier = c.curve;
        ASSERT_TRUE(stage.RunUntil([&] { return stage.motor->IsGrounded() && stage.Now() > 0.3; }, 2.0));
        stage.pad->stick = glm::vec2(1.0f, 0.0f);
        Steps(stage, 75);
        ASSERT_TRUE(stage.motor->IsGrounded());
        EXPECT_NEAR(AngleFromUp(stage.motor->movement.velocity), 90.0f - degrees, 1.0f)
            << "she climbs the slope";
        EXPECT_NEAR(stage.HorizontalSpeed(), 10.0f * c.factorUphill * std::cos(degrees * kDegToRad), 0.15f);

        PlayerStage level;
        level.motor->movement.slopeSpeedMultiplier = c.curve;
        level.Settle();
        level.pad->stick = glm::vec2(1.0f, 0.0f);
        Steps(level, 50);
        EXPECT_NEAR(level.HorizontalSpeed(), 10.0f * c.factorLevel, 0.05f);
    }
}

// Without control the stick is ignored: on the ground she comes to a stop, in the air nothing
// steers her and her speed across the ground is kept. With control she accelerates toward the stick
// (30 units/s² on the ground, 20 in the air) up to her top speed, which in the air is not cut by
// the slope factor however steeply she rises.
TEST(CharacterMotorSteps, SteeringWithAndWithoutControl) {
    struct Case {
        const char* name;
        bool inTheAir;
        glm::vec3 launch;
        bool control;
        float stickX;
        float vx;  // after 0.4 s
    };
    const Case cases[] = {
        {"air, no control", true, {5.0f, 2.0f, 0.0f}, false, -1.0f, 5.0f},
        {"air, control", true, {5.0f, 2.0f, 0.0f}, true, -1.0f, 5.0f - 20.0f * 0.4f},
        // The stick reaches the motor with the first frame update, after the first step.
        {"air, rising steeply", true, {0.0f, 15.0f, 0.0f}, true, 1.0f, 20.0f * (0.4f - kStep)},
        {"ground, no control", false, {}, false, 1.0f, 0.0f},
        {"ground, control", false, {}, true, 1.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerStage stage(glm::vec3(0.0f, c.inTheAir ? 30.0f : 0.02f, 0.0f), !c.inTheAir);
        if (c.inTheAir) {
            Steps(stage, 2);
            stage.motor->SetVelocity(c.launch);
        } else {
            stage.Settle();
        }
        stage.motor->SetControllable(c.control);
        stage.pad->stick = glm::vec2(c.stickX, 0.0f);
        Steps(stage, 20);
        ASSERT_EQ(stage.motor->IsGrounded(), !c.inTheAir);
        EXPECT_NEAR(stage.motor->movement.velocity.x, c.vx, 0.05f);
        EXPECT_NEAR(stage.motor->movement.velocity.z, 0.0f, 1e-4f);
    }
}

// A jump leans from straight up toward the ground's normal: by `steepPerpAmount` on ground too
// steep to stand on, by `perpAmount` elsewhere.
TEST(CharacterMotorSteps, JumpLeansByPerpAmountOrSteepPerpAmount) {
    struct Case {
        float degrees;
        float perpAmount;
        float steepPerpAmount;
        float lean;  // degrees from straight up
    };
    const Case cases[] = {
        {60.0f, 0.0f, 0.5f, 30.0f}, {60.0f, 0.0f, 1.0f, 60.0f}, {60.0f, 1.0f, 0.0f, 0.0f},
        {20.0f, 0.0f, 1.0f, 0.0f},  {20.0f, 1.0f, 0.0f, 20.0f}, {20.0f, 0.5f, 0.5f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.degrees << " degrees, perp " << c.perpAmount << ", steep " << c.steepPerpAmount);
        const glm::vec3 pivot(0.0f);
        PlayerStage stage(glm::vec3(0.0f, 1.0f, 0.0f), false);
        stage.capsule->slopeLimit = 45.0f;
        AddSlope(stage, c.degrees, pivot, glm::vec2(30.0f, 10.0f));
        stage.motor->jumping.perpAmount = c.perpAmount;
        stage.motor->jumping.steepPerpAmount = c.steepPerpAmount;
        ASSERT_TRUE(stage.RunUntil([&] { return stage.events->Count("OnLand") > 0; }, 2.0, kStep));
        Steps(stage, 3);
        ASSERT_TRUE(stage.motor->IsGrounded());
        ASSERT_EQ(stage.motor->IsSliding(), c.degrees > 45.0f);
        stage.pad->jump = true;
        ASSERT_TRUE(stage.RunUntil([&] { return stage.events->Count("OnJump") == 1; }, 0.2, kStep));
        const glm::vec3 dir = stage.motor->jumping.jumpDir;
        EXPECT_NEAR(AngleFromUp(dir), c.lean, 0.5f);
        if (c.lean > 0.0f) {
            EXPECT_LT(dir.x, 0.0f) << "away from the slope, downhill";
        }
        EXPECT_NEAR(dir.z, 0.0f, 1e-4f);
    }
}

// Sliding down ground too steep to stand on, the stick along the slide changes its speed by
// `speedControl` and the stick across it steers by `sidewaysControl`; the slide is laid along the
// ground, so across the ground the downhill part covers cos(60°) of it.
TEST(CharacterMotorSteps, SpeedControlAndSidewaysControlSteerASlide) {
    struct Case {
        const char* name;
        glm::vec2 stick;  // x: -1 is downhill; y: across the slope (+Z)
        float speedControl;
        float sidewaysControl;
        float downhill;  // wanted, before being laid along the ground
        float across;
    };
    const Case cases[] = {
        {"no stick", {0.0f, 0.0f}, 0.4f, 1.0f, 15.0f, 0.0f},
        {"downhill", {-1.0f, 0.0f}, 0.4f, 1.0f, 21.0f, 0.0f},
        {"uphill", {1.0f, 0.0f}, 0.4f, 1.0f, 9.0f, 0.0f},
        {"downhill, no speed control", {-1.0f, 0.0f}, 0.0f, 1.0f, 15.0f, 0.0f},
        {"across", {0.0f, 1.0f}, 0.4f, 1.0f, 15.0f, 15.0f},
        {"across, a quarter", {0.0f, 1.0f}, 0.4f, 0.25f, 15.0f, 3.75f},
        {"across, no sideways control", {0.0f, 1.0f}, 1.0f, 0.0f, 15.0f, 0.0f},
    };
    const float degrees = 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 pivot(0.0f);
        PlayerStage stage(glm::vec3(30.0f, SlopeHeight(degrees, pivot, 30.0f) + 0.3f, 0.0f), false);
        stage.capsule->slopeLimit = 45.0f;
        AddSlope(stage, degrees, pivot, glm::vec2(150.0f, 60.0f));
        stage.motor->sliding.speedControl = c.speedControl;
        stage.motor->sliding.sidewaysControl = c.sidewaysControl;
        // Reaches the wanted velocity within a step, so the test reads the wanted velocity itself.
        stage.motor->movement.maxGroundAcceleration = 5000.0f;
        stage.controller->autoRotate = false;
        ASSERT_TRUE(stage.RunUntil([&] { return stage.motor->IsSliding(); }, 2.0, kStep));
        stage.pad->stick = c.stick;
        Steps(stage, 10);
        ASSERT_TRUE(stage.motor->IsSliding());
        const glm::vec3 v = stage.motor->movement.velocity;
        // The wanted velocity (-downhill, 0, across), laid along the ground, keeps its length and
        // its direction across the ground.
        const float length = std::hypot(c.downhill, c.across);
        const float speed = glm::length(v);
        EXPECT_NEAR(speed, length, 0.3f);
        if (c.across == 0.0f) {
            EXPECT_NEAR(v.z, 0.0f, 0.01f);
            EXPECT_NEAR(v.x, -length * std::cos(degrees * kDegToRad), 0.2f);
        } else {
            EXPECT_NEAR(v.z / -v.x, c.across / c.downhill, 0.02f);
        }
    }
}

// Of all the contacts of one move the flattest ground wins, in whichever order the capsule reports
// them; what it touches from below or while moving up or sideways is no ground at all.
TEST(CharacterMotorSteps, TheFlattestContactOfAMoveIsTheGround) {
    PlayerStage stage(glm::vec3(0.0f, 5.0f, 0.0f), false);
    engine::Object* gentleObject = stage.AddBox("Gentle", glm::vec3(0.0f, -20.0f, 0.0f), glm::vec3(1.0f));
    engine::Object* steepObject = stage.AddBox("Steep", glm::vec3(5.0f, -20.0f, 0.0f), glm::vec3(1.0f));
    auto hit = [&](engine::Object* object, glm::vec3 normal, glm::vec3 point, float moveY = -1.0f) {
        engine::CapsuleHit h;
        h.object = object;
        h.collider = object->GetComponent<engine::BoxCollider>();
        h.capsule = stage.capsule;
        h.normal = glm::normalize(normal);
        h.point = point;
        h.moveDirection = glm::vec3(0.0f, moveY, 0.0f);
        return h;
    };
    const auto gentle = hit(gentleObject, {0.5f, 0.866f, 0.0f}, {1.0f, 0.0f, 0.0f});
    const auto steep = hit(steepObject, {-0.866f, 0.5f, 0.0f}, {2.0f, 0.0f, 0.0f});
    const auto ceiling = hit(steepObject, {0.0f, -1.0f, 0.0f}, {3.0f, 0.0f, 0.0f});
    const auto sideways = hit(steepObject, {0.0f, 1.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, 0.0f);
    const std::vector<std::vector<engine::CapsuleHit>> orders = {{steep, gentle},
                                                                 {gentle, steep},
                                                                 {ceiling, steep, gentle, sideways},
                                                                 {gentle, sideways, ceiling, steep}};
    for (const auto& order : orders) {
        stage.motor->groundNormal = glm::vec3(0.0f);  // as at the start of every move
        stage.motor->movement.lastHitPoint = glm::vec3(100.0f, 0.0f, 0.0f);
        for (const auto& h : order) stage.motor->OnCapsuleHit(h);
        EXPECT_EQ(stage.motor->groundNormal, gentle.normal);
        EXPECT_EQ(stage.motor->movement.hitPoint, gentle.point);
        EXPECT_EQ(stage.motor->movingPlatform.hitPlatform.Get(), gentleObject);
    }
}

// Landing on moving ground, its velocity is not known until it has been watched for a step: a jump
// straight off it on the landing takes none of it along.
TEST(CharacterMotorSteps, GroundJustTouchedGivesNoVelocity) {
    for (auto transfer : {MovementTransferOnJump::InitTransfer, MovementTransferOnJump::PermaTransfer}) {
        SCOPED_TRACE(static_cast<int>(transfer));
        PlayerStage stage(glm::vec3(0.0f, 1.5f, 0.0f), false);
        stage.AddMovingBox("Platform", glm::vec3(8.0f, 1.0f, 8.0f),
                           [](double t) { return glm::vec3(3.0f * static_cast<float>(t), -0.5f, 0.0f); });
        stage.motor->movingPlatform.movementTransfer = transfer;
        ASSERT_TRUE(stage.RunUntil([&] { return stage.Feet().y < 0.5f; }, 2.0, kStep));
        ASSERT_FALSE(stage.motor->IsGrounded());
        stage.pad->jump = true;  // held from just before the landing: she jumps on it
        ASSERT_TRUE(stage.RunUntil([&] { return stage.events->Count("OnJump") == 1; }, 0.5, kStep));
        ASSERT_EQ(stage.events->Count("OnLand"), 1);
        EXPECT_EQ(stage.motor->movement.frameVelocity, glm::vec3(0.0f));
        EXPECT_NEAR(stage.motor->movement.velocity.x, 0.0f, 0.05f);
    }
}

}  // namespace
}  // namespace game::test
