// Lookout Hill, world 1's last plain stage: the recorded run from the spawn pad over the crumbling
// slabs, up the jump pad to the ledge, up the high step with the wings, across on the raft, over the
// switched bridge and through the goal arch on the lookout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/scenario/RecordedRun.h"

namespace game::test {
namespace {

constexpr const char* kStage = "level1-4";
constexpr float kLedgeTop = 7.0f;
constexpr float kHighTop = 13.0f;

bool Passes(const RecordedRun& run, float z0, float z1, float minY) {
    return std::any_of(run.path.begin(), run.path.end(),
                       [&](const glm::vec3& p) { return p.z > z0 && p.z < z1 && p.y > minY; });
}

TEST(Level1_4, TheRecordedRunReachesTheGoalWithTheFirstStar) {
    RecordedRun run = PlayRecordedRun(kStage, 2500);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_FALSE(run.dump.is_discarded());
    ASSERT_FALSE(run.path.empty());
    EXPECT_EQ(run.dump["sceneLoads"], nlohmann::json::array({kStage, "LevelSelect"}))
        << "no death on the way, and the summary leads on to the level select";
    EXPECT_EQ(run.dump["prefs"]["slot0level1-4isCompleted"], 1);
    const std::vector<int> stars = run.SlotStars(kStage);
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_GE(stars[0], 3) << "the star on the path was found and earned at the summary";
    const float completion = run.dump["global"]["completionTime"].get<float>();
    EXPECT_GT(completion, 0.0f);
    EXPECT_LT(completion, StageStartTime(kStage)) << "finished inside the countdown";

    EXPECT_TRUE(Passes(run, 49.0f, 71.0f, kLedgeTop - 0.1f)) << "the jump pad threw her up onto the ledge";
    EXPECT_TRUE(Passes(run, 73.0f, 84.0f, kHighTop - 0.1f)) << "the double jump took her up the high step";
    EXPECT_TRUE(Passes(run, 88.0f, 96.0f, kHighTop - 0.5f)) << "she crossed the gap on the raft, not by falling";
    EXPECT_TRUE(Passes(run, 115.0f, 121.0f, kHighTop - 0.5f)) << "and over the last gap on the switched bridge";
    EXPECT_GT(run.path.back().z, 137.0f) << "last seen in the goal arch";
}

}  // namespace
}  // namespace game::test
