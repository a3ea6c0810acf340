#pragma once
// The state of the running game that outlives scene loads: the slot's economy (lives, coins,
// power-up), the level being played (stars, countdown, checkpoint), the user's volumes and touch
// stick options, the active input device and the loaded text table. One process-wide record:
// every field is static, holds its initial value from start-up and is never reset as a whole while
// the game runs. Main thread only, no locking.
//
// It does not save itself. The slot's copy lives under the TavoSaveSlotData keys and other parts
// of the game copy values across at level load, checkpoints, deaths, the summary and slot
// selection. What this record does own is the continue record (Set/Get/ClearContinueData) and the
// game-over reset.
//
// Don't read it from static initialisers of other files: it is only guaranteed to be set up
// once main() runs.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "game/core/StarCodes.h"

namespace game {

class TavoGlobalVariables {
  public:
    /// Text key to translated text; looked up by string_view without copying the key.
    using TextTable = std::map<std::string, std::string, std::less<>>;

    /// A new game has just begun: the story scene shows the tutorial and clears this.
    static inline bool showTutorial = false;
    /// World position of the last checkpoint touched in this level; (0, 0, 0) = none, so the
    /// heroine starts at the level's spawn point.
    static inline glm::vec3 lastCheckpoint{0.0f};
    /// Yaw of the last checkpoint in degrees; the heroine faces this way when placed there.
    static inline float lastCheckpointAngle = 0.0f;
    /// The current level's three star codes (StarCodes.h). Three not-found stars until a level
    /// loads its own.
    static inline StarArray stars{};
    /// Counted stars (code 4) over every level of the slot; recomputed by the level select.
    static inline int starsTotal = 0;
    /// Counted stars per world, by the world's position in the level catalogue.
    static inline std::array<int, 6> starsPerWorld{};
    /// Scene name of the level whose summary was shown last.
    static inline std::string lastCompletedLevel = "nil";
    /// Scene name of the level being played ("level1-1"); prefix of its per-level keys.
    static inline std::string currentLevelName = "nil";
    /// Level the level select focuses when it opens; "nil" = none chosen yet.
    static inline std::string levelToSelect = "nil";
    /// Sum of the best times of all levels in seconds (page-based level select).
    static inline float timesTotal = 0.0f;
    /// Coins of the slot, 0..99: reaching 100 takes 100 away and gives a life.
    static inline int coins = 0;
    /// Lives of the slot; below 0 is game over.
    static inline int lives = 5;
    /// Seconds left on the level's countdown; below 0 the heroine dies.
    static inline float timer = 300.0f;
    /// Seconds played in the current level; compared with its best time at the summary.
    static inline float completionTime = 0.0f;
    /// Power-up carried: 0 none, n >= 1 power-up n.
    static inline int currentPowerUp = 0;
    /// Enemies defeated since the heroine last stood on the ground while not invincible; the coin
    /// reward of the next defeat.
    static inline int killCombo = 0;
    /// Pending camera shake, x horizontal and y vertical amplitude; raised through SetCameraShake,
    /// applied and decayed by the follow camera.
    static inline glm::vec2 camShakeAmplitude{0.0f};
    /// The pause menu is open: music plays quietly and effects are silent.
    static inline bool isPaused = false;
    /// While set, `timer` and `completionTime` stand still.
    static inline bool pauseTimers = true;
    /// User music volume 0..1 (global key "musicVolume").
    static inline float musicVolume = 0.5f;
    /// User sound-effect volume 0..1 (global key "soundVolume").
    static inline float soundVolume = 0.5f;
    /// Touch-stick options (global keys of the same names).
    static inline bool anchorJoystick = false;
    static inline bool visibleJoystick = false;
    static inline bool staticJoystick = false;
    /// Class of the active input device: 0 none (touch play), 1 keyboard, 2 mouse, 3 game pad,
    /// 4 TV remote, 5 flight stick.
    static inline int controllerClass = 0;
    /// Name of the active controller.
    static inline std::string controllerName;
    /// The language table has been loaded.
    static inline bool isLocalized = false;
    /// The loaded language table: text key to translated text.
    static inline TextTable localizedText;
    /// Font asset of the loaded language; empty until a language is loaded.
    static inline std::string fontAsset;
    /// Developer flags; no game behaviour sets them.
    static inline bool testBuild = false;
    static inline bool unlockAll = false;

    // A new game, or the lives ran out: checkpoint cleared, no coins, 5 lives, no power-up, the
    // continue record cleared, and the store flushed. Stars, timer and completion time stay.
    static void GameOver();

    // The continue record of the current slot: the level, checkpoint, power-up, coins, countdown,
    // time played and stars, so the level can be resumed from the level select. Set does not
    // flush (the checkpoint that calls it does). Get reads it back into this record; missing keys
    // read as "", (0, 0, 0), 0 and three not-found stars.
    static void SetContinueData();
    static void GetContinueData();
    // Marks the record empty ("NONE" in "continueLevel" and "savedTriggerLevel"); the other keys
    // keep their values. No flush.
    static void ClearContinueData();
    // Whether the current slot holds a continue record: "continueLevel" is present and not "NONE".
    static bool HasContinueData();

    // y when toConvert is x, else toConvert: one star promotion (1 -> 2 at a checkpoint...).
    static int StarConverter(int toConvert, int x, int y);
    // The same over a level's stars.
    static void StarConverter(StarArray& stars, int x, int y);

    // Per axis, the stronger pending shake wins (by magnitude, keeping its sign); a tie keeps
    // the stored one.
    static void SetCameraShake(const glm::vec2& amp);

    // The translation of key, or key + "*" when the table has no entry, or key + "*no value*"
    // when the entry is empty, so untranslated texts stand out on screen.
    static std::string LocalizeString(std::string_view key);

    // Every field by its name, for the headless dump.
    static nlohmann::json ToJson();

    // Tests only: puts every field back to its initial value. The game never does this.
    static void ResetToInitialValues();
};

}  // namespace game
