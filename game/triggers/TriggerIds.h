#pragma once
// The trigger message every level object obeys: a named message with one 32-bit id, "OnActivate"
// or "OnDeactivate" unless a sender is set to another name. Ids are the level designer's own
// numbers; a receiver acts only on the id it holds in its `triggerID`. The ids below are the few
// that game code sends as fixed numbers, so the scene must give the matching receivers these ids.
#include <cstdint>

namespace game {

inline constexpr const char* kOnActivate = "OnActivate";
inline constexpr const char* kOnDeactivate = "OnDeactivate";

/// A boss spit action: its spit cannons fire one volley.
inline constexpr int32_t kTriggerIdBossSpit = 0;
/// A coin sequence running against a timer, to itself ("OnDeactivate") when its last coin is taken.
inline constexpr int32_t kTriggerIdCoinSequenceDone = 0;
/// The boss master to "BossDeathSequence": "OnActivate" at the boss's death, "OnDeactivate" 8 s later.
inline constexpr int32_t kTriggerIdBossDeath = 100;
/// The boss master to "BossDeathSequence" 8 s after the death; the boss intro skip to its sequence.
inline constexpr int32_t kTriggerIdBossAfterDeath = 200;
/// A doorway to its exit camera trigger when the heroine reappears; the only id a doorway answers.
inline constexpr int32_t kTriggerIdDoorwayExit = 256;
/// The heroine to her own object each time she lands: a hook for components placed on her.
inline constexpr int32_t kTriggerIdPlayerLanded = 444;
/// A thrower enemy to its cannon at each throw.
inline constexpr int32_t kTriggerIdThrowerFire = 666;

}  // namespace game
