/*
 * Switches pairs of objects by the music's playback position instead of a timer of its own. The
 * first frame finds the audio source and derives the segment and beat lengths from its clip. Only
 * if those are usable do updates read the source's time, ask SolidAt about each block and show one
 * object of the pair while hiding the other.
 */
#include "game/hazards/TavoBeatBlocks.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

void TavoBeatBlocks::Describe(engine::TypeBuilder<TavoBeatBlocks>& t) {
    t.Field("loopSegments", &TavoBeatBlocks::loopSegments);
    t.Field("beatsPerSegment", &TavoBeatBlocks::beatsPerSegment);
    t.Field("beatBlocks", &TavoBeatBlocks::beatBlocks);
}

void TavoBeatBlocks::OnFirstFrame() {
    const engine::Object* levelMusic = GetWorld().Find("LevelMusic");
    // The music's source is on "LevelMusic" or, where the stage keeps one track per child, below it.
    music = levelMusic ? levelMusic->GetComponentInChildren<engine::AudioSource>() : nullptr;
    const engine::AudioSource* source = music.Get();
    loopDuration = source && source->clip ? source->clip->Length() : 0.0;
    if (!(loopDuration > 0.0) || loopSegments <= 0 || beatsPerSegment <= 0) {
        warning.Warn(
            GetObject().Name(),
            "no LevelMusic clip with a length, or no segments or beats: the blocks stay as they are");
        return;
    }
    segmentDuration = loopDuration / loopSegments;
    beatDuration = segmentDuration / beatsPerSegment;
    usable = true;
}

bool TavoBeatBlocks::SolidAt(int i, double musicTime) const {
    // With a 16 s loop, 8 segments and 4 beats, a segment is 2 s, a beat 0.5 s and the period 4 s.
    // At 3 s block 1 gets fmod(3 + 16 - 0.5, 4) = 2.5, and 2.5 / 4 = 0.625 rounds to 1, so it is
    // solid.
    const double period = 2.0 * segmentDuration;
    double a = std::fmod(musicTime + loopDuration - i * beatDuration, period);
    // fmod keeps the sign of its first argument, which is negative for a block whose lag exceeds
    // the loop plus the current time.
    if (a < 0.0) a += period;
    // Rounded half to even: the first half of each period is outlined, the second half solid.
    return std::nearbyint(a / period) == 1.0;
}

void TavoBeatBlocks::OnUpdate() {
    if (!usable) return;
    const engine::AudioSource* source = music.Get();
    if (!source) return;
    const double t = source->Time();
    for (size_t i = 0; i < beatBlocks.size(); ++i) {
        const bool solid = SolidAt(static_cast<int>(i), t);
        if (engine::Object* s = beatBlocks[i].solidBlock.Get()) s->SetActive(solid);
        if (engine::Object* o = beatBlocks[i].outlineBlock.Get()) o->SetActive(!solid);
    }
}

}  // namespace game
