/*
 * Passes setFps to the world once, on creation.
 */
#include "game/frontend/TavoSetFrameRate.h"

#include "engine/core/World.h"

namespace game {

void TavoSetFrameRate::OnCreate() {
    GetWorld().SetTargetFrameRate(setFps);
}

}  // namespace game
