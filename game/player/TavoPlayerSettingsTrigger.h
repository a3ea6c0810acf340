#pragma once
// Swaps the heroine's motor tuning while she is inside its volume (or while its trigger id is
// active): ice that makes her slide, a low-gravity cave, a slope she cannot stop on. Each override
// left at 0 keeps the value in force; the values in force are remembered the first time the zone is
// used and written back when it ends, so overlapping zones each restore what was there when they
// were first entered.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CharacterCapsule.h"

namespace game {

class CharacterMotor;
class TavoPlatformInputController;

/// The fourteen values a settings zone can change, in one record so that the overrides and the
/// remembered defaults cannot drift apart.
struct PlayerTuning {
    float maxForwardSpeed = 0.0f;
    float maxSidewaysSpeed = 0.0f;
    float maxBackwardsSpeed = 0.0f;
    float maxGroundAcceleration = 0.0f;
    float maxAirAcceleration = 0.0f;
    float gravity = 0.0f;
    float maxFallSpeed = 0.0f;
    float baseHeight = 0.0f;
    float extraHeight = 0.0f;
    float slidingSpeed = 0.0f;
    float sidewaysControl = 0.0f;
    float speedControl = 0.0f;
    float slopeLimit = 0.0f;
    float maxRotationSpeed = 0.0f;
};

/// The zone's own fields are the record: the values in force inside it, 0 keeping the current value.
class TavoPlayerSettingsTrigger : public engine::Component, public PlayerTuning {
    ENGINE_COMPONENT(TavoPlayerSettingsTrigger, engine::Component)
  public:
    int32_t triggerID = 0;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    /// Fetches the heroine and remembers the values in force; once.
    void Initialize();
    bool HasActivated() const { return hasActivated; }
    const PlayerTuning& Defaults() const { return defaults; }

    static void Describe(engine::TypeBuilder<TavoPlayerSettingsTrigger>& t);

  private:
    void Apply(const PlayerTuning& values);
    PlayerTuning Read() const;

    engine::Ref<CharacterMotor> motor_;
    engine::Ref<engine::CharacterCapsule> capsule_;
    engine::Ref<TavoPlatformInputController> inputController_;
    PlayerTuning defaults;
    PlayerTuning applied_;
    bool hasActivated = false;
    bool initialized = false;
};

}  // namespace game
