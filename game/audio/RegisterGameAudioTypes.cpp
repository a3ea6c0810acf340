/*
 * Puts the six audio components into the engine's type registry in one call, so content files can
 * name them. A new audio component needs its own Ensure line here, along with the include of its
 * header.
 */
#include "game/audio/RegisterGameAudioTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/audio/TavoAudioSourceController.h"
#include "game/audio/TavoAudioTimeScale.h"
#include "game/audio/TavoMusicHandler.h"
#include "game/audio/TavoReverbActivatorTrigger.h"
#include "game/audio/TavoSlicedMusic.h"
#include "game/audio/TavoSoundVolumeHandler.h"

namespace game {

void RegisterGameAudioTypes() {
    engine::TypeRegistry::Ensure<TavoMusicHandler>();
    engine::TypeRegistry::Ensure<TavoSoundVolumeHandler>();
    engine::TypeRegistry::Ensure<TavoSlicedMusic>();
    engine::TypeRegistry::Ensure<TavoAudioSourceController>();
    engine::TypeRegistry::Ensure<TavoAudioTimeScale>();
    engine::TypeRegistry::Ensure<TavoReverbActivatorTrigger>();
}

}  // namespace game
