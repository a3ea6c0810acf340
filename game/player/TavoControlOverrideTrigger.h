#pragma once
// Forces the stick or the jump button while its trigger id is active: a wind that pushes her along
// a bridge, a cut-scene that makes her hop. It writes the input handler's override slots only on
// axes nobody else holds, and takes back only what it wrote, so overlapping zones add up and
// leaving one never cancels another's push.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoInputHandler;

class TavoControlOverrideTrigger : public engine::Component {
    ENGINE_COMPONENT(TavoControlOverrideTrigger, engine::Component)
  public:
    /// Stick forced on each axis (-1..1); 0 leaves that axis to the player.
    glm::vec2 movement{0.0f};
    /// Force the jump button held (and pressed every frame).
    bool jump = false;
    int32_t triggerID = 0;
    /// The input handler on "PadlinkInputRelay", found at creation.
    engine::Ref<TavoInputHandler> inputHandler;

    void OnCreate() override;
    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    static void Describe(engine::TypeBuilder<TavoControlOverrideTrigger>& t);

  private:
    // What this zone wrote, so that its deactivation clears only that.
    bool wroteX_ = false;
    bool wroteY_ = false;
    bool wroteJump_ = false;
    bool active_ = false;
};

}  // namespace game
