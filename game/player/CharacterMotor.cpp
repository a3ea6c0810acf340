#include "game/player/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/QuatUtil.h"
#include "engine/math/VectorUtil.h"

namespace game {

namespace {

// A press is remembered this long, so one made just before landing still jumps.
constexpr float kJumpBufferSeconds = 0.2f;
constexpr float kNoPress = -100.0f;

}  // namespace

void CharacterMotor::Describe(engine::TypeBuilder<CharacterMotor>& t) {
    t.Field("canControl", &CharacterMotor::canControl);
    t.Field("useFixedUpdate", &CharacterMotor::useFixedUpdate);
    t.Field("inputMoveDirection", &CharacterMotor::inputMoveDirection);
    t.Field("inputJump", &CharacterMotor::inputJump);
    t.Field("sprinting", &CharacterMotor::sprinting);
    t.Field("movement", &CharacterMotor::movement);
    t.Field("jumping", &CharacterMotor::jumping);
    t.Field("movingPlatform", &CharacterMotor::movingPlatform);
    t.Field("sliding", &CharacterMotor::sliding);
    t.Field("grounded", &CharacterMotor::grounded);
    t.Field("groundNormal", &CharacterMotor::groundNormal);
    t.Message("SetControllable", &CharacterMotor::SetControllable);
    t.Message("SubtractNewPlatformVelocity", &CharacterMotor::SubtractNewPlatformVelocity);
}

void CharacterMotor::OnCreate() {
    tr = &GetTransform();
    controller = GetComponent<engine::CharacterCapsule>();
}

void CharacterMotor::OnPhysicsStep() {
    const float dt = GetWorld().GetTime().DeltaTime();
    if (movingPlatform.enabled) {
        if (engine::Object* platform = movingPlatform.activePlatform.Get()) {
            const glm::mat4& now = platform->GetTransform().LocalToWorld();
            if (!movingPlatform.newPlatform) {
                glm::vec3 displacement =
                    glm::vec3(now * glm::vec4(movingPlatform.activeLocalPoint, 1.0f)) -
                    glm::vec3(movingPlatform.lastMatrix * glm::vec4(movingPlatform.activeLocalPoint, 1.0f));
                // A jump beyond the carry limit is a teleport, not motion: she is not carried by it,
                // so she must not inherit it as speed either.
                movingPlatform.platformVelocity =
                    engine::Magnitude(displacement) <= movingPlatform.maxDistance ? displacement / dt
                                                                                  : glm::vec3(0.0f);
            }
            movingPlatform.lastMatrix = now;
            movingPlatform.newPlatform = false;
        } else {
            movingPlatform.platformVelocity = glm::vec3(0.0f);
        }
    }
    if (useFixedUpdate) UpdateFunction(dt);
}

void CharacterMotor::OnUpdate() {
    if (!useFixedUpdate) UpdateFunction(GetWorld().GetTime().DeltaTime());
}

void CharacterMotor::SetInputJump(bool held) {
    // A press that resumes a paused game or waits out the reveal must not jump once time runs.
    if (!held)
        jumpHeldWhileFrozen_ = false;
    else if (GetWorld().GetTime().TimeScale() == 0.0f)
        jumpHeldWhileFrozen_ = true;
    if (jumpHeldWhileFrozen_) {
        held = false;
        jumpPressLatched_ = false;
    }
    if (held && !inputJump) jumpPressLatched_ = true;
    inputJump = held;
}

bool CharacterMotor::TakeJumpPress() {
    bool pressed = jumpPressLatched_;
    jumpPressLatched_ = false;
    return pressed;
}

void CharacterMotor::UpdateFunction(float dt) {
    engine::CharacterCapsule* capsule = controller.Get();
    // Nothing moves in no time (a paused frame update); dividing by it would poison the velocity.
    if (!capsule || !tr || dt <= 0.0f) return;

    bool pressed = TakeJumpPress();
    glm::vec3 velocity = movement.velocity;
    velocity = ApplyInputVelocityChange(velocity, dt);
    velocity = ApplyGravityAndJumping(velocity, dt, pressed);

    if (MoveWithPlatform()) {
        engine::Transform& platform = movingPlatform.activePlatform->GetTransform();
        glm::vec3 moveDistance =
            platform.TransformPoint(movingPlatform.activeLocalPoint) - movingPlatform.activeGlobalPoint;
        float distance = engine::Magnitude(moveDistance);
        if (distance > 0.0f && distance <= movingPlatform.maxDistance) capsule->Move(moveDistance);

        glm::quat newGlobalRotation = platform.Rotation() * movingPlatform.activeLocalRotation;
        glm::quat rotationDiff = newGlobalRotation * engine::QuatInverse(movingPlatform.activeGlobalRotation);
        float yRotation = engine::EulerFromQuat(rotationDiff).y;
        if (yRotation != 0.0f) tr->Rotate(glm::vec3(0.0f, yRotation, 0.0f));
    }

    glm::vec3 lastPosition = tr->Position();
    glm::vec3 currentMovementOffset = velocity * dt;
    // Pressing down by a step's height keeps her on the ground over steps and slope changes.
    float pushDownOffset =
        std::max(capsule->stepOffset,
                 engine::Magnitude(glm::vec3(currentMovementOffset.x, 0.0f, currentMovementOffset.z)));
    if (grounded) currentMovementOffset -= pushDownOffset * engine::kUp;

    movingPlatform.hitPlatform.Reset();
    groundNormal = glm::vec3(0.0f);
    movement.collisionFlags = capsule->Move(currentMovementOffset);
    movement.lastHitPoint = movement.hitPoint;
    lastGroundNormal = groundNormal;

    if (movingPlatform.enabled && movingPlatform.activePlatform != movingPlatform.hitPlatform) {
        if (engine::Object* hit = movingPlatform.hitPlatform.Get()) {
            movingPlatform.activePlatform = hit;
            movingPlatform.lastMatrix = hit->GetTransform().LocalToWorld();
            movingPlatform.newPlatform = true;
        }
    }

    // Her velocity is where she really went, with the upward part capped so that being squeezed
    // upward by geometry cannot fling her.
    glm::vec3 oldHVelocity(velocity.x, 0.0f, velocity.z);
    movement.velocity = (tr->Position() - lastPosition) / dt;
    movement.velocity.y = std::min(movement.velocity.y, movement.currentMaxYVelocity);
    movement.currentMaxYVelocity = std::max(movement.velocity.y, movement.maxYVelocity);
    glm::vec3 newHVelocity(movement.velocity.x, 0.0f, movement.velocity.z);

    // Collisions may slow her along her own direction but never push her sideways in the record.
    float oldSpeedSquared = engine::SqrMagnitude(oldHVelocity);
    if (oldSpeedSquared < engine::kEpsilon * engine::kEpsilon) {
        movement.velocity = glm::vec3(0.0f, movement.velocity.y, 0.0f);
    } else {
        float projectedNewVelocity = glm::dot(newHVelocity, oldHVelocity) / oldSpeedSquared;
        movement.velocity =
            oldHVelocity * engine::Clamp01(projectedNewVelocity) + movement.velocity.y * engine::kUp;
    }

    if (movement.velocity.y < velocity.y - 0.001f) {
        if (movement.velocity.y < 0.0f) {
            // Something pushed her down (the push-down itself, or a ledge): not her own speed.
            movement.velocity.y = velocity.y;
        } else if (IsTouchingCeiling()) {
            // A bump of the head ends the held jump; being slowed by anything else does not.
            jumping.holdingJumpButton = false;
        }
    }

    if (grounded && !IsGroundedTest()) {
        grounded = false;
        if (TransfersPlatformVelocity()) {
            movement.frameVelocity = movingPlatform.platformVelocity;
            movement.velocity += movingPlatform.platformVelocity;
        }
        GetObject().SendMessage("OnFall");
        // Undo the push-down: there was no ground to press onto.
        tr->SetPosition(tr->Position() + pushDownOffset * engine::kUp);
    } else if (!grounded && IsGroundedTest()) {
        grounded = true;
        jumping.jumping = false;
        StartRoutine(SubtractNewPlatformVelocity(), "SubtractNewPlatformVelocity");
        GetObject().SendMessage("OnLand");
    }

    if (MoveWithPlatform()) {
        engine::Transform& platform = movingPlatform.activePlatform->GetTransform();
        movingPlatform.activeGlobalPoint =
            tr->Position() + engine::kUp * (capsule->center.y - capsule->height * 0.5f + capsule->radius);
        movingPlatform.activeLocalPoint = platform.InverseTransformPoint(movingPlatform.activeGlobalPoint);
        movingPlatform.activeGlobalRotation = tr->Rotation();
        movingPlatform.activeLocalRotation =
            engine::QuatInverse(platform.Rotation()) * movingPlatform.activeGlobalRotation;
    }
}

glm::vec3 CharacterMotor::ApplyInputVelocityChange(glm::vec3 velocity, float dt) {
    if (!canControl) inputMoveDirection = glm::vec3(0.0f);

    glm::vec3 desiredVelocity;
    if (grounded && TooSteep()) {
        // Downhill, with the input bending the slide sideways and changing its speed a little.
        glm::vec3 slide = engine::SafeNormalize(glm::vec3(groundNormal.x, 0.0f, groundNormal.z));
        glm::vec3 projectedMoveDir = engine::Project(inputMoveDirection, slide);
        desiredVelocity = slide + projectedMoveDir * sliding.speedControl +
                          (inputMoveDirection - projectedMoveDir) * sliding.sidewaysControl;
        desiredVelocity *= sliding.slidingSpeed;
    } else {
        desiredVelocity = GetDesiredHorizontalVelocity();
    }

    if (movingPlatform.enabled && movingPlatform.movementTransfer == MovementTransferOnJump::PermaTransfer) {
        desiredVelocity += movement.frameVelocity;
        desiredVelocity.y = 0.0f;
    }

    if (grounded)
        desiredVelocity = AdjustGroundVelocityToNormal(desiredVelocity, GroundNormalOrUp());
    else
        velocity.y = 0.0f;

    float maxVelocityChange = GetMaxAcceleration(grounded) * dt;
    glm::vec3 velocityChangeVector = engine::ClampMagnitude(desiredVelocity - velocity, maxVelocityChange);
    if (grounded || canControl) velocity += velocityChangeVector;

    if (grounded) velocity.y = std::min(velocity.y, 0.0f);
    return velocity;
}

glm::vec3 CharacterMotor::ApplyGravityAndJumping(glm::vec3 velocity, float dt, bool pressed) {
    const float now = static_cast<float>(GetWorld().GetTime().GameTime());
    // A press taken by this step counts as held for it, even if the button is already up again.
    const bool held = inputJump || pressed;

    if (!held || !canControl) {
        jumping.holdingJumpButton = false;
        jumping.lastButtonDownTime = kNoPress;
    }
    // Held counts as pressed until used (level-triggered); a fresh press between two steps while
    // the button was already held restarts the clock.
    if (held && canControl && (pressed || jumping.lastButtonDownTime < 0.0f))
        jumping.lastButtonDownTime = now;

    if (grounded) {
        velocity.y = std::min(0.0f, velocity.y) - movement.gravity * dt;
    } else {
        velocity.y = movement.velocity.y - movement.gravity * dt;
        if (jumping.jumping && jumping.holdingJumpButton) {
            float extra = jumping.extraHeight + (sprinting ? jumping.sprintJumpHeightExtra : 0.0f);
            // Holding cancels gravity along the jump, for as long as it takes to rise the extra height.
            if (now < jumping.lastStartTime + extra / CalculateJumpVerticalSpeed(jumping.baseHeight))
                velocity += jumping.jumpDir * movement.gravity * dt;
        }
        velocity.y = std::max(velocity.y, -movement.maxFallSpeed);
    }

    if (grounded) {
        if (jumping.enabled && canControl && now - jumping.lastButtonDownTime < kJumpBufferSeconds) {
            grounded = false;
            jumping.jumping = true;
            jumping.lastStartTime = now;
            jumping.lastButtonDownTime = kNoPress;
            jumping.holdingJumpButton = true;

            float lean = TooSteep() ? jumping.steepPerpAmount : jumping.perpAmount;
            jumping.jumpDir = engine::Slerp(engine::kUp, GroundNormalOrUp(), lean);

            velocity.y = 0.0f;
            velocity += jumping.jumpDir * CalculateJumpVerticalSpeed(jumping.baseHeight);

            if (TransfersPlatformVelocity()) {
                movement.frameVelocity = movingPlatform.platformVelocity;
                velocity += movingPlatform.platformVelocity;
            }
            GetObject().SendMessage("OnJump");
        } else {
            jumping.holdingJumpButton = false;
        }
    }
    return velocity;
}

glm::vec3 CharacterMotor::GetDesiredHorizontalVelocity() const {
    glm::vec3 desiredLocalDirection = tr->InverseTransformDirection(inputMoveDirection);
    float maxSpeed = MaxSpeedInDirection(desiredLocalDirection);
    if (grounded) {
        // Slower uphill, by the slope her current velocity climbs.
        float slopeSine = std::clamp(engine::SafeNormalize(movement.velocity).y, -1.0f, 1.0f);
        float movementSlopeAngle = std::asin(slopeSine) * engine::kRad2Deg;
        maxSpeed *= movement.slopeSpeedMultiplier.Evaluate(movementSlopeAngle);
    }
    return tr->TransformDirection(desiredLocalDirection * maxSpeed);
}

glm::vec3 CharacterMotor::AdjustGroundVelocityToNormal(const glm::vec3& hVelocity,
                                                       const glm::vec3& normal) const {
    glm::vec3 sideways = glm::cross(engine::kUp, hVelocity);
    return engine::SafeNormalize(glm::cross(sideways, normal)) * engine::Magnitude(hVelocity);
}

float CharacterMotor::GetMaxAcceleration(bool onGround) const {
    float factor = sprinting ? movement.sprintAccelerationFactor : 1.0f;
    return factor * (onGround ? movement.maxGroundAcceleration : movement.maxAirAcceleration);
}

float CharacterMotor::CalculateJumpVerticalSpeed(float targetJumpHeight) const {
    return std::sqrt(2.0f * targetJumpHeight * movement.gravity);
}

bool CharacterMotor::IsSliding() const {
    return grounded && sliding.enabled && TooSteep();
}

bool CharacterMotor::TooSteep() const {
    // Before any ground has been touched (the first step) there is no slope to be steep.
    if (engine::SqrMagnitude(groundNormal) == 0.0f) return false;
    const engine::CharacterCapsule* capsule = controller.Get();
    if (!capsule) return false;
    return groundNormal.y <= std::cos(capsule->slopeLimit * engine::kDeg2Rad);
}

float CharacterMotor::MaxSpeedInDirection(const glm::vec3& desiredMovementDirection) const {
    if (desiredMovementDirection == glm::vec3(0.0f)) return 0.0f;
    float zAxisEllipseMultiplier =
        (desiredMovementDirection.z > 0.0f ? movement.maxForwardSpeed : movement.maxBackwardsSpeed) /
        movement.maxSidewaysSpeed;
    glm::vec3 temp = engine::SafeNormalize(
        glm::vec3(desiredMovementDirection.x, 0.0f, desiredMovementDirection.z / zAxisEllipseMultiplier));
    float length = engine::Magnitude(glm::vec3(temp.x, 0.0f, temp.z * zAxisEllipseMultiplier)) *
                   movement.maxSidewaysSpeed;
    if (sprinting) length += movement.sprintSpeedExtra;
    return length;
}

void CharacterMotor::SetVelocity(const glm::vec3& velocity) {
    grounded = false;
    movement.velocity = velocity;
    movement.frameVelocity = glm::vec3(0.0f);
    movement.currentMaxYVelocity = velocity.y + movement.maxYVelocity;
}

bool CharacterMotor::MoveWithPlatform() const {
    return movingPlatform.enabled &&
           (grounded || movingPlatform.movementTransfer == MovementTransferOnJump::PermaLocked) &&
           static_cast<bool>(movingPlatform.activePlatform);
}

bool CharacterMotor::TransfersPlatformVelocity() const {
    return movingPlatform.enabled &&
           (movingPlatform.movementTransfer == MovementTransferOnJump::InitTransfer ||
            movingPlatform.movementTransfer == MovementTransferOnJump::PermaTransfer);
}

glm::vec3 CharacterMotor::GroundNormalOrUp() const {
    return engine::SqrMagnitude(groundNormal) == 0.0f ? engine::kUp : groundNormal;
}

void CharacterMotor::OnCapsuleHit(const engine::CapsuleHit& hit) {
    // Of all contacts in one move the flattest ground wins.
    if (hit.normal.y > 0.0f && hit.normal.y > groundNormal.y && hit.moveDirection.y < 0.0f) {
        // On the same spot as last step keep last step's normal, so that seams do not make it flicker.
        if (engine::SqrMagnitude(hit.point - movement.lastHitPoint) > 0.001f ||
            lastGroundNormal == glm::vec3(0.0f))
            groundNormal = hit.normal;
        else
            groundNormal = lastGroundNormal;
        movingPlatform.hitPlatform = hit.collider ? &hit.collider->GetObject() : hit.object;
        movement.hitPoint = hit.point;
        movement.frameVelocity = glm::vec3(0.0f);
    }
}

engine::Routine CharacterMotor::SubtractNewPlatformVelocity() {
    if (!TransfersPlatformVelocity()) co_return;
    if (movingPlatform.newPlatform) {
        // The new ground's velocity is known only after two physics steps on it.
        engine::Ref<engine::Object> platform = movingPlatform.activePlatform;
        co_await engine::NextPhysicsStep();
        co_await engine::NextPhysicsStep();
        if (grounded && platform == movingPlatform.activePlatform) co_await engine::NextFrame();
    }
    movement.velocity -= movingPlatform.platformVelocity;
}

}  // namespace game
