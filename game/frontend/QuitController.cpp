#include "game/frontend/QuitController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void QuitController::OnUpdate() {
    // Real time: the scene may still be frozen behind its reveal.
    m_QuitTimer += GetWorld().GetTime().UnscaledDeltaTime();
    if (m_QuitTimer >= m_QuitDelay && !GetWorld().QuitRequested()) {
        engine::LogInfo("Quiting game!");
        GetWorld().Quit();
    }
}

}  // namespace game
