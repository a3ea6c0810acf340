#pragma once
// Animator controllers: the state machines animators run, read from content/animators/NAME.json.
//
//   {"parameters": [{"name": "runSpeed", "type": "float", "default": 0},
//                   {"name": "isGrounded", "type": "bool", "default": true},
//                   {"name": "starValue", "type": "int"},
//                   {"name": "jump", "type": "trigger"}],
//    "clips": {"Idle": CLIP, ...},            inline clips (see AnimationClip.h), found before
//    clips/NAME.json "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle",
//      "states": [{"name": "Idle", "clip": "Idle", "speed": 1, "speedParameter": "runSpeed", "loop": true}],
//      "transitions": [{"from": "Idle", "to": "Run",      "from": "AnyState" for any-state transitions
//                       "conditions": [{"parameter": "runSpeed", "mode": "Greater", "threshold": 0.1}],
//                       "hasExitTime": false, "exitTime": 0.9,   normalised time of the source state
//                       "duration": 0.1, "fixedDuration": true, seconds, or with false a fraction of the
//                       source "offset": 0,                             normalised start time of the
//                       destination "interruption": "none",                  "none", "current" or "next"
//                       "canTransitionToSelf": false}]}]}        any-state transitions only
//
// The first layer is the base; later layers override it by their weight. A state's "clip" is a name
// or an inline clip object; a state without one animates nothing and lasts one second. "loop"
// overrides the clip's own wrap mode. Condition modes: If / IfNot for bools and triggers, Greater /
// Less for ints and floats, Equals / NotEqual for ints. A transition needs a condition or an exit
// time. Loading is strict: any unknown entry, state, parameter or mismatched mode is an error.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/FieldTraits.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
enum class TransitionInterruption { None, CurrentState, NextState };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;  // ints, bools (0 or 1) and triggers (0) too
};

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

inline constexpr int kAnyState = -1;

struct AnimatorTransition {
    int from = kAnyState;  // state index, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of the source state
    float duration = 0.0f;  // seconds, or a fraction of the source state's length
    bool fixedDuration = true;
    float offset = 0.0f;  // normalised time the destination starts at
    TransitionInterruption interruption = TransitionInterruption::None;
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    AnimationClipHandle clip;  // may be null: a state that only waits
    float speed = 1.0f;
    int speedParameter = -1;       // float parameter multiplying the speed, or -1
    int loopOverride = -1;         // -1 the clip decides, 0 plays once, 1 loops
    std::vector<int> transitions;  // indices into the layer's transitions, in order

    AnimationWrapMode WrapMode() const;
    float Length() const { return clip ? clip->TimingLength() : 1.0f; }
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<int> anyStateTransitions;

    int FindState(std::string_view stateName) const;
};

class AnimatorController {
  public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;  // never empty once loaded

    int FindParameter(std::string_view parameterName) const;

    // Parses a controller (clips it names come from `root`); errors are appended and give null.
    static std::shared_ptr<AnimatorController> FromJson(
        const Json& json, std::string name, std::vector<std::string>& errors,
        const std::filesystem::path& root = DefaultContentRoot());
    // animators/NAME.json under the content folder (a world's is World::ContentRoot), parsed once;
    // null (and logged once) when missing or broken.
    static std::shared_ptr<const AnimatorController> Load(
        std::string_view name, const std::filesystem::path& root = DefaultContentRoot());
    static std::shared_ptr<const AnimatorController> Load(
        std::string_view name, std::vector<std::string>& errors,
        const std::filesystem::path& root = DefaultContentRoot());
};

using AnimatorControllerHandle = std::shared_ptr<const AnimatorController>;

// A controller field is written as its name: "controller": "Player".
template <>
struct FieldTraits<AnimatorControllerHandle> {
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(const Json& v, AnimatorControllerHandle& out, FieldReader& r);
    static void Write(const AnimatorControllerHandle& v, Json& out);
    static void Copy(const AnimatorControllerHandle& source, AnimatorControllerHandle& destination,
                     const CloneMap&) {
        destination = source;
    }
};

namespace detail {
void ClearControllerCache();
}

}  // namespace engine
