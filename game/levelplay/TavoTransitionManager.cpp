#include "game/levelplay/TavoTransitionManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"

namespace game {

namespace {
constexpr std::string_view kReload = "reload";
constexpr std::string_view kRevealTrigger = "transitionIn";
constexpr std::string_view kCoverTrigger = "transitionOut";
}  // namespace

TavoTransitionManager* TavoTransitionManager::Find(engine::World& world) {
    engine::Object* object = world.Find("SceneTransition");
    return object ? object->GetComponent<TavoTransitionManager>() : nullptr;
}

void TavoTransitionManager::Describe(engine::TypeBuilder<TavoTransitionManager>& t) {
    t.Field("transitionToScene", &TavoTransitionManager::transitionToScene);
    t.Field("transitionAnimator", &TavoTransitionManager::transitionAnimator);
    t.Field("transitionPlayed", &TavoTransitionManager::transitionPlayed);
    t.Field("transitionCanvas", &TavoTransitionManager::transitionCanvas);
    t.Field("savingText", &TavoTransitionManager::savingText);
    t.Field("volumeFadeSpeed", &TavoTransitionManager::volumeFadeSpeed);
    t.Field("fadeOutMusic", &TavoTransitionManager::fadeOutMusic);
    // Animation events of the cover and reveal clips, and buttons that name a scene.
    t.Message("StartTransition", &TavoTransitionManager::StartTransition);
    t.Message("EndTransition", &TavoTransitionManager::EndTransition);
    t.Message("UnlockTimeScale", &TavoTransitionManager::UnlockTimeScale);
}

void TavoTransitionManager::OnCreate() {
    if (!transitionAnimator) transitionAnimator = GetComponent<engine::Animator>();
    if (!transitionAnimator)
        engine::LogWarning("[SceneTransition] {} has no animator: scenes will cut without a cover",
                           GetObject().Name());
    if (engine::Object* canvas = transitionCanvas.Get()) canvas->SetActive(true);
    if (engine::Object* saving = savingText.Get()) saving->SetActive(false);
}

void TavoTransitionManager::OnFirstFrame() {
    // Nothing moves until the reveal lets play begin.
    GetWorld().GetTime().SetTimeScale(0.0f);
}

void TavoTransitionManager::OnLateUpdate() {
    // A load that went through replaced this scene and this component with it; still being here
    // once the load is no longer pending means the scene file failed to build.
    if (loadRequested_ && !GetWorld().IsLoadPending()) {
        engine::LogError("[SceneTransition] scene \"{}\" could not be loaded; revealing this one again",
                         transitionToScene);
        AbandonLeaving();
    }
    if (!transitionPlayed) {
        transitionPlayed = true;
        // Leaving before the reveal ever played: the scene stays covered on its way out.
        if (!leaving_) PlayReveal();
    }
    if (fadeOutMusic) {
        // Per frame, not per second: the fade follows frames, and the stored "musicVolume" key
        // brings the volume back in the next scene.
        float factor = volumeFadeSpeed * GetWorld().GetTime().FixedDeltaTime();
        TavoGlobalVariables::musicVolume = engine::Lerp(TavoGlobalVariables::musicVolume, 0.0f, factor);
    }
}

void TavoTransitionManager::StartTransition(std::string_view scene) {
    if (leaving_) {
        engine::LogWarning("[SceneTransition] already leaving for \"{}\"; \"{}\" ignored", transitionToScene,
                           scene);
        return;
    }
    engine::World& world = GetWorld();
    std::string target(scene);
    if (scene == kReload) {
        engine::Scene* active = world.ActiveScene();
        if (!active) active = GetObject().GetScene();
        target = active ? active->Name() : std::string();
    }
    if (!world.HasScene(target)) {
        engine::LogError("[SceneTransition] there is no scene \"{}\" to go to; staying here", target);
        return;
    }
    transitionToScene = std::move(target);
    leaving_ = true;
    fadeOutMusic = true;
    volumeBeforeLeaving_ = TavoGlobalVariables::musicVolume;
    if (engine::Animator* animator = transitionAnimator.Get())
        animator->SetTrigger(kCoverTrigger);
    else
        EndTransition();
}

void TavoTransitionManager::EndTransition() {
    if (loadRequested_) return;
    engine::World& world = GetWorld();
    if (!world.HasScene(transitionToScene)) {
        engine::LogError("[SceneTransition] there is no scene \"{}\" to load; revealing this one again",
                         transitionToScene);
        AbandonLeaving();
        return;
    }
    if (engine::Object* saving = savingText.Get()) saving->SetActive(true);
    // Every scene change is a save point: what was not flushed would be lost with a crash later.
    FlushPlayerPrefs();
    loadRequested_ = world.LoadScene(transitionToScene, engine::LoadMode::Replace);
}

void TavoTransitionManager::UnlockTimeScale() {
    GetWorld().GetTime().SetTimeScale(1.0f);
}

void TavoTransitionManager::PlayReveal() {
    if (engine::Animator* animator = transitionAnimator.Get())
        animator->SetTrigger(kRevealTrigger);
    else
        UnlockTimeScale();
}

void TavoTransitionManager::AbandonLeaving() {
    if (engine::Object* saving = savingText.Get()) saving->SetActive(false);
    if (leaving_) TavoGlobalVariables::musicVolume = volumeBeforeLeaving_;
    leaving_ = false;
    loadRequested_ = false;
    fadeOutMusic = false;
    transitionPlayed = true;
    PlayReveal();
}

}  // namespace game
