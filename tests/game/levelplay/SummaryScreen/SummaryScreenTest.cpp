// The stage summary as the save slot and the player see it: the time and the record, the stars,
// the seconds left paid out as coins and lives, skipping, and a summary whose animation stalls.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/ui/Text.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/input/TavoInputHandler.h"
#include "game/levelplay/TavoInGameUIManager.h"
#include "game/levelplay/TavoSummaryScreen.h"
#include "tests/game/levelplay/ShippedContent.h"
#include "tests/support/HeadlessStage.h"

namespace game::testing {
namespace {

// Runs the summary on a headless stage and compares the labels, the save slot and the scene it
// leaves for with a finished run's values. Enter loads the stage, the test then writes the run
// into TavoGlobalVariables, ReachGoal opens the summary, and RunToTheEnd steps frames until
// exitInitiated is set. The order matters: the run's values go in after Enter and before
// ReachGoal, and the slot's results are read once the summary has ended.
constexpr const char* kStage = "level1-1";

// The shipped HUD and scene transition in a scene named after the first stage, so its per-stage
// keys are the real ones, with the input handler the summary reads Jump from; on a headless stage
// over a content folder of the test's own, so the stage is only what the summary needs.
class Summary : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test goes on with a stage
        // that did not start.
        ASSERT_TRUE(stage.Ready()) << stage.Error();
        TavoGlobalVariables::localizedText["new best!"] = "new best!";
    }

    // Hands back the folder it was given, so the scenes can be written inside the initializer of
    // `stage`, before the stage is pointed at the folder.
    static const LinkedContent& WithScenes(const LinkedContent& content) {
        content.WriteScene("LevelSelect", "");
        content.WriteScene(kStage, R"({"prefab": "HUDCanvas"}, {"prefab": "SceneTransition"},
                 {"name": "PadlinkInputRelay", "components": [{"type": "TavoPadlinkRelay"}, {"type": "TavoInputHandler"}]})");
        return content;
    }
    void Frames(int count) { stage.Frames(count); }
    engine::PreferencesStore& Store() { return stage.App().Prefs(); }

    void Enter() {
        ASSERT_TRUE(world.LoadSceneNow(kStage));
        Frames(40);  // past the reveal
    }
    void ReachGoal() {
        // Goes through the HUD root by message, so the HUD's own handling of the goal is part of
        // what is tested.
        world.Find("HUDCanvas")->SendMessage("TriggerSummary", {}, engine::Receiver::Required);
    }
    TavoSummaryScreen* Screen() {
        // The lookup includes switched-off objects, so the screen is found before the summary
        // opens too. Once another scene has replaced the stage there may be none, hence the null
        // result.
        engine::Object* o = world.FindIncludingInactive("HUDCanvas/SummaryScreen");
        return o ? o->GetComponent<TavoSummaryScreen>() : nullptr;
    }
    bool LeftForLevelSelect() {
        for (const std::string& name : world.SceneLoadHistory())
            if (name == "LevelSelect") return true;
        return false;
    }
    // Real-time frames until the summary has left, at most `seconds`.
    bool RunToTheEnd(float seconds) {
        // Looks before each step and once more after the last, so a summary that has already left
        // costs no frames and one that leaves on the final frame still counts.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (Screen() && Screen()->exitInitiated) return true;
            Frames(1);
        }
        return Screen() && Screen()->exitInitiated;
    }
    std::string Text(const char* path) {
        engine::Object* o = world.FindIncludingInactive(std::string("HUDCanvas/SummaryScreen/Card/") + path);
        engine::Text* label = o ? o->GetComponent<engine::Text>() : nullptr;
        // A missing object or label gives a text that names the path, so the comparison fails with
        // the reason instead of crashing on a null pointer.
        return label ? label->text : std::string("<no label ") + path + ">";
    }

    // Must stay declared before `stage`: members are built in this order, and the stage's
    // initializer writes scenes into this folder. Destruction runs in reverse, so the stage is
    // gone before its folder is.
    LinkedContent content_{{"prefabs", "animators", "clips", "sounds", "materials", "ui"}};
    // The stage scene is not loaded here, because a test first prepares the store and the globals
    // and then calls Enter.
    tavo::test::HeadlessStage stage{
        {.scene = kStage, .dt = kFrame, .content = WithScenes(content_).Root().string(), .loadScene = false}};
    engine::World& world = stage.World();
    engine::LogCapture log;
};

TEST_F(Summary, TheSlotAfterTheSummary) {
    struct Case {
        const char* name;
        float secondsLeft;
        int coins, lives;
        bool holdJump;
        StarArray stars;
        float storedBest;  // 0: none stored yet
        float completion;
        int expectCoins, expectLives;
        StarArray expectStars;
        float expectBest;
        const char* expectTimeLabel;
    };
    // Each full ten seconds left is a coin and a hundred coins are a life: 47 s pays 4, so 10
    // becomes 14. Less than ten seconds counts as ten, so 2.2 s pays 1. With 2005 s there are 200
    // coins; 99 + 200 = 299 leaves 99 coins and two more lives. Stars of 1 or 2 become 3, while 0
    // and 4 stay as they are.
    const Case cases[] = {
        {"first completion, 47 s pays 4 coins",
         47.0f,
         10,
         3,
         false,
         {2, 0, 1},
         0,
         83.47f,
         14,
         3,
         {3, 0, 3},
         83.47f,
         "83.47 new best!"},
        {"3 s still pays one coin",
         2.2f,
         10,
         3,
         false,
         {0, 0, 0},
         0,
         50.0f,
         11,
         3,
         {0, 0, 0},
         50.0f,
         "50.00 new best!"},
        {"the fourth coin of 96 is a life",
         40.0f,
         96,
         3,
         false,
         {4, 4, 0},
         0,
         50.0f,
         0,
         4,
         {4, 4, 0},
         50.0f,
         "50.00 new best!"},
        {"holding Jump pays the same",
         40.0f,
         96,
         3,
         true,
         {1, 0, 0},
         0,
         50.0f,
         0,
         4,
         {3, 0, 0},
         50.0f,
         "50.00 new best!"},
        {"a slower run keeps the record",
         60.0f,
         0,
         3,
         false,
         {0, 0, 0},
         83.47f,
         90.0f,
         6,
         3,
         {0, 0, 0},
         83.47f,
         "90.00"},
        {"a skipped payout over two hundreds",
         2005.0f,
         99,
         3,
         true,
         {0, 0, 0},
         0,
         50.0f,
         99,
         5,
         {0, 0, 0},
         50.0f,
         "50.00 new best!"},
    };
    std::map<std::string, double> secondsShown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world and one store, so each starts from an emptied store and reset
        // globals; otherwise the record of one case would decide the label of the next.
        Store().DeleteAll();
        TavoGlobalVariables::ResetToInitialValues();
        TavoGlobalVariables::localizedText["new best!"] = "new best!";
        // A zero writes nothing instead of storing 0, so the summary meets a slot that really has
        // no record.
        if (c.storedBest > 0) TavoSaveSlotData::SetFloat(std::string(kStage) + "bestTime", c.storedBest);
        // Set to the stage so that the NONE expected at the end can only come from the summary.
        TavoSaveSlotData::SetString("continueLevel", kStage);
        Enter();
        world.Find("PadlinkInputRelay")->GetComponent<TavoInputHandler>()->jumpOverride = c.holdJump;
        // Written after the reveal, so nothing the load or its 40 frames do to these values can
        // shift the expected sums.
        TavoGlobalVariables::timer = c.secondsLeft;
        TavoGlobalVariables::completionTime = c.completion;
        TavoGlobalVariables::coins = c.coins;
        TavoGlobalVariables::lives = c.lives;
        TavoGlobalVariables::stars = c.stars;
        // Any place other than the origin will do; it makes the zero checked below a real reset.
        TavoGlobalVariables::lastCheckpoint = {4, 5, 6};
        ReachGoal();
        Frames(3);
        EXPECT_EQ(Text("TimeRow/RunTime"), c.expectTimeLabel);
        // Measured in real time, because game time stands still while the time scale is 0.
        const double shownAt = world.GetTime().RealTime();
        // The limit lies below the 20 s safeguard, so a summary that only the safeguard would end
        // fails here.
        ASSERT_TRUE(RunToTheEnd(18.0f)) << "the summary never ended";
        secondsShown[c.name] = world.GetTime().RealTime() - shownAt;
        EXPECT_EQ(Screen()->hasSkipped, c.holdJump) << "the animation itself ended it, not the safeguard";
        EXPECT_EQ(TavoSaveSlotData::GetInt("coins"), c.expectCoins);
        EXPECT_EQ(TavoSaveSlotData::GetInt("lives"), c.expectLives);
        EXPECT_EQ(TavoSaveSlotData::GetStars(std::string(kStage) + "stars"), c.expectStars);
        EXPECT_NEAR(TavoSaveSlotData::GetFloat(std::string(kStage) + "bestTime"), c.expectBest, 1e-4f);
        EXPECT_TRUE(TavoSaveSlotData::GetBool(std::string(kStage) + "isCompleted"));
        EXPECT_EQ(TavoSaveSlotData::GetString("continueLevel"), "NONE");
        EXPECT_EQ(TavoGlobalVariables::lastCheckpoint, glm::vec3(0.0f));
        EXPECT_EQ(TavoGlobalVariables::lastCompletedLevel, kStage);
        EXPECT_EQ(world.GetTime().TimeScale(), 0.0f) << "the game stays frozen behind the summary";
        // 1.8 s for the scene transition to cover the stage and load the level select.
        Frames(90);
        EXPECT_TRUE(LeftForLevelSelect());
    }
    // Held Jump plays the animation five times as fast.
    EXPECT_LT(secondsShown["holding Jump pays the same"],
              secondsShown["the fourth coin of 96 is a life"] * 0.4);
}

TEST_F(Summary, TheBestTimeShowsNoTimeUntilThereIsOne) {
    // The stored 83.47 is faster than the run of 90, so the best row shows the stored time and the
    // run's label carries no mark of a new record.
    TavoSaveSlotData::SetFloat(std::string(kStage) + "bestTime", 83.47f);
    Enter();
    TavoGlobalVariables::completionTime = 90.0f;
    ReachGoal();
    Frames(3);
    EXPECT_EQ(Text("BestRow/BestTime"), "83.47");
    EXPECT_EQ(Text("TimeRow/RunTime"), "90.00");
}

// The same payout without any animation event: 47 s gives 4 coins, 96 + 4 = 100 turns into 0 coins
// and a third life, and the stars 2 and 1 become 3.
TEST_F(Summary, AStalledAnimationStillEndsWithEverythingPaid) {
    Enter();
    TavoGlobalVariables::timer = 47.0f;
    TavoGlobalVariables::coins = 96;
    TavoGlobalVariables::lives = 2;
    TavoGlobalVariables::stars = {2, 0, 1};
    ReachGoal();
    // One frame lets the summary open before its animator is switched off.
    Frames(1);
    // An animation that never gets to its events.
    world.FindIncludingInactive("HUDCanvas/SummaryScreen")
        ->GetComponent<engine::Animator>()
        ->SetEnabled(false);
    // About 19.5 s of frames, just short of the safeguard; the further second allowed below
    // reaches past 20 s.
    Frames(static_cast<int>(19.5f / kFrame));
    EXPECT_FALSE(Screen()->exitInitiated) << "too early for the safeguard";
    ASSERT_TRUE(RunToTheEnd(1.0f)) << "20 s of real time and still up";
    EXPECT_EQ(TavoSaveSlotData::GetStars(std::string(kStage) + "stars"), (StarArray{3, 0, 3}));
    EXPECT_EQ(TavoSaveSlotData::GetInt("coins"), 0);
    EXPECT_EQ(TavoSaveSlotData::GetInt("lives"), 3);
    {
        SCOPED_TRACE("the end runs once");
        // A value the slot does not hold, so a second payout or a second save would show in one of
        // the two checks below.
        TavoGlobalVariables::coins = 55;
        Screen()->OnSummaryEnd();
        Screen()->DoCoinCount();
        EXPECT_EQ(TavoSaveSlotData::GetInt("coins"), 0);
        EXPECT_EQ(TavoGlobalVariables::coins, 55) << "no second payout of the ten-second minimum";
    }
    Frames(90);
    EXPECT_TRUE(LeftForLevelSelect());
}

TEST_F(Summary, AStarIndexOutsideTheStageIsRefused) {
    Enter();
    TavoGlobalVariables::stars = {1, 1, 1};
    ReachGoal();
    Frames(2);
    // One below and one above the valid indexes 0 to 2. All three stars are 1, so an award given
    // by mistake would show as a 3.
    for (int i : {-1, 3}) Screen()->DoStarAwards(i);
    EXPECT_EQ(TavoGlobalVariables::stars, (StarArray{1, 1, 1}));
    EXPECT_TRUE(log.Contains("DoStarAwards for star 3"));
}

}  // namespace
}  // namespace game::testing
