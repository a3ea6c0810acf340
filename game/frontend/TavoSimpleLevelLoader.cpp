/*
 * Passes the requested name straight to the world's loader, with no transition.
 */
#include "game/frontend/TavoSimpleLevelLoader.h"

#include "engine/core/World.h"

namespace game {

void TavoSimpleLevelLoader::LoadScene(std::string sceneName) {
    GetWorld().LoadScene(sceneName);
}

}  // namespace game
