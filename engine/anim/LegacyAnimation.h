#pragma once
// Plays named clips on an object without a state machine: one clip at a time, by name.
//
//   {"type": "LegacyAnimation", "clips": ["CoinSpin", {"name": "Pop", "length": 0.2, "curves": [...]}],
//    "clip": "CoinSpin", "playAutomatically": true, "wrapMode": "Default", "updateMode": "Normal"}
//
// Events fire as in Animator (once per pass over their time, sent to the object's components). A
// clip played in "Once" stops at its end, leaving the end pose; "ClampForever" keeps holding it and
// stays playing. Stop does not restore the pose.
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PropertyBindings.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

enum class LegacyWrapMode { Default, Once, Loop, PingPong, ClampForever };

template <>
struct EnumNames<LegacyWrapMode> {
    static constexpr std::pair<const char*, LegacyWrapMode> values[] = {
        {"Default", LegacyWrapMode::Default},
        {"Once", LegacyWrapMode::Once},
        {"Loop", LegacyWrapMode::Loop},
        {"PingPong", LegacyWrapMode::PingPong},
        {"ClampForever", LegacyWrapMode::ClampForever}};
};

class LegacyAnimation : public Component {
    ENGINE_COMPONENT(LegacyAnimation, Component)
  public:
    LegacyAnimation();
    ~LegacyAnimation() override;

    std::vector<AnimationClipHandle> clips;             ///< the clips it can play, by name
    AnimationClipHandle clip;                           ///< the default clip (added to `clips` if missing)
    bool playAutomatically = true;                      ///< plays the default clip whenever it is enabled
    LegacyWrapMode wrapMode = LegacyWrapMode::Default;  ///< Default: each clip's own wrap mode
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;  ///< UnscaledTime runs at time scale 0
    float speed = 1.0f;                                          ///< playback rate

    // Plays the default clip, or the named one, stopping any other. A clip already playing goes on
    // from where it is. False (and reported) for an unknown name or no default clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // Seconds into the named clip (unwrapped; 0 once stopped).
    float Time(std::string_view name) const;
    void SetTime(std::string_view name, float seconds);

    void Rebind();
    void Update(float dt);

    static void Describe(TypeBuilder<LegacyAnimation>& t);

  protected:
    void OnEnable() override;

  private:
    struct ClipState {
        AnimationClipHandle clip;
        double position = 0.0;
        bool playing = false;
        bool started = false;
    };

    void Prepare();
    int Find(std::string_view name) const;
    AnimationWrapMode ModeOf(const AnimationClip& c) const;

    std::vector<ClipState> states_;
    std::vector<std::vector<int>> curveBindings_;
    detail::PropertyBindings bindings_;
    size_t preparedCount_ = static_cast<size_t>(-1);
    const AnimationClip* preparedDefault_ = nullptr;
    bool bound_ = false;
    bool updating_ = false;
    std::vector<const AnimationEvent*> events_;
    std::vector<AnimationClipHandle> keepAlive_;
};

}  // namespace engine
