#pragma once
// Runs an animator controller's state machine on an object and poses it and its children.
//
// Each update (AnimationSystem calls Update once a frame, after the frame updates, with scaled time,
// or real time for updateMode UnscaledTime, so menus and transitions animate at time scale 0):
//  1. every layer's states advance by dt x speed x the state's speed, firing the events they cross;
//     a transition in progress advances and completes when its duration has passed;
//  2. each layer takes at most one transition whose conditions hold (any-state transitions first,
//     then those of the current state in order); triggers it tests are consumed;
//  3. the pose is written: layers in order, each overriding the ones below by its weight; during a
//     transition the outgoing and incoming clips crossfade;
//  4. the events collected in step 1 are sent to the object's components (a receiver is required).
// A state entered by a transition or Play fires its events at its start time on its first update.
// Parameters set during a frame's updates are seen by that frame's animators.
//
// The current state is the source of a transition until the transition completes.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/PropertyBindings.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr std::pair<const char*, AnimatorUpdateMode> values[] = {
        {"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}};
};

class Animator : public Component {
    ENGINE_COMPONENT(Animator, Component)
  public:
    Animator();
    ~Animator() override;

    AnimatorControllerHandle controller;  ///< the state machine; "controller": "Player"
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;  ///< Normal follows the time scale
    float speed = 1.0f;  ///< playback rate of every layer; 5 fast-forwards a sequence
    bool applyRootMotion =
        false;  ///< the base layer's own localPosition curves move the object by their change
    bool keepStateOnDisable = false;  ///< false: re-enabling restarts every layer at its default state

    // Parameters by name. An unknown name (or one of another type) is reported once and ignored.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name);
    void SetInteger(std::string_view name, int32_t value);
    int32_t GetInteger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name);
    bool HasParameter(std::string_view name);

    // Jumps to a state at once (no blend), cancelling a transition. layer -1 takes the first layer
    // that has the state. An unknown state is reported once and ignored.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);

    std::string_view CurrentStateName(int layer = 0);
    bool IsInState(std::string_view stateName, int layer = 0) { return CurrentStateName(layer) == stateName; }
    // Seconds through the current state over its length; grows past 1 as a looping state repeats.
    float NormalizedTime(int layer = 0);
    bool IsInTransition(int layer = 0);
    // The destination of the transition in progress, or "".
    std::string_view NextStateName(int layer = 0);
    int LayerCount();
    float GetLayerWeight(int layer);
    void SetLayerWeight(int layer, float weight);

    void SetController(AnimatorControllerHandle newController);
    // Binds the curves again (after objects below were added or renamed) and restarts every layer at
    // its default state; parameters keep their values.
    void Rebind();
    // One step of `dt` seconds (tests call it by hand; the system does it every frame).
    void Update(float dt);

    static void Describe(TypeBuilder<Animator>& t);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Playback {
        int state = -1;
        double position = 0.0;  // seconds along the clip, unwrapped
        double previous = 0.0;
        bool started = false;  // false until its first step (which fires events at its start)
    };
    struct LayerRuntime {
        Playback current;
        Playback next;
        bool transitioning = false;
        bool fromSnapshot = false;  // the outgoing pose is a frozen blend (an interrupted transition)
        int transition = -1;
        float elapsed = 0.0f;
        float duration = 0.0f;
        float weight = 1.0f;
        std::vector<float> result;  // the layer's last pose, per binding
        std::vector<uint32_t> resultStamp;
        std::vector<float> snapshot;
        std::vector<uint8_t> snapshotHas;
    };

    bool Prepare();
    void Initialise();
    void BindCurves();
    void ResetLayers();
    int Parameter(std::string_view name, AnimatorParameterType type, bool triggerToo);
    void ReportOnce(std::string_view what, std::string_view name);
    void StartPlayback(Playback& playback, int layer, int state, float normalizedTime);
    double Advance(Playback& playback, int layer, float dt);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool ExitTimeReached(const AnimatorTransition& transition, const Playback& source, int layer) const;
    bool TryTransitions(int layer, const std::vector<int>& candidates, const Playback& source, bool anyState);
    void BeginTransition(int layer, int transition);
    void EvaluatePose();
    void Sample(const Playback& playback, int layer, std::vector<float>& values,
                std::vector<uint32_t>& stamps, uint32_t stamp);
    void ApplyRootMotion(float dtScaled);
    void DispatchEvents();

    const AnimatorController* initialisedFor_ = nullptr;
    AnimatorControllerHandle held_;  // keeps the controller alive while it runs
    std::vector<float> parameters_;
    std::vector<LayerRuntime> layers_;
    std::vector<std::vector<std::vector<int>>> curveBindings_;  // [layer][state][curve] -> binding or -1
    detail::PropertyBindings bindings_;
    bool bound_ = false;
    bool updating_ = false;
    bool rebindRequested_ = false;
    bool wasDisabled_ = false;
    uint32_t stamp_ = 0;
    std::vector<float> poseA_, poseB_, pose_;
    std::vector<uint32_t> stampA_, stampB_, poseStamp_;
    struct PendingEvent {
        const AnimationEvent* event;
    };
    std::vector<PendingEvent> events_;
    std::vector<const AnimationEvent*> eventScratch_;
    std::unordered_set<std::string> reported_;
};

}  // namespace engine
