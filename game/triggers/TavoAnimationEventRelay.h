#pragma once
// Passes events keyed in an animation clip on to another object: a model's clip plays on a child,
// but the behaviour that reacts ("Footstep", "ThrowNow") sits on the parent.
//
//   clip event: {"time": 0.4, "function": "SendEvent", "string": "ThrowNow"}
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class TavoAnimationEventRelay : public engine::Component {
    ENGINE_COMPONENT(TavoAnimationEventRelay, engine::Component)
  public:
    /// Send to the listener and all its ancestors, not the listener alone.
    bool sendEventUpward = true;
    /// Where events go; left unset, this component's own object from its first frame on.
    engine::Ref<engine::Object> eventListener;

    void OnFirstFrame() override;
    /// Sends the message named `eventName` (no parameter); a receiver is required.
    void SendEvent(std::string_view eventName);

    static void Describe(engine::TypeBuilder<TavoAnimationEventRelay>& t);
};

}  // namespace game
