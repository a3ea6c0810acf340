#include "game/enemies/EnemyContact.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace game {

bool ReachesTouchVolume(const engine::Object& body, const engine::Collider& other) {
    std::vector<engine::Collider*> colliders;
    body.GetComponentsInChildren<engine::Collider>(colliders);
    const engine::Aabb reach = other.Bounds();
    bool hasTouchVolume = false;
    for (const engine::Collider* c : colliders) {
        if (!c->GetObject().CompareTag("EnemyTrigger")) continue;
        hasTouchVolume = true;
        if (c->Enabled() && c->Bounds().Intersects(reach)) return true;
    }
    // A thing with no touch volume (a thrown projectile) is reached through whatever it has.
    return !hasTouchVolume;
}

}  // namespace game
