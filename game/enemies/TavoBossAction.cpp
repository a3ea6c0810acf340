#include "game/enemies/TavoBossAction.h"

#include "engine/core/Message.h"
#include "engine/core/Object.h"

namespace game {

void TavoBossAction::Describe(engine::TypeBuilder<TavoBossAction>& t) {
    t.Field("actionName", &TavoBossAction::actionName);
    t.Field("bossAnimator", &TavoBossAction::bossAnimator);
    t.Message("ActionStart", &TavoBossAction::ActionStart);
}

void TavoBossAction::ActionStart(std::string_view name) {
    if (name == actionName) Begin();
}

void TavoBossAction::Restart(const engine::Ref<engine::Object>& object) {
    if (engine::Object* o = object.Get()) {
        o->SetActive(false);
        o->SetActive(true);
    }
}

void TavoBossAction::ReportDone() {
    GetObject().SendMessage("ActionDone", {}, engine::Receiver::Required);
}

}  // namespace game
