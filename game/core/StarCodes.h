#pragma once
// The state of one of a level's three hidden stars, as kept in the game state and in every
// per-level "stars" record of a save slot. A star only ever moves up this list, except that a
// death drops Found back to NotFound and a game over or restart drops Found and Secured.
#include <array>
#include <cstdint>
#include <span>

namespace game {

inline constexpr int kStarNotFound = 0;  // not found, or lost again
inline constexpr int kStarFound = 1;     // picked up this attempt, lost by a death
inline constexpr int kStarSecured = 2;   // kept by a checkpoint, lost by a game over or restart
inline constexpr int kStarEarned = 3;    // the level was completed with it; not yet shown
inline constexpr int kStarCounted = 4;   // shown and counted by the level select

inline constexpr std::size_t kStarsPerLevel = 3;

// Index i is the level's star i.
using StarArray = std::array<std::int32_t, kStarsPerLevel>;

// A level always has exactly three stars, whatever a damaged or older record holds: missing
// entries read as not found and extra ones are dropped.
inline StarArray ToStarArray(std::span<const std::int32_t> stored) {
    StarArray stars{};
    for (std::size_t i = 0; i < stars.size() && i < stored.size(); ++i) stars[i] = stored[i];
    return stars;
}

}  // namespace game
