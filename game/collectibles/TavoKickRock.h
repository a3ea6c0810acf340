#pragma once
// A rock the heroine kicks about and wears down until it breaks into coins.
//
// Kicked when the heroine enters its trigger (a volume on the rock, a little larger than its solid
// shape): the first kick frees it from its place in the scene, then it gets an impulse away from
// her and upward, a spin, and an impact of full strength. Every solid contact after that (the body
// forwards them through a collision relay as "OnCollision") is an impact scaled by how hard it hit
// (full at 15 units per second), unless one came less than `impactSoundDelay` ago. Impacts play the
// impact sound at that strength and take a random 1..3 hit points (`damageMinMax`) times the
// strength. A worn-out rock breaks at its next contact while it is on screen: it plays its `reward`
// (a coin effect, so the coins come with it) and its `breakEffect`, and switches off. A rock that
// falls out of the world switches off too.
//
// Layout: this component, the Rigidbody, the solid collider, the collision relay and the impact
// sound on the rock's object; the kick trigger and the model below it.
#include <glm/glm.hpp>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Message.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class AudioSource;
class Collider;
class Renderer;
class Rigidbody;
}  // namespace engine

namespace game {

class TavoCommonEffectsManager;

class TavoKickRock : public engine::Component {
    ENGINE_COMPONENT(TavoKickRock, engine::Component)
  public:
    /// Relative contact speed, units per second, that makes an impact of full strength.
    static constexpr float kFullImpactSpeed = 15.0f;
    /// Below this height the rock has fallen out of the level.
    static constexpr float kLostHeight = -10000.0f;

    /// Damage the rock takes before it may break.
    float hp = 5.0f;
    /// Damage of a full-strength impact: uniform random between x and y.
    glm::vec2 damageMinMax{1.0f, 3.0f};
    /// Horizontal impulse of a kick, N·s (with a 1 kg rock, the speed it leaves at).
    float kickForce = 1.0f;
    /// Upward impulse of a kick, N·s.
    float kickUpForce = 1.0f;
    /// The rock's body; its object is the rock. This object's own when left empty.
    engine::Ref<engine::Rigidbody> rockRigidbody;
    /// Effect played when the rock breaks; empty plays none.
    std::string breakEffect;
    /// Effect (and so the reward) played when the rock breaks.
    std::string reward = "Coin_PickUp_Effect";
    /// Impact sound; its volume at creation is a full-strength impact's.
    engine::Ref<engine::AudioSource> impactSound;
    /// Seconds after an impact during which contacts make no further impact (a rolling rock would
    /// otherwise rattle and wear away on every bump).
    float impactSoundDelay = 0.5f;
    /// Game time of the last impact.
    float timeSinceLastImpact = 0.0f;
    /// Still attached to its parent in the scene.
    bool parented = true;

    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// A solid contact of the rock's body, forwarded by its collision relay.
    void OnCollision(engine::ContactInfo contact);
    /// Plays the impact sound at strength s (0..1) and takes the damage.
    void Impact(float strength);

    static void Describe(engine::TypeBuilder<TavoKickRock>& t);

  protected:
    /// The rock was drawn by a camera in the last frame.
    virtual bool OnScreen() const;

  private:
    engine::Object& Rock() const;
    void Kick(const engine::Object& kicker);
    void Break();

    engine::Ref<engine::Renderer> rockRenderer_;
    engine::Ref<engine::Object> player_;
    engine::Ref<TavoCommonEffectsManager> commonEffects_;
    float fullVolume_ = 1.0f;
    double lastKickStep_ = -1.0;
};

}  // namespace game
