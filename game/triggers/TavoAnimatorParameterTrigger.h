#pragma once
// Sets an animator parameter on trigger messages (its id only): "OnActivate" sets the bool, fires
// the trigger, or sets the int (rounded) or float to `parameterValue`; "OnDeactivate" puts it back
// (bool false, number 0, a trigger still waiting reset).
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "game/triggers/TriggerActuatorEnums.h"

namespace game {

class TavoAnimatorParameterTrigger : public engine::Component {
    ENGINE_COMPONENT(TavoAnimatorParameterTrigger, engine::Component)
  public:
    /// The animator whose parameter is set.
    engine::Ref<engine::Animator> animator;
    /// The id this trigger answers.
    int32_t triggerID = 0;
    /// Which kind of parameter `parameterName` is.
    parameterTypeEnum parameterType = parameterTypeEnum::bool_;
    std::string parameterName;
    /// The value an "OnActivate" gives an int (rounded to the nearest) or float parameter.
    float parameterValue = 0.0f;

    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    static void Describe(engine::TypeBuilder<TavoAnimatorParameterTrigger>& t);
};

}  // namespace game
