// Walker Woods, the stage of enemies and the double jump: the terrace and the goal plateau that only
// the wings climb, and the recorded run from the spawn pad over the walkers, past the chaser, up the
// terrace, along the ridge, up the high step, along the narrow path, through the clearing and the
// bully's gate, up onto the goal plateau and through the goal arch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
constexpr float kPlateauTop = 18.0f;

// The same run-up and two presses at the foot of the terrace and at the brink of the gap before
// the goal plateau: a held jump falls short of either top, the wings' second jump lands on it.
TEST(Level1_2, OnlyTheDoubleJumpClimbsTheTerraceAndThePlateau) {
    struct Place {
        const char* name;
        glm::vec3 start;  // past the wings box before it
        float top;
        float edge;  // where its top begins along the way
    };
    struct Case {
        const char* name;
        int powerUp;
        bool climbs;
    };
    for (const Place& place :
         {Place{"the terrace", {0.0f, 0.2f, 63.8f}, kTerraceTop, 66.0f},
          Place{"the goal plateau", {6.0f, kHighStepTop + 0.2f, 265.6f}, kPlateauTop, 269.0f}}) {
        for (const Case& c :
             {Case{"no power-up", 0, false}, Case{"the flower", 1, false}, Case{"the wings", 2, true}}) {
            SCOPED_TRACE(std::string(place.name) + ", " + c.name);
            tavo::test::HeadlessStage stage(
                {.scene = kStage,
                 .inputScript = std::string(TAVO_SOURCE_DIR) + "/tests/data/level1-2-terrace-climb.jsonl"});
            ASSERT_TRUE(stage.Ready()) << stage.Error();
            stage.Frames(465);
            engine::Object* heroine = stage.Player();
            ASSERT_TRUE(heroine && heroine->ActiveInHierarchy()) << "she has not dropped in yet";
            heroine->GetComponent<engine::CharacterCapsule>()->Teleport(place.start);
            TavoGlobalVariables::currentPowerUp = c.powerUp;
            heroine->SendMessage("UpdatePowerUps");
            float highest = place.start.y;
            for (int i = 0; i < 150; ++i) {
                stage.Frame();
                highest = std::max(highest, heroine->GetTransform().Position().y);
            }
            const glm::vec3 end = heroine->GetTransform().Position();
            if (c.climbs) {
                EXPECT_GT(end.y, place.top - 0.2f)
                    << "up on the top (on the plateau she runs on into the goal arch)";
                EXPECT_GT(end.z, place.edge + 0.5f);
            } else {
                EXPECT_LT(highest, place.top) << "a single jump must not reach the top";
                EXPECT_LT(end.z, place.edge) << "still at the foot of the wall, or fallen";
            }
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
    RecordedRun run = PlayRecordedRun(kStage, 3300);
    ASSERT_NO_FATAL_FAILURE(ExpectFinishedWithTheFirstStar(run, kStage));
    const bool onTerrace = std::any_of(run.path.begin(), run.path.end(), [](const glm::vec3& p) {
        return p.z > 67.0f && p.z < 89.0f && p.y > kTerraceTop - 0.1f;
    });
    EXPECT_TRUE(onTerrace) << "the way to the goal goes over the terrace";
    const bool onHighStep = std::any_of(run.path.begin(), run.path.end(), [](const glm::vec3& p) {
        return p.z > 120.0f && p.z < 130.0f && p.y > kHighStepTop - 0.1f;
    });
    EXPECT_TRUE(onHighStep) << "and up the high step, the double jump's second climb";
    const bool onNarrowPath = std::any_of(run.path.begin(), run.path.end(), [](const glm::vec3& p) {
        return p.z > 155.0f && p.z < 223.0f && std::abs(p.x) < 2.0f && p.y > kHighStepTop - 0.1f;
    });
    EXPECT_TRUE(onNarrowPath) << "then along the narrow path past the hill's checkpoint";
    EXPECT_GT(run.path.back().z, 277.0f) << "last seen in the goal arch";
    EXPECT_GT(run.path.back().y, kPlateauTop) << "on the goal plateau";
}

}  // namespace
}  // namespace game::test
