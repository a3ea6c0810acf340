/*
 * Ensures the three audio component types in the type registry, which is shared state reached
 * through static calls.
 */
#include "engine/audio/RegisterAudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioTypes() {
    TypeRegistry::Ensure<AudioSource>();
    TypeRegistry::Ensure<AudioListener>();
    TypeRegistry::Ensure<AudioReverbZone>();
}

}  // namespace engine
