#pragma once
// UTF-8 decoding for text layout. Malformed bytes become U+FFFD, one per bad byte, so broken text
// shows where it is broken instead of vanishing.
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point at `text[pos]` and advances `pos` past it.
char32_t DecodeUtf8(std::string_view text, size_t& pos);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine
