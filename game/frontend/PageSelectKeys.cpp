/*
 * Reads and writes a stage's star record and reads the slot's flag arrays, giving callers a fixed
 * length whatever the slot holds.
 */
#include "game/frontend/PageSelectKeys.h"

#include "game/core/TavoSaveSlotData.h"

namespace game::page_select {

std::array<int, 3> ReadStars(std::string_view levelName) {
    const std::vector<std::int32_t> stored = TavoSaveSlotData::GetIntArray(std::string(levelName) + kStars);
    std::array<int, 3> stars{};
    // Both bounds are needed: a stored {3, 4} gives {3, 4, 0}, and a fourth stored entry is not
    // read.
    for (size_t i = 0; i < stars.size() && i < stored.size(); ++i) stars[i] = stored[i];
    return stars;
}

void WriteStars(std::string_view levelName, const std::array<int, 3>& stars) {
    const std::array<std::int32_t, 3> values{stars[0], stars[1], stars[2]};
    TavoSaveSlotData::SetIntArray(std::string(levelName) + kStars, values);
}

std::vector<bool> ReadFlags(std::string_view key, int count) {
    std::vector<bool> flags = TavoSaveSlotData::GetBoolArray(key);
    // Also cuts a longer stored array down to `count`.
    flags.resize(static_cast<size_t>(count), false);
    return flags;
}

}  // namespace game::page_select
