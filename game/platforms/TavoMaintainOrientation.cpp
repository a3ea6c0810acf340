/*
 * Chooses the held rotation once on the first frame, then writes it back from whichever callback
 * `useFixedUpdate` selects.
 */
#include "game/platforms/TavoMaintainOrientation.h"

#include "engine/math/QuatUtil.h"
#include "game/platforms/RendererVisibility.h"

namespace game {

void TavoMaintainOrientation::OnFirstFrame() {
    held_ = useStartingOrientation ? GetTransform().Rotation() : engine::kIdentity;
}

void TavoMaintainOrientation::OnUpdate() {
    if (!useFixedUpdate) Apply();
}

void TavoMaintainOrientation::OnPhysicsStep() {
    if (useFixedUpdate) Apply();
}

void TavoMaintainOrientation::Apply() {
    // An object without a renderer is always corrected; one that was skipped returns to the held
    // rotation once seen.
    if (const engine::Renderer* renderer = GetComponent<engine::Renderer>();
        renderer && !IsRendererSeen(*renderer)) {
        return;
    }
    GetTransform().SetRotation(held_);
}

}  // namespace game
