/*
 * Adds a downward force to the rigid body on physics steps where a short ray finds no ground
 * beneath it.
 */
#include "game/player/TavoGravity.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void TavoGravity::OnPhysicsStep() {
    auto* body = GetComponent<engine::Rigidbody>();
    engine::PhysicsSystem* physics = engine::PhysicsSystem::Get(GetWorld());
    if (!body || !physics) return;
    const engine::Transform& t = GetTransform();
    const glm::vec3 down = -t.Up();
    engine::QueryIgnore ignore;
    ignore.hierarchy = &GetObject();  // its own colliders are not ground
    // With the defaults the ray starts 0.2 above the position and is 0.4 long, so it reaches 0.2
    // below. It follows the object's own down axis, whereas the force below acts along world Y.
    const glm::vec3 from = t.Position() - down * groundedCheckOffset;
    if (physics->Raycast(from, down, groundCheckDistance, layerMask, engine::QueryTriggers::Ignore, ignore))
        return;
    body->AddForce(glm::vec3(0.0f, -gravity, 0.0f));
}

}  // namespace game
