/*
 * Sends its three axis flags to the follow camera whenever an object tagged Player enters or
 * stays. The camera is looked up once, in OnCreate.
 */
#include "game/camera/TavoCameraLimitTrigger.h"

#include "engine/physics/Collider.h"
#include "game/camera/CameraRigLookup.h"
#include "game/camera/TavoFollowCamTarget.h"

namespace game {

void TavoCameraLimitTrigger::OnCreate() {
    followCam = FindFollowCamera(GetWorld());
}

void TavoCameraLimitTrigger::Limit(engine::Collider& other) {
    if (!other.GetObject().CompareTag("Player")) return;
    if (TavoFollowCamTarget* cam = followCam.Get()) cam->SetCameraLimits(limitX, limitY, limitZ);
}

}  // namespace game
