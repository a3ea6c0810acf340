/*
 * Switches collision between the player's collider and the platform's solid box off on entering
 * the trigger volume and on again on leaving it.
 */
#include "game/player/TavoJumpThroughPlatform.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace game {

void TavoJumpThroughPlatform::OnTriggerEnter(engine::Collider& other) {
    Ignore(other, true);
}

void TavoJumpThroughPlatform::OnTriggerExit(engine::Collider& other) {
    Ignore(other, false);
}

void TavoJumpThroughPlatform::Ignore(engine::Collider& other, bool ignore) {
    if (!other.GetObject().CompareTag("Player")) return;
    engine::Collider* box = collisionBox.Get();
    engine::PhysicsSystem* physics = engine::PhysicsSystem::Get(GetWorld());
    // Only this pair is affected, so the box stays solid for other objects.
    if (box && physics) physics->IgnoreCollision(other, *box, ignore);
}

}  // namespace game
