/*
 * A single call that makes sure the type registry holds VideoPlayer.
 */
#include "engine/video/RegisterVideoTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void RegisterVideoTypes() {
    TypeRegistry::Ensure<VideoPlayer>();
}

}  // namespace engine
