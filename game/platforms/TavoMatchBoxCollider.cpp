/*
 * Copies the box once, on the first frame, so later changes to the other collider are not
 * followed.
 */
#include "game/platforms/TavoMatchBoxCollider.h"

#include "engine/core/Log.h"

namespace game {

void TavoMatchBoxCollider::OnFirstFrame() {
    auto* own = GetComponent<engine::BoxCollider>();
    if (!own) {
        engine::LogError("{} does not have an associated BoxCollider", GetObject().Name());
        return;
    }
    // A collider set beforehand wins over the parent's.
    if (!boxColliderToMatch) {
        if (engine::Object* parent = GetObject().Parent())
            boxColliderToMatch = parent->GetComponent<engine::BoxCollider>();
    }
    const engine::BoxCollider* other = boxColliderToMatch.Get();
    if (!other) {
        engine::LogError("{} does not have a BoxCollider to match", GetObject().Name());
        return;
    }
    if (applyOnX) own->size.x = other->size.x;
    if (applyOnY) own->size.y = other->size.y;
    if (applyOnZ) own->size.z = other->size.z;
    // The centre is copied on all axes, even those whose size is left alone, and without
    // converting between object scales.
    own->center = other->center;
}

}  // namespace game
