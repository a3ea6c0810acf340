#pragma once
// Typed access to PlayerPrefs() for the value kinds the store has no type for: bools, 3-vectors,
// int arrays and bool arrays (stored forms in PrefsEncoding.h). Keys are full keys, so this serves
// the global keys and per-slot keys built by hand alike; TavoSaveSlotData adds the slot prefix for
// everything else. Nothing here flushes.
//
// A stored value that fails its checks is logged as an error naming the full key and reads as
// empty (a 3-vector as zero); the stored text is left as it is. Absent keys read as empty without
// an error. The messages:
//   "Corrupt preference file for " + key
//   key + " is not a Int32 array" / " is not a Float array" / " is not a boolean array"
//   "The Int32 array cannot have 0 entries when setting " + key  (also "Float" and "bool")
#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace game {

class PrefsArrayCodec {
  public:
    // Stored as the int 1 or 0. Reads true only for exactly 1. Always returns true.
    static bool SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key);

    // A float array of three entries. Reads (0, 0, 0) when fewer than three are stored; extra
    // entries are ignored.
    static bool SetVector3(std::string_view key, const glm::vec3& value);
    static glm::vec3 GetVector3(std::string_view key);

    // The array setters refuse an empty array: the error is logged, the key keeps its old value
    // and they return false.
    static bool SetFloatArray(std::string_view key, std::span<const float> values);
    static std::vector<float> GetFloatArray(std::string_view key);

    static bool SetIntArray(std::string_view key, std::span<const std::int32_t> values);
    static std::vector<std::int32_t> GetIntArray(std::string_view key);

    // Reads exactly the stored count of entries, the ones beyond the stored bits false; a negative
    // count or one above kMaxBoolArrayEntries reads as corrupt. Writing more entries than that
    // bound is refused (logged, false), since they could not be read back.
    static bool SetBoolArray(std::string_view key, const std::vector<bool>& values);
    static std::vector<bool> GetBoolArray(std::string_view key);
};

}  // namespace game
