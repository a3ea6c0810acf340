/*
 * Adds lives to the global count: the first enabling only sets a flag, and each later one goes
 * through AddLife, which the coin code also calls directly.
 */
#include "game/collectibles/Tavo1up.h"

#include "game/core/TavoGlobalVariables.h"

namespace game {

void Tavo1up::Describe(engine::TypeBuilder<Tavo1up>& /*t*/) {}

void Tavo1up::OnEnable() {
    if (!initialised_) {
        initialised_ = true;
        return;
    }
    AddLife();
}

void Tavo1up::AddLife() {
    if (TavoGlobalVariables::lives < kMaxLives) TavoGlobalVariables::lives += 1;
}

}  // namespace game
