/*
 * Turns float, int and bool arrays into Base64 text and back without touching the store. Floats
 * and ints share one pair of templates, because both are a type byte followed by 32-bit words;
 * bools take their own path, with a count and packed bits. Each decoder checks the bytes before it
 * builds values and returns early with a status, so a failed decode carries an empty vector.
 */
#include "game/core/PrefsEncoding.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <limits>

#include "game/core/Base64.h"

namespace game {
namespace {

constexpr std::size_t kWordArrayHeader = 1;  // type byte
constexpr std::size_t kBoolArrayHeader = 5;  // type byte + count

void PutWord(std::vector<std::uint8_t>& bytes, std::uint32_t word) {
    // Shifting writes the low byte first whatever the byte order of the machine, so saves are
    // portable: 300 (0x012C) becomes 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(word >> shift));
}

std::uint32_t ReadWord(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

template <typename T>
std::string EncodeWordArray(std::span<const T> values, PrefsArrayType type) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kWordArrayHeader + 4 * values.size());
    bytes.push_back(static_cast<std::uint8_t>(type));
    // The bits are copied, not converted, so a float comes back exactly, negative zero included. T
    // must be 32 bits wide or this does not compile.
    for (T value : values) PutWord(bytes, std::bit_cast<std::uint32_t>(value));
    return Base64Encode(bytes);
}

template <typename T>
PrefsDecoded<T> DecodeWordArray(std::string_view stored, PrefsArrayType type) {
    PrefsDecoded<T> result;
    const auto bytes = Base64Decode(stored);
    // The order matters: the size test comes before the subtraction, which would wrap round for an
    // empty result. 13 bytes pass as three entries, 12 fail; the type byte alone passes as an
    // empty array.
    if (!bytes || bytes->size() < kWordArrayHeader || (bytes->size() - kWordArrayHeader) % 4 != 0) {
        result.status = PrefsDecodeStatus::Corrupt;
        return result;
    }
    // Int and float arrays have the same layout, so this byte is all that tells them apart.
    if ((*bytes)[0] != static_cast<std::uint8_t>(type)) {
        result.status = PrefsDecodeStatus::WrongType;
        return result;
    }
    const std::size_t count = (bytes->size() - kWordArrayHeader) / 4;
    result.values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        result.values.push_back(std::bit_cast<T>(ReadWord(bytes->data() + kWordArrayHeader + 4 * i)));
    }
    return result;
}

}  // namespace

std::string EncodeFloatArray(std::span<const float> values) {
    return EncodeWordArray(values, PrefsArrayType::Float);
}

std::string EncodeIntArray(std::span<const std::int32_t> values) {
    return EncodeWordArray(values, PrefsArrayType::Int32);
}

std::string EncodeBoolArray(const std::vector<bool>& values) {
    assert(values.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
    // Rounds up to whole bytes: 3 entries take 5 + 1 bytes, 9 take 5 + 2. The zero fill lets the
    // loop below set bits for true entries only.
    std::vector<std::uint8_t> bytes(kBoolArrayHeader + (values.size() + 7) / 8, 0);
    bytes[0] = static_cast<std::uint8_t>(PrefsArrayType::Bool);
    const auto count = static_cast<std::uint32_t>(values.size());
    for (int i = 0; i < 4; ++i) bytes[1 + i] = static_cast<std::uint8_t>(count >> (8 * i));
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i]) bytes[kBoolArrayHeader + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
    }
    return Base64Encode(bytes);
}

PrefsDecoded<float> DecodeFloatArray(std::string_view stored) {
    return DecodeWordArray<float>(stored, PrefsArrayType::Float);
}

PrefsDecoded<std::int32_t> DecodeIntArray(std::string_view stored) {
    return DecodeWordArray<std::int32_t>(stored, PrefsArrayType::Int32);
}

PrefsDecoded<bool> DecodeBoolArray(std::string_view stored) {
    PrefsDecoded<bool> result;
    const auto bytes = Base64Decode(stored);
    // A header and at least one byte of entries: the writer never stores an empty array.
    if (!bytes || bytes->size() < kBoolArrayHeader + 1) {
        result.status = PrefsDecodeStatus::Corrupt;
        return result;
    }
    if ((*bytes)[0] != static_cast<std::uint8_t>(PrefsArrayType::Bool)) {
        result.status = PrefsDecodeStatus::WrongType;
        return result;
    }
    const auto count = static_cast<std::int32_t>(ReadWord(bytes->data() + 1));
    // Must stay ahead of the resize, which trusts the count. Stored bytes FF FF FF FF read as -1
    // and stop here.
    if (count < 0 || count > kMaxBoolArrayEntries) {
        result.status = PrefsDecodeStatus::Corrupt;
        return result;
    }
    const std::size_t entries = static_cast<std::size_t>(count);
    const std::size_t storedBits = (bytes->size() - kBoolArrayHeader) * 8;
    result.values.resize(entries, false);
    // Stops at whichever runs out first. A count of 20 with one stored byte reads 8 bits and
    // leaves 12 entries false; a count of 3 ignores that byte's upper 5 bits.
    for (std::size_t i = 0; i < std::min(entries, storedBits); ++i) {
        result.values[i] = ((*bytes)[kBoolArrayHeader + i / 8] >> (i % 8)) & 1;
    }
    return result;
}

}  // namespace game
