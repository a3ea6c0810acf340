#include "game/triggers/TavoPlayerIsClose.h"

#include "engine/physics/Collider.h"

namespace game {

void TavoPlayerIsClose::OnCreate() {
    parentTransform = GetObject().Parent();
}

// The step she comes in counts as a step inside, so the enemy hears of her at once.
void TavoPlayerIsClose::OnTriggerEnter(engine::Collider& other) {
    Tell(other, kPlayerIsClose);
}
void TavoPlayerIsClose::OnTriggerStay(engine::Collider& other) {
    Tell(other, kPlayerIsClose);
}
void TavoPlayerIsClose::OnTriggerExit(engine::Collider& other) {
    Tell(other, kPlayerIsNotClose);
}

void TavoPlayerIsClose::Tell(engine::Collider& other, const char* message) {
    if (!other.GetObject().CompareTag("Player")) return;
    if (engine::Object* parent = parentTransform.Get()) parent->SendMessage(message);
}

}  // namespace game
