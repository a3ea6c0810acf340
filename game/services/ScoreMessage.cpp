/*
 * Splits a message at its first delimiter and turns the rest into a whole number, giving up at the
 * first check that fails and leaving `error` alone on success.
 */
#include "game/services/ScoreMessage.h"

#include <charconv>
#include <cmath>

namespace game {

std::optional<ScoreMessage> ParseScoreMessage(std::string_view message, char delimiter, std::string& error) {
    // Any later delimiter lands in the number and makes it unreadable. An id may be empty: "|5" is
    // accepted.
    const size_t split = message.find(delimiter);
    if (split == std::string_view::npos) {
        error = "no delimiter";
        return std::nullopt;
    }
    const std::string_view number = message.substr(split + 1);
    if (number.empty()) {
        error = "no score";
        return std::nullopt;
    }
    float value = 0.0f;
    const auto [end, code] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    // On overflow from_chars leaves `value` at 0, so the error code has to be looked at before the
    // number.
    if (code == std::errc::result_out_of_range) {
        error = "the score is out of range";
        return std::nullopt;
    }
    // from_chars stops quietly at the first character it cannot use, so "12ms" parses as 12;
    // comparing `end` with the end of the text rejects it.
    if (code != std::errc() || end != number.data() + number.size()) {
        error = "the score is not a number";
        return std::nullopt;
    }
    // 2^63 as a float is exactly representable; anything at or beyond it has no int64 form.
    constexpr float kLimit = 9223372036854775808.0f;
    // from_chars also reads "inf" and "nan", and casting those or an oversized float to int64_t is
    // undefined. The lower bound itself, -2^63, fits and passes.
    if (!std::isfinite(value) || value >= kLimit || value < -kLimit) {
        error = "the score is out of range";
        return std::nullopt;
    }
    return ScoreMessage{std::string(message.substr(0, split)), static_cast<int64_t>(value)};
}

}  // namespace game
