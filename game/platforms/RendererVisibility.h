#pragma once
// Whether a renderer counts as on screen for components that only bother while it is: a run
// without a render system (headless, tests) draws nothing, yet plays the same game, so there every
// renderer counts as seen.
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace game {

inline bool IsRendererSeen(const engine::Renderer& renderer) {
    if (!renderer.GetWorld().GetSystem<engine::RenderSystem>()) return true;
    return renderer.IsVisible();
}

}  // namespace game
