// The heroine's tuning as a scene file sets it: nested groups, enums and curves by name, the rest
// left at the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/physics/CharacterCapsule.h"
#include "game/player/CharacterMotor.h"
#include "game/player/TavoConstrainToPlane.h"
#include "game/player/TavoPlatformInputController.h"
#include "tests/support/HeadlessStage.h"
#include "tests/support/TempDir.h"

namespace game::test {
namespace {

// The scene is written to disk as JSON, loaded through a headless stage as the game would load it,
// then read back from the live components. Two kinds of check follow: values the JSON sets, and
// values or references it leaves out, which must come from defaults or from components finding
// each other.
TEST(PlayerContent, SceneFileSetsTheMotorsGroups) {
    // Declared before the stage, so it is destroyed after it and the folder outlasts everything
    // loaded from it.
    const engine::testing::TempDir root("tavo-player-content");
    std::filesystem::create_directories(root / "scenes");
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the stage reads it.
    std::ofstream(root / "scenes/Tuning.json") << R"({"objects": [
      {"name": "PlayerContainer", "children": [
        {"name": "Player", "tag": "Player", "components": [
          {"type": "CharacterCapsule", "slopeLimit": 50},
          {"type": "CharacterMotor", "useFixedUpdate": false,
           "movement": {"gravity": 20, "maxForwardSpeed": 8,
                        "slopeSpeedMultiplier": {"keys": [[-90, 1, 0, 0], [0, 1, 0, 0], [90, 0.5, 0, 0]]}},
           "jumping": {"baseHeight": 2, "steepPerpAmount": 0.25},
           "movingPlatform": {"movementTransfer": "PermaLocked", "maxDistance": 2},
           "sliding": {"slidingSpeed": 9, "enabled": false}},
          {"type": "TavoPlatformInputController", "autoRotate": false, "maxRotationSpeed": 90}]}]},
      {"name": "Corridor", "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [10, 2, 3]},
        {"type": "TavoConstrainToPlane", "applyOnX": true, "applyOnZ": false, "moveStrength": 3}]}
    ]})";

    // "Tuning" is looked up under the content root, which is why the file sits at
    // scenes/Tuning.json.
    tavo::test::HeadlessStage stage({.scene = "Tuning", .content = root.Path().string()});
    ASSERT_TRUE(stage.Ready()) << stage.Error();
    engine::World& world = stage.World();

    engine::Object* player = world.Find("PlayerContainer/Player");
    ASSERT_NE(player, nullptr);
    auto* motor = player->GetComponent<CharacterMotor>();
    ASSERT_NE(motor, nullptr);
    EXPECT_FALSE(motor->useFixedUpdate);
    EXPECT_FLOAT_EQ(motor->movement.gravity, 20.0f);
    EXPECT_FLOAT_EQ(motor->movement.maxForwardSpeed, 8.0f);
    // Absent from the JSON "movement" group, so 10 is the motor's own default. It shows that a
    // partly filled group keeps its other fields, as does extraHeight below.
    EXPECT_FLOAT_EQ(motor->movement.maxSidewaysSpeed, 10.0f);
    // The last key of the curve sits at 90 with value 0.5, so this reads the file's curve exactly
    // on a key.
    EXPECT_FLOAT_EQ(motor->movement.slopeSpeedMultiplier.Evaluate(90.0f), 0.5f);
    EXPECT_FLOAT_EQ(motor->jumping.baseHeight, 2.0f);
    EXPECT_FLOAT_EQ(motor->jumping.extraHeight, 4.1f);
    EXPECT_FLOAT_EQ(motor->jumping.steepPerpAmount, 0.25f);
    EXPECT_EQ(motor->movingPlatform.movementTransfer, MovementTransferOnJump::PermaLocked);
    EXPECT_FLOAT_EQ(motor->movingPlatform.maxDistance, 2.0f);
    EXPECT_FLOAT_EQ(motor->sliding.slidingSpeed, 9.0f);
    EXPECT_FALSE(motor->sliding.enabled);
    // sqrt(2 × height × gravity) = sqrt(2 × 2 × 20) = sqrt(80), about 8.94, so both file values
    // reach the calculation.
    EXPECT_FLOAT_EQ(motor->CalculateJumpVerticalSpeed(motor->jumping.baseHeight), std::sqrt(80.0f));
    EXPECT_EQ(motor->controller.Get(), player->GetComponent<engine::CharacterCapsule>());

    auto* controller = player->GetComponent<TavoPlatformInputController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->autoRotate);
    EXPECT_FLOAT_EQ(controller->maxRotationSpeed, 90.0f);
    EXPECT_EQ(controller->motor.Get(), motor);

    auto* constraint = world.Find("Corridor")->GetComponent<TavoConstrainToPlane>();
    ASSERT_NE(constraint, nullptr);
    EXPECT_TRUE(constraint->applyOnX);
    EXPECT_FALSE(constraint->applyOnZ);
    EXPECT_FLOAT_EQ(constraint->moveStrength, 3.0f);
    // The JSON gives this size only to the BoxCollider on the same object; the constraint has to
    // pick it up from there.
    EXPECT_EQ(constraint->theBoxColliderSize, glm::vec3(10.0f, 2.0f, 3.0f));
    EXPECT_EQ(constraint->thePlayer.Get(), player);
}

}  // namespace
}  // namespace game::test
