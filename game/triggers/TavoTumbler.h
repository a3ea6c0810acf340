#pragma once
// A cube of edge `size` that tips over face by face while its carrier (an object moved by a
// platform mover) drags it along: its kinematic body follows the carrier, rising onto each edge and
// settling on the next face, and it turns with the carrier's yaw. Each face tipped, and each landing
// after the carrier drops, sends `triggerID` ("OnActivate") to `messageTargetOnRoll`: a thud, a
// shake, a counter.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Curve.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class TavoTumbler : public engine::Component {
    ENGINE_COMPONENT(TavoTumbler, engine::Component)
  public:
    /// The carrier the cube rides on; the cube stays idle without one.
    engine::Ref<engine::Object> parentTransform;
    /// The cube's edge, units; 0 or less rides along without tipping.
    float size = 8.0f;
    /// Lift over faces tipped (0 flat on a face, 1 balanced on an edge), normally looping.
    engine::Curve heightCurve;
    /// Send the roll message on landing after the carrier has dropped.
    bool messageOnDrop = true;
    /// Who hears each roll; none sends nothing.
    engine::Ref<engine::Object> messageTargetOnRoll;
    /// The id sent with each roll.
    int32_t triggerID = 0;

    void OnCreate() override;
    void OnPhysicsStep() override;

    static void Describe(engine::TypeBuilder<TavoTumbler>& t);

  private:
    void SendRoll();

    engine::Ref<engine::Rigidbody> thisRigidbody;
    glm::vec3 startPosition{0.0f};
    float cornerHeightOffset = 0.0f;
    float previousParentHeight = 0.0f;
    float previousParentAngle = 0.0f;
    bool falling = false;
    std::string triggerMessage = "OnActivate";
    bool triggerMessageToggle = true;
};

}  // namespace game
