#include "game/services/RelayText.h"

#include <charconv>
#include <cmath>

namespace game {

std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}

std::string ScoreText(float value) {
    // Within the ranges below the longest text is about 16 characters ("-0.0000123456789").
    char buffer[64];
    // Plain notation for up to seven whole digits, where an exponent would only obscure the value:
    // a leaderboard total of two hours still reads as a plain number of milliseconds.
    const bool plain =
        std::isfinite(value) && (value == 0.0f || (std::fabs(value) >= 1e-5f && std::fabs(value) < 1e7f));
    const std::to_chars_result result =
        plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
              : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
    return std::string(buffer, result.ptr);
}

}  // namespace game
