#pragma once
// Blocks that turn solid and ghostly (an outline) in time with the stage music: each block
// alternates every segment of the loop, block i lagging i beats behind block 0, locked to the
// playback position of the "LevelMusic" object's audio source, so they stay on the beat when the
// music stalls or loops. The music's clip should be a whole number of segments long.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "game/hazards/OnceLog.h"

namespace game {

struct BeatBlock {
    engine::Ref<engine::Object> solidBlock;
    engine::Ref<engine::Object> outlineBlock;

    static void DescribeFields(engine::StructFields<BeatBlock>& f) {
        f.Field("solidBlock", &BeatBlock::solidBlock);
        f.Field("outlineBlock", &BeatBlock::outlineBlock);
    }
};

class TavoBeatBlocks : public engine::Component {
    ENGINE_COMPONENT(TavoBeatBlocks, engine::Component)
  public:
    /// Segments in the music's loop: each block changes once per segment.
    int32_t loopSegments = 1;
    int32_t beatsPerSegment = 4;
    std::vector<BeatBlock> beatBlocks;

    /// Whether block i is solid at this playback time (seconds into the loop).
    bool SolidAt(int i, double musicTime) const;
    double BeatDuration() const { return beatDuration; }

    void OnFirstFrame() override;
    void OnUpdate() override;

    static void Describe(engine::TypeBuilder<TavoBeatBlocks>& t);

  private:
    engine::Ref<engine::AudioSource> music;
    double loopDuration = 0.0;
    double segmentDuration = 0.0;
    double beatDuration = 0.0;
    bool usable = false;
    OnceLog warning;
};

}  // namespace game
