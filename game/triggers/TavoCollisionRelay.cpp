#include "game/triggers/TavoCollisionRelay.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

void TavoCollisionRelay::OnCollisionEnter(const engine::Collision& collision) {
    engine::ContactInfo contact;
    contact.other = collision.object;
    contact.otherCollider = collision.collider;
    if (!collision.contacts.empty()) {
        contact.point = collision.contacts.front().point;
        contact.normal = collision.contacts.front().normal;
    }
    contact.relativeVelocity = collision.relativeVelocity;
    engine::SendMessage(target.Get(), message, contact, engine::Receiver::Required);
}

void TavoCollisionRelay::Describe(engine::TypeBuilder<TavoCollisionRelay>& t) {
    t.Field("target", &TavoCollisionRelay::target);
    t.Field("message", &TavoCollisionRelay::message);
}

}  // namespace game
