// Twilight Garden, world 1's special stage: the recorded run over the hops, the crumbling slabs, the
// pad, the high strip and the double jump to the goal island inside the tight countdown, and the two
// stars off its line.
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

constexpr const char* kStage = "level1-S";
constexpr float kStripTop = 9.0f;
constexpr float kTopTop = 15.0f;

TEST(Level1_S, TheRecordedRunBeatsTheClockWithTheFirstStar) {
    RecordedRun run = PlayRecordedRun(kStage, 1700);
    ASSERT_NO_FATAL_FAILURE(ExpectFinishedWithTheFirstStar(run, kStage));
    EXPECT_LE(StageStartTime(kStage), 60.0f) << "the special stage's clock is tight";
    const bool onStrip = std::any_of(run.path.begin(), run.path.end(), [](const glm::vec3& p) {
        return p.z > 49.0f && p.z < 60.0f && p.y > kStripTop - 0.1f && p.y < kStripTop + 0.3f;
    });
    EXPECT_TRUE(onStrip) << "the pad threw her up onto the high strip";
    EXPECT_GT(run.path.back().z, 87.0f) << "last seen in the goal arch";
    EXPECT_GT(run.path.back().y, kTopTop - 0.1f);
}

// Off the line: a held jump from the middle slab reaches the floating star (the fixture holds Jump
// from frame 470 to 500), and the hidden ledge's pad throws her home to the goal island with no help
// from the stick (it lands her by the arch, which may take her straight through it).
TEST(Level1_S, TheStarsOffTheLineCanBeTaken) {
    struct Case {
        const char* name;
        const char* script;
        glm::vec3 from;
        int starId;
        float endY, maxZ;
    };
    for (const Case& c : {Case{"a held jump from the middle slab",
                               "/tests/data/level1-S-jumps.jsonl",
                               {0.0f, 0.3f, 34.0f},
                               1,
                               -100.0f,
                               1000.0f},
                          Case{"the hidden pad back up", "", {0.0f, 10.3f, 94.2f}, -1, kTopTop, 91.8f}}) {
        SCOPED_TRACE(c.name);
        const std::string script = *c.script ? std::string(TAVO_SOURCE_DIR) + c.script : std::string();
        tavo::test::HeadlessStage stage({.scene = kStage, .inputScript = script});
        ASSERT_TRUE(stage.Ready()) << stage.Error();
        stage.Frames(465);
        engine::Object* heroine = stage.Player();
        ASSERT_TRUE(heroine && heroine->ActiveInHierarchy()) << "she has not dropped in yet";
        heroine->GetComponent<engine::CharacterCapsule>()->Teleport(c.from);
        stage.Frames(120);
        if (c.starId >= 0) {
            EXPECT_EQ(TavoGlobalVariables::stars[c.starId], 1) << "the star was found";
        } else {
            const glm::vec3 end = heroine->GetTransform().Position();
            EXPECT_GT(end.y, c.endY - 0.1f) << "back on the goal island (or in its arch), not fallen";
            EXPECT_LT(end.z, c.maxZ);
        }
    }
}

}  // namespace
}  // namespace game::test
