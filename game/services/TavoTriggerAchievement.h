#pragma once
// An achievement placed in a level: when the trigger message with this `triggerID` arrives, the
// achievement `achievementID` is unlocked through the services relay (again on every arrival).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoTriggerAchievement : public engine::Component {
    ENGINE_COMPONENT(TavoTriggerAchievement, engine::Component)
  public:
    int32_t triggerID = 0;
    /// Local achievement id ("mudWrestling"); left empty, nothing is unlocked and a warning says so.
    std::string achievementID;

    void OnActivate(int32_t id);
    static void Describe(engine::TypeBuilder<TavoTriggerAchievement>& t);
};

}  // namespace game
