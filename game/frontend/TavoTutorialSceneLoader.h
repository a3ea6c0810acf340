#pragma once
// On the first stage of a new game: lays the control tutorial of the player's device over the
// stage (a scene of its own, loaded on top) and slides it away a few seconds after the player has
// both moved and jumped. The wait and the slide run on game time, so they pause with the game.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Curve.h"

namespace game {

class TavoInputHandler;

class TavoTutorialSceneLoader : public engine::Component {
    ENGINE_COMPONENT(TavoTutorialSceneLoader, engine::Component)
  public:
    /// Variants: 0 phone or tablet, 1 desktop, 2 game controller, 3 TV without a controller.
    static constexpr int kPhone = 0, kDesktop = 1, kController = 2, kTV = 3;

    engine::Ref<TavoInputHandler> inputHandler;
    bool moveWasPressed = false;
    bool jumpWasPressed = false;
    bool doNotShowTutorial = false;
    std::vector<std::string> tutorialSceneNames;
    std::string tutorialScene;
    engine::Curve dismissAnimationCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
    /// Seconds of the slide-out; 0 or less finishes at once.
    float animMoveTime = 2.0f;
    /// Seconds after both inputs before the slide-out.
    float waitTime = 5.0f;
    /// How far the graphics slide (canvas units for a canvas graphic).
    float dismissalOffset = -100.0f;
    float inputTime = 0.0f;
    bool tutorialDone = false;
    engine::Ref<engine::Object> tutorialCanvas;
    engine::Ref<engine::Object> tutorialTransform;
    float tutorialStartPosition = 0.0f;
    bool test = false;
    int tutorialTestIndex = 0;

    // The variant for a device class on this platform.
    static int ChooseVariant(int controllerClass, bool isTV, bool isDesktop);

    void OnSceneLoaded(const std::string& scene);
    void CheckForInput();
    void UpdateDismissTutorial();

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    static void Describe(engine::TypeBuilder<TavoTutorialSceneLoader>& t);

  private:
    float Height() const;
    void SetHeight(float height);
    bool bothSeen_ = false;
};

}  // namespace game
