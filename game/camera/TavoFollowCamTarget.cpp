/*
 * Moves a camera rig after its target in each physics step: the rig carries position and yaw,
 * `pitchDummy` the pitch, and `theCamera` the distance and offsets as a local position. Camera
 * zones steer it by writing its public fields, and shake triggers through a global amplitude that
 * is used up here. A step either snaps to the framing or blends towards it. In the blended path
 * the order matters: the target's height change is measured before the ground test, and the shake
 * comes after the rig is placed.
 */
#include "game/camera/TavoFollowCamTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/QuatUtil.h"
#include "engine/math/VectorUtil.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/player/TavoWorldInteraction.h"

namespace game {
namespace {

glm::quat Yaw(float degrees) {
    return engine::AngleAxis(degrees, glm::vec3(0, 1, 0));
}
glm::quat Pitch(float degrees) {
    return engine::AngleAxis(degrees, glm::vec3(1, 0, 0));
}

}  // namespace

void TavoFollowCamTarget::Describe(engine::TypeBuilder<TavoFollowCamTarget>& t) {
    t.Field("target", &TavoFollowCamTarget::target);
    t.Field("theCamera", &TavoFollowCamTarget::theCamera);
    t.Field("pitchDummy", &TavoFollowCamTarget::pitchDummy);
    t.Field("positionDamping", &TavoFollowCamTarget::positionDamping);
    t.Field("heightDampingFactor", &TavoFollowCamTarget::heightDampingFactor);
    t.Field("orbitAngle", &TavoFollowCamTarget::orbitAngle);
    t.Field("pitchAngle", &TavoFollowCamTarget::pitchAngle);
    t.Field("truckingDistance", &TavoFollowCamTarget::truckingDistance);
    t.Field("xOffset", &TavoFollowCamTarget::xOffset);
    t.Field("yOffset", &TavoFollowCamTarget::yOffset);
    t.Field("adjustmentDuration", &TavoFollowCamTarget::adjustmentDuration);
    t.Field("instantTransition", &TavoFollowCamTarget::instantTransition);
    t.Field("limitX", &TavoFollowCamTarget::limitX);
    t.Field("limitY", &TavoFollowCamTarget::limitY);
    t.Field("limitZ", &TavoFollowCamTarget::limitZ);
    t.Field("fallTiltCurve", &TavoFollowCamTarget::fallTiltCurve);
}

// If the player is not found, the helpers fall back to no fall time, not dead, and a ground test
// by ray alone.
void TavoFollowCamTarget::OnCreate() {
    if (engine::Object* container = GetWorld().Find("PlayerContainer")) {
        if (engine::Object* player = container->FindChild("Player")) {
            thePlayerController_ = player->GetComponent<engine::CharacterCapsule>();
            worldInteraction_ = player->GetComponent<TavoWorldInteraction>();
        }
    }
}

// Seeds the height state from the target, so the first step sees no false height change and no
// floor at zero.
void TavoFollowCamTarget::OnFirstFrame() {
    if (engine::Object* t = target.Get()) {
        GetTransform().SetPosition(t->GetTransform().Position());
        previousFrameY_ = t->GetTransform().Position().y;
        floorHeight_ = previousFrameY_;
        offsetVerticalPosition_ = previousFrameY_;
    }
}

float TavoFollowCamTarget::FallTime() const {
    const TavoWorldInteraction* interaction = worldInteraction_.Get();
    return interaction ? interaction->fallTime : 0.0f;
}

bool TavoFollowCamTarget::PlayerHasDied() const {
    const TavoWorldInteraction* interaction = worldInteraction_.Get();
    return interaction && interaction->playerHasDied;
}

// The share of the remaining gap closed in one step, not a position along a timed path. With dt
// 0.02 and a duration of 0.2 each step closes a tenth, so about 35% is left after 0.2 seconds. A
// duration of zero or less arrives at once.
float TavoFollowCamTarget::BlendFactor(float dt) const {
    return adjustmentDuration > 0.0f ? engine::Clamp01(dt / adjustmentDuration) : 1.0f;
}

// Only adds limits, so several callers within a step combine. OnPhysicsStep clears them at its
// end, so a lasting limit must be set again for each step.
void TavoFollowCamTarget::SetCameraLimits(bool x, bool y, bool z) {
    if (x) limitX = true;
    if (y) limitY = true;
    if (z) limitZ = true;
}

bool TavoFollowCamTarget::IsGrounded() {
    engine::Object* t = target.Get();
    if (!t) return false;
    if (auto* physics = engine::PhysicsSystem::Get(GetWorld())) {
        // The heroine's own capsule and trigger volumes are not ground.
        engine::QueryIgnore ignore;
        engine::Object* parent = t->Parent();
        ignore.hierarchy = parent && parent->Name() == "PlayerContainer" ? parent : t;
        // Starts 0.1 above the target's origin and runs 0.11, so it finds ground down to 0.01
        // below it.
        glm::vec3 origin = t->GetTransform().Position() + glm::vec3(0, 0.1f, 0);
        auto hit = physics->Raycast(origin, glm::vec3(0, -1, 0), 0.11f, engine::kAllLayers,
                                    engine::QueryTriggers::Ignore, ignore);
        // A target still moving vertically is not grounded by the ray, which keeps the first
        // moments of a jump from raising the floor. It relies on TargetDelta having run in this
        // step.
        if (hit && engine::Approximately(targetYDelta_, 0.0f)) return true;
    }
    engine::CharacterCapsule* capsule = thePlayerController_.Get();
    return capsule && capsule->IsGrounded();
}

// Call once per step and with a target set: a second call would measure zero.
void TavoFollowCamTarget::TargetDelta() {
    float y = target->GetTransform().Position().y;
    targetYDelta_ = y - previousFrameY_;
    previousFrameY_ = y;
}

float TavoFollowCamTarget::CameraFallTilt() {
    float tilt = fallTiltCurve.Evaluate(FallTime());
    engine::Object* t = target.Get();
    // The tilt applies whole or not at all: a pitch of 45 with a tilt of 30 gives 75, while a tilt
    // of 31 leaves 45.
    if (t && t->Name() == "Player" && pitchAngle + tilt <= 75.0f) return pitchAngle + tilt;
    return pitchAngle;
}

void TavoFollowCamTarget::CameraShake() {
    // A reference to the global, so the decay below carries over to later steps.
    glm::vec2& amplitude = TavoGlobalVariables::camShakeAmplitude;
    engine::Transform& rig = GetTransform();
    if (engine::Approximately(amplitude.x, 0.0f)) {
        amplitude.x = 0.0f;
    } else {
        auto& random = GetWorld().GetRandom();
        float u1 = random.Range(-1.0f, 1.0f);
        float u2 = random.Range(-1.0f, 1.0f);
        // The offset goes into the rig's real position; the next step's chase starts from there
        // and pulls it back. Sideways shake is random, while vertical shake alternates its sign
        // each step.
        rig.SetPosition(rig.Position() + glm::vec3(u1 * amplitude.x, 0.0f, u2 * amplitude.x));
        amplitude.x *= shakeDecay_;
    }
    if (engine::Approximately(amplitude.y, 0.0f)) {
        amplitude.y = 0.0f;
    } else {
        rig.SetPosition(rig.Position() +
                        glm::vec3(0.0f, static_cast<float>(shakeDirection_) * amplitude.y, 0.0f));
        amplitude.y *= shakeDecay_;
    }
    shakeDirection_ = -shakeDirection_;
}

void TavoFollowCamTarget::OnPhysicsStep() {
    engine::Object* t = target.Get();
    if (!t) return;
    const float dt = GetWorld().GetTime().FixedDeltaTime();
    engine::Transform& rig = GetTransform();
    engine::Object* pivot = pitchDummy.Get();
    engine::Object* camera = theCamera.Get();
    const glm::vec3 targetPosition = t->GetTransform().Position();
    const glm::vec3 cameraPlace(xOffset, yOffset + 1.5f, -truckingDistance);

    // A snap ignores the limits, drops any running shake and clears its own request, so it lasts a
    // single step.
    if (instantTransition) {
        rig.SetPosition(targetPosition);
        rig.SetRotation(Yaw(orbitAngle));
        if (pivot) pivot->GetTransform().SetLocalRotation(Pitch(pitchAngle));
        if (camera) camera->GetTransform().SetLocalPosition(cameraPlace);
        TavoGlobalVariables::camShakeAmplitude = glm::vec2(0.0f);
        instantTransition = false;
    } else {
        // A new target, told apart by name, restarts the chase from rest and the damping ramps up
        // again, which avoids a lurch.
        if (t->Name() != previousTarget_) positionDamping = 0.0f;
        if (positionDamping != positionDampingMax_) {
            positionDamping = engine::Lerp(positionDamping, positionDampingMax_, BlendFactor(dt));
            // The blend alone only creeps towards the maximum; this ends it.
            if (engine::Approximately(positionDamping, positionDampingMax_))
                positionDamping = positionDampingMax_;
        }
        glm::vec3 p = rig.Position();
        // A damping of 10 at dt 0.02 closes a fifth of the gap per step; the clamp prevents
        // overshooting the target.
        float chase = engine::Clamp01(positionDamping * dt);
        if (!limitX) p.x = engine::Lerp(p.x, targetPosition.x, chase);
        if (!limitZ) p.z = engine::Lerp(p.z, targetPosition.z, chase);

        TargetDelta();
        // The floor holds its height during a jump but follows the target down once it drops
        // below.
        if (IsGrounded() || targetPosition.y <= floorHeight_) floorHeight_ = targetPosition.y;
        if (t->CompareTag("Player")) {
            // Aims halfway between floor and heroine: a jump to 2 above a floor at 0 raises the
            // aim only to 1. The check below keeps the aim from trailing her by more than
            // `verticalMaxOffset_`.
            offsetVerticalPosition_ = (targetPosition.y + floorHeight_) * 0.5f;
            if (offsetVerticalPosition_ < targetPosition.y - verticalMaxOffset_) {
                offsetVerticalPosition_ = targetPosition.y - verticalMaxOffset_;
            }
        } else {
            offsetVerticalPosition_ = targetPosition.y;
        }
        // After her death the height stays put while the horizontal chase goes on.
        if (!limitY && !PlayerHasDied()) {
            // Faster vertical movement is chased harder. The minimum of 3 lets the height settle
            // when the target is still; at a step of 0.02 the maximum of 50 closes the whole gap
            // without overshoot.
            float rate = std::clamp(positionDamping * heightDampingFactor * std::abs(targetYDelta_) * 10.0f,
                                    3.0f, 50.0f);
            p.y = engine::Lerp(p.y, offsetVerticalPosition_, rate * dt);
        }
        rig.SetPosition(p);

        float blend = BlendFactor(dt);
        rig.SetRotation(engine::Slerp(rig.Rotation(), Yaw(orbitAngle), blend));
        if (pivot) {
            engine::Transform& pt = pivot->GetTransform();
            pt.SetLocalRotation(engine::Slerp(pt.LocalRotation(), Pitch(CameraFallTilt()), blend));
        }
        if (camera) {
            engine::Transform& ct = camera->GetTransform();
            ct.SetLocalPosition(engine::Lerp(ct.LocalPosition(), cameraPlace, blend));
        }
        // Must follow the placement above, which would otherwise overwrite the offset.
        CameraShake();
    }

    if (!PlayerHasDied()) {
        limitX = false;
        limitY = false;
        limitZ = false;
    }
    // Also recorded after a snap, so snapping to a new target does not restart the damping in the
    // next step.
    previousTarget_ = t->Name();
}

}  // namespace game
