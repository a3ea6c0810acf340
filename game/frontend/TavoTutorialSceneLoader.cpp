/*
 * Loads a tutorial scene on top of the current one, chosen by controller and device, and slides
 * its graphics away once the player has both moved and jumped. OnCreate reads the shared
 * showTutorial flag, and OnEnable consumes it and requests the load, so they must run in that
 * order. Later updates find the loaded objects, wait for the input and run the dismissal. Once
 * doNotShowTutorial or tutorialDone is set, the updates do nothing.
 */
#include "game/frontend/TavoTutorialSceneLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/input/TavoInputHandler.h"
#include "game/platform/PlatformServices.h"

namespace game {

namespace {

constexpr int kControllerClass = 3;
// Stick amplitude that counts as a move; smaller values are ignored.
constexpr float kMoveThreshold = 0.05f;

// Fixed at compile time: a build that is not for Android counts as desktop.
constexpr bool kDesktopBuild =
#if defined(__ANDROID__)
    false;
#else
    true;
#endif

}  // namespace

void TavoTutorialSceneLoader::Describe(engine::TypeBuilder<TavoTutorialSceneLoader>& t) {
    using T = TavoTutorialSceneLoader;
    t.Field("tutorialSceneNames", &T::tutorialSceneNames);
    t.Field("dismissAnimationCurve", &T::dismissAnimationCurve);
    t.Field("animMoveTime", &T::animMoveTime);
    t.Field("waitTime", &T::waitTime);
    t.Field("dismissalOffset", &T::dismissalOffset);
    t.Field("test", &T::test);
    t.Field("tutorialTestIndex", &T::tutorialTestIndex);
}

// The order decides: a controller wins even on a TV, and a TV wins over the kind of build. Class 3
// on a TV gives kController; class 0 on a TV gives kTV. The result is an index into
// tutorialSceneNames, whose order has to match.
int TavoTutorialSceneLoader::ChooseVariant(int controllerClass, bool isTV, bool isDesktop) {
    if (controllerClass == kControllerClass) return kController;
    // A TV box is steered with its remote: touch hints would be of no use there.
    if (isTV) return kTV;
    return isDesktop ? kDesktop : kPhone;
}

void TavoTutorialSceneLoader::OnCreate() {
    if (engine::Object* relay = GetWorld().Find("PadlinkInputRelay"))
        inputHandler = relay->GetComponent<TavoInputHandler>();
    if (test) TavoGlobalVariables::showTutorial = true;
    // Remembered in a member, because OnEnable clears the shared flag and OnUpdate could no longer
    // tell.
    if (!TavoGlobalVariables::showTutorial) doNotShowTutorial = true;
}

void TavoTutorialSceneLoader::OnEnable() {
    if (!TavoGlobalVariables::showTutorial) return;
    // Once per new game, whatever happens next.
    TavoGlobalVariables::showTutorial = false;
    const int variant = test ? tutorialTestIndex
                             : ChooseVariant(TavoGlobalVariables::controllerClass,
                                             platform::Platform().System().IsTV(), kDesktopBuild);
    const bool known = variant >= 0 && variant < static_cast<int>(tutorialSceneNames.size());
    const std::string name = known ? tutorialSceneNames[static_cast<size_t>(variant)] : std::string();
    // Tested from left to right, so a load is requested only for a known variant whose scene
    // exists.
    if (!known || !GetWorld().HasScene(name) || !GetWorld().LoadScene(name, engine::LoadMode::Additive)) {
        engine::LogWarning("No tutorial scene for variant {} ('{}'); no tutorial this time", variant, name);
        doNotShowTutorial = true;
        return;
    }
    tutorialScene = name;
}

void TavoTutorialSceneLoader::OnSceneLoaded(const std::string& scene) {
    if (scene != tutorialScene) return;
    tutorialCanvas = GetWorld().Find("TutorialCanvas");
    tutorialTransform = GetWorld().Find("TutorialGraphics");
    if (!tutorialCanvas || !tutorialTransform) {
        engine::LogWarning("Tutorial scene '{}' lacks TutorialCanvas or TutorialGraphics", scene);
        doNotShowTutorial = true;
        return;
    }
    // Taken once, before anything moves; the slide is measured from this height.
    tutorialStartPosition = Height();
}

float TavoTutorialSceneLoader::Height() const {
    engine::Object* graphics = tutorialTransform.Get();
    if (!graphics) return 0.0f;
    // UI graphics use the anchored position, others the world position. SetHeight must write the
    // same one that is read here.
    if (auto* rect = graphics->GetComponent<engine::RectTransform>()) return rect->anchoredPosition.y;
    return graphics->GetTransform().Position().y;
}

void TavoTutorialSceneLoader::SetHeight(float height) {
    engine::Object* graphics = tutorialTransform.Get();
    if (!graphics) return;
    if (auto* rect = graphics->GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition.y = height;
        return;
    }
    glm::vec3 position = graphics->GetTransform().Position();
    position.y = height;
    graphics->GetTransform().SetPosition(position);
}

void TavoTutorialSceneLoader::CheckForInput() {
    TavoInputHandler* input = inputHandler.Get();
    if (!input) return;
    // The move and the jump need not come together: each is remembered until the other has been
    // seen.
    if (input->MyGetAmplitude() > kMoveThreshold) moveWasPressed = true;
    if (input->MyGetButtonDown("Jump")) jumpWasPressed = true;
    if (moveWasPressed && jumpWasPressed) {
        bothSeen_ = true;
        // Stamped when the second of the two arrives. OnUpdate then stops calling this method, so
        // the time stays fixed.
        inputTime = static_cast<float>(GetWorld().GetTime().GameTime());
    }
}

void TavoTutorialSceneLoader::UpdateDismissTutorial() {
    const float start = inputTime + waitTime;
    const float now = static_cast<float>(GetWorld().GetTime().GameTime());
    // With inputTime 10, waitTime 1 and animMoveTime 2, a time of 12 gives (12 - 11) / 2 = 0.5. A
    // move time of zero or less gives 1, which avoids the division and hides the canvas at once.
    const float t = animMoveTime > 0.0f ? std::clamp((now - start) / animMoveTime, 0.0f, 1.0f) : 1.0f;
    if (t >= 1.0f) {
        tutorialDone = true;
        if (tutorialCanvas) tutorialCanvas->SetActive(false);
        return;
    }
    SetHeight(tutorialStartPosition + dismissAnimationCurve.Evaluate(t) * dismissalOffset);
}

void TavoTutorialSceneLoader::OnUpdate() {
    if (doNotShowTutorial || tutorialDone) return;
    // The tutorial scene's load completes at the end of a frame; its objects are found the frame after.
    if (!tutorialCanvas) {
        if (GetWorld().IsLoadPending()) return;
        // Either finds the canvas or sets doNotShowTutorial, so a failed search is not repeated
        // every frame.
        OnSceneLoaded(tutorialScene);
        if (doNotShowTutorial) return;
    }
    if (!bothSeen_) {
        CheckForInput();
        return;
    }
    // The graphics stay in place for waitTime seconds after the input before they start to slide.
    if (static_cast<float>(GetWorld().GetTime().GameTime()) >= inputTime + waitTime) UpdateDismissTutorial();
}

}  // namespace game
