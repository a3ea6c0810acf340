/*
 * Finds the follow camera by its object's name, even while inactive; callers must handle null.
 */
#include "game/camera/CameraRigLookup.h"

#include "game/camera/TavoFollowCamTarget.h"

namespace game {

TavoFollowCamTarget* FindFollowCamera(engine::World& world) {
    engine::Object* rig = world.FindIncludingInactive("Player_Camera");
    return rig ? rig->GetComponent<TavoFollowCamTarget>() : nullptr;
}

}  // namespace game
