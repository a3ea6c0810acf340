#pragma once
// Whether an enemy's model is on screen, for enemies that only act while the player can see them
// (a charge from off screen would be unfair).
namespace engine {
class Renderer;
}

namespace game {

/// True while the renderer was drawn by the main camera in the last drawn frame.
bool IsSeenByMainCamera(const engine::Renderer& renderer);

}  // namespace game
