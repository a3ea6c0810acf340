// The boss stage as the player meets it, played from the recorded run: the entrance skipped with
// Jump, three hits on the boss's crown, its collapse and the death sequence on the clock, the goal
// rising eight seconds later, and the summary taking her back to the level select.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/core/StarCodes.h"
#include "game/enemies/TavoBossMasterBehaviour.h"
#include "tests/support/HeadlessStage.h"
#include "tests/support/TempDir.h"

namespace game::test {
namespace {

// Both tests here feed the same recorded input to the same scene, but look at it from different
// sides. The first steps the stage in-process, so it can read the boss's hit points and the
// objects' active state between steps and check when each change falls. The second starts the
// built game as a separate process and sees only its exit status and the JSON it dumps. A new
// recording therefore has to satisfy both the time windows of the first and the final totals of
// the second.
constexpr const char* kStage = "level1-B";
constexpr const char* kRun = TAVO_SOURCE_DIR "/tests/data/level1-B-run.jsonl";

// A path that matches nothing reads as inactive, the same as an object that is switched off, so a
// false result alone does not show that the object exists.
bool Active(engine::World& world, const char* path) {
    engine::Object* o = world.FindIncludingInactive(path);
    return o && o->ActiveInHierarchy();
}

TEST(Level1_B, TheRecordedFightEndsOnTheDeathSequenceClock) {
    tavo::test::HeadlessStage stage({.scene = kStage, .inputScript = kRun});
    ASSERT_TRUE(stage.Ready()) << stage.Error();
    engine::World& world = stage.World();
    auto* master = world.Find("Boss")->GetComponent<TavoBossMasterBehaviour>();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->HitPoints(), 3) << "three phases, three hits";
    ASSERT_TRUE(stage.RunUntil([&] { return master->FightStarted(); }, 4.0)) << "the skip never came";
    EXPECT_FALSE(Active(world, "IntroBanner")) << "the skip (id 200) takes the boss's name card away";
    ASSERT_TRUE(stage.RunUntil([&] { return master->HitPoints() == 2; }, 8.0));
    ASSERT_TRUE(stage.RunUntil([&] { return master->HitPoints() == 1; }, 10.0));
    ASSERT_TRUE(stage.RunUntil([&] { return master->HitPoints() == 0; }, 10.0));
    // Zero point for the checks below, taken as soon as the last hit point is seen gone.
    const double hit = stage.Now();
    {
        SCOPED_TRACE("the hurt animation, then the collapse and the fireworks (id 100)");
        // The two steps bracket the collapse: still standing 0.4 s after the hit, down by 0.6 s.
        stage.Run(0.4);
        EXPECT_TRUE(Active(world, "Boss/Body"));
        EXPECT_FALSE(Active(world, "Fireworks"));
        stage.Run(0.2);
        EXPECT_FALSE(Active(world, "Boss/Body"));
        EXPECT_TRUE(Active(world, "Boss/BossDown"));
        EXPECT_TRUE(Active(world, "Fireworks"));
        EXPECT_FALSE(Active(world, "GoalArch"));
    }
    {
        SCOPED_TRACE("8.5 s after the hit: 100 off, 200 on, and the goal rises");
        // Subtracting the time already spent keeps the steps above from adding up: with about 0.6
        // s gone this runs 7.8 s more, to 8.4 s after the hit. The next 0.2 s then crosses the 8.5
        // s mark.
        stage.Run(8.4 - (stage.Now() - hit));
        EXPECT_TRUE(Active(world, "Fireworks"));
        EXPECT_FALSE(Active(world, "GoalArch"));
        stage.Run(0.2);
        EXPECT_FALSE(Active(world, "Fireworks"));
        EXPECT_TRUE(Active(world, "GoalArch"));
    }
    ASSERT_TRUE(stage.RunUntil(
        [&] { return world.ActiveScene() && world.ActiveScene()->Name() == "LevelSelect"; }, 25.0))
        << "the summary never led back to the level select";
}

// The recording played by the game itself as CI would, read from its dump.
TEST(Level1_B, TheRecordedRunBeatsTheBossAndReachesTheGoal) {
    namespace fs = std::filesystem;
    const engine::testing::TempDir out("tavo-level1-B-run");
    const std::string dump = (out / "dump.json").string();
    const std::string command =
        std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null ") +
        TAVO_BINARY_DIR "/tavo --headless --scene level1-B --frames 2400 --prefs :memory: " + "--input " +
        kRun + " --dump " + dump + " > " + (out / "stdout.txt").string() + " 2>&1";
    // A non-zero exit status ends the test here, before the dump is read.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    nlohmann::json report = nlohmann::json::parse(std::ifstream(dump));

    // The whole array is compared, so an extra load, such as the stage starting over, fails as
    // surely as a missing one.
    EXPECT_EQ(report["sceneLoads"], nlohmann::json::array({kStage, "LevelSelect"}))
        << "no death on the way, and the goal leads through the summary to the level select";
    EXPECT_EQ(report["global"]["lives"], 5);
    EXPECT_EQ(report["prefs"]["slot0level1-BisCompleted"], 1);
    EXPECT_LT(report["prefs"]["slot0level1-BbestTime"].get<float>(), 60.0f);
    EXPECT_EQ(report["global"]["stars"][0], kStarEarned)
        << "the star over the crown, caught on a bounce, is earned at the summary";
    int hits = 0;
    // Each comparison adds 0 or 1, so a log line counts once however often it holds the text.
    for (const auto& line : report["log"])
        hits += line.get<std::string>().find("[Boss] hit") != std::string::npos;
    EXPECT_EQ(hits, 3);
}

}  // namespace
}  // namespace game::test
