/*
 * Keeps booleans, vectors and arrays in the preferences store, a single boolean as an int and the
 * rest as encoded text. The array setters log and return false for input they refuse, leaving the
 * old value under the key. The array getters share ReadArray, which logs text that does not
 * decode. A setter's true means the store was given the value; reaching the disk still takes
 * FlushPlayerPrefs.
 */
#include "game/core/PrefsArrayCodec.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefsEncoding.h"

namespace game {
namespace {

// The names the error messages give each array type.
constexpr const char* kFloatName = "Float";
constexpr const char* kIntName = "Int32";

void ReportDecodeError(std::string_view key, PrefsDecodeStatus status, std::string_view typeName) {
    switch (status) {
        case PrefsDecodeStatus::Ok:
            return;
        case PrefsDecodeStatus::Corrupt:
            engine::LogError("Corrupt preference file for {}", key);
            return;
        case PrefsDecodeStatus::WrongType:
            engine::LogError("{} is not a {} array", key, typeName);
            return;
    }
}

template <typename T, typename Decode>
std::vector<T> ReadArray(std::string_view key, std::string_view typeName, Decode decode) {
    const auto& prefs = PlayerPrefs();
    // A key that was never written is a normal case and gives an empty array with no error logged.
    if (!prefs.HasKey(key)) return {};
    PrefsDecoded<T> decoded = decode(prefs.GetString(key));
    ReportDecodeError(key, decoded.status, typeName);
    // The status goes only to the log; the caller gets whatever values the decoder returned.
    return std::move(decoded.values);
}

}  // namespace

bool PrefsArrayCodec::SetBool(std::string_view key, bool value) {
    PlayerPrefs().SetInt(key, value ? 1 : 0);
    return true;
}

bool PrefsArrayCodec::GetBool(std::string_view key) {
    // Only a stored 1 reads as true; a missing key reads as false, just like a stored 0.
    return PlayerPrefs().GetInt(key, 0) == 1;
}

bool PrefsArrayCodec::SetVector3(std::string_view key, const glm::vec3& value) {
    const float entries[] = {value.x, value.y, value.z};
    return SetFloatArray(key, entries);
}

glm::vec3 PrefsArrayCodec::GetVector3(std::string_view key) {
    const std::vector<float> entries = GetFloatArray(key);
    // A missing key ends up here too, so callers cannot tell it from a stored zero vector. Entries
    // past the third are ignored.
    if (entries.size() < 3) return glm::vec3(0.0f);
    return {entries[0], entries[1], entries[2]};
}

bool PrefsArrayCodec::SetFloatArray(std::string_view key, std::span<const float> values) {
    if (values.empty()) {
        engine::LogError("The {} array cannot have 0 entries when setting {}", kFloatName, key);
        return false;
    }
    PlayerPrefs().SetString(key, EncodeFloatArray(values));
    return true;
}

std::vector<float> PrefsArrayCodec::GetFloatArray(std::string_view key) {
    return ReadArray<float>(key, kFloatName, DecodeFloatArray);
}

bool PrefsArrayCodec::SetIntArray(std::string_view key, std::span<const std::int32_t> values) {
    if (values.empty()) {
        engine::LogError("The {} array cannot have 0 entries when setting {}", kIntName, key);
        return false;
    }
    PlayerPrefs().SetString(key, EncodeIntArray(values));
    return true;
}

std::vector<std::int32_t> PrefsArrayCodec::GetIntArray(std::string_view key) {
    return ReadArray<std::int32_t>(key, kIntName, DecodeIntArray);
}

// Takes a vector where the other setters take a span, because std::vector<bool> packs its entries
// and a span of bool cannot view them.
bool PrefsArrayCodec::SetBoolArray(std::string_view key, const std::vector<bool>& values) {
    if (values.empty()) {
        engine::LogError("The bool array cannot have 0 entries when setting {}", key);
        return false;
    }
    // A longer array would read back as damaged.
    if (values.size() > static_cast<std::size_t>(kMaxBoolArrayEntries)) {
        engine::LogError("The bool array cannot have more than {} entries when setting {}",
                         kMaxBoolArrayEntries, key);
        return false;
    }
    PlayerPrefs().SetString(key, EncodeBoolArray(values));
    return true;
}

std::vector<bool> PrefsArrayCodec::GetBoolArray(std::string_view key) {
    return ReadArray<bool>(key, "boolean", DecodeBoolArray);
}

}  // namespace game
