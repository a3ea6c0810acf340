/*
 * Holds the input handler's override slots for as long as its trigger id is active. OnActivate
 * claims the free slots and remembers which ones it took; OnDeactivate zeroes exactly those, so
 * the two must come in pairs.
 */
#include "game/player/TavoControlOverrideTrigger.h"

#include "game/input/TavoInputHandler.h"
#include "game/player/HeroineLookup.h"

namespace game {

void TavoControlOverrideTrigger::Describe(engine::TypeBuilder<TavoControlOverrideTrigger>& t) {
    t.Field("movement", &TavoControlOverrideTrigger::movement);
    t.Field("jump", &TavoControlOverrideTrigger::jump);
    t.Field("triggerID", &TavoControlOverrideTrigger::triggerID);
    t.Message("OnActivate", &TavoControlOverrideTrigger::OnActivate);
    t.Message("OnDeactivate", &TavoControlOverrideTrigger::OnDeactivate);
}

void TavoControlOverrideTrigger::OnCreate() {
    if (!inputHandler) inputHandler = FindInputHandler(GetWorld());
}

void TavoControlOverrideTrigger::OnActivate(int32_t id) {
    TavoInputHandler* input = inputHandler.Get();
    // A repeated activation must stop here: it would find this zone's own values in the slots,
    // take them for someone else's and forget that it has to clear them.
    if (id != triggerID || active_ || !input) return;
    active_ = true;
    // A slot at 0 counts as free. If another zone already holds x at 1, this one leaves x alone,
    // and does not pick it up later when that zone lets go.
    wroteX_ = input->moveOverride.x == 0.0f && movement.x != 0.0f;
    wroteY_ = input->moveOverride.y == 0.0f && movement.y != 0.0f;
    wroteJump_ = !input->jumpOverride && jump;
    if (wroteX_) input->moveOverride.x = movement.x;
    if (wroteY_) input->moveOverride.y = movement.y;
    if (wroteJump_) input->jumpOverride = true;
}

void TavoControlOverrideTrigger::OnDeactivate(int32_t id) {
    TavoInputHandler* input = inputHandler.Get();
    if (id != triggerID || !active_ || !input) return;
    active_ = false;
    if (wroteX_) input->moveOverride.x = 0.0f;
    if (wroteY_) input->moveOverride.y = 0.0f;
    if (wroteJump_) input->jumpOverride = false;
    wroteX_ = wroteY_ = wroteJump_ = false;
}

}  // namespace game
