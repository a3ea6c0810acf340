/*
 * Adds up frame time and asks for the next scene when the delay has passed or a skip button goes
 * down. LoadNext can also be called as a message, and done_ stops both paths once the scene is on
 * its way out.
 */
#include "game/frontend/TavoTimedSceneLoader.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/input/TavoInputHandler.h"
#include "game/levelplay/TavoTransitionManager.h"

namespace game {

void TavoTimedSceneLoader::Describe(engine::TypeBuilder<TavoTimedSceneLoader>& t) {
    t.Field("sceneName", &TavoTimedSceneLoader::sceneName);
    t.Field("delay", &TavoTimedSceneLoader::delay);
    t.Message("LoadNext", &TavoTimedSceneLoader::LoadNext);
}

void TavoTimedSceneLoader::OnUpdate() {
    if (done_) return;
    timer_ += GetWorld().GetTime().DeltaTime();
    bool skip = false;
    // Without the relay or its handler, skip stays false and the timer alone moves on.
    if (engine::Object* relay = GetWorld().Find("PadlinkInputRelay")) {
        if (auto* input = relay->GetComponent<TavoInputHandler>())
            skip = input->MyGetSubmitButtonDown() || input->MyGetCancelButtonDown() ||
                   input->MyGetMenuButtonDown();
    }
    // Only once the scene is revealed: a press during the cover belongs to the scene before.
    if (GetWorld().GetTime().TimeScale() > 0.0f && (skip || timer_ >= delay)) LoadNext();
}

void TavoTimedSceneLoader::LoadNext() {
    if (done_) return;
    if (auto* transition = TavoTransitionManager::Find(GetWorld())) {
        transition->StartTransition(sceneName);
        // If the transition is not leaving, done_ stays false and a later update can ask again.
        done_ = transition->IsLeaving();
    }
}

}  // namespace game
