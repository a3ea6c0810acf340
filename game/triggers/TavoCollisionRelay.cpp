#include "game/triggers/TavoCollisionRelay.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

void TavoCollisionRelay::OnCollisionEnter(const engine::Collision& collision) {
    // The dispatch cannot name an object that is not there, so a lost or never-set target is
    // reported here, as a missing receiver would be.
    if (!target) {
        engine::LogError(
            "[Messages] \"{}\" sent to the unset target of {}'s TavoCollisionRelay has no receiver", message,
            GetObject().Name());
        return;
    }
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
