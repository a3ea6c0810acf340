/*
 * Registers the platform components and their motion and transform helpers with the engine's type
 * registry, one Ensure call per type. The type is the only input to each call, and no call uses
 * the result of another. A new component needs both its include above the function and its line in
 * the list; with the include alone, this function would not register it.
 */
#include "game/platforms/RegisterPlatformTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/platforms/ShiftUVs.h"
#include "game/platforms/TavoAveragePositions.h"
#include "game/platforms/TavoBlinkRenderer.h"
#include "game/platforms/TavoCollapsingPlatform.h"
#include "game/platforms/TavoDestroyDelay.h"
#include "game/platforms/TavoDropInObject.h"
#include "game/platforms/TavoFollowMovement.h"
#include "game/platforms/TavoHelperArrow.h"
#include "game/platforms/TavoLockTransform.h"
#include "game/platforms/TavoLookAt.h"
#include "game/platforms/TavoMaintainOrientation.h"
#include "game/platforms/TavoMatchBoxCollider.h"
#include "game/platforms/TavoMovePlatform.h"
#include "game/platforms/TavoMoveToPosition.h"
#include "game/platforms/TavoPlaceOnFloor.h"
#include "game/platforms/TavoRandomSpawn.h"
#include "game/platforms/TavoRandomizePositionRotation.h"
#include "game/platforms/TavoResizeableBlock.h"
#include "game/platforms/TavoRotatePlatform.h"
#include "game/platforms/TavoSetPosition.h"
#include "game/platforms/TavoSimpleMove.h"
#include "game/platforms/TavoSimpleRotate.h"
#include "game/platforms/TavoSingleAxisContinuousMotion.h"
#include "game/platforms/TavoSphereTrails.h"
#include "game/platforms/TavoSpinnerBehaviour.h"
#include "game/platforms/TavoSpringFollow.h"
#include "game/platforms/TavoStepRotatePlatform.h"
#include "game/platforms/TavoSwingMotion.h"
#include "game/platforms/TavoTilterPlatform.h"
#include "game/platforms/TavoUnParent.h"
#include "game/platforms/TavoUnscaledTimeParticles.h"
#include "game/platforms/TavoWaypointMovement.h"

namespace game {

// Takes nothing and reports nothing. The list is in two groups, moving platforms first and
// utilities after, and each type stands in it once.
void RegisterPlatformTypes() {
    using engine::TypeRegistry;
    // Moving platforms.
    TypeRegistry::Ensure<TavoMovePlatform>();
    TypeRegistry::Ensure<TavoWaypointMovement>();
    TypeRegistry::Ensure<TavoCollapsingPlatform>();
    TypeRegistry::Ensure<TavoTilterPlatform>();
    TypeRegistry::Ensure<TavoRotatePlatform>();
    TypeRegistry::Ensure<TavoStepRotatePlatform>();
    TypeRegistry::Ensure<TavoSwingMotion>();
    TypeRegistry::Ensure<TavoSingleAxisContinuousMotion>();
    TypeRegistry::Ensure<TavoMoveToPosition>();
    TypeRegistry::Ensure<TavoSpinnerBehaviour>();
    // Motion and transform utilities; the ones that only carry settings too, so scenes load.
    TypeRegistry::Ensure<TavoDestroyDelay>();
    TypeRegistry::Ensure<TavoDropInObject>();
    TypeRegistry::Ensure<TavoFollowMovement>();
    TypeRegistry::Ensure<TavoHelperArrow>();
    TypeRegistry::Ensure<TavoLockTransform>();
    TypeRegistry::Ensure<TavoLookAt>();
    TypeRegistry::Ensure<TavoMaintainOrientation>();
    TypeRegistry::Ensure<TavoMatchBoxCollider>();
    TypeRegistry::Ensure<TavoRandomizePositionRotation>();
    TypeRegistry::Ensure<TavoRandomSpawn>();
    TypeRegistry::Ensure<TavoSetPosition>();
    TypeRegistry::Ensure<TavoSimpleMove>();
    TypeRegistry::Ensure<TavoSimpleRotate>();
    // Its Describe exposes two object references and a weight; the component does nothing in a
    // physics step until both references resolve.
    TypeRegistry::Ensure<TavoAveragePositions>();
    // Its Describe also names the StartBlink and StopBlink messages, and the component starts its
    // own blinking by the first of these names.
    TypeRegistry::Ensure<TavoBlinkRenderer>();
    TypeRegistry::Ensure<TavoSpringFollow>();
    TypeRegistry::Ensure<TavoUnParent>();
    TypeRegistry::Ensure<TavoUnscaledTimeParticles>();
    TypeRegistry::Ensure<TavoPlaceOnFloor>();
    TypeRegistry::Ensure<TavoResizeableBlock>();
    TypeRegistry::Ensure<TavoSphereTrails>();
    // A marker without fields or behaviour of its own. Taking it out as unused would leave scenes
    // that carry it naming a type this list no longer registers.
    TypeRegistry::Ensure<ShiftUVs>();
}

}  // namespace game
