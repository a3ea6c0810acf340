/*
 * Registers the follow camera, the one component type this call covers.
 */
#include "game/camera/RegisterCameraTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/camera/TavoFollowCamTarget.h"

namespace game {

void RegisterCameraTypes() {
    engine::TypeRegistry::Ensure<TavoFollowCamTarget>();
}

}  // namespace game
