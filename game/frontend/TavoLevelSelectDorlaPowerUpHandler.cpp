/*
 * Hides all the power-up models and then shows at most one, picked by the global carried power-up.
 */
#include "game/frontend/TavoLevelSelectDorlaPowerUpHandler.h"

#include "engine/core/Object.h"
#include "game/core/TavoGlobalVariables.h"

namespace game {

void TavoLevelSelectDorlaPowerUpHandler::UpdatePowerUps() {
    for (auto& model : powerUpModels) {
        if (model) model->SetActive(false);
    }
    const int powerUp = TavoGlobalVariables::currentPowerUp;
    // Power-up 2 shows entry 1; 0 or a number past the list leaves everything hidden.
    if (powerUp > 0 && powerUp <= static_cast<int>(powerUpModels.size()) &&
        powerUpModels[static_cast<size_t>(powerUp - 1)])
        powerUpModels[static_cast<size_t>(powerUp - 1)]->SetActive(true);
}

}  // namespace game
