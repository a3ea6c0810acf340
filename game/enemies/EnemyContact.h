#pragma once
// Which of an enemy's volumes a contact came through. A body's rigid body hears the contacts of
// every trigger below it, the wide proximity volume's included; a knockback blast should push the
// enemy only when it reaches the enemy itself.
namespace engine {
class Collider;
class Object;
}  // namespace engine

namespace game {

/// Whether `other` reaches one of the enabled touch volumes (tag "EnemyTrigger") at or below
/// `body`; true for a body without touch volumes.
bool ReachesTouchVolume(const engine::Object& body, const engine::Collider& other);

}  // namespace game
