#pragma once
// A bomb with a fuse: lit when it is switched on (or by "OnActivate"), it blinks red faster and
// faster as the fuse burns down and then plays "ExplosionEffect" and switches itself off. An
// explosion touching it (a volume tagged "Explosion") relights it with the short forcedFuseTime,
// so bombs set each other off in a chain.
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoBomb : public engine::Component {
    ENGINE_COMPONENT(TavoBomb, engine::Component)
  public:
    engine::Ref<engine::Object> bombMesh;
    engine::Ref<engine::Object> bombRedMesh;
    engine::Ref<engine::Object> fuseEffect;
    /// Seconds from lighting to the blast.
    float fuseTime = 5.0f;
    /// Seconds from being caught by another blast to its own.
    float forcedFuseTime = 1.5f;
    /// Played on contacts, louder the harder the knock.
    engine::Ref<engine::AudioSource> impactSound;
    /// Played at each blink.
    engine::Ref<engine::AudioSource> blinkSound;
    /// Where the blast is centred, from the bomb's origin.
    glm::vec3 explosionOffset{0.0f};
    bool isActive = true;
    int32_t triggerID = 0;

    void OnActivate(int32_t id);
    void OnDeactivate(int32_t id);
    void Light(float fuse);
    void Explode();

    bool RedShown() const { return redShown; }
    int Blinks() const { return blinks; }

    void OnEnable() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Describe(engine::TypeBuilder<TavoBomb>& t);

  private:
    void SetBombState(bool on);
    void ShowRed(bool red);

    float runtimeFuseTime = 0.0f;
    double startTime = 0.0;
    double nextBlink = 0.0;
    float blinkSpeed = 0.2f;
    bool redShown = false;
    int blinks = 0;
};

}  // namespace game
