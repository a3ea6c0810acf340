#pragma once
// Pins chosen coordinates and angles of an object to where they were at creation, in the world,
// whatever its parent does: a shadow blob that stays on the floor, a sign that never tips.
#include <cstdint>
#include <glm/glm.hpp>
#include <utility>

#include "engine/core/Component.h"

namespace game {

/// Which of the three axes are held.
struct lockTransformsClass {
    bool x = false;
    bool y = false;
    bool z = false;
    static void DescribeFields(engine::StructFields<lockTransformsClass>& f) {
        f.Field("x", &lockTransformsClass::x);
        f.Field("y", &lockTransformsClass::y);
        f.Field("z", &lockTransformsClass::z);
    }
};

/// When the lock is applied: every frame, every physics step, or every frame after all updates.
enum class updateFunctionEnum : int32_t { Update = 0, FixedUpdate = 1, LateUpdate = 2 };

class TavoLockTransform : public engine::Component {
    ENGINE_COMPONENT(TavoLockTransform, engine::Component)
  public:
    /// What is held; its own object when unset.
    engine::Ref<engine::Object> transformToLock;
    lockTransformsClass lockPosition;
    lockTransformsClass lockRotation;
    updateFunctionEnum updateFunction = updateFunctionEnum::Update;

    void OnCreate() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnLateUpdate() override;

    static void Describe(engine::TypeBuilder<TavoLockTransform>& t);

  private:
    void Apply();

    glm::vec3 position_{0.0f};
    glm::vec3 angles_{0.0f};
};

}  // namespace game

template <>
struct engine::EnumNames<game::updateFunctionEnum> {
    static constexpr std::pair<const char*, game::updateFunctionEnum> values[] = {
        {"Update", game::updateFunctionEnum::Update},
        {"FixedUpdate", game::updateFunctionEnum::FixedUpdate},
        {"LateUpdate", game::updateFunctionEnum::LateUpdate},
    };
};
