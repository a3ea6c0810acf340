#pragma once
// The names of the messages enemies answer and send.

namespace game::enemy_messages {

/// Sent by the heroine to an enemy's touch volume when she lands on it in a normal jump.
inline constexpr const char* kGotBopped = "GotBopped";
/// Sent by the heroine to an enemy's touch volume when she hits it in a ground pound.
inline constexpr const char* kGotStomped = "GotStomped";
/// Starts an enemy's kill (a delayed kill, a death animation's event).
inline constexpr const char* kKill = "Kill";
/// Sent by a dying enemy to its own object and ancestors: knockback stops.
inline constexpr const char* kEnemyWasKilled = "EnemyWasKilled";
/// Sent by a proximity volume to its parent while the heroine is inside, and when she leaves.
inline constexpr const char* kPlayerIsClose = "PlayerIsClose";
inline constexpr const char* kPlayerIsNotClose = "PlayerIsNotClose";

}  // namespace game::enemy_messages
