#pragma once
// The engine's one UTF-8 decoder, for every text drawn (user interface and 3D text). Malformed
// bytes (bad leads, cut-short sequences, overlong forms, surrogates) become U+FFFD, one per bad
// byte, so broken text shows where it is broken instead of vanishing.
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point at `text[pos]` and advances `pos` past it.
char32_t DecodeUtf8(std::string_view text, size_t& pos);
// The whole text as code points.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine
