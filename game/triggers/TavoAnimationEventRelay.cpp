#include "game/triggers/TavoAnimationEventRelay.h"

#include "engine/core/Object.h"

namespace game {

void TavoAnimationEventRelay::OnFirstFrame() {
    if (!eventListener) eventListener = &GetObject();
}

void TavoAnimationEventRelay::SendEvent(std::string_view eventName) {
    constexpr auto kRequired = engine::Receiver::Required;
    if (sendEventUpward) {
        engine::SendMessageUpwards(eventListener.Get(), eventName, {}, kRequired);
    } else {
        engine::SendMessage(eventListener.Get(), eventName, {}, kRequired);
    }
}

void TavoAnimationEventRelay::Describe(engine::TypeBuilder<TavoAnimationEventRelay>& t) {
    t.Field("sendEventUpward", &TavoAnimationEventRelay::sendEventUpward);
    t.Field("eventListener", &TavoAnimationEventRelay::eventListener);
    t.Message("SendEvent", &TavoAnimationEventRelay::SendEvent);
}

}  // namespace game
