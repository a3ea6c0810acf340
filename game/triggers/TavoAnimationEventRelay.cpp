#include "game/triggers/TavoAnimationEventRelay.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

void TavoAnimationEventRelay::OnFirstFrame() {
    if (!eventListener) eventListener = &GetObject();
}

void TavoAnimationEventRelay::SendEvent(std::string_view eventName) {
    constexpr auto kRequired = engine::Receiver::Required;
    // The dispatch cannot name an object that is not there, so a lost listener (or an event before
    // the first frame chose the default) is reported here, as a missing receiver would be.
    if (!eventListener) {
        engine::LogError(
            "[Messages] \"{}\" sent to the unset listener of {}'s TavoAnimationEventRelay has no receiver",
            eventName, GetObject().Name());
        return;
    }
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
