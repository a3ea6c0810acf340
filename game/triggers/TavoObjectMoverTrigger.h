#pragma once
// Moves an object once (or again, with `canReactivate`) from where it stands to the pose of a
// marker along a curve, on "OnActivate" with its id: a gate that swings open, a bridge that slides
// out. At the end it sends `sendMessageOnEnd` to its own targets, and with `resetAtEnd` the object
// jumps back to its start. "OnDeactivate" stops it where it is. The marker shares the object's
// parent, is read on the first frame and then switched off.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/math/Curve.h"
#include "game/triggers/TavoGenericTrigger.h"

namespace game {

class TavoObjectMoverTrigger : public TavoGenericTrigger {
    ENGINE_COMPONENT(TavoObjectMoverTrigger, TavoGenericTrigger)
  public:
    /// Sent to the targets when the move ends; empty sends nothing.
    std::string sendMessageOnEnd = "OnActivate";
    /// The id this mover answers.
    int32_t triggerID = 0;
    /// What moves.
    engine::Ref<engine::Object> objectToMove;
    /// The end pose, in the same parent's space as the object.
    engine::Ref<engine::Object> moveTarget;
    /// Step on the physics clock (true) or on frames.
    bool runInFixedUpdate = true;
    /// Seconds from start to end; 0 or less finishes in one step.
    float movementTime = 1.0f;
    /// Progress 0..1 over normalised time (clamped to 0..1 when applied).
    engine::Curve movementCurve = engine::Curve::Linear(0, 0, 1, 1);
    /// Another "OnActivate" after the first run starts it again.
    bool canReactivate = false;
    /// Jump back to the start pose at the end.
    bool resetAtEnd = true;

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnUpdate() override;
    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    bool IsMoving() const { return isActive; }

    static void Describe(engine::TypeBuilder<TavoObjectMoverTrigger>& t);

  private:
    void Step(float dt);

    bool isActive = false;
    bool hasActivated = false;
    bool initialized = false;
    float movementEvaluation = 0.0f;
    glm::vec3 startPosition{0.0f};
    glm::vec3 endPosition{0.0f};
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat endRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game
