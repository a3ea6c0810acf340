/*
 * The `active` flag steers everything: a bop flips it, swaps the models and sets a new velocity,
 * and while it is false each physics step clears the horizontal speed. The physics step also saves
 * the velocity, which OnCollisionEnter takes as the incoming direction of a bounce. Without a
 * rigid body the bop still swaps the models, but nothing slides and no effect plays.
 */
#include "game/platforms/TavoSpinnerBehaviour.h"

#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "engine/math/VectorUtil.h"
#include "engine/physics/Collision.h"
#include "game/triggers/NamedEffects.h"

namespace game {

void TavoSpinnerBehaviour::OnFirstFrame() {
    body_ = GetComponent<engine::Rigidbody>();
    ShowModels();
    // A top that starts out active slides along its own forward direction, as no bop has given it
    // one.
    if (engine::Rigidbody* body = body_.Get(); body && active)
        body->SetVelocity(GetTransform().Forward() * speed);
}

void TavoSpinnerBehaviour::GotBopped(int32_t /*number*/) {
    active = !active;
    engine::Object* still = inactiveObject.Get();
    engine::Object* moving = activeObject.Get();
    // The still model takes over the moving one's rotation before the swap, so a stopping top does
    // not appear to snap to another angle.
    if (still && moving) still->GetTransform().SetRotation(moving->GetTransform().Rotation());
    ShowModels();
    engine::Rigidbody* body = body_.Get();
    if (!body) return;
    // Stays zero when the bop stops the top, so its vertical speed is dropped at that moment too.
    glm::vec3 velocity(0.0f);
    if (active) {
        // With no heroine found, the top's own facing is used.
        engine::Object* heroine = GetWorld().Find("PlayerContainer/Player");
        const glm::vec3 forward = heroine ? heroine->GetTransform().Forward() : GetTransform().Forward();
        velocity = forward * speed;
    }
    body->SetVelocity(velocity);
    PlayEffect(activationEffect, body->Position() + engine::kUp, engine::kIdentity);
}

void TavoSpinnerBehaviour::OnPhysicsStep() {
    engine::Rigidbody* body = body_.Get();
    if (!body) return;
    previousVelocity = body->Velocity();
    // Vertical speed is kept so that a stopped top can still fall, while a sideways push is
    // cleared at the next step.
    if (!active) body->SetVelocity({0.0f, previousVelocity.y, 0.0f});
}

void TavoSpinnerBehaviour::OnCollisionEnter(const engine::Collision& collision) {
    engine::Rigidbody* body = body_.Get();
    if (!active || !body || collision.contacts.empty()) return;
    glm::vec3 normalSum(0.0f);
    glm::vec3 pointSum(0.0f);
    for (const engine::ContactPoint& contact : collision.contacts) {
        normalSum += contact.normal;
        pointSum += contact.point;
    }
    // Normals that cancel out, or a bounce straight up or down, give no direction to slide in:
    // such a contact is not a wall to bounce off.
    const glm::vec3 n = engine::SafeNormalize(normalSum);
    if (n == engine::kZero) return;
    // A velocity of (3, 0, 4) against a normal of (-1, 0, 0) reflects to (-3, 0, 4) and is
    // normalised to (-0.6, 0, 0.8); at speed 5 the top leaves at (-3, 0, 4).
    glm::vec3 flat = engine::Reflect(previousVelocity, n);
    flat.y = 0.0f;
    flat = engine::SafeNormalize(flat);
    if (flat == engine::kZero) return;
    // Sliding speed is set afresh from `speed`, so bounces do not wear it down; the vertical part
    // is the one saved before the hit.
    body->SetVelocity(flat * speed + glm::vec3(0.0f, previousVelocity.y, 0.0f));
    const glm::vec3 p = pointSum / static_cast<float>(collision.contacts.size());
    PlayEffect(bounceEffect, p, engine::LookRotation(n));
}

void TavoSpinnerBehaviour::ShowModels() {
    if (engine::Object* still = inactiveObject.Get()) still->SetActive(!active);
    if (engine::Object* moving = activeObject.Get()) moving->SetActive(active);
}

void TavoSpinnerBehaviour::PlayEffect(const std::string& name, const glm::vec3& at,
                                      const glm::quat& rotation) {
    PlayNamedEffect(GetWorld(), name, at, rotation);
}

void TavoSpinnerBehaviour::Describe(engine::TypeBuilder<TavoSpinnerBehaviour>& t) {
    t.Field("inactiveObject", &TavoSpinnerBehaviour::inactiveObject);
    t.Field("activeObject", &TavoSpinnerBehaviour::activeObject);
    t.Field("active", &TavoSpinnerBehaviour::active);
    t.Field("speed", &TavoSpinnerBehaviour::speed);
    t.Field("activationEffect", &TavoSpinnerBehaviour::activationEffect);
    t.Field("bounceEffect", &TavoSpinnerBehaviour::bounceEffect);
    t.Message("GotBopped", &TavoSpinnerBehaviour::GotBopped);
}

}  // namespace game
