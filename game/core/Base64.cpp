/*
 * Converts bytes to text and back, three bytes to four characters at a time, through a 24-bit
 * group cut into four 6-bit values. The encoder pads a short last group; the decoder rejects the
 * whole text at the first fault and returns no partial result. The decode table is built from the
 * encoder's alphabet, so the two directions cannot drift apart.
 */
#include "game/core/Base64.h"

#include <array>

namespace game {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    // Characters outside the alphabet stay at -1, and so does "=", which is how misplaced padding
    // gets rejected.
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr std::array<std::int8_t, 256> kDecode = MakeDecodeTable();

int Sextet(char c) {
    // char may be signed, so without the cast a byte of 128 or more could give a negative index.
    return kDecode[static_cast<unsigned char>(c)];
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The bytes 77, 97, 110 split into 19, 22, 5, 46, which is "TWFu".
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += kAlphabet[(group >> 6) & 63];
        text += kAlphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        const std::uint32_t group = bytes[i] << 16;
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += "==";
    } else if (rest == 2) {
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += kAlphabet[(group >> 6) & 63];
        text += '=';
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // The length is a multiple of 4 by now, so a text that is not empty has a character at size -
    // 2.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t pad = last ? padding : 0;
        const int a = Sextet(text[i]);
        const int b = Sextet(text[i + 1]);
        const int c = pad >= 2 ? 0 : Sextet(text[i + 2]);
        const int d = pad >= 1 ? 0 : Sextet(text[i + 3]);
        if (a < 0 || b < 0 || c < 0 || d < 0) return std::nullopt;
        const std::uint32_t group = (a << 18) | (b << 12) | (c << 6) | d;
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (pad == 2) {
            // "TQ==" gives the byte 77, while "TR==" sets a bit below that byte and is refused.
            if ((group & 0xFFFF) != 0) return std::nullopt;  // only one canonical text per byte string
            break;
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (pad == 1) {
            if ((group & 0xFF) != 0) return std::nullopt;
            break;
        }
        bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}

}  // namespace game
