#pragma once
// Brings a prepared object into the level on "OnActivate" and takes it away on "OnDeactivate" (its
// id only): a platform that appears, an enemy that drops in. The template is never touched: a copy
// is made at the spawn location on the first frame (or by the first message, if that comes
// sooner), kept switched off until it is spawned, and switched on and off from then on.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace game {

class TavoSpawnObjectTrigger : public engine::Component {
    ENGINE_COMPONENT(TavoSpawnObjectTrigger, engine::Component)
  public:
    /// The template copied; a message without one is reported and ignored.
    engine::Ref<engine::Object> objectToSpawn;
    /// Where the copy appears; the component's own object when unset.
    engine::Ref<engine::Object> spawnLocation;
    /// Played at the copy as it appears and as it goes; empty plays nothing.
    std::string spawnEffect;
    /// Spawn again after being taken away; otherwise only the first "OnActivate" counts.
    bool allowRespawn = false;
    /// Move the copy to where the spawn location is now (it may have moved) each time.
    bool useCurrentSpawnLocation = false;
    /// The id this trigger answers.
    int32_t triggerID = 0;

    void OnFirstFrame() override;
    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);

    /// The copy, once made.
    engine::Object* Spawned() const { return copy_.Get(); }

    static void Describe(engine::TypeBuilder<TavoSpawnObjectTrigger>& t);

  private:
    engine::Object* EnsureCopy();
    engine::Object& Location() const;
    void MoveToLocation(engine::Object& copy) const;
    void PlayEffect(const engine::Object& at);

    engine::Ref<engine::Object> copy_;
    bool hasActivated = false;
};

}  // namespace game
