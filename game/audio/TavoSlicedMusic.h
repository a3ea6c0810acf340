#pragma once
// Music cut into slices of equal length, played back to back: slice 0 when enabled, then the next
// one every `sliceDuration` seconds of game time, wrapping after the last. Disabling stops the
// schedule; enabling again starts over at slice 0.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoSlicedMusic : public engine::Component {
    ENGINE_COMPONENT(TavoSlicedMusic, engine::Component)
  public:
    /// The source the slices play on; this object's own when left empty.
    engine::Ref<engine::AudioSource> audioSource;
    /// The slices in playing order.
    std::vector<engine::AudioClipHandle> audioSlices;
    /// Seconds from one slice's start to the next's; the slices' own length as a rule.
    float sliceDuration = 4.0f;

    /// Plays the current slice and schedules the next (a delayed call).
    void PlayNextSlice();
    int CurrentSlice() const { return currentSlice; }

    static void Describe(engine::TypeBuilder<TavoSlicedMusic>& t);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    int currentSlice = 0;
    bool reportedUnplayable_ = false;
};

}  // namespace game
