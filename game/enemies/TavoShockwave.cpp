/*
 * Grows a square ring of capsules and corner pieces by recomputing its whole layout from the time
 * since it was switched on. OnEnable stamps the start time and lays the ring out at once; each
 * physics step then decides whether to cull and, if not, calls LayOut again. Because the layout
 * depends on elapsed time and not on the previous step, skipped steps cause no drift.
 */
#include "game/enemies/TavoShockwave.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace game {

void TavoShockwave::Describe(engine::TypeBuilder<TavoShockwave>& t) {
    t.Field("cullShockwave", &TavoShockwave::cullShockwave);
    t.Field("distanceCullRadius", &TavoShockwave::distanceCullRadius);
    t.Field("distanceCullLayerMask", &TavoShockwave::distanceCullLayerMask);
    t.Field("cornersArray", &TavoShockwave::cornersArray);
    t.Field("colliderTransformsArray", &TavoShockwave::colliderTransformsArray);
    t.Field("distanceStart", &TavoShockwave::distanceStart);
    t.Field("distanceEnd", &TavoShockwave::distanceEnd);
    t.Field("motionCurve", &TavoShockwave::motionCurve);
    t.Field("scaleStart", &TavoShockwave::scaleStart);
    t.Field("scaleEnd", &TavoShockwave::scaleEnd);
    t.Field("scaleCurve", &TavoShockwave::scaleCurve);
    t.Field("duration", &TavoShockwave::duration);
}

// Sized for the fully grown ring, whatever its present size. The corners sit at distanceEnd on
// both axes, so 4 gives a diagonal of about 5.66, and one unit of margin makes the radius about
// 6.66.
engine::Sphere TavoShockwave::CullSphere() const {
    return {GetTransform().Position(), std::sqrt(2.0f * distanceEnd * distanceEnd) + 1.0f};
}

void TavoShockwave::OnCreate() {
    collidersArray.clear();
    // A side without an object or capsule still gets an empty entry, so that index i means the
    // same side in both arrays.
    for (const engine::Ref<engine::Object>& side : colliderTransformsArray)
        collidersArray.emplace_back(side ? side->GetComponent<engine::CapsuleCollider>() : nullptr);
    visibility = std::make_unique<engine::VisibilityGroup>(GetWorld());
    sphereIndex = visibility->Add(CullSphere());
}

void TavoShockwave::OnDestroy() {
    visibility.reset();
}

void TavoShockwave::OnEnable() {
    startTime = GetWorld().GetTime().PhysicsTime();
    currentDistance = distanceStart;
    currentScale = scaleStart;
    // A pooled ring is fired from somewhere new each time: its culling sphere goes with it.
    if (visibility) visibility->Set(sphereIndex, CullSphere());
    LayOut();
}

void TavoShockwave::OnPhysicsStep() {
    if (visibility) visibility->Set(sphereIndex, CullSphere());
    bool inRange = true;
    if (distanceCullRadius != 0.0f) {
        engine::PhysicsSystem* physics = engine::PhysicsSystem::Get(GetWorld());
        // Without a physics system the ring counts as out of range. Trigger colliders are ignored,
        // so only solid ones on the mask keep the layout running.
        inRange = physics && physics->CheckSphere(GetTransform().Position(), distanceCullRadius,
                                                  distanceCullLayerMask, engine::QueryTriggers::Ignore);
    }
    const bool offScreen = cullShockwave && visibility && !visibility->IsVisible(sphereIndex);
    cullNow = offScreen || !inRange;
    if (!cullNow) LayOut();
}

void TavoShockwave::LayOut() {
    const double elapsed = GetWorld().GetTime().PhysicsTime() - startTime;
    // The test on duration avoids a division by zero, and the clamp holds a late step at the end
    // of both curves.
    elapsedPortion = duration > 0.0f ? std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f) : 1.0f;
    currentDistance = glm::mix(distanceStart, distanceEnd, motionCurve.Evaluate(elapsedPortion));
    currentScale = glm::mix(scaleStart, scaleEnd, scaleCurve.Evaluate(elapsedPortion));
    const float d = currentDistance;
    // Raising the pieces by half the thickness keeps the ring's underside at the object's own
    // height while the thickness changes.
    const float lift = currentScale * 0.5f;
    const glm::vec3 sides[4] = {{0.0f, lift, d}, {0.0f, lift, -d}, {d, lift, 0.0f}, {-d, lift, 0.0f}};
    for (size_t i = 0; i < colliderTransformsArray.size() && i < 4; ++i) {
        if (engine::Object* side = colliderTransformsArray[i].Get())
            side->GetTransform().SetLocalPosition(sides[i]);
        if (engine::CapsuleCollider* capsule =
                i < collidersArray.size() ? collidersArray[i].Get() : nullptr) {
            // Each side spans the distance between two corner centres plus half a thickness at
            // either end: d = 4 and scale 1 give a height of 9.
            capsule->height = 2.0f * d + currentScale;
            capsule->radius = currentScale * 0.5f;
        }
    }
    const glm::vec3 corners[4] = {{d, lift, d}, {-d, lift, d}, {d, lift, -d}, {-d, lift, -d}};
    for (size_t i = 0; i < cornersArray.size() && i < 4; ++i) {
        if (engine::Object* corner = cornersArray[i].Get()) {
            corner->GetTransform().SetLocalPosition(corners[i]);
            corner->GetTransform().SetLocalScale(glm::vec3(currentScale));
        }
    }
    // Tested after the pieces are placed, so the full-size layout is applied before the
    // switch-off. A culled step does not get here, and the ring then stays on until a later step
    // lays it out.
    if (elapsedPortion >= 1.0f) GetObject().SetActive(false);
}

}  // namespace game
