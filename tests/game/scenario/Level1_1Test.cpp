// The first stage as the player meets it: the drop-in at the spawn pad, the HUD's first showing,
// deaths and the game over as the save slot sees them, a checkpoint and the restart there with the
// saved bridge raised again, and the recorded run from the spawn pad to the goal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/levelplay/TavoInGameUIManager.h"
#include "game/levelplay/TavoTransitionManager.h"
#include "tests/support/HeadlessStage.h"
#include "tests/support/TempDir.h"

namespace game::test {
namespace {

constexpr const char* kStage = "level1-1";

class Level1_1Test : public ::testing::Test {
  protected:
    // The stage is loaded by each test, once it has set up the save slot the stage starts from.
    void SetUp() override { ASSERT_TRUE(stage.Ready()) << stage.Error(); }

    engine::Object* Get(const std::string& path) { return stage.Get(path); }
    void Run(float seconds) { stage.Run(seconds); }
    // Steps until `done` holds, at most `seconds`; whether it came. A `done` that holds already
    // takes no frame.
    bool RunUntil(float seconds, const std::function<bool()>& done) {
        return done() || stage.RunUntil(done, seconds);
    }
    engine::Object* Heroine() { return Get("PlayerContainer/Player"); }
    bool HeroineShown() { return Heroine()->ActiveInHierarchy(); }
    TavoInGameUIManager* Hud() { return TavoInGameUIManager::Find(world); }
    std::string Label(const char* key) { return TavoInGameUIManager::DumpLabels(world).value(key, "?"); }
    // Loads the stage and waits for the heroine to pop out of the spawn point.
    void EnterStage() {
        ASSERT_TRUE(world.LoadSceneNow(kStage));
        ASSERT_TRUE(RunUntil(5.0f, [&] { return HeroineShown(); })) << "the heroine never appeared";
    }
    // Puts the heroine into a volume long enough to be noticed, then clear of it.
    void Touch(const std::string& path) {
        stage.Teleport(Get(path)->GetTransform().Position() + glm::vec3(0.0f, 0.2f, 0.0f));
        Run(0.1f);
    }
    // A death reported by the world interaction, then everything up to the scene transition.
    TavoTransitionManager* DieAndWaitForTheTransition() {
        world.Find("HUDCanvas")->SendMessage("PlayerDead", {}, engine::Receiver::Required);
        TavoTransitionManager* transition = nullptr;
        RunUntil(8.0f, [&] {
            transition = TavoTransitionManager::Find(world);
            return transition && transition->IsLeaving();
        });
        return transition;
    }
    std::vector<int> SlotStars() {
        auto stars = TavoSaveSlotData::GetStars(std::string(kStage) + "stars");
        return {stars.begin(), stars.end()};
    }

    tavo::test::HeadlessStage stage{{.scene = kStage, .loadScene = false}};
    engine::World& world = stage.World();
};

TEST_F(Level1_1Test, TheHeroineDropsInAndTheHudShowsTheSlot) {
    TavoSaveSlotData::SetInt("lives", 7);
    TavoSaveSlotData::SetInt("coins", 42);
    ASSERT_TRUE(world.LoadSceneNow(kStage));
    Run(0.5f);
    {
        SCOPED_TRACE("held at the spawn point, the countdown waiting");
        EXPECT_FALSE(HeroineShown());
        EXPECT_TRUE(TavoGlobalVariables::pauseTimers);
        EXPECT_EQ(Label("coins"), "042");
        EXPECT_EQ(Label("lives"), "7");
        EXPECT_EQ(Label("timer"), "200");
        EXPECT_EQ(TavoSaveSlotData::GetString("continueLevel"), "NONE") << "a fresh start clears the record";
    }
    ASSERT_TRUE(RunUntil(5.0f, [&] { return HeroineShown(); }));
    {
        SCOPED_TRACE("popped out upward, the countdown running");
        Run(0.1f);
        EXPECT_GT(Heroine()->GetTransform().Position().y, 1.8f);
        EXPECT_FALSE(TavoGlobalVariables::pauseTimers);
        EXPECT_FALSE(Get("PlayerSpawnPoint")->ActiveSelf());
        Run(1.0f);
        EXPECT_EQ(Label("timer"), "199");
    }
}

// A death as the slot sees it: lives, coins, power-up, the stage's stars, the continue record, and
// which way the scene transition goes.
TEST_F(Level1_1Test, DeathsAndTheGameOverLeaveTheSlotAsTheRulesSay) {
    struct Case {
        const char* name;
        int lives;
        std::vector<int> stars;
        int expectLives, expectCoins;
        std::vector<int> expectStars;
        const char* expectScene;
    };
    const Case cases[] = {
        {"a life lost, unsecured stars lost", 3, {1, 2, 4}, 2, 37, {0, 2, 4}, kStage},
        {"the last life: game over", 0, {1, 2, 3}, 5, 0, {0, 0, 3}, "LevelSelect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TavoGlobalVariables::ResetToInitialValues();
        TavoSaveSlotData::SetInt("lives", c.lives);
        TavoSaveSlotData::SetInt("coins", 37);
        TavoSaveSlotData::SetInt("currentPowerUp", 2);
        std::vector<int32_t> stored(c.stars.begin(), c.stars.end());
        TavoSaveSlotData::SetIntArray(std::string(kStage) + "stars", stored);
        EnterStage();
        TavoGlobalVariables::currentPowerUp = 2;
        TavoTransitionManager* transition = DieAndWaitForTheTransition();
        ASSERT_NE(transition, nullptr);
        ASSERT_TRUE(transition->IsLeaving()) << "the death animation never asked for the transition";
        EXPECT_EQ(transition->transitionToScene, c.expectScene);
        EXPECT_EQ(TavoSaveSlotData::GetInt("lives"), c.expectLives);
        EXPECT_EQ(TavoSaveSlotData::GetInt("coins"), c.expectCoins);
        EXPECT_EQ(TavoSaveSlotData::GetInt("currentPowerUp"), 0);
        EXPECT_EQ(SlotStars(), c.expectStars);
        EXPECT_EQ(TavoSaveSlotData::GetString("continueLevel"), "NONE");
        EXPECT_EQ(Hud()->gameOver, c.lives == 0);
        EXPECT_EQ(world.GetTime().TimeScale(), 0.0f) << "the death is handled with time stopped";
    }
}

TEST_F(Level1_1Test, OneFallIsOneDeathAndTheGoalOutranksNothingOnceDying) {
    TavoSaveSlotData::SetInt("lives", 3);
    EnterStage();
    engine::Object* hud = world.Find("HUDCanvas");
    hud->SendMessage("PlayerDead");
    Run(0.2f);
    hud->SendMessage("PlayerDead");  // the body falls on into the pit's second volume
    hud->SendMessage("TriggerSummary");
    ASSERT_TRUE(RunUntil(3.0f, [&] { return Hud()->DeathHandled(); }));
    hud->SendMessage("PlayerDead");  // and once more while the death screen shows
    ASSERT_NE(DieAndWaitForTheTransition(), nullptr);
    EXPECT_EQ(TavoSaveSlotData::GetInt("lives"), 2);
    EXPECT_EQ(TavoTransitionManager::Find(world)->transitionToScene, kStage);
}

TEST_F(Level1_1Test, TheDeathWaitIsNotStretchedBySlowMotion) {
    EnterStage();
    world.Find("HUDCanvas")->SendMessage("PlayerDead");
    world.GetTime().SetTimeScale(0.01f);  // a slow motion running as she dies
    Run(1.7f);
    EXPECT_TRUE(Hud()->DeathHandled()) << "1.5 s of real time must be enough";
}

TEST_F(Level1_1Test, AfterTheCheckpointADeathRestartsThereWithTheBridgeRaised) {
    TavoSaveSlotData::SetInt("lives", 4);
    EnterStage();
    Run(6.0f);  // the pop-up's flight
    // The flag turned to face east, so the restart must face east too.
    Get("CheckpointFlag")->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    const glm::vec3 flag = Get("CheckpointFlag/Checkpoint")->GetTransform().Position();
    EXPECT_FALSE(Get("Bridge")->ActiveSelf()) << "the bridge waits for its switch";
    TavoGlobalVariables::stars = {1, 0, 0};
    TavoGlobalVariables::coins = 11;
    Touch("CheckpointFlag/Checkpoint");
    {
        SCOPED_TRACE("the checkpoint secures the star and writes the continue record");
        EXPECT_FALSE(Get("CheckpointFlag/Checkpoint")->ActiveSelf());
        EXPECT_EQ(SlotStars(), std::vector<int>({2, 0, 0}));
        EXPECT_EQ(TavoSaveSlotData::GetInt("coins"), 11);
        EXPECT_EQ(TavoSaveSlotData::GetString("continueLevel"), kStage);
        EXPECT_NEAR(TavoGlobalVariables::lastCheckpointAngle, 90.0f, 0.01f);
    }
    Touch("BridgeSwitch");
    ASSERT_TRUE(Get("Bridge")->ActiveSelf());
    ASSERT_NE(DieAndWaitForTheTransition(), nullptr);
    // The transition reloads the stage; the new heroine pops out of the spawn point moved onto the
    // flag.
    ASSERT_TRUE(RunUntil(6.0f, [&] { return world.SceneLoadHistory().size() >= 2; }));
    Run(0.05f);
    engine::Object* spawn = world.FindIncludingInactive("PlayerSpawnPoint");
    ASSERT_NE(spawn, nullptr);
    EXPECT_NEAR(spawn->GetTransform().Position().y, flag.y + 1.5f, 1e-3f);
    glm::vec3 placed = Heroine()->GetTransform().Position();
    EXPECT_NEAR(placed.x, flag.x, 1e-3f);
    EXPECT_NEAR(placed.y, flag.y + 1.5f + 1.67f, 1e-3f);
    EXPECT_NEAR(placed.z, flag.z, 1e-3f);
    EXPECT_FALSE(Get("Bridge")->ActiveSelf()) << "replayed at the drop-in, not before";
    ASSERT_TRUE(RunUntil(8.0f, [&] { return HeroineShown(); }));
    EXPECT_TRUE(Get("Bridge")->ActiveSelf()) << "the saved bridge is raised again";
    glm::vec3 facing = Heroine()->GetTransform().Forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-3f) << "she faces the way the flag does";
    EXPECT_FALSE(Get("CheckpointFlag/Checkpoint")->ActiveSelf()) << "the flag she restarts on is taken";
    EXPECT_EQ(TavoGlobalVariables::lives, 3);
    EXPECT_EQ(TavoGlobalVariables::stars, (StarArray{2, 0, 0}));
}

// The recorded run, played by the game itself as CI would: spawn pad to goal, the summary, and on
// to the level select.
TEST(Level1_1Run, TheRecordedRunReachesTheGoal) {
    namespace fs = std::filesystem;
    const engine::testing::TempDir out("tavo-level1-1-run");
    const std::string dump = (out / "dump.json").string();
    const std::string trace = (out / "trace.jsonl").string();
    const std::string command =
        std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null ") +
        TAVO_BINARY_DIR "/tavo --headless --scene level1-1 --frames 1700 --prefs :memory: " +
        "--input " TAVO_SOURCE_DIR "/tests/data/level1-1-run.jsonl --dump " + dump + " --trace " + trace +
        " > " + (out / "stdout.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    nlohmann::json report = nlohmann::json::parse(std::ifstream(dump));
    // Where she was last seen in the stage.
    nlohmann::json last;
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json frame = nlohmann::json::parse(line);
        if (frame["scene"] == kStage && frame.contains("player")) last = frame["player"];
    }

    ASSERT_FALSE(last.is_null());
    // Through the arch at z 106 on the hill, without a death on the way.
    EXPECT_GT(last["position"][2].get<float>(), 105.0f);
    EXPECT_GT(last["position"][1].get<float>(), 2.0f)
        << "on the hill (the goal holds her at its centre), not in the pit";
    EXPECT_EQ(report["global"]["lives"], 5);
    // The summary wrote the stage into the slot, paid the seconds left as coins, and cleared the
    // continue record that the checkpoint on the way had written.
    const nlohmann::json& prefs = report["prefs"];
    EXPECT_EQ(prefs["slot0level1-1isCompleted"], 1);
    const float completion = report["global"]["completionTime"].get<float>();
    EXPECT_NEAR(prefs["slot0level1-1bestTime"].get<float>(), completion, 1e-3f);
    EXPECT_LT(completion, 60.0f);
    EXPECT_EQ(prefs["slot0continueLevel"], "NONE");
    // A countdown of 200 s with well over 100 s left pays more than ten coins on top of the meadow's.
    EXPECT_GE(prefs["slot0coins"].get<int>(), 16);
    EXPECT_EQ(report["sceneLoads"], nlohmann::json::array({kStage, "LevelSelect"}))
        << "the goal leads on to the level select";
}

}  // namespace
}  // namespace game::test
