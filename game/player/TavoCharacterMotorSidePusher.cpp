#include "game/player/TavoCharacterMotorSidePusher.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterCapsule.h"
#include "game/player/HeroineLookup.h"

namespace game {

void TavoCharacterMotorSidePusher::OnLateUpdate() {
    engine::Object* heroine = FindHeroine(GetWorld());
    if (!heroine || heroine == &GetObject()) return;
    const glm::vec3 pushed = GetTransform().Position();
    if (pushed == heroine->GetTransform().Position()) return;
    if (auto* capsule = heroine->GetComponent<engine::CharacterCapsule>()) capsule->Teleport(pushed);
    heroine->GetTransform().SetPosition(pushed);
    GetTransform().SetPosition(heroine->GetTransform().Position());
}

}  // namespace game
