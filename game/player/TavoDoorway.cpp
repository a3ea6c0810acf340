#include "game/player/TavoDoorway.h"

#include "engine/physics/CharacterCapsule.h"
#include "game/player/CharacterMotor.h"
#include "game/player/HeroineLookup.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoDoorway::Describe(engine::TypeBuilder<TavoDoorway>& t) {
    t.Field("exitTransform", &TavoDoorway::exitTransform);
    t.Field("exitCameraTrigger", &TavoDoorway::exitCameraTrigger);
    t.Field("reappearDelay", &TavoDoorway::reappearDelay);
    t.Message("OnActivate", &TavoDoorway::OnActivate);
    t.Message("Reappear", &TavoDoorway::Reappear);
}

void TavoDoorway::OnActivate(int32_t id) {
    if (id != kTriggerIdDoorwayExit) return;
    if (auto* motor = FindHeroineComponent<CharacterMotor>(GetWorld())) motor->canControl = false;
    // A delayed call rather than a routine: the doorway's own object may be switched off meanwhile.
    Invoke("Reappear", reappearDelay);
}

void TavoDoorway::Reappear() {
    if (engine::Object* camera = exitCameraTrigger.Get())
        camera->SendMessage(kOnActivate, kTriggerIdDoorwayExit, engine::Receiver::Optional);
    engine::Object* heroine = FindHeroine(GetWorld());
    if (!heroine) return;
    if (engine::Object* exit = exitTransform.Get()) {
        const engine::Transform& to = exit->GetTransform();
        if (auto* capsule = heroine->GetComponent<engine::CharacterCapsule>())
            capsule->Teleport(to.Position());
        heroine->GetTransform().SetPositionAndRotation(to.Position(), to.Rotation());
    }
    // Control comes back even when the exit marker is missing: she must never stay stuck.
    if (auto* motor = heroine->GetComponent<CharacterMotor>()) motor->canControl = true;
}

}  // namespace game
