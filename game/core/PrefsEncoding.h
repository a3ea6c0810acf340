#pragma once
// The stored forms of the values the preferences store has no type for. Saved games depend on
// these byte for byte, so they never change:
//
//   float array (a 3-vector is one of three entries)
//       Base64 of 1 + 4n bytes: byte 0 = 0, then each float's IEEE-754 bits, least significant
//       byte first. There is no count: n = (bytes - 1) / 4.
//   int array
//       Base64 of 1 + 4n bytes: byte 0 = 1, then each 32-bit signed int, least significant first.
//   bool array
//       Base64 of 5 + ceil(n / 8) bytes: byte 0 = 2, bytes 1-4 = n as a 32-bit signed int (least
//       significant first), then the entries 8 to a byte: entry i is bit (i mod 8) of byte
//       5 + i / 8, bit 0 the least significant; unused bits are 0.
//
// Example: [0, 1, 2] as ints is "AQAAAAABAAAAAgAAAA=="; [true, false, true] is "AgMAAAAF".
//
// These functions only translate; reading the store and reporting errors is PrefsArrayCodec's job.
// The decoders accept any text at all (stored files can be damaged or edited): they never read
// out of bounds, and what they allocate is bounded by the length of the text or, for a bool array's
// count, by kMaxBoolArrayEntries.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Byte 0 of every stored array.
enum class PrefsArrayType : std::uint8_t { Float = 0, Int32 = 1, Bool = 2 };

enum class PrefsDecodeStatus {
    Ok,
    Corrupt,    // not Base64, too short, a length that does not fit the layout, a bad count
    WrongType,  // a well-formed array of another type
};

template <typename T>
struct PrefsDecoded {
    std::vector<T> values;
    PrefsDecodeStatus status = PrefsDecodeStatus::Ok;
};

// The longest bool array a stored count may claim. The game's longest is one entry per saved
// trigger target of a stage, a few hundred at most; a count beyond this is damage, not data.
inline constexpr std::int32_t kMaxBoolArrayEntries = 65536;

// The encoders take any number of entries; refusing an empty array is the setters' decision.
std::string EncodeFloatArray(std::span<const float> values);
std::string EncodeIntArray(std::span<const std::int32_t> values);
// At most INT32_MAX entries, since the count is stored in 32 signed bits.
std::string EncodeBoolArray(const std::vector<bool>& values);

// Not Ok means no values.
PrefsDecoded<float> DecodeFloatArray(std::string_view stored);
PrefsDecoded<std::int32_t> DecodeIntArray(std::string_view stored);

// The result has exactly the stored count of entries; entries beyond the stored bytes are false
// (a writer may drop trailing zero bytes). A negative count, or one above kMaxBoolArrayEntries,
// reads as Corrupt with no values.
PrefsDecoded<bool> DecodeBoolArray(std::string_view stored);

}  // namespace game
