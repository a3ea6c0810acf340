#pragma once
// Base64 with the standard alphabet (A-Z, a-z, 0-9, "+", "/"), "=" padding and no line breaks: the
// text form of every array and vector the game keeps in the preferences store.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

std::string Base64Encode(std::span<const std::uint8_t> bytes);

// Strict: accepts exactly the texts Base64Encode produces. A length that is not a multiple of 4,
// a character outside the alphabet (whitespace included), "=" anywhere but the last one or two
// places, or unused bits that are not zero give nullopt. The empty text decodes to no bytes.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace game
