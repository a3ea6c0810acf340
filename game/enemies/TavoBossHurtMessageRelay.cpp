#include "game/enemies/TavoBossHurtMessageRelay.h"

#include "engine/core/Message.h"
#include "engine/core/Object.h"

namespace game {

void TavoBossHurtMessageRelay::Describe(engine::TypeBuilder<TavoBossHurtMessageRelay>& t) {
    t.Field("bossMasterObject", &TavoBossHurtMessageRelay::bossMasterObject);
    t.Message("GotBopped", &TavoBossHurtMessageRelay::GotBopped);
    t.Message("GotStomped", &TavoBossHurtMessageRelay::GotStomped);
}

void TavoBossHurtMessageRelay::GotBopped() {
    Forward("GotBopped");
}
void TavoBossHurtMessageRelay::GotStomped() {
    Forward("GotStomped");
}

void TavoBossHurtMessageRelay::Forward(const char* message) {
    if (engine::Object* master = bossMasterObject.Get())
        master->SendMessage(message, {}, engine::Receiver::Required);
}

}  // namespace game
