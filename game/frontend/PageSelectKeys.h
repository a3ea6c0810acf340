#pragma once
// The slot keys, messages and numbers the page-based level select shares between its parts.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game::page_select {

/// A stage's own keys are its scene name followed by these.
inline constexpr const char* kIsLocked = "isLocked";
inline constexpr const char* kIsStarLocked = "isStarLocked";
inline constexpr const char* kIsCompleted = "isCompleted";
inline constexpr const char* kStars = "stars";
inline constexpr const char* kBestTime = "bestTime";
/// A best time of this many seconds means none yet.
inline constexpr float kNoBestTime = 10000.0f;
/// The slot's flags of the worlds whose special stages are open, indexed by world number 1-5.
inline constexpr const char* kSpecialLevelUnlocked = "specialLevelUnlocked";
inline constexpr int kSpecialFlags = 6;
/// A world's special stages open once this many of its stars are found.
inline constexpr int kStarsPerWorld = 18;
inline constexpr int kFirstWorld = 1;
inline constexpr int kLastWorld = 5;

/// Sent up from a chip for each of its counted stars.
inline constexpr const char* kAddStar = "AddStar";
inline constexpr const char* kGoToPage = "GoToPage";

/// The slot's star record of a stage: three entries; a short record is padded with zeros and
/// extra entries are ignored.
std::array<int, 3> ReadStars(std::string_view levelName);
void WriteStars(std::string_view levelName, const std::array<int, 3>& stars);
/// The slot's flag array, padded with false to `count` entries.
std::vector<bool> ReadFlags(std::string_view key, int count);

}  // namespace game::page_select
