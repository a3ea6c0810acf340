/*
 * Runs a story scene until OnSkip, the exit shared by the Submit press and the video's end.
 * Creation looks up the input handler and the transition manager, and the first frame subscribes
 * to the video. Each update pans the picture if the scene has one, then checks for Submit.
 */
#include "game/frontend/TavoStoryScreenHandler.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollView.h"
#include "engine/video/VideoPlayer.h"
#include "game/input/TavoInputHandler.h"
#include "game/levelplay/TavoTransitionManager.h"

namespace game {

void TavoStoryScreenHandler::Describe(engine::TypeBuilder<TavoStoryScreenHandler>& t) {
    using T = TavoStoryScreenHandler;
    t.Field("isScrollableScene", &T::isScrollableScene);
    t.Field("scrollRect", &T::scrollRect);
    t.Field("moveFactor", &T::moveFactor);
    t.Field("videoPlayer", &T::videoPlayer);
    t.Field("exitToScene", &T::exitToScene);
    t.Message("OnSkip", &T::OnSkip);
    t.Message("ApplyControllerInputs", &T::ApplyControllerInputs);
}

void TavoStoryScreenHandler::OnCreate() {
    if (engine::Object* relay = GetWorld().Find("PadlinkInputRelay"))
        tavoInputHandler = relay->GetComponent<TavoInputHandler>();
    sceneTransition = TavoTransitionManager::Find(GetWorld());
}

void TavoStoryScreenHandler::OnFirstFrame() {
    // The listener captures this component, so its id is kept for OnDestroy to remove it.
    if (engine::VideoPlayer* video = videoPlayer.Get())
        videoEndListener_ = video->AddEndListener([this] { OnSkip(); });
}

void TavoStoryScreenHandler::OnDestroy() {
    if (engine::VideoPlayer* video = videoPlayer.Get(); video && videoEndListener_)
        video->RemoveEndListener(videoEndListener_);
    videoEndListener_ = 0;
}

void TavoStoryScreenHandler::ApplyControllerInputs() {
    engine::ScrollView* view = scrollRect.Get();
    TavoInputHandler* input = tavoInputHandler.Get();
    if (!view || !input) return;
    const float dt = GetWorld().GetTime().DeltaTime();
    glm::vec2 position = view->NormalizedPosition();
    // Frame time keeps the pan speed independent of the frame rate: at full stick, a moveFactor of
    // 0.5 crosses the whole range in two seconds.
    position.x += dt * input->MyGetAxis("Horizontal") * moveFactor;
    position.y += dt * input->MyGetAxis("Vertical") * moveFactor;
    view->SetNormalizedPosition(glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f)));
}

void TavoStoryScreenHandler::OnUpdate() {
    if (isScrollableScene) ApplyControllerInputs();
    if (TavoInputHandler* input = tavoInputHandler.Get(); input && input->MyGetSubmitButtonDown()) OnSkip();
}

void TavoStoryScreenHandler::OnSkip() {
    // Without a transition manager the scene is loaded directly, so the player can still leave.
    if (TavoTransitionManager* transition = sceneTransition.Get())
        transition->StartTransition(exitToScene);
    else
        GetWorld().LoadScene(exitToScene);
}

}  // namespace game
