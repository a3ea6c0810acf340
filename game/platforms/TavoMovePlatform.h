#pragma once
// A platform that shuttles between its start and a target marker along a curve, resting at each
// end, on the physics clock. It moves its kinematic body; the heroine's motor carries her along.
// Answers "OnActivate" / "OnDeactivate" with its trigger number: a stopped platform resumes where
// it stopped.
#include "engine/core/Component.h"
#include "engine/math/Curve.h"

namespace engine {
class Rigidbody;
}

namespace game {

class TavoMovePlatform : public engine::Component {
    ENGINE_COMPONENT(TavoMovePlatform, engine::Component)
  public:
    bool isActive = true;
    int32_t triggerID = 0;
    engine::Ref<engine::Rigidbody> platformRigidbody;  ///< what is moved; the own body if unset
    engine::Ref<engine::Object> target;                ///< end point marker, switched off at creation
    float moveDuration = 1;                            ///< seconds of one way
    float timingOffset = 0;                            ///< seconds added to the clock (phase)
    float waitTime = 0;                                ///< seconds of rest at each end
    engine::Curve motionCurve = engine::Curve::Linear(0, 0, 1, 1);  ///< progress over normalised time
    bool pingPongLoop = true;  ///< back and forth, or restart from the start

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    glm::vec3 StartPosition() const { return startPosition_; }
    glm::vec3 EndPosition() const { return endPosition_; }

    static void Describe(engine::TypeBuilder<TavoMovePlatform>& t);

  private:
    float inactiveTime_ = 0;
    glm::vec3 startPosition_{0.0f};
    glm::vec3 endPosition_{0.0f};
};

}  // namespace game
