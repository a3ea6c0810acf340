#pragma once
// Reading the game side's score message, "bestTime_level1-1|83470": the leaderboard's local id,
// the delimiter, and the score in milliseconds as the game side writes it (general format, "."
// as decimal point, "1e+07" from ten million on). The score is read without the locale and
// truncated toward zero.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct ScoreMessage {
    std::string leaderboardId;
    int64_t score = 0;
};

// nullopt, with the reason in `error`, for a message without the delimiter, an empty or
// unreadable number, extra text after it, or a value that is not finite or does not fit 64 bits.
std::optional<ScoreMessage> ParseScoreMessage(std::string_view message, char delimiter, std::string& error);

}  // namespace game
