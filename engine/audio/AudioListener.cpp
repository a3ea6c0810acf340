/*
 * Holds one process-wide master volume that belongs to no listener object, starts at 1 and is
 * clamped when set: 1.5 is stored as 1.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

float& Master() {
    static float volume = 1.0f;
    return volume;
}

}  // namespace

AudioListener::AudioListener() = default;
AudioListener::~AudioListener() = default;

void AudioListener::SetMasterVolume(float volume) {
    Master() = std::clamp(volume, 0.0f, 1.0f);
}
float AudioListener::MasterVolume() {
    return Master();
}

}  // namespace engine
