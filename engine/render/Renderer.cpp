/*
 * Answers whether a renderer is on screen, from the flag left by drawing or by asking
 * VisibilitySystem about its bounds and layer.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VisibilitySystem.h"

namespace engine {

void Renderer::OnDisable() {
    // CountsAsVisible() returns this flag without checking enabled when a RenderSystem exists.
    visible_ = false;
}

bool Renderer::CountsAsVisible() const {
    if (!GetWorld().GetSystem<RenderSystem>()) return IsActiveAndEnabled();
    return visible_;
}

bool Renderer::IsSeenByMainCamera() const {
    if (!IsActiveAndEnabled()) return false;
    auto* visibility = GetWorld().GetSystem<VisibilitySystem>();
    return !visibility || visibility->SeenByMainCamera(Bounds(), GetObject().Layer());
}

}  // namespace engine
