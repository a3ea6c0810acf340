#include "game/enemies/KillReward.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// The multi-coin's amount is set through its registered field, so the enemies need not link the
// collectibles for this one number.
void SetRewardAmount(engine::Object& reward, int32_t amount) {
    for (const auto& component : reward.Components()) {
        if (component->IsDestroyed() || component->Type().name != "TavoMultiCoin") continue;
        const engine::FieldInfo* field = component->Type().FindField("amountAwarded");
        if (!field || field->kind != engine::FieldKind::Int) continue;
        *static_cast<int32_t*>(field->address(component.get())) = amount;
    }
}

}  // namespace game
