// The first stage of a new game lays the tutorial of the player's device over it, once, and slides
// it away only after the player has both moved and jumped.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/frontend/TavoTutorialSceneLoader.h"
#include "tests/game/frontend/FrontEndRun.h"

namespace game::testing {
namespace {

using Json = nlohmann::json;
using Loader = TavoTutorialSceneLoader;

TEST(TutorialVariant, FollowsTheDeviceAndThePlatform) {
    struct Case {
        int controllerClass;
        bool tv, desktop;
        int variant;
    };
    const Case cases[] = {
        {3, false, false, Loader::kController}, {0, false, false, Loader::kPhone},
        {4, false, false, Loader::kPhone},      {1, false, true, Loader::kDesktop},
        {3, false, true, Loader::kController},  {4, true, false, Loader::kTV},
        {3, true, false, Loader::kController},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Loader::ChooseVariant(c.controllerClass, c.tv, c.desktop), c.variant)
            << c.controllerClass << " tv " << c.tv << " desktop " << c.desktop;
}

class Tutorial : public FrontEndRun {
  protected:
    // Plays level1-1 as a new game with the stick held at `stick` and Jump pressed once at 1.5 s.
    Json NewGame(float stick, float seconds) {
        // One file per test: ctest runs the cases side by side.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const std::string script =
            (std::filesystem::temp_directory_path() / ("tavo-tutorial-" + name + ".jsonl")).string();
        std::ofstream out(script);
        out << R"({"t": 0, "device": "keyboard", "move": [0, 0], "held": []})"
            << "\n";
        out << R"({"t": 1.0, "device": "gamepad", "move": [)" << stick << R"(, 0], "held": []})"
            << "\n";
        out << R"({"t": 1.5, "device": "gamepad", "move": [)" << stick << R"(, 0], "held": ["Jump"]})"
            << "\n";
        out << R"({"t": 1.6, "device": "gamepad", "move": [)" << stick << R"(, 0], "held": []})"
            << "\n";
        out.close();
        TavoGlobalVariables::showTutorial = true;
        return PlayScript("level1-1", seconds, script);
    }
    static bool TutorialShown(const Json& dump) {
        for (const auto& o : dump["objects"])
            if (o["path"] == "TutorialCanvas") return o["active"].get<bool>();
        return false;
    }
};

TEST_F(Tutorial, AFullStickAndAJumpDismissItAfterTheWaitAndTheSlide) {
    Json early = NewGame(0.3f, 5.0f);
    EXPECT_TRUE(TutorialShown(early)) << "still waiting out the five seconds";
    EXPECT_FALSE(TavoGlobalVariables::showTutorial) << "shown once per new game";
    Json late = NewGame(0.3f, 10.0f);
    EXPECT_FALSE(TutorialShown(late));
}

TEST_F(Tutorial, AFaintStickWithAJumpKeepsIt) {
    Json dump = NewGame(0.2f, 10.0f);
    EXPECT_TRUE(TutorialShown(dump));
}

TEST_F(Tutorial, AStageEnteredAgainShowsNoTutorial) {
    Json dump = PlayScript("level1-1", 1.0f, "");
    EXPECT_FALSE(TutorialShown(dump));
    EXPECT_EQ(SceneLoads(dump), (std::vector<std::string>{"level1-1"}));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

class Story : public FrontEndRun {};

TEST_F(Story, TheStickPansThePictureAndSubmitLeavesForTheLevelSelect) {
    Json dump =
        Play("levelStory_Intro", 3.0f, {{1.0f, {"Move Right"}}, {1.1f, {"Move Right"}}, {2.0f, {"Submit"}}});
    EXPECT_EQ(SceneLoads(dump), (std::vector<std::string>{"levelStory_Intro", "LevelSelect"}));
}

}  // namespace
}  // namespace game::testing
