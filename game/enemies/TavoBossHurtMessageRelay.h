#pragma once
// On each of the boss's touch volumes (beside the TavoEnemy the heroine's contact rules read):
// the heroine's "GotBopped" and "GotStomped" go on, under the same name, to the boss's master.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoBossHurtMessageRelay : public engine::Component {
    ENGINE_COMPONENT(TavoBossHurtMessageRelay, engine::Component)
  public:
    /// The boss object with TavoBossMasterBehaviour.
    engine::Ref<engine::Object> bossMasterObject;

    void GotBopped();
    void GotStomped();

    static void Describe(engine::TypeBuilder<TavoBossHurtMessageRelay>& t);

  private:
    void Forward(const char* message);
};

}  // namespace game
