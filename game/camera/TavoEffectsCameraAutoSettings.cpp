/*
 * Copies the lens once, from an assigned camera or else one found by name; later changes to that
 * camera are not followed.
 */
#include "game/camera/TavoEffectsCameraAutoSettings.h"

#include "engine/core/World.h"

namespace game {

void TavoEffectsCameraAutoSettings::OnFirstFrame() {
    if (!mainCamera) {
        if (engine::Object* main = GetWorld().Find("Main Camera"))
            mainCamera = main->GetComponent<engine::Camera>();
    }
    engine::Camera* from = mainCamera.Get();
    engine::Camera* own = GetComponent<engine::Camera>();
    // With nothing to copy, the component is still removed below.
    if (from && own && from != own) {
        own->fieldOfView = from->fieldOfView;
        own->orthographic = from->orthographic;
        own->orthographicSize = from->orthographicSize;
    }
    GetWorld().Destroy(this);
}

}  // namespace game
