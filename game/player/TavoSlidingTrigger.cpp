/*
 * Turns the player's stay in a trigger volume into the animation handler's `sliding` flag, which
 * also ends a sprint in TavoPlayerSprintHandler.
 */
#include "game/player/TavoSlidingTrigger.h"

#include "engine/physics/Collider.h"
#include "game/player/HeroineLookup.h"
#include "game/player/TavoAnimationHandler.h"

namespace game {

void TavoSlidingTrigger::OnTriggerStay(engine::Collider& other) {
    // Repeated during the stay, so leaving one of two overlapping slides is soon corrected by the
    // other.
    SetSliding(other, true);
}

void TavoSlidingTrigger::OnTriggerExit(engine::Collider& other) {
    SetSliding(other, false);
}

void TavoSlidingTrigger::SetSliding(engine::Collider& other, bool sliding) {
    if (!other.GetObject().CompareTag("Player")) return;
    if (!animationHandler_) animationHandler_ = FindHeroineComponent<TavoAnimationHandler>(GetWorld());
    if (TavoAnimationHandler* handler = animationHandler_.Get()) handler->sliding = sliding;
}

}  // namespace game
