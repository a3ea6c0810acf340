#pragma once
// Hands the player's three on-screen-stick options (anchored, visible, static) to the input relay
// whenever one changes, and all three on the first frame.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoAnchorJoystick : public engine::Component {
    ENGINE_COMPONENT(TavoAnchorJoystick, engine::Component)
  public:
    /// The relay's object, "PadlinkInputRelay"; found by name when the scene leaves it empty.
    engine::Ref<engine::Object> padlinkRelay;
    bool anchorPreviousState = false;
    bool visiblePreviousState = false;
    bool snapPreviousState = false;

    void OnFirstFrame() override;
    void OnUpdate() override;
    static void Describe(engine::TypeBuilder<TavoAnchorJoystick>& t) {
        t.Field("padlinkRelay", &TavoAnchorJoystick::padlinkRelay);
    }

  private:
    void SendIfChanged(bool option, bool& previous, const char* message);
};

}  // namespace game
