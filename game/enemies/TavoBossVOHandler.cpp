/*
 * Points one audio source at the clip whose index arrives with PlayVO, then plays it.
 */
#include "game/enemies/TavoBossVOHandler.h"

#include "engine/core/Log.h"

namespace game {

void TavoBossVOHandler::Describe(engine::TypeBuilder<TavoBossVOHandler>& t) {
    t.Field("audioClips", &TavoBossVOHandler::audioClips);
    t.Field("audioSource", &TavoBossVOHandler::audioSource);
    t.Message("PlayVO", &TavoBossVOHandler::PlayVO);
}

void TavoBossVOHandler::PlayVO(int32_t i) {
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    // A bad index is logged and leaves the source as it was; with three clips, 0 to 2 pass.
    if (i < 0 || i >= static_cast<int32_t>(audioClips.size())) {
        engine::LogWarning("[Boss] no voice clip {} of {}", i, audioClips.size());
        return;
    }
    source->clip = audioClips[static_cast<size_t>(i)];
    source->Play();
}

}  // namespace game
