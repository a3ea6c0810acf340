/*
 * Registers the two animation component types with the TypeRegistry;
 * Application::RegisterEngineTypes calls it.
 */
#include "engine/anim/RegisterAnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"

namespace engine {

void RegisterAnimTypes() {
    TypeRegistry::Ensure<Animator>();
    TypeRegistry::Ensure<LegacyAnimation>();
}

}  // namespace engine
