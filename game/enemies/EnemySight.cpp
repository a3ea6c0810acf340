#include "game/enemies/EnemySight.h"

#include "engine/render/Renderer.h"

namespace game {

// For now any camera's drawing counts, and nothing is seen in headless runs.
bool IsSeenByMainCamera(const engine::Renderer& renderer) {
    return renderer.IsVisible();
}

}  // namespace game
