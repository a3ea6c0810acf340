/*
 * Measures a world-space box once on the first frame, then tests the heroine's and the camera's
 * positions against it on each update. The block is switched only when the combined answer
 * changes, with `previousInBounds` holding the last one. Because the box is not measured again, it
 * does not follow a block that moves later.
 */
#include "game/camera/TavoCullingZoneTrigger.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/HeroineLookup.h"

namespace game {

void TavoCullingZoneTrigger::Describe(engine::TypeBuilder<TavoCullingZoneTrigger>& t) {
    t.Field("cullingZone", &TavoCullingZoneTrigger::cullingZone);
    t.Field("activateOnEnter", &TavoCullingZoneTrigger::activateOnEnter);
    t.Field("deactivateOnEnter", &TavoCullingZoneTrigger::deactivateOnEnter);
    t.Field("activateOnExit", &TavoCullingZoneTrigger::activateOnExit);
    t.Field("deactivateOnExit", &TavoCullingZoneTrigger::deactivateOnExit);
    t.Field("automateBoundsBuilding", &TavoCullingZoneTrigger::automateBoundsBuilding);
    t.Field("boundsPadding", &TavoCullingZoneTrigger::boundsPadding);
    t.Field("boundsOffset", &TavoCullingZoneTrigger::boundsOffset);
}

void TavoCullingZoneTrigger::OnCreate() {
    engine::World& world = GetWorld();
    if (!playerTransform) playerTransform = FindHeroine(world);
    // The search covers inactive objects too, so a rig that is switched off at this point is still
    // found.
    if (!cameraTransform) cameraTransform = world.FindIncludingInactive("Player_Camera");
}

void TavoCullingZoneTrigger::OnFirstFrame() {
    if (automateBoundsBuilding) {
        std::vector<engine::MeshRenderer*> renderers;
        if (engine::Object* zone = cullingZone.Get()) zone->GetComponentsInChildren(renderers, true);
        for (engine::MeshRenderer* r : renderers) {
            // The first renderer seeds the box and the others grow it, so the initial value of
            // `triggerBounds` never enters the result.
            if (!hasBounds_) {
                triggerBounds = r->Bounds();
                hasBounds_ = true;
            } else {
                triggerBounds.Encapsulate(r->Bounds());
            }
        }
        if (!hasBounds_) {
            // Nothing to measure: the zone stays idle rather than switch its block off for good.
            engine::LogWarning("[Culling] {}: no mesh renderers under the culling zone; it stays as it is",
                               GetObject().Name());
            return;
        }
        triggerBounds.Expand(boundsPadding);
    } else {
        // Here the padding is the full size of the box: 40 x 20 x 40 reaches 20 units to each side
        // and 10 up and down.
        triggerBounds = engine::Bounds::FromCenterSize(GetTransform().Position(), boundsPadding);
        hasBounds_ = true;
    }
    // Both corners move by the same amount, which shifts the box without resizing it.
    triggerBounds.min += boundsOffset;
    triggerBounds.max += boundsOffset;
}

void TavoCullingZoneTrigger::OnUpdate() {
    engine::Object* zone = cullingZone.Get();
    if (!hasBounds_ || !zone) return;
    const engine::Object* camera = cameraTransform.Get();
    const engine::Object* player = playerTransform.Get();
    // Either one inside is enough, and both must be out before the block counts as left. A missing
    // object counts as outside.
    playerInBounds = (camera && triggerBounds.Contains(camera->GetTransform().Position())) ||
                     (player && triggerBounds.Contains(player->GetTransform().Position()));
    // `previousInBounds` starts true, so starting outside runs the exit branch on the first
    // update, while starting inside changes nothing until the first exit.
    if (playerInBounds == previousInBounds) return;
    previousInBounds = playerInBounds;
    if (playerInBounds) {
        // Activation wins when both flags of a pair are set; with neither set the block keeps its
        // state.
        if (activateOnEnter)
            zone->SetActive(true);
        else if (deactivateOnEnter)
            zone->SetActive(false);
    } else {
        if (activateOnExit)
            zone->SetActive(true);
        else if (deactivateOnExit)
            zone->SetActive(false);
    }
}

}  // namespace game
