#pragma once
// A level volume that keeps the heroine to a line or plane in narrow passages.
//
// On a level object with a box collider set as a trigger. While the heroine ("Player" under
// "PlayerContainer", tagged "Player") is inside, every physics step it moves her capsule toward the
// volume's centre line along world X and/or Z: strongest one `effectDistance` inside the box's
// edges, fading to nothing at the edges, and shrinking with the offset near the centre line.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"

namespace game {

class TavoConstrainToPlane : public engine::Component {
    ENGINE_COMPONENT(TavoConstrainToPlane, engine::Component)
  public:
    /// The box collider's size, read at creation.
    glm::vec3 theBoxColliderSize{0.0f};
    /// The heroine and her capsule, found at creation.
    engine::Ref<engine::Object> thePlayer;
    engine::Ref<engine::CharacterCapsule> thePlayerController;
    /// The input handler (a PlayerInputSource component on "PadlinkInputRelay"), found at creation
    /// unless already set.
    engine::Ref<engine::Component> inputHandler;

    /// Last nudge before scaling: x along world X, y along world Z, each -1..1.
    glm::vec2 positionDelta{0.0f};
    /// Nudge speed factor (units/s at full strength): higher snaps her to the line faster.
    float moveStrength = 2.0f;
    /// Distance over which the nudge ramps in from the box's edges, and the offset at which it
    /// reaches full strength (units).
    float effectDistance = 1.0f;
    /// Nudge along world X.
    bool applyOnX = false;
    /// Nudge along world Z.
    bool applyOnZ = true;
    /// Nudge only as strongly as the stick is pushed, so that she is never moved while standing still.
    bool requiresInput = true;
    /// Nudge only while she is airborne.
    bool mustNotBeGrounded = false;
    /// The heroine is inside the volume.
    bool inTrigger = false;

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<TavoConstrainToPlane>& t);
};

}  // namespace game
