#pragma once
// An object that drops into place when its holder is switched on: a prepared copy of
// `objectToSpawn` rides `dropParent` from where the parent stood to `dropTarget`, along one curve
// for the ground track and one for the height (a hop, a fall, a bounce). The holder (this
// component's object) switches itself off at creation; every time it is switched back on the drop
// plays again.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/math/Curve.h"

namespace game {

class TavoDropInObject : public engine::Component {
    ENGINE_COMPONENT(TavoDropInObject, engine::Component)
  public:
    /// What moves, carrying the copy.
    engine::Ref<engine::Object> dropParent;
    /// Where it lands.
    engine::Ref<engine::Object> dropTarget;
    /// The template copied under `dropParent` at creation.
    engine::Ref<engine::Object> objectToSpawn;
    /// Added to the parent's position when the copy is shown (world axes).
    glm::vec3 positionOffset{0.0f};
    /// Added to the parent's Euler angles when the copy is shown (degrees).
    glm::vec3 rotationOffset{0.0f};
    /// Share of the height from start to target over normalised time.
    engine::Curve verticalMotionCurve = engine::Curve::Linear(0, 0, 1, 1);
    /// Share of the ground track from start to target over normalised time.
    engine::Curve horizontalMotionCurve = engine::Curve::Linear(0, 0, 1, 1);
    /// Seconds of the drop; 0 or less lands at once.
    float moveDuration = 1.5f;
    /// Show the copy but leave the parent where it is.
    bool doNotMove = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    /// The copy being dropped, once made.
    engine::Object* Copy() const { return copy_.Get(); }

    static void Describe(engine::TypeBuilder<TavoDropInObject>& t);

  private:
    void Move();

    engine::Ref<engine::Object> startPoint_;
    engine::Ref<engine::Object> copy_;
    double startTime_ = 0.0;
    bool armed_ = false;
    bool dropping_ = false;
};

}  // namespace game
