#pragma once
// Music that is decoded while it plays: a few buffers queued on one OpenAL source, refilled each
// frame as they finish. A looping stream wraps inside the decoder, so the loop point is seamless.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::detail {

class AudioStream {
  public:
    /// Queued buffers: enough that one buffer can be refilled while the others play.
    static constexpr int kBufferCount = 4;
    /// Frames per buffer: 8192 is 0.17 s at 48 kHz, so four cover frame hitches of half a second
    /// while keeping decode bursts small.
    static constexpr int kFramesPerBuffer = 8192;

    AudioStream(unsigned source, AudioClipHandle clip);
    ~AudioStream();  // stops the source and frees the buffers
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Queues the first buffers from `seconds` in and starts the source. False if it cannot decode.
    bool Start(double seconds, bool loop);
    // Refills finished buffers; restarts the source after an underrun.
    void Update(bool loop);
    // Seconds into the clip of what is heard now.
    double Time() const;
    // The last buffer of a non-looping stream has played.
    bool Finished() const;

  private:
    struct Queued {
        unsigned buffer = 0;
        int64_t start = 0;  // clip frame of its first sample
    };
    bool Fill(unsigned buffer, bool loop);
    void Unqueue();

    unsigned source_;
    AudioClipHandle clip_;
    std::unique_ptr<ClipDecoder> decoder_;
    unsigned buffers_[kBufferCount] = {};
    std::vector<unsigned> free_;
    std::vector<Queued> queued_;  // oldest first
    std::vector<int16_t> scratch_;
    int64_t decodePosition_ = 0;
    bool exhausted_ = false;
};

}  // namespace engine::detail
