// The title and its save-slot panel, played through the real scenes.
#include "tests/game/frontend/FrontEndRun.h"

#include "engine/core/World.h"
#include "game/core/PrefsArrayCodec.h"
#include "game/frontend/TavoDeleteData.h"
#include "game/frontend/TavoSaveSlotSelect.h"
#include "game/frontend/TavoTitleScreen.h"
#include "game/levelplay/TavoTransitionManager.h"

namespace game::testing {
namespace {

using Json = nlohmann::json;

// The title takes the player's input once its menu has risen in; the slot panel once it is shown.
constexpr float kTitleReady = 1.2f;
// Measured from the start of the run, like all press times, so the slot panel has 0.8 s to appear
// after the title's Submit.
constexpr float kSlotsReady = 2.0f;

class SaveSlotTest : public FrontEndRun {};

// Submit leaves the title, Move Right goes from slot 0, the default, to slot 1, and the second
// Submit starts the game there.
TEST_F(SaveSlotTest, ANewGameInSlot1WritesExactlyItsKeysAndPlaysTheStory) {
    Json dump =
        Play("TitleScreen", 3.6f,
             {{kTitleReady, {"Submit"}}, {kSlotsReady, {"Move Right"}}, {kSlotsReady + 0.4f, {"Submit"}}});
    EXPECT_EQ(SceneLoads(dump), (std::vector<std::string>{"TitleScreen", "levelStory_Intro"}));
    // The whole set of slot1 keys is compared, so an unexpected extra key fails the test just as a
    // missing one does. Lives and coins are absent at this point; the level select writes them
    // later.
    const std::map<std::string, Json> expected = {
        {"slot1hasPlayed", 1},
        {"slot1continueLevel", "NONE"},
        {"slot1savedTriggerLevel", "NONE"},
        {"slot1levelToSelect", "nil"},
        {"slot1level1-1isNew", 0},
        {"slot1level1-1isLocked", 0},
        {"slot1level1-1stars", "AQAAAAAAAAAAAAAAAA=="},
    };
    EXPECT_EQ(KeysWithPrefix(dump, "slot1"), expected);
    EXPECT_EQ(dump["prefs"]["previousSelectedSlot"], 1);
    EXPECT_EQ(dump["prefs"]["slot0hasPlayed"], 0) << "the panel marks the slots it has shown";
    EXPECT_EQ(dump["global"]["showTutorial"], true);
    EXPECT_EQ(dump["global"]["lives"], 5);
}

// The third Submit, at 4.0 s, skips the story. Only then does the level select run and add the
// lives and coins that a new game leaves out of its slot.
TEST_F(SaveSlotTest, TheStoryContinuesToTheLevelSelectWhichFillsInTheNewSlot) {
    Json dump =
        Play("TitleScreen", 6.0f, {{kTitleReady, {"Submit"}}, {kSlotsReady, {"Submit"}}, {4.0f, {"Submit"}}});
    EXPECT_EQ(SceneLoads(dump), (std::vector<std::string>{"TitleScreen", "levelStory_Intro", "LevelSelect"}));
    EXPECT_EQ(dump["prefs"]["slot0lives"], 5);
    EXPECT_EQ(dump["prefs"]["slot0coins"], 0);
    EXPECT_EQ(dump["prefs"]["slot0levelToSelect"], "nil");
    EXPECT_EQ(dump["prefs"]["slot0level1-1isNew"], 0) << "the first stage is never shown as new";
}

// A slot that has been played, as the summary of a stage would leave it.
void SeedPlayedSlot(engine::PreferencesStore& store, int slot, int lives, int coins) {
    const std::string prefix = "slot" + std::to_string(slot);
    // Eight keys are written in all, and the erase test counts them to see that a neighbouring
    // slot is untouched; update that count when adding one here.
    store.SetInt(prefix + "hasPlayed", 1);
    store.SetInt(prefix + "lives", lives);
    store.SetInt(prefix + "coins", coins);
    store.SetInt(prefix + "currentPowerUp", 2);
    store.SetString(prefix + "levelToSelect", "level1-1");
    store.SetString(prefix + "continueLevel", "NONE");
    store.SetInt(prefix + "level1-1isCompleted", 1);
    store.SetFloat(prefix + "level1-1bestTime", 41.5f);
}

TEST_F(SaveSlotTest, APlayedSlotLoadsItsEconomyAndOpensTheLevelSelect) {
    Json dump =
        Play("TitleScreen", 3.5f, {{kTitleReady, {"Submit"}}, {kSlotsReady, {"Submit"}}}, [](auto& store) {
            SeedPlayedSlot(store, 2, 7, 42);
            // The panel opens on the slot chosen last, so Submit picks slot 2 without any
            // movement.
            store.SetInt("previousSelectedSlot", 2);
        });
    EXPECT_EQ(SceneLoads(dump), (std::vector<std::string>{"TitleScreen", "LevelSelect"}));
    // The loaded values differ from a new game's 5 lives and 0 coins, so they can only have come
    // from the slot.
    EXPECT_EQ(dump["global"]["lives"], 7);
    EXPECT_EQ(dump["global"]["coins"], 42);
    EXPECT_EQ(dump["global"]["currentPowerUp"], 2);
    EXPECT_EQ(dump["global"]["levelToSelect"], "level1-1");
    EXPECT_EQ(dump["prefs"]["slot2level1-1isCompleted"], 1) << "continuing leaves the progress alone";
}

TEST_F(SaveSlotTest, ASlotWithoutValuesStartsFromANewGamesNotFromTheSlotBefore) {
    // The running game still holds what another slot left in it.
    TavoGlobalVariables::lives = 9;
    // Set before the run, since these globals are static and outlive any one game; the slot's
    // loading has to replace all four.
    TavoGlobalVariables::coins = 77;
    TavoGlobalVariables::currentPowerUp = 2;
    TavoGlobalVariables::levelToSelect = "level1-3";
    Json dump = Play("TitleScreen", 3.5f, {{kTitleReady, {"Submit"}}, {kSlotsReady, {"Submit"}}},
                     [](auto& store) { store.SetInt("slot0hasPlayed", 1); });
    EXPECT_EQ(SceneLoads(dump).back(), "LevelSelect");
    // New-game values, not the 9 lives and 77 coins left in the globals above; they are also saved
    // to the slot.
    EXPECT_EQ(dump["global"]["lives"], 5);
    EXPECT_EQ(dump["global"]["coins"], 0);
    EXPECT_EQ(dump["global"]["currentPowerUp"], 0);
    EXPECT_EQ(dump["prefs"]["slot0levelToSelect"], "nil");
    EXPECT_EQ(dump["prefs"]["slot0lives"], 5);
}

TEST_F(SaveSlotTest, AStoredSlotNumberOutsideTheThreeIsIgnored) {
    Json dump =
        Play("TitleScreen", 3.5f, {{kTitleReady, {"Submit"}}, {kSlotsReady, {"Submit"}}}, [](auto& store) {
            SeedPlayedSlot(store, 0, 8, 3);
            // Valid slots are 0 to 2. With 7 the panel falls back to slot 0, whose 8 lives are
            // then loaded, and the choice overwrites the bad number with 0.
            store.SetInt("previousSelectedSlot", 7);
        });
    EXPECT_EQ(SceneLoads(dump).back(), "LevelSelect") << "slot 0, the default, was chosen";
    EXPECT_EQ(dump["global"]["lives"], 8);
    EXPECT_EQ(dump["prefs"]["previousSelectedSlot"], 0);
}

// Three played slots and the settings, then the erase dialogue on slot 1.
struct EraseCase {
    const char* name;
    std::vector<Press> dialogue;  // after Option2 has opened it on slot 1
    // Whether slot 1 must be gone at the end, which also decides how many times the title is
    // loaded.
    bool erased;
};

TEST_F(SaveSlotTest, EraseDialogue) {
    const EraseCase cases[] = {
        {"Yes erases slot 1 alone", {{3.0f, {"Move Left"}}, {3.5f, {"Submit"}}}, true},
        {"Submit on No, the default, keeps it", {{3.0f, {"Submit"}}}, false},
        {"Cancel keeps it", {{3.0f, {"Cancel"}}}, false},
        {"a keyboard reaches the erase button with Down", {}, true},
        {"a second Submit on Yes erases once",
         {{3.0f, {"Move Left"}}, {3.5f, {"Submit"}}, {3.65f, {"Submit"}}},
         true},
    };
    for (const EraseCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Press> presses = {{kTitleReady, {"Submit"}}, {kSlotsReady, {"Option2"}}};
        // The dialogue's presses follow the two that open it, so their times must lie after
        // kSlotsReady.
        presses.insert(presses.end(), c.dialogue.begin(), c.dialogue.end());
        // An empty dialogue marks the keyboard case. It does not use Option2, so the whole list is
        // replaced: Down reaches the erase button, Submit opens the dialogue, Left moves to Yes
        // and Submit confirms.
        if (c.dialogue.empty()) {
            presses = {{kTitleReady, {"Submit"}},
                       {kSlotsReady, {"Move Down"}},
                       {2.5f, {"Submit"}},
                       {3.0f, {"Move Left"}},
                       {3.5f, {"Submit"}}};
        }
        std::map<std::string, Json> slot0, slot2, global;
        Json dump = Play("TitleScreen", 5.0f, presses, [](auto& store) {
            // Each slot gets its own numbers, with lives of 3, 4 and 5 for slots 0, 1 and 2, so an
            // erase that hits the wrong slot shows up.
            for (int slot = 0; slot < 3; ++slot) SeedPlayedSlot(store, slot, 3 + slot, 10 * slot);
            store.SetInt("previousSelectedSlot", 1);
            store.SetFloat("musicVolume", 0.3f);
            // A key the erase does not cover, planted to show that erasing goes by a list of names
            // and not by the slot's prefix.
            store.SetInt("slot1continueLastCheckpointAngle", 90);
        });
        // The opening load counts as one and an erase adds one more. In the case with a second
        // Submit 0.15 s after the first, a count of 3 would mean the erase ran twice.
        EXPECT_EQ(SceneLoads(dump).size(), c.erased ? 2u : 1u) << "an erase reloads the title, once";
        auto remaining = KeysWithPrefix(dump, "slot1");
        if (c.erased) {
            // Only what the erase list names goes; the rest of the slot stays.
            EXPECT_EQ(remaining, (std::map<std::string, Json>{{"slot1continueLastCheckpointAngle", 90}}));
        } else {
            EXPECT_EQ(remaining["slot1lives"], 4);
            EXPECT_EQ(remaining["slot1hasPlayed"], 1);
        }
        // All eight seeded keys are still there, and none has been added.
        EXPECT_EQ(KeysWithPrefix(dump, "slot0").size(), 8u);
        EXPECT_EQ(dump["prefs"]["slot0lives"], 3);
        EXPECT_EQ(dump["prefs"]["slot2lives"], 5);
        EXPECT_EQ(dump["prefs"]["slot2level1-1bestTime"], 41.5);
        EXPECT_FLOAT_EQ(dump["prefs"]["musicVolume"].get<float>(), 0.3f);
        EXPECT_EQ(dump["prefs"]["previousSelectedSlot"], 1);
        TearDown();
        SetUp();
    }
}

// The erase key depends on the device that sent the input, so each device is tried with both keys:
// one must open the dialogue and the other must not.
TEST_F(SaveSlotTest, OnARemoteTheEraseKeyIsOption1) {
    struct Case {
        const char* device;
        const char* key;
        bool opens;
    };
    const Case cases[] = {{"remote", "Option1", true},
                          {"remote", "Option2", false},
                          {"gamepad", "Option2", true},
                          {"gamepad", "Option1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.key);
        Json dump =
            Play("TitleScreen", 2.6f, {{kTitleReady, {"Submit"}, c.device}, {kSlotsReady, {c.key}, c.device}},
                 [](auto& store) { SeedPlayedSlot(store, 0, 3, 0); });
        EXPECT_EQ(ObjectActive(dump, "SaveSelectCanvas/ResetDialogue"), c.opens);
        TearDown();
        SetUp();
    }
}

TEST_F(SaveSlotTest, FromTheBootSceneANewGameReachesTheFirstStage) {
    // The boot, the title, slot 0, the story (skipped), the level select, Play on level1-1 with
    // the desktop tutorial laid over it.
    Json dump =
        Play("", 9.0f,
             {{kTitleReady, {"Submit"}}, {kSlotsReady, {"Submit"}}, {4.0f, {"Submit"}}, {6.5f, {"Submit"}}});
    // One Submit at 6.5 s is enough to play level1-1, because a new game stores the stage as
    // already shown; otherwise that press would only unlock it.
    EXPECT_EQ(SceneLoads(dump),
              (std::vector<std::string>{"LocalizationLoader", "TitleScreen", "levelStory_Intro",
                                        "LevelSelect", "level1-1", "Tutorial_Desktop"}));
    EXPECT_EQ(dump["prefs"]["slot0levelToSelect"], "level1-1");
}

TEST_F(SaveSlotTest, DeleteAllDataWipesTheStoreAndStartsTheGameOver) {
    // The empty scene is used only to get a running application with a seeded store.
    Play("Empty", 0.05f, {}, [](auto& store) {
        SeedPlayedSlot(store, 1, 9, 50);
        store.SetFloat("musicVolume", 0.2f);
    });
    // Set after Play, so these are the values in force when the wipe is called.
    TavoGlobalVariables::lives = 9;
    TavoGlobalVariables::coins = 50;
    TavoGlobalVariables::currentPowerUp = 2;
    App().GetWorld().CreateObject("Wipe")->AddComponent<TavoDeleteData>()->DeleteAllData();
    EXPECT_FALSE(PlayerPrefs().HasKey("slot1hasPlayed"));
    // Settings go too, unlike the slot erase, which leaves the music volume alone.
    EXPECT_FALSE(PlayerPrefs().HasKey("musicVolume"));
    EXPECT_FALSE(PlayerPrefs().HasPendingChanges()) << "flushed";
    // Clearing the store is not enough: the running game keeps its own copy of these values, and
    // they must return to a new game's as well.
    EXPECT_EQ(TavoGlobalVariables::lives, 5);
    EXPECT_EQ(TavoGlobalVariables::coins, 0);
    EXPECT_EQ(TavoGlobalVariables::currentPowerUp, 0);
}

TEST_F(SaveSlotTest, ExitGoesThroughTheQuitSceneWhichEndsTheGame) {
    Play("TitleScreen", 0.1f, {});
    App().GetWorld().Find("TitleCanvas")->GetComponent<TavoTitleScreen>()->ExitGame();
    // Read straight after the call, before any frame, so it shows the scene chosen and not one
    // already loaded.
    EXPECT_EQ(TavoTransitionManager::Find(App().GetWorld())->transitionToScene, "QuitScene");
    TearDown();
    SetUp();
    // The second half runs the quit scene by itself in a fresh fixture.
    Json dump = Play("QuitScene", 5.0f, {});
    // The text must match the logged message letter for letter, spelling included.
    EXPECT_TRUE(LogMentions(dump, "Quiting game!"));
}

TEST_F(SaveSlotTest, CountStarsCountsOnlyStarsTheLevelSelectHasCounted) {
    Play("Empty", 0.05f, {}, [](auto& store) { store.SetInt("slot1hasPlayed", 1); });
    const int32_t counted[] = {4, 4, 4};
    // One ordinary stage, one boss stage and one from the special world, with three counted stars
    // each, make the 9 expected below.
    for (const std::string stage : {"level1-1", "level3-B", "levelS-11"})
        PrefsArrayCodec::SetIntArray("slot1" + stage + "stars", counted);
    // None of these is a 4, so the stage adds nothing, even though its 3 is an earned star waiting
    // to be counted.
    const int32_t earned[] = {3, 2, 1};
    PrefsArrayCodec::SetIntArray("slot1level2-2stars", earned);
    // Another slot's stars, which must not leak into slot 1's total.
    PrefsArrayCodec::SetIntArray("slot2level1-1stars", counted);
    PrefsArrayCodec::SetIntArray("slot1levelS-12stars", counted);  // not a stage of the game
    EXPECT_EQ(TavoSaveSlotSelect::CountStars(1), "9");
    // Slot 0 has no records at all, which gives "0" and not an empty text.
    EXPECT_EQ(TavoSaveSlotSelect::CountStars(0), "0");
}

}  // namespace
}  // namespace game::testing
