/*
 * Each late update aims the object at the target afresh and then adds the fixed turn, so the
 * adjustment does not build up between frames.
 */
#include "game/platforms/TavoLookAt.h"

#include "engine/math/VectorUtil.h"

namespace game {

void TavoLookAt::OnLateUpdate() {
    engine::Object* turned = objectToRotate.Get();
    engine::Object* target = targetTransform.Get();
    if (!turned || !target) return;
    engine::Transform& transform = turned->GetTransform();
    const engine::Object* up = upVector.Get();
    transform.LookAt(target->GetTransform().Position(), up ? up->GetTransform().Up() : engine::kUp);
    transform.Rotate(adjustRotation, engine::Space::Self);
}

}  // namespace game
