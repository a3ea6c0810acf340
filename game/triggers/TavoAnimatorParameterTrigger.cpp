/*
 * Turns trigger messages with a matching id into writes to one animator parameter, with the call
 * chosen by the parameter's kind. Both handlers look the animator up again on each message and
 * return without writing when it is missing or the id differs. Nothing is remembered between
 * messages, so deactivation writes a fixed rest value and not the value the parameter held before
 * the activation.
 */
#include "game/triggers/TavoAnimatorParameterTrigger.h"

#include "engine/math/MathUtil.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoAnimatorParameterTrigger::OnActivate(int32_t id) {
    engine::Animator* target = animator.Get();
    if (id != triggerID || !target) return;
    switch (parameterType) {
        case parameterTypeEnum::bool_:
            // The bool and trigger cases do not read parameterValue; it matters only for the two
            // numeric kinds.
            target->SetBool(parameterName, true);
            break;
        case parameterTypeEnum::trigger:
            target->SetTrigger(parameterName);
            break;
        case parameterTypeEnum::integer:
            // A value halfway between two integers goes to the even one: 2.5 sets 2, while 3.5
            // sets 4.
            target->SetInteger(parameterName, engine::RoundHalfToEvenToInt(parameterValue));
            break;
        case parameterTypeEnum::floatparam:
            target->SetFloat(parameterName, parameterValue);
            break;
    }
}

void TavoAnimatorParameterTrigger::OnDeactivate(int32_t id) {
    engine::Animator* target = animator.Get();
    if (id != triggerID || !target) return;
    switch (parameterType) {
        case parameterTypeEnum::integer:
            target->SetInteger(parameterName, 0);
            break;
        case parameterTypeEnum::floatparam:
            target->SetFloat(parameterName, 0.0f);
            break;
        case parameterTypeEnum::bool_:
            target->SetBool(parameterName, false);
            break;
        case parameterTypeEnum::trigger:
            // A trigger still waiting is taken back, so a quick on-off does not fire it late.
            target->ResetTrigger(parameterName);
            break;
    }
}

void TavoAnimatorParameterTrigger::Describe(engine::TypeBuilder<TavoAnimatorParameterTrigger>& t) {
    t.Field("animator", &TavoAnimatorParameterTrigger::animator);
    t.Field("triggerID", &TavoAnimatorParameterTrigger::triggerID);
    t.Field("parameterType", &TavoAnimatorParameterTrigger::parameterType);
    t.Field("parameterName", &TavoAnimatorParameterTrigger::parameterName);
    t.Field("parameterValue", &TavoAnimatorParameterTrigger::parameterValue);
    // The handlers are registered under the shared message names, so a sender needs only the name
    // and an id, not this class.
    t.Message(kOnActivate, &TavoAnimatorParameterTrigger::OnActivate);
    t.Message(kOnDeactivate, &TavoAnimatorParameterTrigger::OnDeactivate);
}

}  // namespace game
