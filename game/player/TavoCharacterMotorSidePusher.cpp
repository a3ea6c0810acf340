/*
 * Makes this object a handle for moving the heroine: when something displaces it from her, the
 * late update moves her to its position and brings the two together again.
 */
#include "game/player/TavoCharacterMotorSidePusher.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterCapsule.h"
#include "game/player/HeroineLookup.h"

namespace game {

void TavoCharacterMotorSidePusher::OnCreate() {
    engine::Object* parent = GetObject().Parent();
    // A parent without the "Player" tag is ignored in favour of the scene lookup.
    heroine_ = parent && parent->CompareTag("Player") ? parent : FindHeroine(GetWorld());
}

void TavoCharacterMotorSidePusher::OnLateUpdate() {
    engine::Object* heroine = heroine_.Get();
    if (!heroine || heroine == &GetObject()) return;
    const glm::vec3 pushed = GetTransform().Position();
    // A hair of tolerance: the child's world position is a matrix product, not a copy.
    const glm::vec3 d = pushed - heroine->GetTransform().Position();
    // Compares squared length, so offsets under 0.0001 units are ignored.
    if (glm::dot(d, d) < 1e-8f) return;
    if (auto* capsule = heroine->GetComponent<engine::CharacterCapsule>()) capsule->Teleport(pushed);
    heroine->GetTransform().SetPosition(pushed);
    // As her child, this object was carried along by the move above: pushed 1 unit, it would now
    // be 2 units from her old place. Without this reset she would be pushed again every frame.
    GetTransform().SetPosition(heroine->GetTransform().Position());
}

}  // namespace game
