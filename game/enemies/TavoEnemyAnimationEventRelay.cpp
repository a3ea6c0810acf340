#include "game/enemies/TavoEnemyAnimationEventRelay.h"

#include "engine/core/Object.h"
#include "game/enemies/EnemyMessages.h"
#include "game/enemies/TavoEnemy.h"

namespace game {

void TavoEnemyAnimationEventRelay::Describe(engine::TypeBuilder<TavoEnemyAnimationEventRelay>& t) {
    t.Message(enemy_messages::kKill, &TavoEnemyAnimationEventRelay::Kill);
}

void TavoEnemyAnimationEventRelay::OnCreate() {
    // The enemy's touch volume may load switched off; it is still this body's enemy.
    childEnemyScript = GetObject().GetComponentInChildren<TavoEnemy>(true);
}

void TavoEnemyAnimationEventRelay::Kill() {
    if (TavoEnemy* enemy = childEnemyScript.Get()) StartRoutine(enemy->Kill(), "Kill");
}

}  // namespace game
