/*
 * Works the angles out afresh from the game clock instead of adding to them, so updates skipped
 * while unseen lose nothing: the object reappears at the angle the clock gives.
 */
#include "game/platforms/TavoSimpleRotate.h"

#include "engine/core/World.h"
#include "game/platforms/RendererVisibility.h"

namespace game {

void TavoSimpleRotate::OnUpdate() {
    // An object without a renderer is not skipped.
    if (const engine::Renderer* renderer = GetComponent<engine::Renderer>();
        renderer && !IsRendererSeen(*renderer)) {
        return;
    }
    const glm::vec3 angles = rotationSpeed * static_cast<float>(GetWorld().GetTime().GameTime());
    if (rotateInWorldSpace) {
        GetTransform().SetEulerAngles(angles);
    } else {
        GetTransform().SetLocalEulerAngles(angles);
    }
}

}  // namespace game
