/*
 * Each enabling cancels the pending call and queues a new one, so the wait starts again in full.
 */
#include "game/platforms/TavoDestroyDelay.h"

#include "engine/core/World.h"

namespace game {

void TavoDestroyDelay::OnEnable() {
    CancelInvoke();
    Invoke("DoDisable", waitTime);
}

void TavoDestroyDelay::DoDisable() {
    if (onlyDisableObject) {
        GetObject().SetActive(false);
    } else {
        GetWorld().Destroy(&GetObject());
    }
}

}  // namespace game
