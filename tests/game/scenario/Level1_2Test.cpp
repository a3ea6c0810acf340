// Walker Woods, the stage of enemies and the double jump: the terrace that only the wings climb,
// and the recorded run from the spawn pad over the walkers, past the chaser, up the terrace, along the
// ridge, up the high step and through the goal arch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterCapsule.h"
#include "game/core/TavoGlobalVariables.h"
#include "tests/game/scenario/RecordedRun.h"
#include "tests/support/HeadlessStage.h"

namespace game::test {
namespace {

constexpr const char* kStage = "level1-2";
constexpr float kTerraceTop = 6.0f;
constexpr float kHighStepTop = 12.0f;

// The same run-up and two presses at the terrace's foot: a held jump falls short of its top,
// the wings' second jump lands on it.
TEST(Level1_2, OnlyTheDoubleJumpClimbsTheTerrace) {
    struct Case {
        const char* name;
        int powerUp;
        bool climbs;
    };
    for (const Case& c :
         {Case{"no power-up", 0, false}, Case{"the flower", 1, false}, Case{"the wings", 2, true}}) {
        SCOPED_TRACE(c.name);
        tavo::test::HeadlessStage stage(
            {.scene = kStage,
             .inputScript = std::string(TAVO_SOURCE_DIR) + "/tests/data/level1-2-terrace-climb.jsonl"});
        ASSERT_TRUE(stage.Ready()) << stage.Error();
        stage.Frames(465);
        engine::Object* heroine = stage.Player();
        ASSERT_TRUE(heroine && heroine->ActiveInHierarchy()) << "she has not dropped in yet";
        // Past the wings box, a short run from the terrace's wall.
        heroine->GetComponent<engine::CharacterCapsule>()->Teleport({0.0f, 0.2f, 63.8f});
        TavoGlobalVariables::currentPowerUp = c.powerUp;
        heroine->SendMessage("UpdatePowerUps");
        float highest = 0.0f;
        for (int i = 0; i < 150; ++i) {
            stage.Frame();
            highest = std::max(highest, heroine->GetTransform().Position().y);
        }
        const glm::vec3 end = heroine->GetTransform().Position();
        if (c.climbs) {
            EXPECT_NEAR(end.y, kTerraceTop, 0.2f) << "standing on the terrace";
            EXPECT_GT(end.z, 66.5f);
        } else {
            EXPECT_LT(highest, kTerraceTop) << "a single jump must not reach the top";
            EXPECT_LT(end.z, 66.0f) << "still at the foot of the wall";
        }
    }
}

// The hidden star: from the terrace's left edge she hops down onto the low ledge, takes the star and
// jumps back up with a single jump (the wings are not needed to come back).
TEST(Level1_2, TheHiddenLedgeStarAndTheWayBackUp) {
    tavo::test::HeadlessStage stage(
        {.scene = kStage,
         .inputScript = std::string(TAVO_SOURCE_DIR) + "/tests/data/level1-2-hidden-star.jsonl"});
    ASSERT_TRUE(stage.Ready()) << stage.Error();
    stage.Frames(465);
    engine::Object* heroine = stage.Player();
    ASSERT_TRUE(heroine && heroine->ActiveInHierarchy()) << "she has not dropped in yet";
    heroine->GetComponent<engine::CharacterCapsule>()->Teleport({-4.5f, kTerraceTop + 0.2f, 82.6f});
    stage.Frames(60);
    EXPECT_EQ(TavoGlobalVariables::stars[2], 1) << "the ledge's star";
    EXPECT_NEAR(heroine->GetTransform().Position().y, 3.0f, 0.2f) << "on the ledge";
    stage.Frames(120);
    const glm::vec3 at = heroine->GetTransform().Position();
    EXPECT_NEAR(at.y, kTerraceTop, 0.2f) << "back up on the terrace";
    EXPECT_GT(at.x, -6.0f);
    EXPECT_EQ(TavoGlobalVariables::currentPowerUp, 0) << "without the wings";
}

// The bully's star: a hop from the glade up onto the yard and a dash along its far side to the
// corner where the star waits.
TEST(Level1_2, TheBullysYardStarIsReachedFromTheGlade) {
    tavo::test::HeadlessStage stage(
        {.scene = kStage,
         .inputScript = std::string(TAVO_SOURCE_DIR) + "/tests/data/level1-2-bully-star.jsonl"});
    ASSERT_TRUE(stage.Ready()) << stage.Error();
    stage.Frames(465);
    engine::Object* heroine = stage.Player();
    ASSERT_TRUE(heroine && heroine->ActiveInHierarchy()) << "she has not dropped in yet";
    heroine->GetComponent<engine::CharacterCapsule>()->Teleport({10.5f, 0.2f, 57.0f});
    stage.Frames(90);
    EXPECT_EQ(TavoGlobalVariables::stars[1], 1) << "the yard's star";
    EXPECT_NEAR(heroine->GetTransform().Position().y, 1.5f, 0.2f) << "on the yard";
}

TEST(Level1_2, TheRecordedRunReachesTheGoalWithTheFirstStar) {
    RecordedRun run = PlayRecordedRun(kStage, 2300);
    ASSERT_NO_FATAL_FAILURE(ExpectFinishedWithTheFirstStar(run, kStage));
    const bool onTerrace = std::any_of(run.path.begin(), run.path.end(), [](const glm::vec3& p) {
        return p.z > 67.0f && p.z < 89.0f && p.y > kTerraceTop - 0.1f;
    });
    EXPECT_TRUE(onTerrace) << "the way to the goal goes over the terrace";
    const bool onHighStep = std::any_of(run.path.begin(), run.path.end(), [](const glm::vec3& p) {
        return p.z > 120.0f && p.z < 130.0f && p.y > kHighStepTop - 0.1f;
    });
    EXPECT_TRUE(onHighStep) << "and up the high step, the double jump's second climb";
    EXPECT_GT(run.path.back().z, 144.0f) << "last seen in the goal arch";
}

}  // namespace
}  // namespace game::test
