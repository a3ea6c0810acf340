/*
 * Answers "OnActivate" by sending a message of the designer's choosing to one target. OnActivate
 * filters by id, resolves the target reference, then lets parameterType pick which stored value
 * travels as the argument. Describe exposes the fields to the type system and binds the handler to
 * its message name.
 */
#include "game/triggers/TavoTriggerSendMessage.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/triggers/TriggerIds.h"

namespace game {

void TavoTriggerSendMessage::OnActivate(int32_t id) {
    // Both cases are ordinary and return silently, before a missing target can be logged as an
    // error.
    if (message.empty() || id != triggerID) return;
    engine::Object* receiver = target.Get();
    if (!receiver) {
        // The message needs a receiver; without a target there is none, and the dispatch would not say so.
        engine::LogError("[Triggers] {}: \"{}\" has no target to go to", GetObject().Name(), message);
        return;
    }
    // Each branch passes this, so a target that does not handle the message is reported rather
    // than ignored.
    constexpr auto kRequired = engine::Receiver::Required;
    switch (parameterType) {
        case parameterTypesEnum::none_:
            engine::SendMessage(receiver, message, {}, kRequired);
            break;
        case parameterTypesEnum::bool_:
            engine::SendMessage(receiver, message, boolParameter, kRequired);
            break;
        case parameterTypesEnum::int_:
            engine::SendMessage(receiver, message, intParameter, kRequired);
            break;
        case parameterTypesEnum::float_:
            engine::SendMessage(receiver, message, floatParameter, kRequired);
            break;
        case parameterTypesEnum::string_:
            engine::SendMessage(receiver, message, stringParameter, kRequired);
            break;
        case parameterTypesEnum::gameObject_:
            // Get() runs at each send, so the argument is whatever the reference resolves to at
            // that moment.
            engine::SendMessage(receiver, message, goParameter.Get(), kRequired);
            break;
    }
}

void TavoTriggerSendMessage::Describe(engine::TypeBuilder<TavoTriggerSendMessage>& t) {
    t.Field("target", &TavoTriggerSendMessage::target);
    t.Field("message", &TavoTriggerSendMessage::message);
    t.Field("parameterType", &TavoTriggerSendMessage::parameterType);
    t.Field("boolParameter", &TavoTriggerSendMessage::boolParameter);
    t.Field("intParameter", &TavoTriggerSendMessage::intParameter);
    t.Field("floatParameter", &TavoTriggerSendMessage::floatParameter);
    t.Field("stringParameter", &TavoTriggerSendMessage::stringParameter);
    t.Field("goParameter", &TavoTriggerSendMessage::goParameter);
    t.Field("triggerID", &TavoTriggerSendMessage::triggerID);
    t.Message(kOnActivate, &TavoTriggerSendMessage::OnActivate);
}

}  // namespace game
