#pragma once
// What every decoder of stored preferences must do with any input at all: not crash, not read or
// allocate past what it was given, and agree with the encoders on what it accepts. Shared by the
// libFuzzer entry point and the suite's fixed-corpus test.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Base64.h"
#include "game/core/PrefsEncoding.h"

namespace game::fuzz {

// Empty when all is well, else what went wrong.
inline std::string CheckStoredText(std::string_view stored) {
    const auto bytes = Base64Decode(stored);
    if (bytes && Base64Encode(*bytes) != stored) return "Base64 accepted a text it would not write";
    const std::size_t byteCount = bytes ? bytes->size() : 0;

    const auto ints = DecodeIntArray(stored);
    if (ints.status != PrefsDecodeStatus::Ok && !ints.values.empty()) return "failed int read gave values";
    if (ints.status == PrefsDecodeStatus::Ok && EncodeIntArray(ints.values) != stored) {
        return "int array does not re-encode to its text";
    }

    const auto floats = DecodeFloatArray(stored);
    if (floats.status != PrefsDecodeStatus::Ok && !floats.values.empty())
        return "failed float read gave values";
    if (floats.status == PrefsDecodeStatus::Ok && EncodeFloatArray(floats.values) != stored) {
        return "float array does not re-encode to its text";
    }

    const auto bools = DecodeBoolArray(stored);
    const std::size_t storedBits = byteCount > 5 ? (byteCount - 5) * 8 : 0;
    if (bools.values.size() > static_cast<std::size_t>(kMaxBoolArrayEntries))
        return "bool array longer than the bound on its count";
    for (std::size_t i = storedBits; i < bools.values.size(); ++i) {
        if (bools.values[i]) return "bool array entry beyond its stored bits is true";
    }
    if (bools.status == PrefsDecodeStatus::WrongType && !bools.values.empty())
        return "wrong-type bool read gave values";
    if (!bools.values.empty()) {
        const auto again = DecodeBoolArray(EncodeBoolArray(bools.values));
        if (again.status != PrefsDecodeStatus::Ok || again.values != bools.values)
            return "bool array does not round-trip";
    }
    return {};
}

// Tries the input as stored text, and as the bytes behind a stored text (random text is rarely
// Base64, so this is what reaches the array layouts).
inline std::string CheckPrefsDecoders(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto error = CheckStoredText(text); !error.empty()) return "as text: " + error;
    const std::string encoded = Base64Encode(std::vector<std::uint8_t>(data, data + size));
    if (auto error = CheckStoredText(encoded); !error.empty()) return "as bytes: " + error;
    return {};
}

}  // namespace game::fuzz
