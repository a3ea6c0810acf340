// The pause menu on level1-1 as the player meets it: Menu opens it and freezes the stage, a second
// press inside the one-second guard does nothing, Restart asks first and then resets the stage's
// stars and continue record, and nothing pauses once the heroine has died.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/levelplay/TavoPauseMenu.h"
#include "tests/support/HeadlessStage.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

// Plays level1-1 without a window from a scripted keyboard and checks the pause flag, the time
// scale and the menu's objects at chosen moments. A test lists its presses, Start writes them to a
// script and builds the stage on it, and RunTo moves on to a time counted from that start. Times
// given to RunTo must therefore rise, and a test that starts a second stage must first set
// elapsed_ back to zero. Events that are not key presses, such as the heroine's death, are sent to
// the HUD as messages between two runs.
struct Press {
    double t;
    const char* action;
};

// What a press of kLoseFocus does instead: the player switches away for a tenth of a second.
constexpr const char* kLoseFocus = "lose focus";

// An input script of keyboard presses, each held for a tenth of a second, written to `path`.
std::string WriteScript(const std::filesystem::path& path, const std::vector<Press>& presses) {
    // Closed when the function returns, so the whole script is on disk before the stage opens it.
    std::ofstream out(path);
    out << R"({"t": 0, "device": "keyboard", "move": [0, 0], "held": []})"
        << "\n";
    for (const Press& p : presses) {
        // Made a string so that the text is compared and not the pointers.
        if (std::string(p.action) == kLoseFocus)
            out << R"({"t": )" << p.t << R"(, "device": "keyboard", "focus": false})"
                << "\n";
        else
            out << R"({"t": )" << p.t << R"(, "device": "keyboard", "move": [0, 0], "held": [")" << p.action
                << R"("]})"
                << "\n";
        // A press at 2.0 gives a line at 2.0 and its release at 2.1. Presses must be more than a
        // tenth apart and in order: 2.0 and 2.05 would write 2.0, 2.1, 2.05.
        out << R"({"t": )" << p.t + 0.1 << R"(, "device": "keyboard", "move": [0, 0], "held": []})"
            << "\n";
    }
    return path.string();
}

constexpr double kOpenAt = 2.0;  // well after the stage's reveal

class PauseMenu : public ::testing::Test {
  protected:
    void Start(const std::vector<Press>& presses) {
        stage_.reset();  // one stage at a time: they share the game's process-wide state
        stage_ = std::make_unique<tavo::test::HeadlessStage>(tavo::test::StageOptions{
            .scene = "level1-1", .seed = 3, .inputScript = WriteScript(folder_ / "input.jsonl", presses)});
        ASSERT_TRUE(stage_->Ready()) << stage_->Error();
    }
    // Runs until `t` seconds after the start.
    void RunTo(double t) { stage_->Run(t - elapsed_), elapsed_ = t; }
    float TimeScale() { return stage_->World().GetTime().TimeScale(); }
    TavoPauseMenu* Menu() { return stage_->World().Find("PausePanel")->GetComponent<TavoPauseMenu>(); }
    // Find passes over inactive objects, so null means hidden as well as absent.
    bool ContainerShown() { return stage_->World().Find("HUDCanvas/PausePanel/PauseContainer") != nullptr; }
    bool Shown(const char* path) { return stage_->World().Find(path) != nullptr; }
    engine::Object* Selected() {
        auto* events = engine::EventSystem::Current(stage_->World());
        return events ? events->Selected() : nullptr;
    }
    engine::Object* ResumeButton() {
        return stage_->World().Find("HUDCanvas/PausePanel/PauseContainer/Panel/ResumeButton");
    }

    // Declared before stage_, so it is destroyed after it and the stage never outlives its
    // script's folder.
    engine::testing::TempDir folder_{"tavo-pause"};
    std::unique_ptr<tavo::test::HeadlessStage> stage_;
    double elapsed_ = 0.0;
};

TEST_F(PauseMenu, MenuPausesAndASecondPressOnlyClosesItAfterTheGuard) {
    // The guard counts from the opening at 2.0: the press at 2.5 falls inside its second, the one
    // at 3.2 is past it.
    Start({{kOpenAt, "Menu"}, {kOpenAt + 0.5, "Menu"}, {kOpenAt + 1.2, "Menu"}});
    RunTo(kOpenAt - 0.1);
    EXPECT_FALSE(TavoGlobalVariables::isPaused);
    EXPECT_EQ(TimeScale(), 1.0f);
    RunTo(kOpenAt + 0.2);
    EXPECT_TRUE(TavoGlobalVariables::isPaused);
    EXPECT_TRUE(ContainerShown());
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_FALSE(stage_->World().Find("Padlink/TouchButtonJump")) << "touch controls hide while paused";
    RunTo(kOpenAt + 0.8);
    EXPECT_TRUE(TavoGlobalVariables::isPaused) << "the press at 0.5 s is inside the guard";
    RunTo(kOpenAt + 1.5);
    EXPECT_FALSE(TavoGlobalVariables::isPaused);
    EXPECT_FALSE(ContainerShown());
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(PauseMenu, TheMenuOpensAndClosesOnRealTimeAndTakesTheSelectionWhenItHasOpened) {
    // Opening is caught at 2.1 and finished by 2.5; closing, begun at 3.2, is caught at 3.25 and
    // finished by 3.6. The time scale is zero meanwhile, so an animation on the stage's clock
    // would never end.
    Start({{kOpenAt, "Menu"}, {kOpenAt + 1.2, "Menu"}});
    RunTo(kOpenAt + 0.1);
    EXPECT_TRUE(ContainerShown());
    EXPECT_NE(Selected(), ResumeButton()) << "the menu is still opening";
    RunTo(kOpenAt + 0.5);
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(Selected(), ResumeButton()) << "the end of the opening selects Resume";
    RunTo(kOpenAt + 1.25);
    EXPECT_TRUE(TavoGlobalVariables::isPaused) << "still closing";
    EXPECT_TRUE(ContainerShown());
    RunTo(kOpenAt + 1.6);
    EXPECT_FALSE(ContainerShown()) << "the closing ran with the stage's clock stopped";
}

TEST_F(PauseMenu, AnsweringNoClosesTheConfirmationAndItsShadeNoLongerCoversTheMenu) {
    // Move Down leaves Resume for the button that asks, and Submit at 2.8 opens the question.
    // Cancel waits until 4.2, because the message has a guard of its own that swallows early
    // answers.
    Start({{kOpenAt, "Menu"},
           {kOpenAt + 0.5, "Move Down"},
           {kOpenAt + 0.8, "Submit"},
           {kOpenAt + 2.2, "Cancel"}});
    RunTo(kOpenAt + 1.2);
    ASSERT_TRUE(Menu()->messageIsOpen);
    EXPECT_TRUE(Shown("HUDCanvas/PausePanel/MessagePanel/Shade"));
    EXPECT_TRUE(Shown("HUDCanvas/PausePanel/MessagePanel/Box/NoButton"));
    RunTo(kOpenAt + 2.8);
    EXPECT_FALSE(Menu()->messageIsOpen);
    EXPECT_FALSE(Shown("HUDCanvas/PausePanel/MessagePanel/Shade")) << "it would catch the pointer";
    EXPECT_FALSE(Shown("HUDCanvas/PausePanel/MessagePanel/Box"));
    EXPECT_TRUE(TavoGlobalVariables::isPaused);
    // The selection was on another button when the question opened, so it has been put back and
    // not just left alone.
    EXPECT_EQ(Selected(), ResumeButton());
}

TEST_F(PauseMenu, SwitchingAwayFromARunningStageOpensTheMenu) {
    Start({{kOpenAt, kLoseFocus}});
    RunTo(kOpenAt - 0.1);
    EXPECT_FALSE(TavoGlobalVariables::isPaused);
    RunTo(kOpenAt + 0.5);
    EXPECT_TRUE(TavoGlobalVariables::isPaused);
    EXPECT_TRUE(ContainerShown());
    EXPECT_EQ(TimeScale(), 0.0f);
    // The focus came back at 2.1, long before this.
    RunTo(kOpenAt + 3.0);
    EXPECT_TRUE(TavoGlobalVariables::isPaused) << "coming back leaves the menu open for the player";
}

TEST_F(PauseMenu, SwitchingAwayWhileTheMenuClosesOpensItAgain) {
    // Closed by Menu the stage stays paused until the close ends; by Resume it is unpaused at
    // once. Either way the player who switches away mid-close comes back to a frozen stage.
    for (const char* close : {"Menu", "Submit"}) {
        SCOPED_TRACE(close);
        // The new stage's clock starts at zero. Left at 5.5 from the first pass, the first RunTo
        // of the second would ask for 3.15 - 5.5, a negative run.
        elapsed_ = 0.0;
        // Opened at 2.0, closing from 3.1, switched away at 3.2 in mid-close. The last Menu at 5.0
        // is well past the guard of a menu opened again at 3.2.
        Start({{kOpenAt, "Menu"},
               {kOpenAt + 1.1, close},
               {kOpenAt + 1.2, kLoseFocus},
               {kOpenAt + 3.0, "Menu"}});
        // Between the close at 3.1 and the switch at 3.2. The two asserts make sure the menu
        // really is half closed, or the rest would only test a switch from a running or paused
        // stage.
        RunTo(kOpenAt + 1.15);
        ASSERT_TRUE(ContainerShown());
        ASSERT_FALSE(Menu()->animator->GetBool("open")) << "the menu is closing";
        RunTo(kOpenAt + 2.0);
        EXPECT_TRUE(TavoGlobalVariables::isPaused);
        EXPECT_TRUE(ContainerShown());
        EXPECT_EQ(TimeScale(), 0.0f);
        EXPECT_FALSE(stage_->World().Find("Padlink/TouchButtonJump")) << "touch controls hide again";
        RunTo(kOpenAt + 3.5);
        EXPECT_FALSE(TavoGlobalVariables::isPaused) << "the menu opened again closes as usual";
        EXPECT_EQ(TimeScale(), 1.0f);
    }
}

TEST_F(PauseMenu, SwitchingAwayAfterDeathOrAtTheGoalDoesNotPause) {
    for (const char* message : {"PlayerDead", "TriggerSummary"}) {
        SCOPED_TRACE(message);
        elapsed_ = 0.0;
        Start({{kOpenAt, kLoseFocus}});
        RunTo(kOpenAt - 0.5);
        // Sent at 1.5, half a second before the switch, so the menu already knows when the focus
        // goes.
        stage_->World().Find("HUDCanvas")->SendMessage(message);
        RunTo(kOpenAt + 0.5);
        EXPECT_FALSE(TavoGlobalVariables::isPaused);
        EXPECT_FALSE(ContainerShown());
    }
}

TEST_F(PauseMenu, SwitchingAwayWhilePausedChangesNothing) {
    // Past the one-second guard, then away and back; Menu right after still closes the menu, so
    // the switch neither reopened it nor restarted its guard.
    Start({{kOpenAt, "Menu"}, {kOpenAt + 1.1, kLoseFocus}, {kOpenAt + 1.3, "Menu"}});
    // Away at 3.1 and back at 3.2, but before the Menu press at 3.3.
    RunTo(kOpenAt + 1.25);
    EXPECT_TRUE(TavoGlobalVariables::isPaused);
    EXPECT_EQ(TimeScale(), 0.0f);
    // At 3.3 the menu has been open for 1.3 s. A guard restarted by the switch at 3.1 would be
    // only 0.2 s old and would swallow the press.
    RunTo(kOpenAt + 1.8);
    EXPECT_FALSE(TavoGlobalVariables::isPaused);
    EXPECT_FALSE(ContainerShown());
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(PauseMenu, PausingDuringTheRevealKeepsTheStageFrozenUntilTheMenuCloses) {
    // Menu comes while the reveal still holds the clock at zero. The end of the reveal would start
    // the clock again, and that must not undo the pause.
    Start({{0.05, "Menu"}, {2.0, "Menu"}});
    RunTo(1.5);  // the reveal is long over by now
    EXPECT_TRUE(TavoGlobalVariables::isPaused);
    EXPECT_EQ(TimeScale(), 0.0f);
    RunTo(2.3);
    EXPECT_FALSE(TavoGlobalVariables::isPaused);
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(PauseMenu, NoPauseOnceTheHeroineHasDied) {
    Start({{kOpenAt, "Menu"}});
    RunTo(kOpenAt - 0.5);
    stage_->World().Find("HUDCanvas")->SendMessage("PlayerDead");
    RunTo(kOpenAt + 0.3);
    EXPECT_FALSE(TavoGlobalVariables::isPaused);
    EXPECT_FALSE(ContainerShown());
}

TEST_F(PauseMenu, RestartAsksFirstThenClearsTheUnsavedStarsAndTheContinueRecordAndReloads) {
    // The question is opened by the OnRestart call at 2.3, so Submit at 2.6 comes 0.3 s into its
    // guard and the one at 3.6 comes 1.3 s after it, as the answer.
    Start({{kOpenAt, "Menu"}, {kOpenAt + 0.6, "Submit"}, {kOpenAt + 1.6, "Submit"}});
    RunTo(kOpenAt - 0.5);
    // The restart keeps a 4 and sets the 1 and the 2 back to 0, which is why all three values are
    // here.
    TavoGlobalVariables::stars = {1, 2, 4};
    TavoGlobalVariables::coins = 37;
    TavoGlobalVariables::lastCheckpoint = {4.0f, 1.0f, 2.0f};
    TavoSaveSlotData::SetString("continueLevel", "level1-1");
    // The saved power-up and the running one differ on purpose: after the restart the running one
    // must have gone from 1 to the saved 2.
    TavoSaveSlotData::SetInt("currentPowerUp", 2);
    TavoGlobalVariables::currentPowerUp = 1;
    RunTo(kOpenAt + 0.3);
    // Called directly, so this test does not depend on the order of the menu's buttons.
    Menu()->OnRestart();
    RunTo(kOpenAt + 1.0);
    EXPECT_TRUE(Menu()->messageIsOpen) << "a Submit inside the message's guard is no answer";
    EXPECT_EQ(TavoSaveSlotData::GetString("continueLevel"), "level1-1");
    RunTo(kOpenAt + 1.75);
    EXPECT_EQ(TavoSaveSlotData::GetStars("level1-1stars"), (StarArray{0, 0, 4}));
    EXPECT_EQ(TavoSaveSlotData::GetString("continueLevel"), "NONE");
    EXPECT_EQ(TavoGlobalVariables::lastCheckpoint, glm::vec3(0.0f));
    EXPECT_EQ(TavoGlobalVariables::currentPowerUp, 2);
    RunTo(kOpenAt + 4.0);
    // One load from Start and one from the restart.
    const auto& loads = stage_->World().SceneLoadHistory();
    EXPECT_EQ(std::count(loads.begin(), loads.end(), "level1-1"), 2) << "the stage reloaded";
}

}  // namespace
}  // namespace game
