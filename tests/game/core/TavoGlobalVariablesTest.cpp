/*
 * Checks the static game state in TavoGlobalVariables: its reset and JSON form, the game-over
 * rules, the continue record, and the small rules for stars, camera shake and missing texts. The
 * fixture tests save through slot-prefixed keys and call Reopen, after which only flushed values
 * can come back. Because the state is static it outlives a test, so the plain TEST cases that
 * change it put back the slot, store pointer, shake or texts themselves.
 */
#include "game/core/TavoGlobalVariables.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefsArrayCodec.h"
#include "game/core/TavoSaveSlotData.h"
#include "tests/game/core/GameCoreFixture.h"

namespace game {
namespace {

using G = TavoGlobalVariables;
using TavoGlobalVariablesTest = testing::GameCoreTest;

// The full expected state after a reset, and also the list of keys that the loop over changed
// fields walks. A field added to ToJson has to be added here too, or the equality checks fail. The
// JSON library compares integers and floats by value, so 0 here matches a float field holding
// 0.0f.
const nlohmann::json kInitial = nlohmann::json::parse(R"({
    "showTutorial": false, "lastCheckpoint": [0, 0, 0], "lastCheckpointAngle": 0, "stars": [0, 0, 0],
    "starsTotal": 0, "starsPerWorld": [0, 0, 0, 0, 0, 0], "lastCompletedLevel": "nil",
    "currentLevelName": "nil", "levelToSelect": "nil", "timesTotal": 0, "coins": 0, "lives": 5,
    "timer": 300, "completionTime": 0, "currentPowerUp": 0, "killCombo": 0, "camShakeAmplitude": [0, 0],
    "isPaused": false, "pauseTimers": true, "musicVolume": 0.5, "soundVolume": 0.5,
    "anchorJoystick": false, "visibleJoystick": false, "staticJoystick": false, "controllerClass": 0,
    "controllerName": "", "isLocalized": false, "localizedText": {}, "fontAsset": "",
    "testBuild": false, "unlockAll": false
})");

TEST_F(TavoGlobalVariablesTest, JsonNamesEveryFieldAndResetRestoresInitialValues) {
    EXPECT_EQ(G::ToJson(), kInitial);

    // Each field gets a value that differs from kInitial, since the loop below demands a change
    // under every key. A new field that is not set here fails there with its name.
    G::showTutorial = true;
    G::lastCheckpoint = {1, 2, 3};
    G::lastCheckpointAngle = 90;
    G::stars = {1, 2, 3};
    G::starsTotal = 9;
    G::starsPerWorld = {1, 2, 3, 4, 5, 6};
    G::lastCompletedLevel = "level1-2";
    G::currentLevelName = "level1-3";
    G::levelToSelect = "level1-4";
    G::timesTotal = 12.5f;
    G::coins = 99;
    G::lives = 1;
    G::timer = 10;
    G::completionTime = 20;
    G::currentPowerUp = 2;
    G::killCombo = 4;
    G::camShakeAmplitude = {0.5f, 1.5f};
    G::isPaused = true;
    G::pauseTimers = false;
    G::musicVolume = 1;
    G::soundVolume = 0;
    G::anchorJoystick = G::visibleJoystick = G::staticJoystick = true;
    G::controllerClass = 3;
    G::controllerName = "Pad";
    G::isLocalized = true;
    G::localizedText["play"] = "Jouer";
    G::fontAsset = "fonts/latin";
    G::testBuild = G::unlockAll = true;

    const nlohmann::json changed = G::ToJson();
    // at() throws on a missing key, so this also shows that no expected name has vanished from the
    // JSON.
    for (const auto& [key, value] : kInitial.items()) EXPECT_NE(changed.at(key), value) << key;
    EXPECT_EQ(changed["lastCheckpoint"], nlohmann::json::parse("[1, 2, 3]"));
    EXPECT_EQ(changed["localizedText"], nlohmann::json::parse(R"({"play": "Jouer"})"));

    // The reset has to empty containers as well as restore numbers, because localizedText now
    // holds an entry.
    G::ResetToInitialValues();
    EXPECT_EQ(G::ToJson(), kInitial);
}

TEST_F(TavoGlobalVariablesTest, GameOverResetsTheEconomyAndSavesAtOnce) {
    // A slot other than 0 shows that the record goes under the current slot's prefix; the slot0
    // key is checked to be absent at the end.
    TavoSaveSlotData::saveSlot = 2;
    G::lives = 3;
    G::coins = 57;
    G::currentPowerUp = 2;
    G::lastCheckpoint = {4, 5, 6};
    G::lastCheckpointAngle = 180;
    G::stars = {1, 2, 3};
    G::timer = 42;
    G::completionTime = 17;
    G::currentLevelName = "level2-1";
    // Stores 57 coins before GameOver zeroes the global, which is why 57 is still expected in the
    // store afterwards.
    G::SetContinueData();
    TavoSaveSlotData::SetString("savedTriggerLevel", "level2-1");
    // With "level2-1" already in the file, a GameOver that did not flush its own change would
    // bring that level back after Reopen and fail the test.
    ASSERT_TRUE(FlushPlayerPrefs());

    G::GameOver();
    EXPECT_EQ(G::lives, 5);
    EXPECT_EQ(G::coins, 0);
    EXPECT_EQ(G::currentPowerUp, 0);
    EXPECT_EQ(G::lastCheckpoint, glm::vec3(0.0f));
    EXPECT_EQ(G::lastCheckpointAngle, 0.0f);
    // Left for the caller to decide.
    EXPECT_EQ(G::stars, (StarArray{1, 2, 3}));
    EXPECT_EQ(G::timer, 42.0f);
    EXPECT_EQ(G::completionTime, 17.0f);

    Reopen();  // only what was flushed survives
    // The level is overwritten with the marker "NONE", which HasContinueData counts as no record,
    // so the other continue keys can stay behind harmlessly.
    EXPECT_EQ(Store().GetString("slot2continueLevel"), "NONE");
    EXPECT_EQ(Store().GetString("slot2savedTriggerLevel"), "NONE");
    EXPECT_EQ(Store().GetInt("slot2continueCoins"), 57);  // the rest of the record stays
    EXPECT_FALSE(Store().HasKey("slot0continueLevel"));
    EXPECT_FALSE(G::HasContinueData());
}

TEST_F(TavoGlobalVariablesTest, ContinueRecordSavesAndRestoresTheAttempt) {
    TavoSaveSlotData::saveSlot = 1;
    G::currentLevelName = "level3-B";
    // These fractions are exact in binary floating point, so the checks after the round trip can
    // use plain equality.
    G::lastCheckpoint = {12.5f, -3.0f, 40.25f};
    G::lastCheckpointAngle = 270.0f;
    G::currentPowerUp = 2;
    G::coins = 37;
    G::timer = 123.5f;
    G::completionTime = 61.75f;
    G::stars = {2, 0, 4};
    G::lives = 4;
    G::SetContinueData();
    EXPECT_TRUE(Store().HasPendingChanges());  // the checkpoint that calls it flushes
    EXPECT_TRUE(G::HasContinueData());
    EXPECT_EQ(Store().GetString("slot1continueLevel"), "level3-B");
    EXPECT_EQ(PrefsArrayCodec::GetVector3("slot1continueLastCheckpoint"), glm::vec3(12.5f, -3.0f, 40.25f));
    EXPECT_EQ(PrefsArrayCodec::GetIntArray("slot1continueStars"), (std::vector<std::int32_t>{2, 0, 4}));
    ASSERT_TRUE(FlushPlayerPrefs());

    Reopen();
    // Wipes the globals so that the values checked below can only have come from the reopened
    // store.
    G::ResetToInitialValues();
    // Differs from both the 4 held at saving time and the initial 5, so either a restore or a
    // reset of lives would show.
    G::lives = 2;
    G::GetContinueData();
    EXPECT_EQ(G::currentLevelName, "level3-B");
    EXPECT_EQ(G::lastCheckpoint, glm::vec3(12.5f, -3.0f, 40.25f));
    EXPECT_EQ(G::lastCheckpointAngle, 270.0f);
    EXPECT_EQ(G::currentPowerUp, 2);
    EXPECT_EQ(G::coins, 37);
    EXPECT_EQ(G::timer, 123.5f);
    EXPECT_EQ(G::completionTime, 61.75f);
    EXPECT_EQ(G::stars, (StarArray{2, 0, 4}));
    EXPECT_EQ(G::lives, 2);  // not part of the record

    G::ClearContinueData();
    EXPECT_FALSE(G::HasContinueData());
    EXPECT_EQ(Store().GetInt("slot1continueCoins"), 37);
}

TEST_F(TavoGlobalVariablesTest, ContinueFromASlotThatNeverSavedOne) {
    // Non-zero values first, so the zeros below prove that absent keys overwrite the globals
    // instead of leaving them as they were.
    G::stars = {1, 1, 1};
    G::timer = 99;
    engine::LogCapture log;
    G::GetContinueData();
    EXPECT_FALSE(G::HasContinueData());
    // An absent level gives an empty string here, not the "nil" that a reset gives.
    EXPECT_EQ(G::currentLevelName, "");
    EXPECT_EQ(G::lastCheckpoint, glm::vec3(0.0f));
    EXPECT_EQ(G::lastCheckpointAngle, 0.0f);
    EXPECT_EQ(G::currentPowerUp, 0);
    EXPECT_EQ(G::coins, 0);
    EXPECT_EQ(G::timer, 0.0f);
    EXPECT_EQ(G::completionTime, 0.0f);
    EXPECT_EQ(G::stars, (StarArray{0, 0, 0}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TavoGlobalVariablesTest, ContinuedStarsAreAlwaysThree) {
    TavoSaveSlotData::SetString("continueLevel", "level1-1");
    // A record that is too short is padded with zeros, {2} to {2, 0, 0}; the longer one below is
    // cut after three entries.
    TavoSaveSlotData::SetIntArray("continueStars", std::vector<std::int32_t>{2});
    G::GetContinueData();
    EXPECT_EQ(G::stars, (StarArray{2, 0, 0}));
    TavoSaveSlotData::SetIntArray("continueStars", std::vector<std::int32_t>{1, 2, 3, 4, 0});
    G::GetContinueData();
    EXPECT_EQ(G::stars, (StarArray{1, 2, 3}));
}

TEST(TavoGlobalVariablesRules, HasContinueDataFollowsTheLevelKey) {
    engine::PreferencesStore store{std::string(engine::PreferencesStore::kMemoryOnly)};
    // There is no fixture here, so the test installs its own store, which is a local variable.
    SetPlayerPrefs(&store);
    TavoSaveSlotData::saveSlot = 0;
    EXPECT_FALSE(G::HasContinueData());
    store.SetString("slot0continueLevel", "NONE");
    EXPECT_FALSE(G::HasContinueData());
    store.SetString("slot0continueLevel", "levelS-4");
    EXPECT_TRUE(G::HasContinueData());
    TavoSaveSlotData::saveSlot = 1;
    EXPECT_FALSE(G::HasContinueData());
    TavoSaveSlotData::saveSlot = 0;
    // The store is destroyed when this scope ends, so the global pointer to it has to be dropped
    // first.
    SetPlayerPrefs(nullptr);
}

TEST(TavoGlobalVariablesRules, StarConverterPromotesOneCode) {
    // The arguments are the value, the code to replace and its replacement: 1 matches and becomes
    // 2, while 3 and 0 pass through unchanged.
    EXPECT_EQ(G::StarConverter(1, 1, 2), 2);
    EXPECT_EQ(G::StarConverter(3, 1, 2), 3);
    EXPECT_EQ(G::StarConverter(0, 1, 2), 0);
    StarArray stars = {1, 0, 2};
    G::StarConverter(stars, 1, 2);
    EXPECT_EQ(stars, (StarArray{2, 0, 2}));
    // The summary's order: secured then found become earned.
    stars = {2, 0, 1};
    G::StarConverter(stars, 2, 3);
    G::StarConverter(stars, 1, 3);
    EXPECT_EQ(stars, (StarArray{3, 0, 3}));
}

TEST(TavoGlobalVariablesRules, CameraShakeKeepsTheStrongerPerAxis) {
    struct Case {
        glm::vec2 stored, amp, result;
    };
    // On each axis the larger magnitude wins and keeps its sign: 1.0 against -2.0 gives -2.0, and
    // -3.0 against 2.0 stays -3.0.
    const Case cases[] = {
        {{0.5f, 0.2f}, {0.1f, 1.5f}, {0.5f, 1.5f}},   {{1.0f, 0.0f}, {-2.0f, 0.0f}, {-2.0f, 0.0f}},
        {{-1.0f, 0.0f}, {1.0f, 0.0f}, {-1.0f, 0.0f}},  // a tie keeps the stored sign
        {{0.0f, -3.0f}, {0.0f, 2.0f}, {0.0f, -3.0f}}, {{0.0f, 0.0f}, {0.1f, 1.5f}, {0.1f, 1.5f}},
    };
    for (const auto& c : cases) {
        // Assigned directly, because SetCameraShake merges with whatever the previous case left
        // behind.
        G::camShakeAmplitude = c.stored;
        G::SetCameraShake(c.amp);
        EXPECT_EQ(G::camShakeAmplitude, c.result) << c.stored.x << "," << c.stored.y;
    }
    G::camShakeAmplitude = glm::vec2(0.0f);
}

TEST(TavoGlobalVariablesRules, LocalizeStringMarksMissingTexts) {
    G::localizedText.clear();
    // A missing key comes back with "*" appended, while a key with an empty text gets "*no
    // value*", so the two gaps can be told apart on screen.
    EXPECT_EQ(G::LocalizeString("new best!"), "new best!*");
    G::localizedText["new best!"] = "";
    EXPECT_EQ(G::LocalizeString("new best!"), "new best!*no value*");
    G::localizedText["new best!"] = "nouveau record !";
    EXPECT_EQ(G::LocalizeString("new best!"), "nouveau record !");
    // The empty key follows the missing-key rule: nothing plus "*".
    EXPECT_EQ(G::LocalizeString(""), "*");
    G::localizedText.clear();
}

}  // namespace
}  // namespace game
