/*
 * Empties the clip cache and the controller cache in one call, clips first.
 */
#include "engine/anim/AnimContent.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

void ClearAnimCaches() {
    detail::ClearClipCache();
    detail::ClearControllerCache();
}

}  // namespace engine
