#pragma once
// Keeps an object on the heroine (or another transform) on chosen axes: a shadow blob that follows
// her x and z, a marker that turns with her. It copies in its update mode, or on "OnActivate" with
// its number in mode `onlyOnTrigger`.
#include <cstdint>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

enum class updateFuntionEnum { update = 0, fixedUpdate = 1, lateUpdate = 2, onlyOnTrigger = 3 };

}  // namespace game

template <>
struct engine::EnumNames<game::updateFuntionEnum> {
    static constexpr std::pair<const char*, game::updateFuntionEnum> values[] = {
        {"update", game::updateFuntionEnum::update},
        {"fixedUpdate", game::updateFuntionEnum::fixedUpdate},
        {"lateUpdate", game::updateFuntionEnum::lateUpdate},
        {"onlyOnTrigger", game::updateFuntionEnum::onlyOnTrigger},
    };
};

namespace game {

class TavoMatchTransform : public engine::Component {
    ENGINE_COMPONENT(TavoMatchTransform, engine::Component)
  public:
    /// What to copy from; the heroine when unset.
    engine::Ref<engine::Object> parentTransform;
    bool matchPositionX = true;
    bool matchPositionY = true;
    bool matchPositionZ = true;
    bool matchRotationX = true;
    bool matchRotationY = true;
    bool matchRotationZ = true;
    updateFuntionEnum updateFunction = updateFuntionEnum::update;
    int32_t triggerID = 0;

    void OnCreate() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnLateUpdate() override;
    void OnActivate(int32_t id);
    void Match();

    static void Describe(engine::TypeBuilder<TavoMatchTransform>& t);
};

}  // namespace game
