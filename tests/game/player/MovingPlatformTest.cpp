// Moving ground under the heroine: it carries her, a teleport does not drag or fling her, and what
// she keeps of its velocity when she leaves follows the transfer mode.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathUtil.h"
#include "tests/game/player/PlayerStage.h"

namespace game::test {
namespace {

// A 6 × 6 platform, 1 thick, its centre following `path` over physics time.
engine::Object* AddPlatform(PlayerStage& stage, std::function<glm::vec3(double)> path) {
    return stage.AddMovingBox("Platform", glm::vec3(6.0f, 1.0f, 6.0f), std::move(path));
}

TEST(MovingPlatform, CarriesHerWhileSheStandsOnIt) {
    PlayerStage stage(glm::vec3(0.0f, 3.05f, 0.0f));
    AddPlatform(stage, [](double t) { return glm::vec3(2.0f * static_cast<float>(t), 2.5f, 0.0f); });
    stage.Settle();
    float startX = stage.Feet().x;
    double startT = stage.world.GetTime().PhysicsTime();
    stage.Run(1.0);
    double elapsed = stage.world.GetTime().PhysicsTime() - startT;
    EXPECT_TRUE(stage.motor->IsGrounded());
    EXPECT_NEAR(stage.Feet().x - startX, 2.0 * elapsed, 0.05);
    EXPECT_NEAR(stage.Feet().y, 3.0f, 0.15f);
    EXPECT_NEAR(stage.motor->movingPlatform.platformVelocity.x, 2.0f, 0.01f);
    // On the platform her own recorded velocity is relative to it.
    EXPECT_LT(stage.HorizontalSpeed(), 0.1f);
    EXPECT_EQ(stage.events->Count("OnFall"), 0);
}

// A turntable carries her round its axis and turns her with it.
TEST(MovingPlatform, TurningPlatformTurnsHerWithIt) {
    PlayerStage stage(glm::vec3(1.5f, 3.05f, 0.0f));
    engine::Object* table = AddPlatform(stage, [](double) { return glm::vec3(0.0f, 2.5f, 0.0f); });
    table->GetComponent<PathMover>()->yaw = [](double t) {
        return t < 0.5 ? 0.0f : 90.0f * static_cast<float>(t - 0.5);
    };
    stage.Settle();
    ASSERT_LT(stage.Now(), 0.5);
    stage.Run(1.5 - stage.Now());
    float turned = engine::EulerFromQuat(table->GetTransform().Rotation()).y;
    ASSERT_GT(turned, 70.0f);
    // Her place on the table and her facing relative to it are kept, a step behind it (the table
    // moves in the simulation, after she has been carried): 1.8° at 90°/s.
    glm::vec3 local = table->GetTransform().InverseTransformPoint(stage.Feet());
    EXPECT_NEAR(glm::length(glm::vec2(local.x, local.z)), 1.5f, 0.01f);
    EXPECT_NEAR(std::atan2(local.z, local.x) * engine::kRad2Deg, 1.8f, 0.2f);
    EXPECT_NEAR(engine::EulerFromQuat(stage.player->GetTransform().Rotation()).y, turned - 1.8f, 0.2f);
    EXPECT_TRUE(stage.motor->IsGrounded());
}

// A platform that jumps 8 units in one step leaves her where she was: she drops straight down,
// neither dragged along nor thrown at the speed the jump would imply.
TEST(MovingPlatform, TeleportBeyondMaxDistanceDoesNotCarryHer) {
    PlayerStage stage(glm::vec3(0.0f, 3.05f, 0.0f));
    AddPlatform(stage, [](double t) { return glm::vec3(t < 0.5 ? 0.0f : 8.0f, 2.5f, 0.0f); });
    stage.Settle();
    stage.Run(1.0);
    EXPECT_NEAR(stage.Feet().x, 0.0f, 0.05f);
    EXPECT_LT(stage.Feet().y, 1.0f);
    EXPECT_EQ(stage.events->Count("OnFall"), 1);
    EXPECT_LT(stage.HorizontalSpeed(), 0.1f);
    EXPECT_EQ(stage.motor->movement.frameVelocity, glm::vec3(0.0f));
}

// Jumping in place she keeps the platform's speed in the air and lands on the same spot of it;
// once down her velocity is relative to it again, so she does not skid on landing.
TEST(MovingPlatform, JumpInPlaceLandsOnTheSameSpot) {
    PlayerStage stage(glm::vec3(0.0f, 3.05f, 0.0f));
    engine::Object* platform =
        AddPlatform(stage, [](double t) { return glm::vec3(3.0f * static_cast<float>(t), 2.5f, 0.0f); });
    stage.Settle();
    auto offset = [&] { return stage.Feet().x - platform->GetTransform().Position().x; };
    float before = offset();
    stage.pad->jump = true;
    stage.world.Step(1.0f / 60.0f);
    stage.pad->jump = false;
    ASSERT_TRUE(stage.RunUntil([&] { return stage.events->Count("OnLand") == 1; }, 2.0));
    stage.Run(0.3);
    EXPECT_EQ(stage.events->Count("OnJump"), 1);
    EXPECT_TRUE(stage.motor->IsGrounded());
    EXPECT_NEAR(offset(), before, 0.03f);
    EXPECT_LT(stage.HorizontalSpeed(), 0.05f);
}

TEST(MovingPlatform, WalkingOffKeepsItsVelocityByTransferMode) {
    struct Case {
        const char* name;
        MovementTransferOnJump transfer;
        float keptX;  // her sideways speed late in the fall
    };
    const Case cases[] = {
        {"PermaTransfer", MovementTransferOnJump::PermaTransfer, 3.0f},
        {"None", MovementTransferOnJump::None, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The platform slides along +X at 3 units/s, 6 units up; she walks off its +Z edge.
        PlayerStage stage(glm::vec3(0.0f, 6.05f, 0.0f));
        AddPlatform(stage, [](double t) { return glm::vec3(3.0f * static_cast<float>(t), 5.5f, 0.0f); });
        stage.motor->movingPlatform.movementTransfer = c.transfer;
        stage.Settle();
        stage.pad->stick = glm::vec2(0.0f, 1.0f);
        ASSERT_TRUE(stage.RunUntil([&] { return stage.events->Count("OnFall") == 1; }, 2.0));
        stage.pad->stick = glm::vec2(0.0f);
        bool permanent = c.transfer == MovementTransferOnJump::PermaTransfer;
        EXPECT_NEAR(stage.motor->movement.frameVelocity.x, permanent ? 3.0f : 0.0f, 0.05f);
        stage.Run(0.6);
        ASSERT_FALSE(stage.motor->IsGrounded());
        EXPECT_NEAR(stage.motor->movement.velocity.x, c.keptX, 0.05f);
        EXPECT_NEAR(stage.motor->movement.velocity.z, 0.0f, 0.05f);
    }
}

}  // namespace
}  // namespace game::test
