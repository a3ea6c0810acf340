#pragma once
// On an enemy's animated body: the death animation's event "Kill" reaches the TavoEnemy on the
// touch volume below it, whose kill then runs as a routine of this relay.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoEnemy;

class TavoEnemyAnimationEventRelay : public engine::Component {
    ENGINE_COMPONENT(TavoEnemyAnimationEventRelay, engine::Component)
  public:
    /// Starts the child enemy's kill; nothing when there is none.
    void Kill();

    void OnCreate() override;

    static void Describe(engine::TypeBuilder<TavoEnemyAnimationEventRelay>& t);

  private:
    engine::Ref<TavoEnemy> childEnemyScript;
};

}  // namespace game
