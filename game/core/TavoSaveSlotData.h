#pragma once
// The save slot in use and typed access to its keys. The game has three slots, 0 to 2; a slot's
// values live under "slot" + the slot number + the key name ("slot0coins", "slot2level1-1stars"),
// so the slots never see each other's values. Every operation takes the key name without the
// prefix and uses the slot in `saveSlot` at the time of the call. Nothing here flushes (see
// FlushPlayerPrefs).
//
// Absent keys read as 0, 0, "" (empty text), false, (0, 0, 0) and empty arrays.
//
// Per-slot keys of the game, for reference: "hasPlayed", "lives", "coins", "currentPowerUp",
// "levelToSelect", "specialLevelUnlocked", the continue record ("continueLevel" and the
// "continue..." keys, see TavoGlobalVariables), "savedTriggerLevel", "savedTriggerStates",
// "soundVolume", and per level (level scene name + key name) "stars", "bestTime", "isCompleted",
// "isLocked", "isStarLocked", "isNew".
//
// Global keys (no prefix): "previousSelectedSlot", "languageIndex", "musicVolume", "soundVolume",
// "anchorJoystick", "visibleJoystick", "staticJoystick", "Gdpr.IsGdprApplicable",
// "Gdpr.IsGdprConsentGiven", "Orbel.SocialManager.ignoreGoogleAutoSignInKey", "Orbel.HasReviewed",
// "Orbel.NextReviewPrompt", "OrbelNewsLaunches", and the engine's "input.bindings" (the controls
// the player rebound, as JSON text; absent while they are the defaults).
#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/StarCodes.h"

namespace game {

class TavoSaveSlotData {
  public:
    /// Slot in use, 0 to 2. Set by the save-slot panel.
    static inline int saveSlot = 0;

    // "slot" + saveSlot in decimal + key.
    static std::string SlotKey(std::string_view key);

    static bool HasKey(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key);

    // Stored forms and failure handling as in PrefsArrayCodec; the array setters return false
    // when they refuse an empty array.
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key);
    static void SetVector3(std::string_view key, const glm::vec3& value);
    static glm::vec3 GetVector3(std::string_view key);
    static bool SetIntArray(std::string_view key, std::span<const std::int32_t> values);
    static std::vector<std::int32_t> GetIntArray(std::string_view key);
    static bool SetBoolArray(std::string_view key, const std::vector<bool>& values);
    static std::vector<bool> GetBoolArray(std::string_view key);

    // A level's star record (an int array) as exactly three codes; absent, damaged, short or long
    // records still give three (see ToStarArray).
    static StarArray GetStars(std::string_view key);
    static void SetStars(std::string_view key, const StarArray& stars);
};

}  // namespace game
