// Lookout Hill, world 1's last plain stage: the recorded run from the spawn pad over the crumbling
// slabs, up the jump pad to the ledge, up the high step with the wings, across on the raft, over the
// switched bridge and through the goal arch on the lookout.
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

constexpr const char* kStage = "level1-4";
constexpr float kLedgeTop = 7.0f;
constexpr float kHighTop = 13.0f;

bool Passes(const RecordedRun& run, float z0, float z1, float minY) {
    return std::any_of(run.path.begin(), run.path.end(),
                       [&](const glm::vec3& p) { return p.z > z0 && p.z < z1 && p.y > minY; });
}

// The two ways off the path: the dash over the crumbling stones to the islet's star (the fixture
// runs right from frame 470 to 562, then stands still), and the pad on the hidden ledge that throws
// her home to the lookout with no help from the stick. Both start once she has dropped in.
TEST(Level1_4, TheDetoursGetThereAndBack) {
    struct Case {
        const char* name;
        const char* script;  // the input fixture, or none
        glm::vec3 from;
        int starId;        // the star she finds on the way, or -1
        float minX, maxZ;  // where she must end up
        float endY;
    };
    for (const Case& c : {Case{"a dash over the stones to the islet",
                               "/tests/data/level1-4-detours.jsonl",
                               {5.0f, kLedgeTop + 0.2f, 61.5f},
                               1,
                               18.0f,
                               1000.0f,
                               kLedgeTop},
                          Case{"the hidden pad back up to the lookout",
                               "",
                               {0.0f, 8.3f, 148.2f},
                               -1,
                               -6.0f,
                               144.0f,
                               kHighTop}}) {
        SCOPED_TRACE(c.name);
        const std::string script = *c.script ? std::string(TAVO_SOURCE_DIR) + c.script : std::string();
        tavo::test::HeadlessStage stage({.scene = kStage, .inputScript = script});
        ASSERT_TRUE(stage.Ready()) << stage.Error();
        stage.Frames(465);
        engine::Object* heroine = stage.Player();
        ASSERT_TRUE(heroine && heroine->ActiveInHierarchy()) << "she has not dropped in yet";
        heroine->GetComponent<engine::CharacterCapsule>()->Teleport(c.from);
        stage.Frames(180);
        const glm::vec3 end = heroine->GetTransform().Position();
        EXPECT_TRUE(heroine->ActiveInHierarchy());
        EXPECT_NEAR(end.y, c.endY, 0.3f) << "standing, not falling";
        EXPECT_GT(end.x, c.minX);
        EXPECT_LT(end.z, c.maxZ);
        if (c.starId >= 0) {
            EXPECT_EQ(TavoGlobalVariables::stars[c.starId], 1) << "the islet's star was found";
        }
    }
}

TEST(Level1_4, TheRecordedRunReachesTheGoalWithTheFirstStar) {
    RecordedRun run = PlayRecordedRun(kStage, 2500);
    ASSERT_NO_FATAL_FAILURE(ExpectFinishedWithTheFirstStar(run, kStage));

    EXPECT_TRUE(Passes(run, 49.0f, 71.0f, kLedgeTop - 0.1f)) << "the jump pad threw her up onto the ledge";
    EXPECT_TRUE(Passes(run, 73.0f, 84.0f, kHighTop - 0.1f)) << "the double jump took her up the high step";
    EXPECT_TRUE(Passes(run, 88.0f, 96.0f, kHighTop - 0.5f))
        << "she crossed the gap on the raft, not by falling";
    EXPECT_TRUE(Passes(run, 115.0f, 121.0f, kHighTop - 0.5f))
        << "and over the last gap on the switched bridge";
    EXPECT_GT(run.path.back().z, 137.0f) << "last seen in the goal arch";
}

}  // namespace
}  // namespace game::test
