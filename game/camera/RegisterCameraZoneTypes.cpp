/*
 * Registers seven camera components in one call: the trigger zones and the snap, effects and orbit
 * helpers. The follow camera that the limit zone steers is registered by RegisterCameraTypes
 * instead, so content that names both kinds relies on both calls.
 */
#include "game/camera/RegisterCameraZoneTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/camera/TavoCameraLimitTrigger.h"
#include "game/camera/TavoCameraManipulateTrigger.h"
#include "game/camera/TavoCameraShakeTrigger.h"
#include "game/camera/TavoCullingZoneTrigger.h"
#include "game/camera/TavoDemoOrbitCamera.h"
#include "game/camera/TavoEffectsCameraAutoSettings.h"
#include "game/camera/TavoSnapCameraRelativeAngle.h"

namespace game {

void RegisterCameraZoneTypes() {
    engine::TypeRegistry::Ensure<TavoCameraManipulateTrigger>();
    engine::TypeRegistry::Ensure<TavoCameraLimitTrigger>();
    engine::TypeRegistry::Ensure<TavoCameraShakeTrigger>();
    engine::TypeRegistry::Ensure<TavoCullingZoneTrigger>();
    engine::TypeRegistry::Ensure<TavoSnapCameraRelativeAngle>();
    engine::TypeRegistry::Ensure<TavoEffectsCameraAutoSettings>();
    engine::TypeRegistry::Ensure<TavoDemoOrbitCamera>();
}

}  // namespace game
