#pragma once
// The one preferences store the game reads and writes: save slots, settings, service bookkeeping.
// The application opens the store at start-up and hands it over with SetPlayerPrefs; it keeps
// ownership and must outlive every use. Game code only ever reaches it through PlayerPrefs().
#include "engine/prefs/PreferencesStore.h"

namespace game {

// The store set by the application. Without one (tools, tests that forgot, a broken start-up) a
// store kept only in memory is made on first use, with one warning, so the game still runs but
// saves nothing.
engine::PreferencesStore& PlayerPrefs();

// nullptr goes back to the in-memory fallback.
void SetPlayerPrefs(engine::PreferencesStore* store);

// Writes every change since the last flush to disk; false (with the reason logged by the store)
// when that failed, in which case the changes stay pending for the next flush. Values are only in
// memory until then, so the game calls this at its save points: the game-over reset, every
// checkpoint and every spawn at one, the end of each scene transition just before the next scene
// loads, saving the settings, changing the consent or review records, and wiping all data.
bool FlushPlayerPrefs();

}  // namespace game
