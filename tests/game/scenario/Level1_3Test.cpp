// Sunset Ferries, the stage of moving and collapsing platforms and switches: what the recorded run
// sets going on its way (the raft carries her, the crumbling slabs fall behind her, the metal
// switch brings the gliding bridge, the ferry she passed by stays moored, the landing's checkpoint
// takes her, the chain of rafts carries her on, the islet's switch brings its own bridge), and the
// run itself from the spawn pad, over the liner's gap, along the chain and the slab stair and
// through the goal arch to the level select.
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

constexpr const char* kStage = "level1-3";

glm::vec3 At(engine::World& world, const char* path) {
    engine::Object* o = world.FindIncludingInactive(path);
    return o ? o->GetTransform().Position() : glm::vec3(1e9f);
}

TEST(Level1_3, ThePlatformsOnTheWayAnswerTheRun) {
    tavo::test::HeadlessStage stage(
        {.scene = kStage, .inputScript = std::string(TAVO_SOURCE_DIR) + "/tests/data/level1-3-run.jsonl"});
    ASSERT_TRUE(stage.Ready()) << stage.Error();
    engine::World& world = stage.World();
    const glm::vec3 ferry = At(world, "Ferry");
    const glm::vec3 bridge = At(world, "GlideBridge");
    ASSERT_LT(bridge.x, -6.0f) << "the bridge starts out of the way";
    {
        SCOPED_TRACE("the raft carries her over the first gap");
        ASSERT_TRUE(stage.RunUntil(
            [&] { return stage.Player() && stage.Player()->GetTransform().Position().z > 34.0f; }, 20.0));
        EXPECT_GT(stage.Player()->GetTransform().Position().y, -0.5f)
            << "she crossed on the raft, not by falling";
    }
    {
        SCOPED_TRACE("the slabs she runs over crumble behind her");
        ASSERT_TRUE(
            stage.RunUntil([&] { return stage.Player()->GetTransform().Position().z > 62.0f; }, 10.0));
        engine::Object* slabCollider = world.FindIncludingInactive("Crumble1/Collider");
        ASSERT_NE(slabCollider, nullptr);
        EXPECT_TRUE(stage.RunUntil([&] { return !slabCollider->ActiveInHierarchy(); }, 3.0));
    }
    {
        SCOPED_TRACE("without the switch, the gap to the goal lawn stays open");
        ASSERT_TRUE(
            stage.RunUntil([&] { return stage.Player()->GetTransform().Position().z > 71.0f; }, 10.0));
        EXPECT_NEAR(At(world, "GlideBridge").x, bridge.x, 0.01f);
    }
    {
        SCOPED_TRACE("landing on the metal switch brings the bridge across the gap");
        ASSERT_TRUE(stage.RunUntil([&] { return std::abs(At(world, "GlideBridge").x) < 0.05f; }, 8.0));
        EXPECT_NEAR(At(world, "GlideBridge").z, 82.0f, 0.05f);
    }
    EXPECT_NEAR(glm::distance(At(world, "Ferry"), ferry), 0.0f, 0.01f)
        << "the ferry waits for its own switch";
    {
        SCOPED_TRACE("the landing's checkpoint, where the liner brings her");
        ASSERT_TRUE(
            stage.RunUntil([&] { return stage.Player()->GetTransform().Position().z > 125.0f; }, 30.0));
        EXPECT_NEAR(glm::distance(TavoGlobalVariables::lastCheckpoint, glm::vec3(0.0f, 0.0f, 123.0f)), 0.0f,
                    0.01f);
    }
    {
        SCOPED_TRACE("the three rafts of the chain carry her out, across and on to the slabs");
        ASSERT_TRUE(
            stage.RunUntil([&] { return stage.Player()->GetTransform().Position().z > 177.5f; }, 20.0));
        const glm::vec3 at = stage.Player()->GetTransform().Position();
        EXPECT_GT(at.y, -0.5f);
        EXPECT_NEAR(at.x, 12.0f, 1.5f) << "carried across to the right";
    }
    {
        SCOPED_TRACE("the islet's bridge waits for the islet's switch, then spans the gap");
        const glm::vec3 lock = At(world, "LockBridge");
        ASSERT_TRUE(
            stage.RunUntil([&] { return stage.Player()->GetTransform().Position().z > 193.0f; }, 10.0));
        EXPECT_NEAR(At(world, "LockBridge").x, lock.x, 0.01f) << "not moved by the first switch";
        ASSERT_TRUE(stage.RunUntil([&] { return std::abs(At(world, "LockBridge").x - 3.5f) < 0.05f; }, 8.0));
        EXPECT_LT(stage.Player()->GetTransform().Position().z, 205.0f) << "it came before she left the islet";
    }
}

// The detour off the dock: a hop onto the metal switch sets the ferry going; she boards it when it
// comes back in, rides it out to the lagoon islet and picks up the second star there.
TEST(Level1_3, TheFerrySwitchTakesHerToTheIsletStar) {
    tavo::test::HeadlessStage stage(
        {.scene = kStage,
         .inputScript = std::string(TAVO_SOURCE_DIR) + "/tests/data/level1-3-ferry-star.jsonl"});
    ASSERT_TRUE(stage.Ready()) << stage.Error();
    stage.Frames(1950);
    ASSERT_NE(stage.Player(), nullptr);
    const glm::vec3 at = stage.Player()->GetTransform().Position();
    EXPECT_LT(at.x, -23.0f) << "on the islet";
    EXPECT_GT(at.y, -0.5f);
    EXPECT_EQ(TavoGlobalVariables::stars[1], 1) << "the islet's star";
    EXPECT_EQ(TavoGlobalVariables::stars[0], 0) << "the detour leaves the dock before the path's star";
}

// The hidden star: between the pines at the goal lawn's far edge she hops down onto the low ledge,
// takes the star and jumps back up.
TEST(Level1_3, TheHiddenLedgeStarBehindThePines) {
    tavo::test::HeadlessStage stage(
        {.scene = kStage,
         .inputScript = std::string(TAVO_SOURCE_DIR) + "/tests/data/level1-3-hidden-star.jsonl"});
    ASSERT_TRUE(stage.Ready()) << stage.Error();
    stage.Frames(465);
    engine::Object* heroine = stage.Player();
    ASSERT_TRUE(heroine && heroine->ActiveInHierarchy()) << "she has not dropped in yet";
    heroine->GetComponent<engine::CharacterCapsule>()->Teleport({3.0f, 0.2f, 227.9f});
    stage.Frames(90);
    EXPECT_EQ(TavoGlobalVariables::stars[2], 1) << "the ledge's star";
    EXPECT_NEAR(heroine->GetTransform().Position().y, -2.5f, 0.2f) << "on the ledge";
    stage.Frames(150);
    EXPECT_NEAR(heroine->GetTransform().Position().y, 0.0f, 0.2f) << "back up on the goal lawn";
}

TEST(Level1_3, TheRecordedRunReachesTheGoalWithTheFirstStar) {
    RecordedRun run = PlayRecordedRun(kStage, 4100);
    ASSERT_NO_FATAL_FAILURE(ExpectFinishedWithTheFirstStar(run, kStage));
    const float lowest =
        std::min_element(run.path.begin(), run.path.end(), [](const glm::vec3& a, const glm::vec3& b) {
            return a.y < b.y;
        })->y;
    EXPECT_GT(lowest, -0.5f) << "every crossing made on a platform";
    EXPECT_GT(run.path.back().z, 225.0f) << "last seen in the goal arch";
}

}  // namespace
}  // namespace game::test
