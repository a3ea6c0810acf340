// The level select played through its real scene: the star count, unlocking and starting a
// stage, the guards on starting, and navigation across the ends of worlds.
#include "tests/game/frontend/FrontEndRun.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PrefsArrayCodec.h"
#include "game/frontend/LevelPIPController.h"
#include "game/frontend/LevelPanelUIController.h"
#include "game/frontend/LevelSelectUIController.h"
#include "game/frontend/TavoSaveSlotSelect.h"
#include "game/frontend/WorldPIPController.h"
#include "game/levelplay/TavoTransitionManager.h"
#include "game/platform/PlatformServices.h"
#include "game/services/GamesServicesOverlay.h"

namespace game::testing {
namespace {

using Json = nlohmann::json;

// The codec takes no store argument, so the store being seeded is made the current PlayerPrefs
// first; without that the array would be written somewhere else. The key is the full stored name,
// slot prefix included, because this path does not go through TavoSaveSlotData. In a record, 4 is
// a counted star, 3 one that is earned but not yet counted, and 0 to 2 are not counted at all.
void SetStars(engine::PreferencesStore& store, const std::string& key, std::vector<int32_t> stars) {
    SetPlayerPrefs(&store);
    PrefsArrayCodec::SetIntArray(key, stars);
}

// A slot in play, opening on `stage`.
auto PlayedSlot(const std::string& stage, std::function<void(engine::PreferencesStore&)> more = {}) {
    // Both arguments are captured by value because the seed runs later, inside Play, when the
    // caller's temporaries are gone.
    return [stage, more](engine::PreferencesStore& store) {
        store.SetInt("slot0hasPlayed", 1);
        store.SetString("slot0levelToSelect", stage);
        // With isNew at 0 the first Submit on level1-1 plays it; left unset, the level select
        // would mark the stage new and spend that Submit on unlocking.
        store.SetInt("slot0level1-1isNew", 0);
        // Runs last, so a test can overwrite the three values above as well as add its own.
        if (more) more(store);
    };
}

// The controller is found by its scene path on each call rather than cached, because tests that
// loop over cases build a new world for each one. Call it only after Play, and only while the
// level select is the loaded scene.
class LevelSelectTest : public FrontEndRun {
  protected:
    LevelSelectUIController& Controller() {
        engine::Object* object = App().GetWorld().Find("LevelSelectCanvas/LevelSelectController");
        // ASSERT_NE returns without a value, so it cannot be used in a function that returns a
        // reference.
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<LevelSelectUIController>();
    }
};

// Opening turns each 3 into a 4 and totals the 4s. Here {3, 4, 0} becomes {4, 4, 0} and gives two
// stars, {4, 1, 2} gives one, so the total is 3 and the worlds read 2 and 1.
TEST_F(LevelSelectTest, OpeningCountsAwardedStarsOnce) {
    Json dump = Play("LevelSelect", 0.2f, {}, PlayedSlot("level1-1", [](auto& store) {
                         SetStars(store, "slot0level1-1stars", {3, 4, 0});
                         SetStars(store, "slot0level2-3stars", {4, 1, 2});
                     }));
    EXPECT_EQ(PrefsArrayCodec::GetIntArray("slot0level1-1stars"), (std::vector<int32_t>{4, 4, 0}));
    // The 1 and the 2 are neither counted nor cleared by opening the level select.
    EXPECT_EQ(PrefsArrayCodec::GetIntArray("slot0level2-3stars"), (std::vector<int32_t>{4, 1, 2}));
    EXPECT_EQ(PrefsArrayCodec::GetIntArray("slot0level3-2stars"), (std::vector<int32_t>{0, 0, 0}))
        << "a stage never played gets its record";
    EXPECT_EQ(dump["global"]["starsTotal"], 3);
    // The index is zero-based: entry 0 is world 1, and the sixth entry is the special world.
    EXPECT_EQ(dump["global"]["starsPerWorld"], Json::array({2, 1, 0, 0, 0, 0}));
    // This agrees only because the opening has already rewritten the 3: CountStars counts 4s and
    // would have missed that star before.
    EXPECT_EQ(TavoSaveSlotSelect::CountStars(0), "3") << "the slot summary counts the same stars";
    EXPECT_EQ(Controller().m_StarsText->text, "3");
    // Story entries sit in the same list as stages, so the pass that creates missing star records
    // has to skip them.
    EXPECT_FALSE(PlayerPrefs().HasKey("slot0levelStory_Introstars")) << "story entries have no stars";
}

// The same button does two jobs, depending on the stage's state. The press at 0.8 s unlocks the
// stage and the one at 3.0 s plays it, with enough time between them for the unlock animation to
// end.
TEST_F(LevelSelectTest, ANewStageIsUnlockedWithSubmitThenPlayed) {
    // A slot whose first stage has not been shown yet: the level select marks it new.
    auto seed = [](engine::PreferencesStore& store) {
        store.SetInt("slot0hasPlayed", 1);
        store.SetString("slot0levelToSelect", "level1-1");
        // "NONE" is the stored value for no stage to resume, so the second Submit starts level1-1
        // from its beginning and the value is still "NONE" afterwards.
        store.SetString("slot0continueLevel", "NONE");
    };
    Json dump = Play("LevelSelect", 5.0f, {{0.8f, {"Submit"}}, {3.0f, {"Submit"}}}, seed);
    // The list holds the scenes in load order, starting with the one Play opened, so exactly one
    // stage start is proved.
    EXPECT_EQ(SceneLoads(dump), (std::vector<std::string>{"LevelSelect", "level1-1"}));
    EXPECT_EQ(dump["prefs"]["slot0level1-1isNew"], 0);
    EXPECT_EQ(dump["prefs"]["slot0levelToSelect"], "level1-1");
    EXPECT_EQ(dump["prefs"]["slot0continueLevel"], "NONE");
}

TEST_F(LevelSelectTest, TheFirstSubmitOnANewStageOnlyUnlocksIt) {
    auto seed = [](engine::PreferencesStore& store) {
        store.SetInt("slot0hasPlayed", 1);
        store.SetString("slot0levelToSelect", "level1-1");
    };
    // The run goes on for 1.7 s after the only press, so the flags below are read once the unlock
    // animation is over.
    Json dump = Play("LevelSelect", 2.5f, {{0.8f, {"Submit"}}}, seed);
    EXPECT_EQ(SceneLoads(dump), (std::vector<std::string>{"LevelSelect"}));
    EXPECT_EQ(dump["prefs"]["slot0level1-1isNew"], 0);
    EXPECT_FALSE(Controller().m_ShowingUnlockAnimation) << "navigation is handed back";
    EXPECT_TRUE(Controller().m_IsShown) << "the Play button shows once the stage is open";
    EXPECT_FALSE(Controller().CurrentPanel()->m_ReadyToUnlock);
}

// A new stage's pip pulses in width and height, its world's pip in height only; the others rest.
TEST_F(LevelSelectTest, ANewStagesPipsPulse) {
    // No press is sent, so the stage stays new for the whole test. PlayedSlot would not do here,
    // since it marks level1-1 as already shown.
    Play("LevelSelect", 1.0f, {}, [](engine::PreferencesStore& store) {
        store.SetInt("slot0hasPlayed", 1);
        store.SetString("slot0levelToSelect", "level1-1");
    });
    WorldPIPController* world = Controller().m_WorldPIPControllers.at(0).Get();
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(world->m_IsNew);
    LevelPIPController* stage = nullptr;
    // The pip is picked by its flag rather than by index, so the test does not depend on where the
    // stage sits in the row. Unset references are skipped.
    for (const auto& pip : Controller().m_LevelPIPsSelected)
        if (pip && pip->m_IsNew) stage = pip.Get();
    ASSERT_NE(stage, nullptr) << "level1-1's pip is new";
    auto* restingWorld = Controller().m_WorldPIPControllers.at(1).Get();
    // The largest scale on each axis is kept over all frames, so the checks do not depend on where
    // in its pulse a pip happens to be when the loop starts or ends.
    glm::vec2 worldMax(0.0f), stageMax(0.0f), restingMax(0.0f);
    auto scaleOf = [](engine::Component* pip) {
        return pip->GetObject().GetComponent<engine::RectTransform>()->scale;
    };
    // Seventy frames of 1/60 s are about 1.17 s, which has to include a peak of the pulse for the
    // 1.2 limits below to be reached.
    for (int frame = 0; frame < 70; ++frame) {
        App().GetWorld().Step(1.0f / 60.0f);
        worldMax = glm::max(worldMax, scaleOf(world));
        stageMax = glm::max(stageMax, scaleOf(stage));
        restingMax = glm::max(restingMax, scaleOf(restingWorld));
        // Checked on each frame, not just at the peak: the stage's pip must grow evenly on both
        // axes.
        EXPECT_FLOAT_EQ(scaleOf(stage).x, scaleOf(stage).y);
    }
    // The world's pip never gets wider than its resting size; only its height passes 1.2.
    EXPECT_FLOAT_EQ(worldMax.x, 1.0f);
    EXPECT_GT(worldMax.y, 1.2f);
    EXPECT_GT(stageMax.x, 1.2f);
    EXPECT_EQ(restingMax, glm::vec2(1.0f));
}

TEST_F(LevelSelectTest, ANewStageReachedInTheSameFrameAsSubmitDoesNotStart) {
    // From the story entry, Right and Submit together: the selection moves onto the new stage,
    // whose buttons are on their way out; nothing may start it before it is unlocked.
    auto seed = [](engine::PreferencesStore& store) {
        store.SetInt("slot0hasPlayed", 1);
        store.SetString("slot0levelToSelect", "levelStory_Intro");
    };
    // Both actions are in one Press, so they arrive in the same frame; two separate presses would
    // not exercise this case.
    Json dump = Play("LevelSelect", 2.0f, {{0.8f, {"Move Right", "Submit"}}}, seed);
    EXPECT_EQ(SceneLoads(dump), (std::vector<std::string>{"LevelSelect"}));
    // The 1 was written by the level select itself, as the seed has no such key, and a Submit that
    // got through would have turned it to 0.
    EXPECT_EQ(dump["prefs"]["slot0level1-1isNew"], 1);
    // Entry 0 is the story and entry 1 is level1-1, so this proves that Move Right was taken and
    // that the Submit was refused on the new stage.
    EXPECT_EQ(Controller().m_SelectedLevel, 1);
}

TEST_F(LevelSelectTest, LeavingIgnoresEverythingElseAndWritesNothingForARefusedStart) {
    // Back and Submit in one frame: Back leaves first; the start that follows must not clear the
    // continue record of another stage.
    auto seed = PlayedSlot("level1-1", [](auto& store) {
        // The continue record names a different stage from the selected one on purpose. Starting
        // level1-1 afresh would replace it with "NONE", so finding level1-2 afterwards shows that
        // the refused start wrote nothing.
        store.SetString("slot0continueLevel", "level1-2");
        store.SetString("slot0levelToSelect", "level1-1");
    });
    Json dump = Play("LevelSelect", 2.0f, {{0.8f, {"Cancel", "Submit"}}}, seed);
    EXPECT_EQ(SceneLoads(dump), (std::vector<std::string>{"LevelSelect", "TitleScreen"}));
    EXPECT_EQ(dump["prefs"]["slot0continueLevel"], "level1-2");
}

TEST_F(LevelSelectTest, ContinueResumesTheSavedStageAndASecondPressChangesNothing) {
    auto seed = PlayedSlot("level1-1", [](auto& store) {
        // TavoSaveSlotData writes to the current PlayerPrefs and adds the slot prefix itself, so
        // the store has to be installed before these calls.
        SetPlayerPrefs(&store);
        TavoSaveSlotData::SetString("continueLevel", "level1-1");
        TavoSaveSlotData::SetVector3("continueLastCheckpoint", {3, 1, 40});
        TavoSaveSlotData::SetInt("continueCoins", 12);
    });
    // The second press comes 0.2 s after the first, while the start is already under way, and the
    // run ends 0.15 s later. The values below are therefore those left by the resume and not by
    // play in the stage.
    Json dump = Play("LevelSelect", 1.15f, {{0.8f, {"Submit"}}, {1.0f, {"Submit"}}}, seed);
    // Resuming keeps the continue record, whereas a fresh start writes "NONE".
    EXPECT_EQ(dump["prefs"]["slot0continueLevel"], "level1-1");
    EXPECT_EQ(dump["global"]["coins"], 12);
    EXPECT_EQ(dump["global"]["lastCheckpoint"], Json::array({3.0, 1.0, 40.0}));
}

TEST_F(LevelSelectTest, AFinishedStageShowsItsBestTimeAndStarsAndOpensTheNext) {
    // What the stage's summary leaves in the slot.
    Play("LevelSelect", 0.3f, {}, PlayedSlot("level1-1", [](auto& store) {
             store.SetInt("slot0level1-1isCompleted", 1);
             store.SetFloat("slot0level1-1bestTime", 41.5f);
             // Stars are left at 3, as earned but uncounted. The opening makes them 4, and the
             // panel then lights the first two marks.
             SetStars(store, "slot0level1-1stars", {3, 3, 0});
         }));
    LevelPanelUIController* panel = Controller().CurrentPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->m_UnlockedPanel->ActiveSelf());
    EXPECT_EQ(panel->m_BestTimeText->text, "41.50");
    // The marks are gathered into one vector so that a failure prints the whole row instead of a
    // single star.
    std::vector<bool> marks;
    for (const auto& star : panel->m_UnlockedStarsImages) marks.push_back(star->ActiveSelf());
    EXPECT_EQ(marks, (std::vector<bool>{true, true, false}));
    // The default of -1 tells a missing key, a stage not opened yet, from a stored 0, one that is
    // no longer new.
    EXPECT_EQ(PlayerPrefs().GetInt("slot0level1-2isNew", -1), 1) << "level1-2 opens on level1-1's completion";
    EXPECT_TRUE(panel->m_UnlockedConnector->ActiveSelf()) << "the way on is open";
    EXPECT_TRUE(Controller().m_PlayButton->ActiveSelf());
}

TEST_F(LevelSelectTest, AStageNeverFinishedShowsNoTimeAndGetsItsRecord) {
    Play("LevelSelect", 0.3f, {}, PlayedSlot("level1-1"));
    EXPECT_EQ(Controller().CurrentPanel()->m_BestTimeText->text, "--");
    // 10000 is what the level select stores for a stage without a time, and the panel shows it as
    // "--" instead of a number.
    EXPECT_FLOAT_EQ(PlayerPrefs().GetFloat("slot0level1-1bestTime"), 10000.0f);
    EXPECT_TRUE(Controller().CurrentPanel()->m_LockedConnector->ActiveSelf()) << "level1-2 is still locked";
}

TEST_F(LevelSelectTest, Option2ShowsTheCentreStagesLeaderboardOnce) {
    Json dump = Play("LevelSelect", 1.5f, {{0.8f, {"Option2"}}}, PlayedSlot("level1-1"));
    // The board's name is "bestTime_" followed by the stage's name, and the list has one entry
    // because the press makes one request.
    EXPECT_EQ(ServiceArguments(dump, "SvRelayShowLeaderboard"),
              (std::vector<std::string>{"bestTime_level1-1"}));
    // A neighbour's touch button does nothing: its stage is not the one in the centre.
    for (engine::Object* panel :
         {Controller().m_NextLevelPanel.Get(), Controller().m_PreviousLevelPanel.Get()})
        panel->GetComponent<LevelPanelUIController>()->ShowLeaderboard();
    // Still 1 after the two direct calls: a panel shows its leaderboard only while its stage is
    // the one in the centre.
    EXPECT_EQ(platform::Platform().Record().Count("SvRelayShowLeaderboard"), 1);
}

// Cancel over the leaderboard closes it and leaves the level select where it was; the next
// Cancel goes back to the title.
TEST_F(LevelSelectTest, CancelOverTheLeaderboardOnlyClosesIt) {
    // The scene at the end tells whether a Cancel was used up by the overlay ("LevelSelect") or
    // reached the level select behind it ("TitleScreen").
    struct Case {
        const char* name;
        std::vector<Press> presses;
        const char* sceneAtTheEnd;
    };
    const Case cases[] = {
        {"one Cancel", {{0.8f, {"Option2"}}, {1.2f, {"Cancel"}}}, "LevelSelect"},
        {"a second Cancel", {{0.8f, {"Option2"}}, {1.2f, {"Cancel"}}, {1.5f, {"Cancel"}}}, "TitleScreen"},
        // The stage's panel behind the overlay neither opens a second one nor takes the Submit.
        {"Option2 and Submit over it",
         {{0.8f, {"Option2"}}, {1.0f, {"Option2"}}, {1.1f, {"Submit"}}, {1.2f, {"Cancel"}}},
         "LevelSelect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The latest press comes at 1.5 s, which leaves a full second for the title to load before
        // the scene is read.
        Json dump = Play("LevelSelect", 2.5f, c.presses, PlayedSlot("level1-1"));
        EXPECT_EQ(platform::Platform().Record().Count("ShowLeaderboard"), 1) << "the overlay was opened once";
        EXPECT_EQ(App().GetWorld().FindFirst<GamesServicesOverlay>(), nullptr);
        EXPECT_EQ(dump["scene"].get<std::string>(), c.sceneAtTheEnd);
        // The fixture is torn down and set up by hand so that each case gets a fresh run. The
        // order matters: the test must end with the fixture set up, because the framework calls
        // TearDown once more after the body.
        TearDown();
        SetUp();
    }
}

TEST_F(LevelSelectTest, WatchingTheStoryClearsTheContinuePointAndComesBack) {
    auto seed = PlayedSlot("levelStory_Intro",
                           [](auto& store) { store.SetString("slot0continueLevel", "level1-1"); });
    // The first Submit starts the story and the second, at 2.0 s, ends it, which leads back to the
    // level select.
    Json dump = Play("LevelSelect", 3.0f, {{0.8f, {"Submit"}}, {2.0f, {"Submit"}}}, seed);
    EXPECT_EQ(SceneLoads(dump), (std::vector<std::string>{"LevelSelect", "levelStory_Intro", "LevelSelect"}));
    // Starting any entry other than the saved one drops the resume point, and a story entry is no
    // exception.
    EXPECT_EQ(dump["prefs"]["slot0continueLevel"], "NONE");
    EXPECT_EQ(dump["prefs"]["slot0levelToSelect"], "levelStory_Intro")
        << "the level select opens where the player left";
}

// World 1's ending waits for its boss; once level1-B is cleared, Submit plays it.
TEST_F(LevelSelectTest, WorldOnesEndingOpensWhenItsBossIsBeaten) {
    for (const bool beaten : {false, true}) {
        SCOPED_TRACE(beaten ? "boss beaten" : "boss not beaten");
        Json dump = Play("LevelSelect", 2.0f, {{0.8f, {"Submit"}}},
                         PlayedSlot("levelStory_World1End", [beaten](auto& store) {
                             if (beaten) store.SetInt("slot0level1-BisCompleted", 1);
                         }));
        const std::vector<std::string> stays{"LevelSelect"}, watches{"LevelSelect", "levelStory_World1End"};
        EXPECT_EQ(SceneLoads(dump), beaten ? watches : stays);
        // The controller exists only while the level select is loaded. When the boss is beaten the
        // story scene has replaced it, so the lookup must be skipped.
        if (!beaten && SceneLoads(dump) == stays) {
            // World 1's entries are numbered from 0: the opening story is 0, level1-1 to level1-4
            // are 1 to 4, level1-B is 5, the ending is 6 and level1-S is 7.
            EXPECT_EQ(Controller().m_SelectedLevel, 6) << "after level1-B, before level1-S";
        }
        TearDown();
        SetUp();
    }
}

// A jump of three stages plays three slides of D/3, D/2 and D, so the carousel arrives at
// D/3, D/3 + D/2 and D/3 + D/2 + D after the pick.
TEST_F(LevelSelectTest, AJumpOfThreeStagesSlidesFasterFirst) {
    // The run stops after the half-second reveal; from here the test steps the world itself to
    // time the slides.
    Play("LevelSelect", 0.8f, {}, PlayedSlot("level1-1"));
    LevelSelectUIController& c = Controller();
    // The duration is read from the scene, so the test still holds if it is tuned. With D at 0.6 s
    // the arrivals would be at 0.2, 0.5 and 1.1 s.
    const float d = c.m_CarouselAnimationDuration;
    // level1-1 is entry 1, so choosing entry 4 is a jump of three.
    c.SetSelectedLevel(4);
    std::vector<float> arrivals;
    int level = c.m_CurrentLevel;
    constexpr float kFrame = 1.0f / 120.0f;
    // The loop stops at the third arrival or after 2 s, so a stuck carousel fails the size check
    // instead of hanging. The three slides together last 11/6 of D, which fits the limit for D up
    // to about 1.09 s.
    for (float t = kFrame; t < 2.0f && arrivals.size() < 3; t += kFrame) {
        App().GetWorld().Step(kFrame);
        // m_CurrentLevel moves one entry at the end of each slide, while the selection jumps to
        // the target at once, so its changes mark the arrivals.
        if (c.m_CurrentLevel != level) {
            level = c.m_CurrentLevel;
            arrivals.push_back(t);
        }
    }
    ASSERT_EQ(arrivals.size(), 3u);
    // The tolerance grows by a frame with each slide, since every slide can end a little late on a
    // frame boundary and the delays add up.
    EXPECT_NEAR(arrivals[0], d / 3, 3 * kFrame);
    EXPECT_NEAR(arrivals[1], d / 3 + d / 2, 4 * kFrame);
    EXPECT_NEAR(arrivals[2], d / 3 + d / 2 + d, 5 * kFrame);
    EXPECT_EQ(c.m_CurrentLevel, 4);
}

TEST_F(LevelSelectTest, SubmitWhileSlidingTowardANewStageDoesNothing) {
    // level1-2 is new once level1-1 is completed; the press comes while the carousel slides to it.
    Play("LevelSelect", 0.8f, {},
         PlayedSlot("level1-1", [](auto& store) { store.SetInt("slot0level1-1isCompleted", 1); }));
    LevelSelectUIController& c = Controller();
    c.NextLevel();
    App().GetWorld().Step(1.0f / 60.0f);
    // Without a slide in progress the calls below would test a resting carousel and prove nothing,
    // so the test stops here.
    ASSERT_TRUE(c.m_IsCarouselAnimating);
    // Unlocking and playing are called directly, on the centre panel and then on the three others,
    // because touch buttons can reach these methods without passing through the key handling.
    c.CurrentPanel()->UnlockLevel();
    c.PlayLevel();
    for (engine::Object* panel :
         {c.m_NextLevelPanel.Get(), c.m_PreviousLevelPanel.Get(), c.m_OffLevelPanel.Get()})
        panel->GetComponent<LevelPanelUIController>()->UnlockLevel();
    EXPECT_FALSE(c.m_ShowingUnlockAnimation);
    // Still 1: the stage was opened as new, and none of the calls unlocked it.
    EXPECT_EQ(PlayerPrefs().GetInt("slot0level1-2isNew", -1), 1);
    EXPECT_FALSE(c.IsLeaving());
}

// The first stage's recorded run, from its spawn pad through the goal and its summary, ends on the
// level select, which shows what the stage saved and opens the next stage.
TEST_F(LevelSelectTest, AfterTheFirstStageTheLevelSelectShowsItAndOpensTheNext) {
    Json dump =
        PlayScript("level1-1", 40.0f, TAVO_SOURCE_DIR "/tests/data/level1-1-run.jsonl",
                   PlayedSlot("level1-1", [](auto& store) { store.SetInt("slot0level1-1isNew", 0); }));
    // This is an ASSERT because the controller looked up below exists only in the level select;
    // the log is printed to show where a failed run ended.
    ASSERT_EQ(SceneLoads(dump).back(), "LevelSelect") << dump["log"];
    EXPECT_EQ(dump["prefs"]["slot0level1-1isCompleted"], 1);
    const float best = PlayerPrefs().GetFloat("slot0level1-1bestTime");
    // Any real time is below 10000, the value stored for a stage never finished.
    EXPECT_LT(best, 10000.0f);
    LevelPanelUIController* panel = Controller().CurrentPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_LevelName, "level1-1");
    // The expected text is built from the saved time, so a new recording with another time does
    // not break the test.
    EXPECT_EQ(panel->m_BestTimeText->text, fmt::format("{:.2f}", best));
    // This accessor takes the name without the slot prefix, unlike PlayerPrefs above.
    const StarArray stars = TavoSaveSlotData::GetStars("level1-1stars");
    for (size_t i = 0; i < stars.size(); ++i) {
        // By now the level select has turned each 3 into a 4, so a 3 left here would mean an
        // earned star was not counted.
        EXPECT_TRUE(stars[i] == 0 || stars[i] == 4) << "earned stars are counted";
        EXPECT_EQ(panel->m_UnlockedStarsImages[i]->ActiveSelf(), stars[i] == 4);
    }
    EXPECT_EQ(PlayerPrefs().GetInt("slot0level1-2isNew", -1), 1) << "level1-2 opens on level1-1's completion";
}

// One run: where the level select opens, what is pressed at time t, and where the selection must
// end. An empty press list sends no input at all.
struct NavigationCase {
    const char* name;
    const char* start;
    std::vector<std::string> press;
    // Both are zero-based. World 0 is World 1 and world 5 the special world; level counts story
    // entries too, so level1-1 is (0, 1) and level1-S is (0, 7).
    int world, level;
    float t = 0.8f;  // after the half-second reveal
};

// Single steps cross from one world into the next and stop at the two outer ends. Paging back
// lands on the previous world's last entry, so level3-1 gives (1, 5); where there is no further
// world, paging goes to the first or last entry of the current one.
TEST_F(LevelSelectTest, NavigationAcrossTheEndsOfWorlds) {
    // World 1 has six stages and two story entries (the opening and the ending); the special world
    // eleven stages.
    const NavigationCase cases[] = {
        {"Right at the last stage of all stays", "levelS-11", {"Move Right"}, 5, 10},
        {"Left at the first entry stays", "levelStory_Intro", {"Move Left"}, 0, 0},
        {"Right past a world's end enters the next world", "level1-S", {"Move Right"}, 1, 0},
        {"Left before a world's start goes to the previous world's last", "level2-1", {"Move Left"}, 0, 7},
        {"PrevPage goes to the previous world's last entry", "level3-1", {"PrevPage"}, 1, 5},
        {"NextPage goes to the next world's first entry", "level2-3", {"NextPage"}, 2, 0},
        {"NextPage in the special world goes to its last", "levelS-2", {"NextPage"}, 5, 10},
        {"PrevPage in the first world goes to its first", "level1-3", {"PrevPage"}, 0, 0},
        {"a name outside the catalogue opens on the first entry", "level9-9", {}, 0, 0},
        {"a press behind the reveal does nothing", "level1-1", {"Move Right"}, 0, 1, 0.1f},
    };
    for (const NavigationCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Press> presses;
        if (!c.press.empty()) presses.push_back({c.t, c.press});
        Play("LevelSelect", 2.5f, presses, PlayedSlot(c.start));
        EXPECT_EQ(Controller().m_SelectedWorld, c.world);
        EXPECT_EQ(Controller().m_SelectedLevel, c.level);
        // The selection changes on the press and the carousel catches up when its slide ends, so
        // both are compared after a run long enough to finish it.
        EXPECT_EQ(Controller().m_CurrentWorld, c.world) << "the carousel follows";
        EXPECT_EQ(Controller().m_CurrentLevel, c.level);
        TearDown();
        SetUp();
    }
}

// The on-screen buttons for touch do what the keys do.
TEST_F(LevelSelectTest, TouchButtons) {
    // A null scene means the button only moves the selection; otherwise it names the scene being
    // left for.
    struct Case {
        const char* button;
        int world, level;
        const char* scene;
    };
    const Case cases[] = {
        {"Right", 0, 2, nullptr},      {"Left", 0, 0, nullptr},
        {"NextWorld", 1, 0, nullptr},  {"PreviousWorld", 0, 0, nullptr},
        {"Back", 0, 1, "TitleScreen"}, {"ActionButtons/Play", 0, 1, "level1-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Play("LevelSelect", 0.8f, {}, PlayedSlot("level1-1"));
        // A plain name is looked up under TouchButtons, while a name with a slash is already a
        // path below the canvas, as for the Play button.
        engine::Object* object = App().GetWorld().Find(
            std::string("LevelSelectCanvas/") +
            (std::string(c.button).find('/') == std::string::npos ? "TouchButtons/" : "") + c.button);
        ASSERT_NE(object, nullptr);
        // No frame is stepped after the click, so the checks below read what the click changes at
        // once: the selection and the leaving flag, but not the carousel.
        object->GetComponent<engine::Button>()->Click();
        EXPECT_EQ(Controller().m_SelectedWorld, c.world);
        EXPECT_EQ(Controller().m_SelectedLevel, c.level);
        EXPECT_EQ(Controller().IsLeaving(), c.scene != nullptr);
        if (c.scene) {
            // The scene has not been loaded yet, so the transition's target is checked instead.
            EXPECT_EQ(Controller().m_SceneTransition->transitionToScene, c.scene);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(LevelSelectTest, ALockedPanelNamesTheLockThatHolds) {
    // Each case satisfies one lock and leaves the other closed. With 3 stars of 10 and the boss
    // beaten the star lock is shown, and with 12 stars and no boss the stage lock is.
    struct Case {
        const char* name;
        bool bossDone;
        int starsInWorld1;
        bool starPanel;
        const char* text;
    };
    // level2-1 waits for level1-B and 10 stars.
    const Case cases[] = {
        {"stars missing", true, 3, true, "10"},
        {"stage missing, stars enough", false, 12, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play("LevelSelect", 0.3f, {}, PlayedSlot("level2-1", [&c](auto& store) {
                 if (c.bossDone) store.SetInt("slot0level1-BisCompleted", 1);
                 const char* stages[] = {"1-1", "1-2", "1-3", "1-4"};
                 // Stars are given in full stages of three, so 3 stars fill one stage and 12 fill
                 // all four. The count must be a multiple of 3 and at most 12, the size of the
                 // list above.
                 for (int i = 0; i < c.starsInWorld1 / 3; ++i)
                     SetStars(store, std::string("slot0level") + stages[i] + "stars", {4, 4, 4});
             }));
        LevelPanelUIController* panel = Controller().CurrentPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->m_LockedPanel->ActiveSelf());
        EXPECT_EQ(panel->m_StarLockedPanel->ActiveSelf(), c.starPanel);
        // Exactly one of the two lock panels may be visible.
        EXPECT_EQ(panel->m_LevelLockedPanel->ActiveSelf(), !c.starPanel);
        if (c.text) {
            EXPECT_EQ(panel->m_RequiredStarsText->text, c.text);
        }
        EXPECT_FALSE(Controller().m_IsShown) << "a locked stage hides every button";
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace game::testing
