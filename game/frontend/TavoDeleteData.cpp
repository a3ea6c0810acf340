/*
 * Wipes and flushes the preferences store first, then sets the running game's lives, coins and
 * power-up and flushes again.
 */
#include "game/frontend/TavoDeleteData.h"

#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"

namespace game {

void TavoDeleteData::DeleteAllData() {
    PlayerPrefs().DeleteAll();
    FlushPlayerPrefs();
    TavoGlobalVariables::lives = 5;
    TavoGlobalVariables::coins = 0;
    TavoGlobalVariables::currentPowerUp = 0;
    FlushPlayerPrefs();
}

}  // namespace game
