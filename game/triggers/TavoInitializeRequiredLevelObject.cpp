/*
 * Does its work once, in OnCreate; an object switched off later is not switched on again here.
 */
#include "game/triggers/TavoInitializeRequiredLevelObject.h"

namespace game {

void TavoInitializeRequiredLevelObject::OnCreate() {
    for (const engine::Ref<engine::Object>& entry : enableObjects) {
        if (engine::Object* object = entry.Get()) object->SetActive(true);
    }
}

}  // namespace game
