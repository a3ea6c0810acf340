#pragma once
// Shows the power-up the heroine carries into the next stage on the level select.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoLevelSelectDorlaPowerUpHandler : public engine::Component {
    ENGINE_COMPONENT(TavoLevelSelectDorlaPowerUpHandler, engine::Component)
  public:
    /// Model n - 1 shows power-up n.
    std::vector<engine::Ref<engine::Object>> powerUpModels;

    void UpdatePowerUps();
    void OnFirstFrame() override { UpdatePowerUps(); }
    static void Describe(engine::TypeBuilder<TavoLevelSelectDorlaPowerUpHandler>& t) {
        t.Field("powerUpModels", &TavoLevelSelectDorlaPowerUpHandler::powerUpModels);
        t.Message("UpdatePowerUps", &TavoLevelSelectDorlaPowerUpHandler::UpdatePowerUps);
    }
};

}  // namespace game
