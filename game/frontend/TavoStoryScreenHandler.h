#pragma once
// A story scene: a large picture the player pans with the stick, or a video, left for
// `exitToScene` when the player presses Submit or the video ends.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class ScrollView;
}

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
    /// An object whose components answer "OnVideoEnd" when a video story ends; none for pictures.
    engine::Ref<engine::Object> videoPlayer;
    std::string exitToScene = "LevelSelect";

    void ApplyControllerInputs();
    void OnSkip();
    // The end-of-video event.
    void OnVideoEnd() { OnSkip(); }

    void OnCreate() override;
    void OnUpdate() override;
    static void Describe(engine::TypeBuilder<TavoStoryScreenHandler>& t);
};

}  // namespace game
