#pragma once
// Switches a block of scenery on while the heroine or the camera is near it and off when both are
// away, so far-off parts of a stage cost nothing to draw. The reach is the box around the block's
// meshes grown by `boundsPadding` (or a box of that size around this object), moved by
// `boundsOffset`. A block out of reach at level start is switched off on the first frame.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Bounds.h"

namespace game {

class TavoCullingZoneTrigger : public engine::Component {
    ENGINE_COMPONENT(TavoCullingZoneTrigger, engine::Component)
  public:
    /// The heroine and the camera rig, found at creation.
    engine::Ref<engine::Object> playerTransform;
    engine::Ref<engine::Object> cameraTransform;
    /// The block switched on and off.
    engine::Ref<engine::Object> cullingZone;
    bool activateOnEnter = true;
    bool deactivateOnEnter = false;
    bool activateOnExit = false;
    bool deactivateOnExit = true;
    /// Reach from the block's meshes; otherwise a box of boundsPadding around this object.
    bool automateBoundsBuilding = true;
    glm::vec3 boundsPadding{40.0f, 20.0f, 40.0f};
    glm::vec3 boundsOffset{0.0f};

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

    bool HasBounds() const { return hasBounds_; }
    const engine::Bounds& TriggerBounds() const { return triggerBounds; }

    static void Describe(engine::TypeBuilder<TavoCullingZoneTrigger>& t);

  private:
    bool playerInBounds = false;
    bool previousInBounds = true;
    bool hasBounds_ = false;
    engine::Bounds triggerBounds;
};

}  // namespace game
