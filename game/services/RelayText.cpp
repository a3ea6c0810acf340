#include "game/services/RelayText.h"

#include <charconv>

namespace game {

std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}

std::string ScoreText(float value) {
    // "%.7g" without the locale: seven significant digits are what the service side has always
    // been sent, and they keep two hours of milliseconds in plain digits.
    constexpr int kSignificantDigits = 7;
    char buffer[32];  // "-1.234568e+38" at the longest
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kSignificantDigits);
    return std::string(buffer, result.ptr);
}

}  // namespace game
