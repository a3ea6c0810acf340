#pragma once
// Carries an object round a loop of waypoints at a steady speed, turning to each waypoint's
// rotation on arrival: lifts, ferries, patrolling blocks. Several objects can share one path,
// staggered by `addOffset` pre-steps. It moves its kinematic body when it has one (so the heroine
// is carried), else its transform. "OnActivate" / "OnDeactivate" with its id start and stop it.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class TavoWaypointMovement : public engine::Component {
    ENGINE_COMPONENT(TavoWaypointMovement, engine::Component)
  public:
    /// Moving.
    bool isEnabled = true;
    /// The id this mover answers.
    int32_t triggerID = 0;
    /// Units per second along the path.
    float speed = 3.0f;
    /// Turn to each waypoint's rotation on arrival.
    bool allignToWaypoint = true;
    /// Degrees per second of those turns; 0 snaps.
    float turnSpeed = 400.0f;
    /// Stay at a waypoint until its turn is done.
    bool waitWhileTurning = true;
    /// The path, in order, looping. An empty path, or one with an unset entry, leaves it idle.
    std::vector<engine::Ref<engine::Object>> waypoints;
    /// The waypoint it starts at (clamped to the path).
    int32_t startingWaypoint = 0;
    /// Put it on the starting waypoint at the start.
    bool startOnStartingWaypoint = true;
    /// Steps of `speed` units taken at the start, to stagger objects sharing a path.
    int32_t addOffset = 0;
    /// Move in the physics step (true) or every frame.
    bool useFixedUpdate = true;
    /// Heading for waypoint 0, jump there instead of travelling (a path that restarts).
    bool jumpToStart = false;

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnUpdate() override;
    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    /// The waypoint it is heading for.
    int32_t TargetWaypoint() const { return targetWaypoint; }

    static void Describe(engine::TypeBuilder<TavoWaypointMovement>& t);

  private:
    bool PathIsUsable();
    void Step(float dt, bool teleport);
    void Advance();
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    void MoveTo(const glm::vec3& position, bool teleport);
    void TurnTo(const glm::quat& rotation, bool teleport);

    engine::Ref<engine::Rigidbody> body_;
    int32_t targetWaypoint = 1;
    bool turning = false;
    glm::quat rotateTo{1.0f, 0.0f, 0.0f, 0.0f};
    bool ready_ = false;  // the first frame found a usable path
};

}  // namespace game
