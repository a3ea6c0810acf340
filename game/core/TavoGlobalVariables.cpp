/*
 * Moves the running game's state between the static fields and the current slot's continue record,
 * and holds the small rules that change those fields. The continue functions go through
 * TavoSaveSlotData, so they act on whichever slot is selected at the time of the call. GameOver is
 * the one function here that flushes the store; after the others, written values wait for a flush
 * made by someone else.
 */
#include "game/core/TavoGlobalVariables.h"

#include <cmath>

#include "game/core/PlayerPrefs.h"
#include "game/core/TavoSaveSlotData.h"

namespace game {
namespace {

// Marks a cleared record. The key stays present, so presence alone does not mean there is
// something to continue.
constexpr std::string_view kNoContinue = "NONE";

nlohmann::json VecJson(const glm::vec2& v) {
    return nlohmann::json::array({v.x, v.y});
}

nlohmann::json VecJson(const glm::vec3& v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

}  // namespace

void TavoGlobalVariables::GameOver() {
    lastCheckpoint = glm::vec3(0.0f);
    lastCheckpointAngle = 0.0f;
    coins = 0;
    lives = 5;
    currentPowerUp = 0;
    // Only the cleared marks go to the store here; the coins, lives and power-up reset above
    // change in memory, and the slot's own keys for them are not written.
    ClearContinueData();
    FlushPlayerPrefs();
}

void TavoGlobalVariables::ClearContinueData() {
    TavoSaveSlotData::SetString("continueLevel", kNoContinue);
    TavoSaveSlotData::SetString("savedTriggerLevel", kNoContinue);
}

// currentLevelName must already name the level: HasContinueData rejects only "NONE", so even the
// initial "nil" would count as a record. Lives are not part of the record.
void TavoGlobalVariables::SetContinueData() {
    TavoSaveSlotData::SetString("continueLevel", currentLevelName);
    TavoSaveSlotData::SetVector3("continueLastCheckpoint", lastCheckpoint);
    TavoSaveSlotData::SetFloat("continueLastCheckpointAngle", lastCheckpointAngle);
    TavoSaveSlotData::SetInt("continuePowerUp", currentPowerUp);
    TavoSaveSlotData::SetInt("continueCoins", coins);
    TavoSaveSlotData::SetFloat("continueTimer", timer);
    TavoSaveSlotData::SetFloat("continueCompletionTime", completionTime);
    TavoSaveSlotData::SetStars("continueStars", stars);
}

// Overwrites the fields without checking, so ask HasContinueData first. After a clear, this would
// set currentLevelName to "NONE" and bring back the old checkpoint, coins and stars.
void TavoGlobalVariables::GetContinueData() {
    currentLevelName = TavoSaveSlotData::GetString("continueLevel");
    lastCheckpoint = TavoSaveSlotData::GetVector3("continueLastCheckpoint");
    lastCheckpointAngle = TavoSaveSlotData::GetFloat("continueLastCheckpointAngle");
    currentPowerUp = TavoSaveSlotData::GetInt("continuePowerUp");
    coins = TavoSaveSlotData::GetInt("continueCoins");
    timer = TavoSaveSlotData::GetFloat("continueTimer");
    completionTime = TavoSaveSlotData::GetFloat("continueCompletionTime");
    stars = TavoSaveSlotData::GetStars("continueStars");
}

bool TavoGlobalVariables::HasContinueData() {
    // Both tests are needed: an absent key reads as "", which differs from "NONE" and would pass
    // the second test by itself.
    return TavoSaveSlotData::HasKey("continueLevel") &&
           TavoSaveSlotData::GetString("continueLevel") != kNoContinue;
}

int TavoGlobalVariables::StarConverter(int toConvert, int x, int y) {
    return toConvert == x ? y : toConvert;
}

void TavoGlobalVariables::StarConverter(StarArray& starCodes, int x, int y) {
    // Each code is converted once per call, so {1, 2, 0} with 1 -> 2 gives {2, 2, 0}. Successive
    // calls do chain: 1 -> 2 followed by 2 -> 3 takes a 1 all the way to 3.
    for (auto& code : starCodes) code = StarConverter(code, x, y);
}

void TavoGlobalVariables::SetCameraShake(const glm::vec2& amp) {
    // The axes are judged separately, so the result can mix two shakes: (0.5, -0.2) pending and
    // (-0.8, 0.1) requested leave (-0.8, -0.2).
    if (std::abs(amp.x) > std::abs(camShakeAmplitude.x)) camShakeAmplitude.x = amp.x;
    if (std::abs(amp.y) > std::abs(camShakeAmplitude.y)) camShakeAmplitude.y = amp.y;
}

std::string TavoGlobalVariables::LocalizeString(std::string_view key) {
    // find leaves the table unchanged on a miss, where operator[] would add an empty entry and
    // turn later "*" results into "*no value*".
    const auto entry = localizedText.find(key);
    if (entry == localizedText.end()) return std::string(key) + "*";
    if (entry->second.empty()) return std::string(key) + "*no value*";
    return entry->second;
}

nlohmann::json TavoGlobalVariables::ToJson() {
    // Pairs that start with a string make nlohmann build an object. The list is kept by hand, so a
    // new field needs a line here and in ResetToInitialValues.
    return {
        {"showTutorial", showTutorial},
        {"lastCheckpoint", VecJson(lastCheckpoint)},
        {"lastCheckpointAngle", lastCheckpointAngle},
        {"stars", stars},
        {"starsTotal", starsTotal},
        {"starsPerWorld", starsPerWorld},
        {"lastCompletedLevel", lastCompletedLevel},
        {"currentLevelName", currentLevelName},
        {"levelToSelect", levelToSelect},
        {"timesTotal", timesTotal},
        {"coins", coins},
        {"lives", lives},
        {"timer", timer},
        {"completionTime", completionTime},
        {"currentPowerUp", currentPowerUp},
        {"killCombo", killCombo},
        {"camShakeAmplitude", VecJson(camShakeAmplitude)},
        {"isPaused", isPaused},
        {"pauseTimers", pauseTimers},
        {"musicVolume", musicVolume},
        {"soundVolume", soundVolume},
        {"anchorJoystick", anchorJoystick},
        {"visibleJoystick", visibleJoystick},
        {"staticJoystick", staticJoystick},
        {"controllerClass", controllerClass},
        {"controllerName", controllerName},
        {"isLocalized", isLocalized},
        {"localizedText", localizedText},
        {"fontAsset", fontAsset},
        {"testBuild", testBuild},
        {"unlockAll", unlockAll},
    };
}

// Repeats the initialisers in the header, so the two must change together. The store and the
// selected slot are not touched.
void TavoGlobalVariables::ResetToInitialValues() {
    showTutorial = false;
    lastCheckpoint = glm::vec3(0.0f);
    lastCheckpointAngle = 0.0f;
    stars = {};
    starsTotal = 0;
    starsPerWorld = {};
    lastCompletedLevel = "nil";
    currentLevelName = "nil";
    levelToSelect = "nil";
    timesTotal = 0.0f;
    coins = 0;
    lives = 5;
    timer = 300.0f;
    completionTime = 0.0f;
    currentPowerUp = 0;
    killCombo = 0;
    camShakeAmplitude = glm::vec2(0.0f);
    isPaused = false;
    pauseTimers = true;
    musicVolume = 0.5f;
    soundVolume = 0.5f;
    anchorJoystick = false;
    visibleJoystick = false;
    staticJoystick = false;
    controllerClass = 0;
    controllerName.clear();
    isLocalized = false;
    localizedText.clear();
    fontAsset.clear();
    testBuild = false;
    unlockAll = false;
}

}  // namespace game
