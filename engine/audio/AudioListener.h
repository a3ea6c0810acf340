#pragma once
// The ears of the scene: 3D sounds are heard from its object's position and facing. The first
// enabled listener in the world is used; with none, sounds are heard from the origin.
//
// The master volume scales every source that does not ignore it (the sound-effects setting).
#include "engine/core/TypeRegistry.h"

namespace engine {

class AudioListener : public Component {
    ENGINE_COMPONENT(AudioListener, Component)
  public:
    AudioListener();
    ~AudioListener() override;

    // 0..1, process-wide; applied to the output from the next frame.
    static void SetMasterVolume(float volume);
    static float MasterVolume();

    static void Describe(TypeBuilder<AudioListener>&) {}
};

}  // namespace engine
