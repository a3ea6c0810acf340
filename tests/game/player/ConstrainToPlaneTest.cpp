// The plane constraint: inside its volume the heroine is nudged toward the centre line.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/player/TavoConstrainToPlane.h"
#include "tests/game/player/PlayerStage.h"

namespace game::test {
namespace {

// A corridor along X, its centre line at z = 0, 4 units wide; the heroine 1 unit off the line.
struct Corridor {
    PlayerStage stage{glm::vec3(0.0f, 0.02f, 1.0f)};
    TavoConstrainToPlane* constraint = nullptr;

    Corridor() {
        engine::Object* volume =
            stage.AddBox("Corridor", glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(120.0f, 2.0f, 4.0f));
        volume->GetComponent<engine::BoxCollider>()->isTrigger = true;
        constraint = volume->AddComponent<TavoConstrainToPlane>();
    }
};

TEST(ConstrainToPlane, FindsTheHeroineAndReadsItsBox) {
    Corridor corridor;
    EXPECT_EQ(corridor.constraint->thePlayer.Get(), corridor.stage.player);
    EXPECT_EQ(corridor.constraint->thePlayerController.Get(), corridor.stage.capsule);
    EXPECT_EQ(corridor.constraint->inputHandler.Get(), corridor.stage.pad);
    EXPECT_EQ(corridor.constraint->theBoxColliderSize, glm::vec3(120.0f, 2.0f, 4.0f));
}

TEST(ConstrainToPlane, NudgesAsStronglyAsTheStickIsPushed) {
    struct Case {
        const char* name;
        glm::vec2 stick;
        float nudgeSpeed;  // toward z = 0, units per second, at 1 unit off the line
    };
    const Case cases[] = {
        {"standing still", {0.0f, 0.0f}, 0.0f},
        {"full stick", {1.0f, 0.0f}, 2.0f},
        {"half stick", {0.5f, 0.0f}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Corridor corridor;
        PlayerStage& stage = corridor.stage;
        stage.Settle();
        ASSERT_TRUE(corridor.constraint->inTrigger);
        float z0 = stage.Feet().z;
        ASSERT_NEAR(z0, 1.0f, 0.01f);
        stage.pad->stick = c.stick;
        // One frame to write the stick, then exactly one physics step.
        stage.world.Step(0.0f);
        stage.world.Step(0.02f);
        EXPECT_NEAR(corridor.constraint->positionDelta.y, -c.nudgeSpeed / 2.0f, 0.02f);
        EXPECT_NEAR(stage.Feet().z - z0, -c.nudgeSpeed * 0.02f, 0.002f);
    }
}

TEST(ConstrainToPlane, FadesOutAtTheEdgeAndStopsOutside) {
    Corridor corridor;
    PlayerStage& stage = corridor.stage;
    stage.Settle();
    stage.pad->stick = glm::vec2(1.0f, 0.0f);
    // Drawn toward the line, she ends close to it.
    stage.Run(2.0);
    EXPECT_NEAR(stage.Feet().z, 0.0f, 0.05f);

    // Past the edge the volume lets go.
    stage.player->GetTransform().SetPosition(glm::vec3(stage.Feet().x, 0.02f, 4.0f));
    stage.Run(0.2);
    EXPECT_FALSE(corridor.constraint->inTrigger);
    float z = stage.Feet().z;
    stage.Run(0.2);
    EXPECT_NEAR(stage.Feet().z, z, 1e-4f);

    // Airborne-only volumes leave her alone on the ground.
    corridor.constraint->mustNotBeGrounded = true;
    stage.player->GetTransform().SetPosition(glm::vec3(stage.Feet().x, 0.02f, 1.0f));
    stage.Run(0.3);
    EXPECT_TRUE(corridor.constraint->inTrigger);
    EXPECT_NEAR(stage.Feet().z, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace game::test
