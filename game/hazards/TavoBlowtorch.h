#pragma once
// A blowtorch on a loop of waitDuration + anticDuration + flameDuration seconds (game time): a
// warning, then the flame, which hurts from 0.1 s after it lights, then rest. offsetTiming shifts
// the warning later in the loop; a window shifted past the loop's end carries on into the start of
// the next loop. "OnActivate" restarts the loop from now; "OnDeactivate" lets the current flame
// finish and then stops.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "game/hazards/OnceLog.h"

namespace game {

class TavoBlowtorch : public engine::Component {
    ENGINE_COMPONENT(TavoBlowtorch, engine::Component)
  public:
    /// Seconds of rest, of warning and of flame in each loop.
    float waitDuration = 3.0f;
    float anticDuration = 1.0f;
    float flameDuration = 3.0f;
    /// Seconds from the loop's start to the warning: staggers a row of torches.
    float offsetTiming = 0.0f;
    /// The flame, with its particle systems (below it too).
    engine::Ref<engine::Object> flameObject;
    engine::Ref<engine::Object> anticObject;
    engine::Ref<engine::Object> hurtTrigger;
    bool isActive = true;
    int32_t triggerID = 0;

    void Initialize();
    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    bool SequenceComplete() const { return sequenceComplete; }

    void OnCreate() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder<TavoBlowtorch>& t);

  private:
    void Apply(double t);

    bool sequenceComplete = true;
    double startTime = 0.0;
    double anticTime = 0.0;
    double flameTime = 0.0;
    double flameEndTime = 0.0;
    double totalTime = 0.0;
    OnceLog warning;
};

}  // namespace game
