#pragma once
// Whether a renderer counts as on screen for components that only bother while it is. A run
// without a render system (headless, tests) draws nothing yet plays the same game, so there every
// enabled renderer counts as seen.
#include "engine/render/Renderer.h"

namespace game {

inline bool IsRendererSeen(const engine::Renderer& renderer) {
    return renderer.CountsAsVisible();
}

}  // namespace game
