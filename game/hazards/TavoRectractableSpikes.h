#pragma once
// Spikes that poke up as a warning, shoot up with a little overshoot, stay up, and retract, in a
// loop of downTime + upTime seconds on game time. Heights are relative to the component's own
// object. The poke sound object is on from the warning poke, the hurting collider while the spikes
// are up. "OnActivate" restarts the cycle from now; "OnDeactivate" lets the spikes finish the
// cycle and stop once retracted.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Curve.h"
#include "game/hazards/OnceLog.h"

namespace game {

class TavoRectractableSpikes : public engine::Component {
    ENGINE_COMPONENT(TavoRectractableSpikes, engine::Component)
  public:
    bool isActive = true;
    int32_t triggerID = 0;
    /// Height over time; its keys are made from the timings on the first frame.
    engine::Curve motionCurve;
    engine::Ref<engine::Object> spikes;
    engine::Ref<engine::Object> hurtTrigger;
    engine::Ref<engine::Object> pokeSound;
    /// Seconds up, seconds down.
    float upTime = 2.0f;
    float downTime = 2.0f;
    /// Phase shift, seconds: staggers a row of spikes.
    float offsetTiming = 0.0f;
    /// Seconds of each rise or fall.
    float moveDuration = 0.2f;

    static constexpr float pokeHeight = -0.2f;
    static constexpr float overshootHeight = 0.03f;
    static constexpr float downHeight = -0.41f;
    static constexpr float upHeight = -0.02f;

    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    float Evaluation() const { return evaluation; }

    void OnFirstFrame() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder<TavoRectractableSpikes>& t);

  private:
    void Place(float height);

    double startTime = 0.0;
    float evaluation = downHeight;
    bool cycleUsable = false;
    OnceLog warning;
};

}  // namespace game
