/*
 * Hands out the store set by the application, or a memory-only one when there is none, choosing
 * afresh on each call.
 */
#include "game/core/PlayerPrefs.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace game {
namespace {

engine::PreferencesStore* gCurrent = nullptr;

engine::PreferencesStore& Fallback() {
    static std::unique_ptr<engine::PreferencesStore> fallback;
    if (!fallback) {
        engine::LogWarning(
            "[PlayerPrefs] No preferences store was set; using one in memory, nothing will be saved");
        fallback =
            std::make_unique<engine::PreferencesStore>(std::string(engine::PreferencesStore::kMemoryOnly));
    }
    return *fallback;
}

}  // namespace

engine::PreferencesStore& PlayerPrefs() {
    return gCurrent ? *gCurrent : Fallback();
}

void SetPlayerPrefs(engine::PreferencesStore* store) {
    // Only the pointer changes: nothing is flushed, and values written to the fallback are not
    // carried over to the new store.
    gCurrent = store;
}

bool FlushPlayerPrefs() {
    return PlayerPrefs().Flush();
}

}  // namespace game
