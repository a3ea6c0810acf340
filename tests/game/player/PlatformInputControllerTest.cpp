// The stick as the heroine's wanted motion: eight-way snapping with a quadratic response, mapped
// through "Relative_Controls", and her turn toward where she goes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/QuatUtil.h"
#include "engine/math/VectorUtil.h"
#include "tests/game/player/PlayerStage.h"

namespace game::test {
namespace {

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(PlatformInputController, StickSnapsToEightDirectionsWithAQuadraticResponse) {
    struct Case {
        glm::vec2 stick;
        glm::vec3 wanted;  // unrotated controls: stick right is +X, up is +Z
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        // A diagonal at half deflection: (0.707, 0.707) rounds to (1, 1), back to the diagonal, × 0.5.
        {{0.5f, 0.5f}, {d * 0.5f, 0.0f, d * 0.5f}},
        // (0.894, 0.447) rounds to (1, 0): a full sideways move.
        {{0.9f, 0.45f}, {1.0f, 0.0f, 0.0f}},
        // Exactly 30° off the X axis: the 0.5 goes to even, so still the axis.
        {{std::sqrt(3.0f) / 2.0f, 0.5f}, {1.0f, 0.0f, 0.0f}},
        // Just past 30°: a diagonal.
        {{0.85f, 0.53f}, {d, 0.0f, d}},
        // Half deflection gives a quarter of the speed.
        {{-0.5f, 0.0f}, {-0.25f, 0.0f, 0.0f}},
        {{0.1f, -0.9f}, {0.0f, 0.0f, -(0.01f + 0.81f)}},
        // Beyond full deflection (a keyboard diagonal) is still length 1.
        {{1.0f, 1.0f}, {d, 0.0f, d}},
        {{0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    PlayerStage stage;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick (" << c.stick.x << ", " << c.stick.y << ")");
        stage.pad->stick = c.stick;
        stage.world.Step(1.0f / 60.0f);
        ExpectVec(stage.motor->inputMoveDirection, c.wanted);
        ExpectVec(TavoPlatformInputController::SnapStick(c.stick.x, c.stick.y),
                  glm::vec3(c.wanted.x, c.wanted.z, 0.0f));
    }
}

TEST(PlatformInputController, FacesTheMoveDirectionAndKeepsFacingWhenReleased) {
    PlayerStage stage;
    stage.pad->stick = glm::vec2(1.0f, 0.0f);
    stage.world.Step(1.0f / 60.0f);
    ExpectVec(stage.player->GetTransform().Forward(), glm::vec3(1.0f, 0.0f, 0.0f));
    stage.pad->stick = glm::vec2(0.0f);
    stage.Run(0.2);
    ExpectVec(stage.motor->inputMoveDirection, glm::vec3(0.0f));
    ExpectVec(stage.player->GetTransform().Forward(), glm::vec3(1.0f, 0.0f, 0.0f));
    // A slow turn rate turns her part of the way each frame: factor 3 × 1/60 = 5% of 90°.
    stage.controller->maxRotationSpeed = 3.0f;
    stage.pad->stick = glm::vec2(0.0f, 1.0f);
    stage.world.Step(1.0f / 60.0f);
    float turned = engine::Angle(glm::vec3(1.0f, 0.0f, 0.0f), stage.player->GetTransform().Forward());
    EXPECT_NEAR(turned, 4.5f, 0.05f);
    EXPECT_NEAR(stage.player->GetTransform().Forward().y, 0.0f, 1e-5f);
    // With turning off she keeps her facing.
    stage.controller->autoRotate = false;
    glm::vec3 before = stage.player->GetTransform().Forward();
    stage.Run(0.2);
    ExpectVec(stage.player->GetTransform().Forward(), before);
}

TEST(PlatformInputController, RelativeControlsDecideWhatEachStickDirectionMeans) {
    struct Case {
        const char* name;
        glm::vec3 controlsEuler;
        glm::vec2 stick;
        glm::vec3 wanted;
    };
    const Case cases[] = {
        // Controls facing +X: up is +X, right is -Z.
        {"turned", {0.0f, 90.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},
        {"turned, right", {0.0f, 90.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
        // Looking down on her at 30°: up still runs flat along the ground, at full length.
        {"tilted", {30.0f, 0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}},
        {"tilted, right", {30.0f, 0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerStage stage;
        stage.relativeControls->GetTransform().SetEulerAngles(c.controlsEuler);
        stage.pad->stick = c.stick;
        stage.world.Step(1.0f / 60.0f);
        ExpectVec(stage.motor->inputMoveDirection, c.wanted);
    }
}

TEST(PlatformInputController, WritesTheJumpButtonAndLeavesTheMotorAloneWithoutInput) {
    PlayerStage stage;
    stage.pad->jump = true;
    stage.world.Step(1.0f / 60.0f);
    EXPECT_TRUE(stage.motor->inputJump);
    stage.pad->jump = false;
    stage.world.Step(1.0f / 60.0f);
    EXPECT_FALSE(stage.motor->inputJump);

    // No input handler: the motor keeps what others wrote.
    stage.controller->inputHandler.Reset();
    stage.motor->inputMoveDirection = glm::vec3(0.0f, 0.0f, 0.5f);
    stage.world.Step(1.0f / 60.0f);
    ExpectVec(stage.motor->inputMoveDirection, glm::vec3(0.0f, 0.0f, 0.5f));
}

TEST(PlatformInputController, FindsItsPartsByName) {
    PlayerStage stage;
    EXPECT_EQ(stage.controller->motor.Get(), stage.motor);
    EXPECT_EQ(stage.controller->inputHandler.Get(), stage.pad);
    EXPECT_EQ(stage.controller->relativeControlsTransform.Get(), stage.relativeControls);
}

}  // namespace
}  // namespace game::test
