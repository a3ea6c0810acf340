/*
 * Names each concrete trigger component to the type registry in one pass. The list covers types
 * from game/triggers only; TavoTriggerAchievement answers the same messages but belongs to
 * game/services and is not in it.
 */
#include "game/triggers/RegisterTriggerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/triggers/TavoAnimationEventRelay.h"
#include "game/triggers/TavoAnimationTrigger.h"
#include "game/triggers/TavoAnimatorParameterTrigger.h"
#include "game/triggers/TavoBehaviourActivatorTrigger.h"
#include "game/triggers/TavoColliderActivatorTrigger.h"
#include "game/triggers/TavoCollisionRelay.h"
#include "game/triggers/TavoCounterTrigger.h"
#include "game/triggers/TavoDelayedEnemyKill.h"
#include "game/triggers/TavoEffectTrigger.h"
#include "game/triggers/TavoEnterExitTrigger.h"
#include "game/triggers/TavoGenericTrigger.h"
#include "game/triggers/TavoInitializeRequiredLevelObject.h"
#include "game/triggers/TavoLoopTrigger.h"
#include "game/triggers/TavoObjectActivator.h"
#include "game/triggers/TavoObjectMoverTrigger.h"
#include "game/triggers/TavoObjectScalerTrigger.h"
#include "game/triggers/TavoParticleActivatiorTrigger.h"
#include "game/triggers/TavoPlayerIsClose.h"
#include "game/triggers/TavoSpawnObjectTrigger.h"
#include "game/triggers/TavoSwitchMetal.h"
#include "game/triggers/TavoToggleTriggerMonitor.h"
#include "game/triggers/TavoToggleTriggerRelay.h"
#include "game/triggers/TavoTriggerMessageRelay.h"
#include "game/triggers/TavoTriggerOnEnable.h"
#include "game/triggers/TavoTriggerSendMessage.h"
#include "game/triggers/TavoTumbler.h"

namespace game {

// A new trigger type needs both its header above and a line here, since the class is passed as a
// template argument and must be known in full. Scene files can name it only after this has run.
void RegisterTriggerTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Ensure<TavoGenericTrigger>();
    TypeRegistry::Ensure<TavoEnterExitTrigger>();
    TypeRegistry::Ensure<TavoTriggerOnEnable>();
    TypeRegistry::Ensure<TavoTriggerMessageRelay>();
    TypeRegistry::Ensure<TavoCounterTrigger>();
    TypeRegistry::Ensure<TavoLoopTrigger>();
    TypeRegistry::Ensure<TavoToggleTriggerRelay>();
    TypeRegistry::Ensure<TavoToggleTriggerMonitor>();
    TypeRegistry::Ensure<TavoTriggerSendMessage>();
    TypeRegistry::Ensure<TavoDelayedEnemyKill>();
    TypeRegistry::Ensure<TavoCollisionRelay>();
    // Grouped with the senders because it passes clip events on as messages and changes nothing
    // itself.
    TypeRegistry::Ensure<TavoAnimationEventRelay>();
    // Actuators.
    TypeRegistry::Ensure<TavoObjectActivator>();
    // This type and the next are listed but their shared base ComponentActivatorTrigger is not: it
    // has a pure virtual Target() and cannot be created.
    TypeRegistry::Ensure<TavoBehaviourActivatorTrigger>();
    TypeRegistry::Ensure<TavoColliderActivatorTrigger>();
    TypeRegistry::Ensure<TavoPlayerIsClose>();
    // The spelling is part of the type's name and matches its header.
    TypeRegistry::Ensure<TavoParticleActivatiorTrigger>();
    TypeRegistry::Ensure<TavoAnimationTrigger>();
    TypeRegistry::Ensure<TavoAnimatorParameterTrigger>();
    TypeRegistry::Ensure<TavoEffectTrigger>();
    TypeRegistry::Ensure<TavoSpawnObjectTrigger>();
    TypeRegistry::Ensure<TavoObjectMoverTrigger>();
    TypeRegistry::Ensure<TavoObjectScalerTrigger>();
    TypeRegistry::Ensure<TavoSwitchMetal>();
    TypeRegistry::Ensure<TavoTumbler>();
    TypeRegistry::Ensure<TavoInitializeRequiredLevelObject>();
}

}  // namespace game
