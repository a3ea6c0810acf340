// The level select played through its real scene: the star count, unlocking and starting a
// stage, the guards on starting, and navigation across the ends of worlds.
#include "tests/game/frontend/FrontEndRun.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/PrefsArrayCodec.h"
#include "game/frontend/LevelPanelUIController.h"
#include "game/frontend/LevelSelectUIController.h"
#include "game/frontend/TavoSaveSlotSelect.h"

namespace game::testing {
namespace {

using Json = nlohmann::json;

void SetStars(engine::PreferencesStore& store, const std::string& key, std::vector<int32_t> stars) {
    SetPlayerPrefs(&store);
    PrefsArrayCodec::SetIntArray(key, stars);
}

// A slot in play, opening on `stage`.
auto PlayedSlot(const std::string& stage, std::function<void(engine::PreferencesStore&)> more = {}) {
    return [stage, more](engine::PreferencesStore& store) {
        store.SetInt("slot0hasPlayed", 1);
        store.SetString("slot0levelToSelect", stage);
        store.SetInt("slot0level1-1isNew", 0);
        if (more) more(store);
    };
}

class LevelSelectTest : public FrontEndRun {
  protected:
    LevelSelectUIController& Controller() {
        engine::Object* object = App().GetWorld().Find("LevelSelectCanvas/LevelSelectController");
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<LevelSelectUIController>();
    }
};

TEST_F(LevelSelectTest, OpeningCountsAwardedStarsOnce) {
    Json dump = Play("LevelSelect", 0.2f, {}, PlayedSlot("level1-1", [](auto& store) {
                         SetStars(store, "slot0level1-1stars", {3, 4, 0});
                         SetStars(store, "slot0level2-3stars", {4, 1, 2});
                     }));
    EXPECT_EQ(PrefsArrayCodec::GetIntArray("slot0level1-1stars"), (std::vector<int32_t>{4, 4, 0}));
    EXPECT_EQ(PrefsArrayCodec::GetIntArray("slot0level2-3stars"), (std::vector<int32_t>{4, 1, 2}));
    EXPECT_EQ(PrefsArrayCodec::GetIntArray("slot0level3-2stars"), (std::vector<int32_t>{0, 0, 0}))
        << "a stage never played gets its record";
    EXPECT_EQ(dump["global"]["starsTotal"], 3);
    EXPECT_EQ(dump["global"]["starsPerWorld"], Json::array({2, 1, 0, 0, 0, 0}));
    EXPECT_EQ(TavoSaveSlotSelect::CountStars(0), "3") << "the slot summary counts the same stars";
    EXPECT_EQ(Controller().m_StarsText->text, "3");
    EXPECT_FALSE(PlayerPrefs().HasKey("slot0levelStory_Introstars")) << "story entries have no stars";
}

TEST_F(LevelSelectTest, ANewStageIsUnlockedWithSubmitThenPlayed) {
    // A slot whose first stage has not been shown yet: the level select marks it new.
    auto seed = [](engine::PreferencesStore& store) {
        store.SetInt("slot0hasPlayed", 1);
        store.SetString("slot0levelToSelect", "level1-1");
        store.SetString("slot0continueLevel", "NONE");
    };
    Json dump = Play("LevelSelect", 5.0f, {{0.8f, {"Submit"}}, {3.0f, {"Submit"}}}, seed);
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
    Json dump = Play("LevelSelect", 2.5f, {{0.8f, {"Submit"}}}, seed);
    EXPECT_EQ(SceneLoads(dump), (std::vector<std::string>{"LevelSelect"}));
    EXPECT_EQ(dump["prefs"]["slot0level1-1isNew"], 0);
    EXPECT_FALSE(Controller().m_ShowingUnlockAnimation) << "navigation is handed back";
    EXPECT_TRUE(Controller().m_IsShown) << "the Play button shows once the stage is open";
    EXPECT_FALSE(Controller().CurrentPanel()->m_ReadyToUnlock);
}

TEST_F(LevelSelectTest, ANewStageReachedInTheSameFrameAsSubmitDoesNotStart) {
    // From the story entry, Right and Submit together: the selection moves onto the new stage,
    // whose buttons are on their way out; nothing may start it before it is unlocked.
    auto seed = [](engine::PreferencesStore& store) {
        store.SetInt("slot0hasPlayed", 1);
        store.SetString("slot0levelToSelect", "levelStory_Intro");
    };
    Json dump = Play("LevelSelect", 2.0f, {{0.8f, {"Move Right", "Submit"}}}, seed);
    EXPECT_EQ(SceneLoads(dump), (std::vector<std::string>{"LevelSelect"}));
    EXPECT_EQ(dump["prefs"]["slot0level1-1isNew"], 1);
    EXPECT_EQ(Controller().m_SelectedLevel, 1);
}

TEST_F(LevelSelectTest, LeavingIgnoresEverythingElseAndWritesNothingForARefusedStart) {
    // Back and Submit in one frame: Back leaves first; the start that follows must not clear the
    // continue record of another stage.
    auto seed = PlayedSlot("level1-1", [](auto& store) {
        store.SetString("slot0continueLevel", "level1-2");
        store.SetString("slot0levelToSelect", "level1-1");
    });
    Json dump = Play("LevelSelect", 2.0f, {{0.8f, {"Cancel", "Submit"}}}, seed);
    EXPECT_EQ(SceneLoads(dump), (std::vector<std::string>{"LevelSelect", "TitleScreen"}));
    EXPECT_EQ(dump["prefs"]["slot0continueLevel"], "level1-2");
}

TEST_F(LevelSelectTest, ContinueResumesTheSavedStageAndASecondPressChangesNothing) {
    auto seed = PlayedSlot("level1-1", [](auto& store) {
        SetPlayerPrefs(&store);
        TavoSaveSlotData::SetString("continueLevel", "level1-1");
        TavoSaveSlotData::SetVector3("continueLastCheckpoint", {3, 1, 40});
        TavoSaveSlotData::SetInt("continueCoins", 12);
    });
    Json dump = Play("LevelSelect", 1.15f, {{0.8f, {"Submit"}}, {1.0f, {"Submit"}}}, seed);
    EXPECT_EQ(dump["prefs"]["slot0continueLevel"], "level1-1");
    EXPECT_EQ(dump["global"]["coins"], 12);
    EXPECT_EQ(dump["global"]["lastCheckpoint"], Json::array({3.0, 1.0, 40.0}));
}

struct NavigationCase {
    const char* name;
    const char* start;
    std::vector<std::string> press;
    int world, level;
};

TEST_F(LevelSelectTest, NavigationAcrossTheEndsOfWorlds) {
    // World 1 has the story entry and six stages; the special world eleven stages.
    const NavigationCase cases[] = {
        {"Right at the last stage of all stays", "levelS-11", {"Move Right"}, 5, 10},
        {"Left at the first entry stays", "levelStory_Intro", {"Move Left"}, 0, 0},
        {"Right past a world's end enters the next world", "level1-S", {"Move Right"}, 1, 0},
        {"Left before a world's start goes to the previous world's last", "level2-1", {"Move Left"}, 0, 6},
        {"PrevPage goes to the previous world's last entry", "level3-1", {"PrevPage"}, 1, 5},
        {"NextPage goes to the next world's first entry", "level2-3", {"NextPage"}, 2, 0},
        {"NextPage in the special world goes to its last", "levelS-2", {"NextPage"}, 5, 10},
        {"PrevPage in the first world goes to its first", "level1-3", {"PrevPage"}, 0, 0},
        {"a name outside the catalogue opens on the first entry", "level9-9", {}, 0, 0},
    };
    for (const NavigationCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Press> presses;
        if (!c.press.empty()) presses.push_back({0.8f, c.press});
        Play("LevelSelect", 2.5f, presses, PlayedSlot(c.start));
        EXPECT_EQ(Controller().m_SelectedWorld, c.world);
        EXPECT_EQ(Controller().m_SelectedLevel, c.level);
        EXPECT_EQ(Controller().m_CurrentWorld, c.world) << "the carousel follows";
        EXPECT_EQ(Controller().m_CurrentLevel, c.level);
        TearDown();
        SetUp();
    }
}

TEST_F(LevelSelectTest, ALockedPanelNamesTheLockThatHolds) {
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
                 for (int i = 0; i < c.starsInWorld1 / 3; ++i)
                     SetStars(store, std::string("slot0level") + stages[i] + "stars", {4, 4, 4});
             }));
        LevelPanelUIController* panel = Controller().CurrentPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->m_LockedPanel->ActiveSelf());
        EXPECT_EQ(panel->m_StarLockedPanel->ActiveSelf(), c.starPanel);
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
