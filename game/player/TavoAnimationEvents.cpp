/*
 * Turns messages sent by animation clips into effect playback and ground pound calls. Both targets
 * are kept as handles filled at creation; the effects lookup is repeated while its handle is
 * empty, and the ground pound list is rebuilt when none in it is active. Each message checks its
 * target at the moment it arrives and ends quietly without one.
 */
#include "game/player/TavoAnimationEvents.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/levelplay/TavoCommonEffectsManager.h"
#include "game/player/TavoGroundPound.h"

namespace game {

void TavoAnimationEvents::Describe(engine::TypeBuilder<TavoAnimationEvents>& t) {
    // Clips refer to these strings, so a method can be renamed freely but its string can't.
    t.Message("PlayAnimationEffect", &TavoAnimationEvents::PlayAnimationEffect);
    t.Message("DoStomp", &TavoAnimationEvents::DoStomp);
    t.Message("StompImpact", &TavoAnimationEvents::StompImpact);
    t.Message("StompRecover", &TavoAnimationEvents::StompRecover);
}

void TavoAnimationEvents::OnCreate() {
    FindGroundPounds();
    FindEffects();
}

void TavoAnimationEvents::FindGroundPounds() {
    std::vector<TavoGroundPound*> found;
    // True takes in inactive children, so a model switched on later is already in the list.
    GetObject().GetComponentsInChildren<TavoGroundPound>(found, true);
    groundPounds.assign(found.begin(), found.end());
}

void TavoAnimationEvents::OnFirstFrame() {
    FindEffects();
}

void TavoAnimationEvents::FindEffects() {
    if (!commonEffects) commonEffects = TavoCommonEffectsManager::Find(GetWorld());
}

TavoGroundPound* TavoAnimationEvents::FirstActive() const {
    for (const auto& ref : groundPounds) {
        TavoGroundPound* groundPound = ref.Get();
        // An empty handle or a switched-off ground pound is passed over; the first one left in
        // list order wins.
        if (groundPound && groundPound->IsActiveAndEnabled()) return groundPound;
    }
    return nullptr;
}

TavoGroundPound* TavoAnimationEvents::ActiveGroundPound() {
    if (TavoGroundPound* groundPound = FirstActive()) return groundPound;
    // A model added below her since creation.
    FindGroundPounds();
    return FirstActive();
}

void TavoAnimationEvents::PlayAnimationEffect(std::string_view effectName) {
    // Trying again here picks up a manager that appeared after the first frame.
    FindEffects();
    TavoCommonEffectsManager* effects = commonEffects.Get();
    if (!effects) return;
    const engine::Transform& t = GetTransform();
    effects->PlayEffectAtLocation(effectName, t.Position(), t.Rotation());
}

void TavoAnimationEvents::DoStomp() {
    if (TavoGroundPound* groundPound = ActiveGroundPound()) groundPound->DoStomp();
}

void TavoAnimationEvents::StompImpact() {
    if (TavoGroundPound* groundPound = ActiveGroundPound()) groundPound->StompImpact();
}

void TavoAnimationEvents::StompRecover() {
    if (TavoGroundPound* groundPound = ActiveGroundPound()) groundPound->StompRecover();
}

}  // namespace game
