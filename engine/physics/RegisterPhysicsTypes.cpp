/*
 * Passes the Collider base class, the concrete colliders, the character capsule and the rigid body
 * one after another to TypeRegistry::Ensure; a physics component class added later needs its own
 * line in this function.
 */
#include "engine/physics/RegisterPhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
    TypeRegistry::Ensure<Collider>();
    TypeRegistry::Ensure<BoxCollider>();
    TypeRegistry::Ensure<SphereCollider>();
    TypeRegistry::Ensure<CapsuleCollider>();
    TypeRegistry::Ensure<MeshCollider>();
    TypeRegistry::Ensure<CharacterCapsule>();
    TypeRegistry::Ensure<Rigidbody>();
}

}  // namespace engine
