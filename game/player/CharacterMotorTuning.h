#pragma once
// The four groups of the heroine's motor: how she runs, how she jumps, how moving ground carries
// her and how she slides down ground that is too steep. Each group holds its tuning (set per scene,
// read from content) and the run-time state that belongs with it. Units: world units, seconds,
// degrees.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <utility>

#include "engine/core/FieldTraits.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Curve.h"
#include "engine/physics/CharacterCapsule.h"

namespace game {

/// What happens to the velocity of moving ground when the heroine leaves it.
enum class MovementTransferOnJump {
    /// She leaves with her own velocity only.
    None = 0,
    /// The ground's velocity is given to her once, on leaving.
    InitTransfer = 1,
    /// Given on leaving, and kept added to her wanted velocity while airborne.
    PermaTransfer = 2,
    /// She stays carried by the ground even while airborne.
    PermaLocked = 3,
};

}  // namespace game

template <>
struct engine::EnumNames<game::MovementTransferOnJump> {
    static constexpr std::pair<const char*, game::MovementTransferOnJump> values[] = {
        {"None", game::MovementTransferOnJump::None},
        {"InitTransfer", game::MovementTransferOnJump::InitTransfer},
        {"PermaTransfer", game::MovementTransferOnJump::PermaTransfer},
        {"PermaLocked", game::MovementTransferOnJump::PermaLocked},
    };
};

namespace game {

struct CharacterMotorMovement {
    /// Top speed along her local +Z (units/s). The ellipse of speeds runs through the three tops.
    float maxForwardSpeed = 10.0f;
    /// Top speed along her local X (units/s).
    float maxSidewaysSpeed = 10.0f;
    /// Top speed along her local -Z (units/s).
    float maxBackwardsSpeed = 10.0f;
    /// Speed factor by the slope angle of her velocity in degrees (positive uphill): keeps her from
    /// running up walls at full speed.
    engine::Curve slopeSpeedMultiplier{
        {-90.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f, 0.0f}};
    /// Velocity change per second on the ground (units/s²): higher feels snappier, lower slippery.
    float maxGroundAcceleration = 30.0f;
    /// Velocity change per second in the air (units/s²): how much she can steer a jump.
    float maxAirAcceleration = 20.0f;
    /// Downward acceleration (units/s²). Jump heights are kept by the jump tuning, so a stronger
    /// gravity makes jumps shorter in time, not lower.
    float gravity = 10.0f;
    /// Terminal downward speed (units/s).
    float maxFallSpeed = 20.0f;
    /// Added to the top speed while sprinting (units/s).
    float sprintSpeedExtra = 1.5f;
    /// Multiplies both accelerations while sprinting: a sprint is faster but heavier to steer.
    float sprintAccelerationFactor = 0.5f;
    /// Floor of the cap on her recorded upward speed (units/s): stops collisions from flinging her up.
    float maxYVelocity = 20.0f;

    /// The upward-speed cap in force; SetVelocity raises it for launches.
    float currentMaxYVelocity = 0.0f;
    /// Flags of the last capsule move: sides, above, below.
    engine::CollisionFlags collisionFlags = engine::CollisionFlags::None;
    /// Her recorded velocity: where the capsule really went, per second.
    glm::vec3 velocity{0.0f};
    /// Velocity inherited from the ground she left.
    glm::vec3 frameVelocity{0.0f};
    /// Point of the last ground contact.
    glm::vec3 hitPoint{0.0f};
    /// hitPoint of the previous step; starts far away so that the first contact counts as new.
    glm::vec3 lastHitPoint{std::numeric_limits<float>::infinity(), 0.0f, 0.0f};

    static void DescribeFields(engine::StructFields<CharacterMotorMovement>& f) {
        f.Field("maxForwardSpeed", &CharacterMotorMovement::maxForwardSpeed);
        f.Field("maxSidewaysSpeed", &CharacterMotorMovement::maxSidewaysSpeed);
        f.Field("maxBackwardsSpeed", &CharacterMotorMovement::maxBackwardsSpeed);
        f.Field("slopeSpeedMultiplier", &CharacterMotorMovement::slopeSpeedMultiplier);
        f.Field("maxGroundAcceleration", &CharacterMotorMovement::maxGroundAcceleration);
        f.Field("maxAirAcceleration", &CharacterMotorMovement::maxAirAcceleration);
        f.Field("gravity", &CharacterMotorMovement::gravity);
        f.Field("maxFallSpeed", &CharacterMotorMovement::maxFallSpeed);
        f.Field("sprintSpeedExtra", &CharacterMotorMovement::sprintSpeedExtra);
        f.Field("sprintAccelerationFactor", &CharacterMotorMovement::sprintAccelerationFactor);
        f.Field("maxYVelocity", &CharacterMotorMovement::maxYVelocity);
        f.Field("currentMaxYVelocity", &CharacterMotorMovement::currentMaxYVelocity);
        f.Field("velocity", &CharacterMotorMovement::velocity);
    }
};

struct CharacterMotorJumping {
    /// Jumping allowed at all.
    bool enabled = true;
    /// Height reached by a tap (units).
    float baseHeight = 1.0f;
    /// Height added while the button is held (units): the gap between a tap and a full jump.
    float extraHeight = 4.1f;
    /// Added to extraHeight while sprinting (units).
    float sprintJumpHeightExtra = 1.0f;
    /// How far a jump leans toward the ground normal: 0 straight up, 1 along the normal.
    float perpAmount = 0.0f;
    /// The same on ground too steep to stand on; leaning away from the slope stops wall-climbing.
    float steepPerpAmount = 0.5f;

    /// A jump is in progress (from take-off to landing).
    bool jumping = false;
    /// The button has been held since take-off.
    bool holdingJumpButton = false;
    /// Game time of the last take-off (s).
    float lastStartTime = 0.0f;
    /// Game time the button last went down (s); -100 when no press is waiting.
    float lastButtonDownTime = -100.0f;
    /// Direction of the current jump.
    glm::vec3 jumpDir{0.0f, 1.0f, 0.0f};

    static void DescribeFields(engine::StructFields<CharacterMotorJumping>& f) {
        f.Field("enabled", &CharacterMotorJumping::enabled);
        f.Field("baseHeight", &CharacterMotorJumping::baseHeight);
        f.Field("extraHeight", &CharacterMotorJumping::extraHeight);
        f.Field("sprintJumpHeightExtra", &CharacterMotorJumping::sprintJumpHeightExtra);
        f.Field("perpAmount", &CharacterMotorJumping::perpAmount);
        f.Field("steepPerpAmount", &CharacterMotorJumping::steepPerpAmount);
    }
};

struct CharacterMotorMovingPlatform {
    /// Moving ground carries her.
    bool enabled = true;
    /// What she keeps of the ground's velocity when she leaves it.
    MovementTransferOnJump movementTransfer = MovementTransferOnJump::PermaTransfer;
    /// Largest displacement of the ground carried in one step (units); a bigger one is a teleport
    /// and leaves her where she is.
    float maxDistance = 5.0f;

    /// Ground touched during the last move (its object's transform).
    engine::Ref<engine::Object> hitPlatform;
    /// Ground carrying her; replaced when other ground is touched, never cleared otherwise.
    engine::Ref<engine::Object> activePlatform;
    /// Carry reference point (the centre of her lower sphere) in the ground's space and in the world.
    glm::vec3 activeLocalPoint{0.0f};
    glm::vec3 activeGlobalPoint{0.0f};
    /// Her rotation in the ground's space and in the world.
    glm::quat activeLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat activeGlobalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// The ground's local-to-world matrix at the last physics step.
    glm::mat4 lastMatrix{1.0f};
    /// The ground's velocity at the reference point (units/s).
    glm::vec3 platformVelocity{0.0f};
    /// The ground changed since the last physics step, so its velocity is not known yet.
    bool newPlatform = false;

    static void DescribeFields(engine::StructFields<CharacterMotorMovingPlatform>& f) {
        f.Field("enabled", &CharacterMotorMovingPlatform::enabled);
        f.Field("movementTransfer", &CharacterMotorMovingPlatform::movementTransfer);
        f.Field("maxDistance", &CharacterMotorMovingPlatform::maxDistance);
    }
};

struct CharacterMotorSliding {
    /// She slides down ground steeper than the capsule's slope limit.
    bool enabled = true;
    /// Slide speed (units/s).
    float slidingSpeed = 15.0f;
    /// How much sideways input steers while sliding (0 none, 1 full).
    float sidewaysControl = 1.0f;
    /// How much input along the slide changes its speed (0 none, 1 full).
    float speedControl = 0.4f;

    static void DescribeFields(engine::StructFields<CharacterMotorSliding>& f) {
        f.Field("enabled", &CharacterMotorSliding::enabled);
        f.Field("slidingSpeed", &CharacterMotorSliding::slidingSpeed);
        f.Field("sidewaysControl", &CharacterMotorSliding::sidewaysControl);
        f.Field("speedControl", &CharacterMotorSliding::speedControl);
    }
};

}  // namespace game
