#pragma once
// A story scene: a large picture the player pans with the stick, or a video, left for
// `exitToScene` when the player presses Submit or the video ends.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class ScrollView;
class VideoPlayer;
}  // namespace engine

namespace game {

class TavoInputHandler;
class TavoTransitionManager;

class TavoStoryScreenHandler : public engine::Component {
    ENGINE_COMPONENT(TavoStoryScreenHandler, engine::Component)
  public:
    engine::Ref<TavoInputHandler> tavoInputHandler;
    engine::Ref<TavoTransitionManager> sceneTransition;
    /// The story is a picture to pan; off for a video.
    bool isScrollableScene = true;
    engine::Ref<engine::ScrollView> scrollRect;
    /// Normalised units per second at full stick.
    float moveFactor = 1.0f;
    /// The story's video, left for `exitToScene` when it ends; none for pictures.
    engine::Ref<engine::VideoPlayer> videoPlayer;
    std::string exitToScene = "LevelSelect";

    void ApplyControllerInputs();
    void OnSkip();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder<TavoStoryScreenHandler>& t);

  private:
    int videoEndListener_ = 0;  // 0: not subscribed
};

}  // namespace game
