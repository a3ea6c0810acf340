#pragma once
// The one way the game changes scenes. It sits on "SceneTransition" in every scene: the scene
// starts frozen (time scale 0) behind the cover, the reveal animation plays and lets play begin by
// calling UnlockTimeScale; leaving plays the covering animation while the music fades out, and the
// covering animation calls EndTransition, which flushes the preferences and loads the next scene.
//
//   TavoTransitionManager::Find(world)->StartTransition("LevelSelect");
//   TavoTransitionManager::Find(world)->StartTransition("reload");   // the active scene again
//
// Both animations run on the animator's unscaled clock, so they play at time scale 0. A scene name
// that no scene file has is refused with an error before anything is covered, so a typo in a
// button's target leaves the player where they are instead of behind a cover. Without an animator
// the reveal and the cover are instant, so a bare test scene still runs.
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoTransitionManager : public engine::Component {
    ENGINE_COMPONENT(TavoTransitionManager, engine::Component)
  public:
    /// The scene StartTransition chose (or the scene set in content), loaded by EndTransition.
    std::string transitionToScene;
    /// Animator with the triggers "transitionIn" (reveal) and "transitionOut" (cover); this object's
    /// own when left empty.
    engine::Ref<engine::Animator> transitionAnimator;
    /// The reveal has been started in this scene.
    bool transitionPlayed = false;
    /// The covering canvas, switched on at creation so the scene never shows uncovered.
    engine::Ref<engine::Object> transitionCanvas;
    /// The "saving" notice: hidden at creation, shown while the next scene loads.
    engine::Ref<engine::Object> savingText;
    /// How fast the music fades while leaving: the share of the remaining volume lost per physics
    /// step is this times the fixed step (5 x 0.02 s = 10 % a frame). Higher cuts the music sooner.
    float volumeFadeSpeed = 5.0f;
    /// Leaving the scene: the music volume fades toward 0 every frame.
    bool fadeOutMusic = false;

    /// The scene's transition manager, on "SceneTransition"; nullptr when the scene has none.
    static TavoTransitionManager* Find(engine::World& world);

    /// Begins leaving for `scene` ("reload": the active scene again). Ignored while a transition
    /// is already under way; refused (logged, nothing covered) when no such scene exists.
    void StartTransition(std::string_view scene);
    /// The screen is covered: shows the saving notice, flushes the preferences store and loads
    /// `transitionToScene` in place of the current scene. An unknown scene, or one whose file fails
    /// to load, is logged and the current scene is revealed again with its music, ready for the
    /// next transition, so the game never sits stuck behind the cover.
    void EndTransition();
    /// Play may begin: time scale 1. Called by the reveal animation.
    void UnlockTimeScale();

    /// StartTransition has run and the scene is on its way out.
    bool IsLeaving() const { return leaving_; }

    static void Describe(engine::TypeBuilder<TavoTransitionManager>& t);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateUpdate() override;

  private:
    void PlayReveal();
    void AbandonLeaving();

    bool leaving_ = false;
    bool loadRequested_ = false;
    float volumeBeforeLeaving_ = 0.0f;
};

}  // namespace game
