#pragma once
// Switches a scene object on or off on trigger messages: bridges that appear, walls that vanish,
// enemies that wake. It can play a named effect where the target is as it switches (a puff as a
// wall goes), and it can set the target's state on its first frame.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "game/triggers/TriggerActuatorEnums.h"

namespace game {

class TavoObjectActivator : public engine::Component {
    ENGINE_COMPONENT(TavoObjectActivator, engine::Component)
  public:
    /// The object switched; a missing one is reported and nothing happens.
    engine::Ref<engine::Object> targetObject;
    /// The id this activator answers.
    int32_t triggerID = 0;
    /// What a matching "OnActivate" does.
    activationEnum onActivate = activationEnum::none;
    /// What a matching "OnDeactivate" does.
    activationEnum onDeactivate = activationEnum::none;
    /// The target's state set on the first frame; none leaves it as the scene has it.
    activationEnum targetStarts = activationEnum::none;
    /// Played at the target's position as it is switched (not when switching off what is already
    /// off); empty plays nothing.
    std::string activationEffect;

    void OnFirstFrame() override;
    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    static void Describe(engine::TypeBuilder<TavoObjectActivator>& t);

  private:
    void Apply(activationEnum action, bool withEffect);
    void PlayEffect(engine::Object& at);
};

}  // namespace game
