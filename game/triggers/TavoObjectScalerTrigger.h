#pragma once
// Scales an object along a curve on "OnActivate" with its id: a bridge that grows out of a wall, a
// flower that opens. The curve gives the absolute scale of the chosen axes over normalised time.
// At the end it sends `sendMessageOnEnd` to its own targets, and with `resetAtEnd` the scale goes
// back to the curve's start. "OnDeactivate" stops it where it is, unless `forceCompletion`.
#include <cstdint>
#include <string>

#include "engine/math/Curve.h"
#include "game/triggers/TavoGenericTrigger.h"

namespace game {

class TavoObjectScalerTrigger : public TavoGenericTrigger {
    ENGINE_COMPONENT(TavoObjectScalerTrigger, TavoGenericTrigger)
  public:
    /// Sent to the targets when the scaling ends; empty sends nothing.
    std::string sendMessageOnEnd = "OnActivate";
    /// The id this scaler answers.
    int32_t triggerID = 0;
    /// What is scaled.
    engine::Ref<engine::Object> objectToScale;
    /// Step on the physics clock (true) or on frames.
    bool runInFixedUpdate = true;
    /// Seconds from start to end; 0 or less finishes in one step.
    float scaleTime = 1.0f;
    /// The local scale of each chosen axis over normalised time.
    engine::Curve scaleCurve = engine::Curve::Linear(0, 0, 1, 1);
    bool applyToX = true;
    bool applyToY = true;
    bool applyToZ = true;
    /// Another "OnActivate" after the first run starts it again.
    bool canReactivate = false;
    /// Back to the curve's start at the end.
    bool resetAtEnd = true;
    /// "OnDeactivate" does not stop a run once started.
    bool forceCompletion = false;
    /// An "OnActivate" during a run starts it again from 0.
    bool restartOnAcivate = false;

    void OnPhysicsStep() override;
    void OnUpdate() override;
    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    bool IsScaling() const { return isActive; }

    static void Describe(engine::TypeBuilder<TavoObjectScalerTrigger>& t);

  private:
    void Step(float dt);
    void Apply();

    bool isActive = false;
    bool hasActivated = false;
    float curveEvaluation = 0.0f;
};

}  // namespace game
