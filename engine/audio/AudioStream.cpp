/*
 * Plays a clip by decoding it piece by piece into a fixed set of OpenAL buffers that move between
 * free_ and queued_. Start fills them and sets the source playing; after that Update has to run
 * often enough to take back played buffers and refill them before the rest run out. Decoding goes
 * through Fill, which sets exhausted_ once the decoder has no more to give. queued_ mirrors the
 * source's own queue in the same order, and Time and Finished depend on that.
 */
#include "engine/audio/AudioStream.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

AudioStream::AudioStream(unsigned source, AudioClipHandle clip) : source_(source), clip_(std::move(clip)) {
    alGenBuffers(kBufferCount, buffers_);
    free_.assign(buffers_, buffers_ + kBufferCount);
    queued_.reserve(kBufferCount);
    scratch_.resize(static_cast<size_t>(kFramesPerBuffer) * static_cast<size_t>(clip_->Channels()));
}

// The source must outlive the stream. Its queue is emptied first because OpenAL refuses to delete
// a buffer still attached to a source.
AudioStream::~AudioStream() {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteBuffers(kBufferCount, buffers_);
}

void AudioStream::Unqueue() {
    alSourceStop(source_);
    // Buffer 0 drops the whole queue, but OpenAL accepts it only on a source that is not playing,
    // hence the stop first.
    alSourcei(source_, AL_BUFFER, 0);
    queued_.clear();
    free_.assign(buffers_, buffers_ + kBufferCount);
}

bool AudioStream::Start(double seconds, bool loop) {
    Unqueue();
    decoder_ = clip_->OpenDecoder();
    if (!decoder_) return false;
    const int64_t frames = clip_->Frames();
    int64_t frame =
        std::clamp<int64_t>(static_cast<int64_t>(std::llround(seconds * clip_->SampleRate())), 0, frames);
    if (frame >= frames) frame = loop ? 0 : frames;
    if (frame > 0 && !decoder_->Seek(frame)) frame = 0;
    decodePosition_ = frame;
    exhausted_ = false;
    while (!free_.empty() && !exhausted_) {
        unsigned buffer = free_.back();
        if (!Fill(buffer, loop)) break;
        free_.pop_back();
    }
    // Nothing left to play is not a failure: Start returns true and Finished reports the end at
    // once.
    if (queued_.empty()) {
        exhausted_ = true;
        return true;
    }
    alSourcePlay(source_);
    return true;
}

bool AudioStream::Fill(unsigned buffer, bool loop) {
    const int channels = clip_->Channels();
    // In a looping clip of 10000 frames the second buffer starts at 8192, takes 1808 frames, wraps
    // and takes 6384 more.
    const int64_t start = decodePosition_;
    int filled = 0;
    bool wrappedEmpty = false;
    while (filled < kFramesPerBuffer) {
        int got = decoder_->Read(scratch_.data() + static_cast<size_t>(filled) * channels,
                                 kFramesPerBuffer - filled);
        if (got > 0) {
            filled += got;
            decodePosition_ += got;
            wrappedEmpty = false;
            continue;
        }
        // The end: a looping stream goes on from the start in the same buffer, with no gap.
        if (!loop || wrappedEmpty || !decoder_->Seek(0)) {
            exhausted_ = true;
            break;
        }
        decodePosition_ = 0;
        wrappedEmpty = true;  // a second empty read right after wrapping means there is nothing to play
    }
    if (filled == 0) return false;
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch_.data(),
                 static_cast<ALsizei>(static_cast<size_t>(filled) * channels * sizeof(int16_t)),
                 clip_->SampleRate());
    alSourceQueueBuffers(source_, 1, &buffer);
    queued_.push_back({buffer, start});
    return true;
}

void AudioStream::Update(bool loop) {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && !queued_.empty()) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        queued_.erase(queued_.begin());
        free_.push_back(buffer);
    }
    while (!exhausted_ && !free_.empty()) {
        // The buffer leaves free_ only after Fill succeeds, so a failed fill does not lose it.
        if (!Fill(free_.back(), loop)) break;
        free_.pop_back();
    }
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // Starved by a long frame: carry on with what is queued.
    if (state == AL_STOPPED && !queued_.empty()) alSourcePlay(source_);
}

double AudioStream::Time() const {
    if (queued_.empty() || clip_->Frames() == 0) return 0.0;
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the oldest queued buffer and the remainder undoes a wrap: start 8192
    // plus offset 3000 in a 10000-frame clip is frame 1192.
    int64_t frame = (queued_.front().start + offset) % clip_->Frames();
    return static_cast<double>(frame) / clip_->SampleRate();
}

bool AudioStream::Finished() const {
    if (!exhausted_) return false;
    if (queued_.empty()) return true;
    ALint state = 0, processed = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    return state == AL_STOPPED && processed >= static_cast<ALint>(queued_.size());
}

}  // namespace engine::detail
