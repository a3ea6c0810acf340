/*
 * Works by writing framing values straight into the follow camera's fields, which that camera
 * reads in its own physics step. Inside the volume the stay callback only raises
 * `activateTrigger`; OnLateUpdate consumes it and calls OnActivate, the same entry that trigger
 * messages use. OnActivate checks id and ground, saves the old framing if needed and hands over to
 * SetCamera. `triggered` marks the zone as in force: it ends the reaction to further stays and
 * lets OnDeactivate restore only once per activation.
 */
#include "game/camera/TavoCameraManipulateTrigger.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "game/camera/CameraRigLookup.h"
#include "game/camera/TavoFollowCamTarget.h"
#include "game/player/HeroineLookup.h"

namespace game {

void TavoCameraManipulateTrigger::Describe(engine::TypeBuilder<TavoCameraManipulateTrigger>& t) {
    t.Field("changeTarget", &TavoCameraManipulateTrigger::changeTarget);
    t.Field("orbitAngle", &TavoCameraManipulateTrigger::orbitAngle);
    t.Field("pitchAngle", &TavoCameraManipulateTrigger::pitchAngle);
    t.Field("truckingDistance", &TavoCameraManipulateTrigger::truckingDistance);
    t.Field("xOffset", &TavoCameraManipulateTrigger::xOffset);
    t.Field("yOffset", &TavoCameraManipulateTrigger::yOffset);
    t.Field("duration", &TavoCameraManipulateTrigger::duration);
    t.Field("mustBeGrounded", &TavoCameraManipulateTrigger::mustBeGrounded);
    t.Field("instantTransition", &TavoCameraManipulateTrigger::instantTransition);
    t.Field("exitBehaviour", &TavoCameraManipulateTrigger::exitBehaviour);
    t.Field("isTriggerVolume", &TavoCameraManipulateTrigger::isTriggerVolume);
    t.Field("triggerID", &TavoCameraManipulateTrigger::triggerID);
    t.Field("insetByPlayerSize", &TavoCameraManipulateTrigger::insetByPlayerSize);
    t.Message("OnActivate", &TavoCameraManipulateTrigger::OnActivate);
    t.Message("OnDeactivate", &TavoCameraManipulateTrigger::OnDeactivate);
    // Unlike OnActivate this message carries no id, so it frames the camera without the id and
    // grounded checks.
    t.Message("SetCamera", &TavoCameraManipulateTrigger::SetCamera);
}

void TavoCameraManipulateTrigger::OnCreate() {
    engine::World& world = GetWorld();
    engine::Object* heroine = FindHeroine(world);
    thePlayerController = heroine ? heroine->GetComponent<engine::CharacterCapsule>() : nullptr;
    followCamTarget = FindFollowCamera(world);
    if (!changeTarget) changeTarget = heroine;

    engine::CharacterCapsule* capsule = thePlayerController.Get();
    auto* box = GetComponent<engine::BoxCollider>();
    if (insetByPlayerSize && box && capsule) {
        // World units: a radius of 0.5 and a height of 2 take 1.1 off the width and depth and 3.1
        // off the box's height. Dividing by the scale turns that into the box's local units, so at
        // scale 2 the width loses 0.55.
        const float across = 2.0f * capsule->radius + 0.1f;
        const glm::vec3 shrink(across, across + capsule->height, across);
        // Mirrored objects have negative scale and flattened ones zero; the absolute value and the
        // floor keep the division from growing the box or blowing up.
        const glm::vec3 scale = glm::max(glm::abs(GetTransform().LossyScale()), glm::vec3(1e-4f));
        // A box smaller than the heroine becomes a point, not a box turned inside out.
        box->size = glm::max(box->size - shrink / scale, glm::vec3(0.0f));
    }
    // Needs `followCamTarget` resolved above. This mode saves once, here, and OnActivate leaves
    // the saved framing alone.
    if (exitBehaviour == exitBehaviourEnum::resetToDefault) previous_ = ReadFraming();
}

void TavoCameraManipulateTrigger::OnFirstFrame() {
    // Switched off and on, so that a heroine already standing inside is reported afresh.
    GetObject().SetActive(false);
    GetObject().SetActive(true);
}

void TavoCameraManipulateTrigger::OnTriggerStay(engine::Collider& other) {
    if (triggered || !isTriggerVolume) return;
    if (other.GetObject().CompareTag("Player")) {
        // Only a flag, so several stays before the next late update lead to a single activation
        // attempt.
        activateTrigger = true;
    } else if (other.GetObject().CompareTag("PlayerSpawnPoint")) {
        // A respawn point bypasses the flag and the grounded check.
        SetCamera();
    }
}

void TavoCameraManipulateTrigger::OnTriggerExit(engine::Collider& other) {
    if (isTriggerVolume && other.GetObject().CompareTag("Player")) OnDeactivate(triggerID);
}

void TavoCameraManipulateTrigger::OnLateUpdate() {
    if (!activateTrigger) return;
    activateTrigger = false;
    if (!triggered) OnActivate(triggerID);
}

void TavoCameraManipulateTrigger::OnActivate(int32_t id) {
    if (id != triggerID) return;
    const engine::CharacterCapsule* capsule = thePlayerController.Get();
    // Without a capsule there is nothing to ask, so the zone takes effect regardless. A zone
    // driven only by messages does not queue a refused activation; it needs another message.
    if (mustBeGrounded && capsule && !capsule->IsGrounded()) return;  // the next stay retries
    // Saved only as the zone takes effect: a zone already in force would save its own framing.
    if (!triggered && exitBehaviour == exitBehaviourEnum::resetToPrevious) previous_ = ReadFraming();
    SetCamera();
}

void TavoCameraManipulateTrigger::OnDeactivate(int32_t id) {
    // Leaving before the zone took effect, say in a jump across it, must not restore a framing
    // that was never replaced.
    if (id != triggerID || !triggered) return;
    triggered = false;
    if (exitBehaviour != exitBehaviourEnum::nothing) Restore(previous_);
}

void TavoCameraManipulateTrigger::SetCamera() {
    TavoFollowCamTarget* cam = followCamTarget.Get();
    // `triggered` stays false here, so later stays keep trying.
    if (!cam) return;
    // An empty target would stop the follow camera for the rest of the attempt.
    if (changeTarget) cam->target = changeTarget;
    // A zone turned to 90 degrees with an orbitAngle of 30 asks for a world yaw of 120. Saved
    // framings already hold world yaw, so Restore adds nothing.
    cam->orbitAngle = orbitAngle + GetTransform().EulerAngles().y;
    cam->pitchAngle = pitchAngle;
    cam->truckingDistance = truckingDistance;
    cam->xOffset = xOffset;
    cam->yOffset = yOffset;
    cam->adjustmentDuration = duration;
    cam->instantTransition = instantTransition;
    triggered = true;
}

CameraFraming TavoCameraManipulateTrigger::ReadFraming() const {
    CameraFraming f;
    if (const TavoFollowCamTarget* cam = followCamTarget.Get()) {
        f.target = cam->target;
        f.orbitAngle = cam->orbitAngle;
        f.pitchAngle = cam->pitchAngle;
        f.truckingDistance = cam->truckingDistance;
        f.xOffset = cam->xOffset;
        f.yOffset = cam->yOffset;
    }
    return f;
}

// Leaves adjustmentDuration and instantTransition untouched, so the way back blends over the
// duration last written to the camera. An empty saved target keeps the current one, because the
// follow camera does nothing without a target.
void TavoCameraManipulateTrigger::Restore(const CameraFraming& f) {
    TavoFollowCamTarget* cam = followCamTarget.Get();
    if (!cam) return;
    if (f.target) cam->target = f.target;
    cam->orbitAngle = f.orbitAngle;
    cam->pitchAngle = f.pitchAngle;
    cam->truckingDistance = f.truckingDistance;
    cam->xOffset = f.xOffset;
    cam->yOffset = f.yOffset;
}

}  // namespace game
