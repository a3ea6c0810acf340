#pragma once
// A burst of coins thrown into the air when its trigger id arrives: prepared copies of
// `objectsToSpawn`, hidden at `sourceTransform` until then, each given a sideways impulse in a fan
// (or a random direction) and an upward one, drawn from the world's seeded generator. Fires once.
#include <cstdint>

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoCoinSplash : public engine::Component {
    ENGINE_COMPONENT(TavoCoinSplash, engine::Component)
  public:
    /// Templates; replaced at creation by one prepared copy each.
    std::vector<engine::Ref<engine::Object>> objectsToSpawn;
    /// Shown when the splash fires; optional.
    engine::Ref<engine::Object> effect;
    /// Where the objects start and the way the fan begins.
    engine::Ref<engine::Object> sourceTransform;
    /// Random ranges (min, max) of the sideways and the upward impulse.
    glm::vec2 horizontalVelocityMinMax{2.0f, 4.0f};
    glm::vec2 verticalVelocityMinMax{6.0f, 9.0f};
    /// Each throw in a random whole-degree direction; otherwise a fan.
    bool randomAngle = false;
    /// Degrees the fan covers.
    float arc = 360.0f;
    int32_t triggerID = 0;
    /// Leave the copies unparented (world directions) instead of under sourceTransform.
    bool unParentCoins = false;

    void OnCreate() override;
    void OnActivate(int32_t id);
    void SpawnObject(int32_t i);

    bool HasActivated() const { return hasActivated; }
    /// The direction the next throw takes, in degrees about the vertical.
    float SpawnAngle() const { return spawnAngle; }

    static void Describe(engine::TypeBuilder<TavoCoinSplash>& t);

  private:
    float angleInterval = 0.0f;
    float spawnAngle = 0.0f;
    bool hasActivated = false;
};

}  // namespace game
