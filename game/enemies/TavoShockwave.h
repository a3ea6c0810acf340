#pragma once
// A square ring of hurting capsules that grows from a point over `duration` and then switches
// itself off (level logic switches it on again). Off screen, or with the heroine beyond
// distanceCullRadius, it skips its lay-out; time keeps running, so coming into view it jumps to
// where it should be by then. Sides 0 and 1 lie at ±z, sides 2 and 3 at ±x; corners fill the gaps.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Curve.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/render/VisibilityGroup.h"

namespace game {

class TavoShockwave : public engine::Component {
    ENGINE_COMPONENT(TavoShockwave, engine::Component)
  public:
    /// Skip the lay-out while the ring is off screen.
    bool cullShockwave = true;
    /// Skip it too while nothing on distanceCullLayerMask is this close, units; 0 never.
    float distanceCullRadius = 0.0f;
    int32_t distanceCullLayerMask = engine::kAllLayers;
    std::vector<engine::Ref<engine::Object>> cornersArray;
    std::vector<engine::Ref<engine::Object>> colliderTransformsArray;
    /// Half-width of the ring at the start and at the end, units.
    float distanceStart = 0.5f;
    float distanceEnd = 4.0f;
    engine::Curve motionCurve;
    /// Thickness of the ring at the start and at the end, units.
    float scaleStart = 1.0f;
    float scaleEnd = 1.0f;
    engine::Curve scaleCurve;
    /// Seconds from start to full size; 0 or less is full size at once.
    float duration = 3.0f;

    float CurrentDistance() const { return currentDistance; }
    float CurrentScale() const { return currentScale; }
    bool Culled() const { return cullNow; }

    void OnCreate() override;
    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<TavoShockwave>& t);

  private:
    void LayOut();
    engine::Sphere CullSphere() const;

    std::vector<engine::Ref<engine::CapsuleCollider>> collidersArray;
    std::unique_ptr<engine::VisibilityGroup> visibility;
    int sphereIndex = -1;
    bool cullNow = false;
    float currentDistance = 0.0f;
    float currentScale = 1.0f;
    double startTime = 0.0;
    float elapsedPortion = 0.0f;
};

}  // namespace game
