/*
 * Freezes the heroine on a matching OnActivate and releases her on a matching OnDeactivate, both
 * through SetControl, with active_ pairing the two. Her velocity is saved from one to the other.
 */
#include "game/player/TavoPlayerControlTrigger.h"

#include "engine/anim/Animator.h"
#include "engine/physics/CharacterCapsule.h"
#include "game/player/CharacterMotor.h"
#include "game/player/HeroineLookup.h"
#include "game/player/TavoPlatformInputController.h"

namespace game {

void TavoPlayerControlTrigger::Describe(engine::TypeBuilder<TavoPlayerControlTrigger>& t) {
    t.Field("triggerID", &TavoPlayerControlTrigger::triggerID);
    t.Message("OnActivate", &TavoPlayerControlTrigger::OnActivate);
    t.Message("OnDeactivate", &TavoPlayerControlTrigger::OnDeactivate);
}

void TavoPlayerControlTrigger::OnActivate(int32_t id) {
    // A second activation while frozen would save the zero velocity of the freeze over the real
    // one.
    if (id != triggerID || active_) return;
    engine::Object* heroine = FindHeroine(GetWorld());
    if (!heroine) return;
    auto* capsule = heroine->GetComponent<engine::CharacterCapsule>();
    // Read before SetControl stops her; without a capsule she resumes from rest.
    previousVelocity = capsule ? capsule->Velocity() : glm::vec3(0.0f);
    active_ = true;
    SetControl(false, glm::vec3(0.0f));
}

void TavoPlayerControlTrigger::OnDeactivate(int32_t id) {
    if (id != triggerID || !active_) return;
    active_ = false;
    SetControl(true, previousVelocity);
}

void TavoPlayerControlTrigger::SetControl(bool on, const glm::vec3& velocity) {
    engine::Object* heroine = FindHeroine(GetWorld());
    if (!heroine) return;
    // Each component is optional: one she lacks is skipped and the rest still switch.
    if (auto* input = heroine->GetComponent<TavoPlatformInputController>()) input->autoRotate = on;
    if (auto* animator = heroine->GetComponent<engine::Animator>()) animator->SetEnabled(on);
    if (auto* motor = heroine->GetComponent<CharacterMotor>()) {
        motor->SetControllable(on);
        motor->SetVelocity(velocity);
    }
}

}  // namespace game
