#pragma once
// The boss's voice: the animation's PlayVO events pick a clip (a roar, a yelp) by index.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class TavoBossVOHandler : public engine::Component {
    ENGINE_COMPONENT(TavoBossVOHandler, engine::Component)
  public:
    std::vector<engine::AudioClipHandle> audioClips;
    engine::Ref<engine::AudioSource> audioSource;

    void PlayVO(int32_t i);

    static void Describe(engine::TypeBuilder<TavoBossVOHandler>& t);
};

}  // namespace game
