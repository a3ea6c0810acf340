#pragma once
// Switches one component on or off on trigger messages, and can set its state on the first frame:
// enable switches it on, disable off, none leaves it. A missing target is reported with the
// activator's object name and what it should have switched. The behaviour and collider activators
// differ only in the kind of component they hold.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "game/triggers/TriggerActuatorEnums.h"

namespace game {

class ComponentActivatorTrigger : public engine::Component {
    ENGINE_COMPONENT(ComponentActivatorTrigger, engine::Component)
  public:
    /// The id this activator answers.
    int32_t triggerID = 0;
    /// What a matching "OnActivate" does.
    activationTypeEnum onActivate = activationTypeEnum::none;
    /// What a matching "OnDeactivate" does.
    activationTypeEnum onDeactivate = activationTypeEnum::none;
    /// The target's state set on the first frame; none leaves it as the scene has it.
    activationTypeEnum targetStarts = activationTypeEnum::none;

    void OnFirstFrame() override;
    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    static void Describe(engine::TypeBuilder<ComponentActivatorTrigger>& t);

  protected:
    /// `targetKind` names the missing target in the report: "behaviour", "collider".
    explicit ComponentActivatorTrigger(std::string_view targetKind) : targetKind_(targetKind) {}
    virtual engine::Component* Target() const = 0;

  private:
    void Switch(activationTypeEnum action);

    std::string_view targetKind_;
};

}  // namespace game
