/*
 * Puts the current slot's prefix on a key and hands the call on: plain ints, floats and strings go
 * straight to PlayerPrefs(), while bools, vectors and arrays go through PrefsArrayCodec. The
 * prefix is built anew on each call, so changing saveSlot redirects the very next read or write.
 */
#include "game/core/TavoSaveSlotData.h"

#include "game/core/PlayerPrefs.h"
#include "game/core/PrefsArrayCodec.h"

namespace game {

// No separator is added and the slot number is not range-checked here, so saveSlot must be valid
// beforehand.
std::string TavoSaveSlotData::SlotKey(std::string_view key) {
    std::string full = "slot" + std::to_string(saveSlot);
    full += key;
    return full;
}

// Tells an absent key from a stored 0 or empty text, which the getters cannot.
bool TavoSaveSlotData::HasKey(std::string_view key) {
    return PlayerPrefs().HasKey(SlotKey(key));
}

void TavoSaveSlotData::SetInt(std::string_view key, int value) {
    PlayerPrefs().SetInt(SlotKey(key), value);
}

int TavoSaveSlotData::GetInt(std::string_view key) {
    return PlayerPrefs().GetInt(SlotKey(key), 0);
}

void TavoSaveSlotData::SetFloat(std::string_view key, float value) {
    PlayerPrefs().SetFloat(SlotKey(key), value);
}

float TavoSaveSlotData::GetFloat(std::string_view key) {
    return PlayerPrefs().GetFloat(SlotKey(key), 0.0f);
}

void TavoSaveSlotData::SetString(std::string_view key, std::string_view value) {
    PlayerPrefs().SetString(SlotKey(key), value);
}

std::string TavoSaveSlotData::GetString(std::string_view key) {
    return PlayerPrefs().GetString(SlotKey(key), "");
}

void TavoSaveSlotData::SetBool(std::string_view key, bool value) {
    PrefsArrayCodec::SetBool(SlotKey(key), value);
}

bool TavoSaveSlotData::GetBool(std::string_view key) {
    return PrefsArrayCodec::GetBool(SlotKey(key));
}

void TavoSaveSlotData::SetVector3(std::string_view key, const glm::vec3& value) {
    PrefsArrayCodec::SetVector3(SlotKey(key), value);
}

glm::vec3 TavoSaveSlotData::GetVector3(std::string_view key) {
    return PrefsArrayCodec::GetVector3(SlotKey(key));
}

bool TavoSaveSlotData::SetIntArray(std::string_view key, std::span<const std::int32_t> values) {
    return PrefsArrayCodec::SetIntArray(SlotKey(key), values);
}

std::vector<std::int32_t> TavoSaveSlotData::GetIntArray(std::string_view key) {
    return PrefsArrayCodec::GetIntArray(SlotKey(key));
}

bool TavoSaveSlotData::SetBoolArray(std::string_view key, const std::vector<bool>& values) {
    return PrefsArrayCodec::SetBoolArray(SlotKey(key), values);
}

std::vector<bool> TavoSaveSlotData::GetBoolArray(std::string_view key) {
    return PrefsArrayCodec::GetBoolArray(SlotKey(key));
}

StarArray TavoSaveSlotData::GetStars(std::string_view key) {
    // A stored [2, 4] comes back as {2, 4, 0}. Only the length is fixed up; the codes themselves
    // are not checked.
    return ToStarArray(GetIntArray(key));
}

void TavoSaveSlotData::SetStars(std::string_view key, const StarArray& stars) {
    // The result can be dropped: three entries are never the empty array the setter refuses.
    SetIntArray(key, stars);
}

}  // namespace game
