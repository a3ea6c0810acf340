/*
 * Pulls the heroine toward the middle of a trigger box along world X, Z or both. The trigger
 * callbacks do no more than flip inTrigger; OnPhysicsStep reads it, works out a signed nudge per
 * enabled axis, scales it by the stick if asked, and hands the result to her capsule as a move.
 * OnCreate has to run first, because the box size, the heroine and the input source all come from
 * there.
 */
#include "game/player/TavoConstrainToPlane.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "game/input/PlayerInputSource.h"
#include "game/player/TavoPlatformInputController.h"

namespace game {

void TavoConstrainToPlane::Describe(engine::TypeBuilder<TavoConstrainToPlane>& t) {
    t.Field("moveStrength", &TavoConstrainToPlane::moveStrength);
    t.Field("effectDistance", &TavoConstrainToPlane::effectDistance);
    t.Field("applyOnX", &TavoConstrainToPlane::applyOnX);
    t.Field("applyOnZ", &TavoConstrainToPlane::applyOnZ);
    t.Field("requiresInput", &TavoConstrainToPlane::requiresInput);
    t.Field("mustNotBeGrounded", &TavoConstrainToPlane::mustNotBeGrounded);
}

void TavoConstrainToPlane::OnCreate() {
    if (auto* box = GetComponent<engine::BoxCollider>()) theBoxColliderSize = box->size;
    thePlayer = GetWorld().Find("PlayerContainer/Player");
    if (engine::Object* player = thePlayer.Get())
        thePlayerController = player->GetComponent<engine::CharacterCapsule>();
    // A handler that is already set is kept; the lookup fills an empty reference.
    if (!inputHandler) inputHandler = FindPlayerInputSource(GetWorld());
}

void TavoConstrainToPlane::OnTriggerEnter(engine::Collider& other) {
    if (other.GetObject().CompareTag("Player")) inTrigger = true;
}

void TavoConstrainToPlane::OnTriggerExit(engine::Collider& other) {
    if (other.GetObject().CompareTag("Player")) inTrigger = false;
}

void TavoConstrainToPlane::OnPhysicsStep() {
    engine::CharacterCapsule* capsule = thePlayerController.Get();
    engine::Object* player = thePlayer.Get();
    // Without a live, enabled capsule there is nothing to move, so the step ends before any nudge
    // is computed.
    if (!inTrigger || !capsule || !player || !capsule->Enabled()) return;
    if (mustNotBeGrounded && capsule->IsGrounded()) return;

    glm::vec3 centre = GetTransform().Position();
    glm::vec3 heroine = player->GetTransform().Position();
    // Toward the centre line, full strength one effectDistance in from the edge, none at the edge.
    auto nudge = [this](float offset, float halfSize) {
        // The first factor carries the direction and shrinks near the centre, the second fades out
        // at the edge. With effectDistance 1 and a box 4 wide (half 2), an offset of 0.5 gives 0.5
        // * 1 = 0.5, 1.5 gives 1 * 0.5 = 0.5, and 2 gives 0. Both divide by effectDistance, so it
        // must be above zero.
        return std::clamp(offset / effectDistance, -1.0f, 1.0f) *
               engine::Clamp01((halfSize - std::fabs(offset)) / effectDistance);
    };
    if (applyOnX) positionDelta.x = nudge(centre.x - heroine.x, theBoxColliderSize.x * 0.5f);
    if (applyOnZ) positionDelta.y = nudge(centre.z - heroine.z, theBoxColliderSize.z * 0.5f);

    if (requiresInput) {
        // A missing input source reads as a centred stick, which makes the nudge zero.
        auto* input = dynamic_cast<PlayerInputSource*>(inputHandler.Get());
        float h = input ? input->MyGetAxis("Horizontal") : 0.0f;
        float v = input ? input->MyGetAxis("Vertical") : 0.0f;
        // The squared stick length makes light pushes count for little: half a push on one axis
        // scales the nudge by 0.25.
        positionDelta *= h * h + v * v;
    }

    if (player->ActiveInHierarchy()) {
        float dt = GetWorld().GetTime().DeltaTime();
        capsule->Move(glm::vec3(positionDelta.x, 0.0f, positionDelta.y) * dt * moveStrength);
    }
}

}  // namespace game
