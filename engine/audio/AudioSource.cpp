/*
 * Plays a main clip and a capped set of overlapping one-shots through OpenAL sources, called
 * voices here, which are created on demand and tied to one device generation. The play state and
 * time_ live in the object, so a sound can run on without a device and pick up its voice later.
 * Control methods change that state and start or stop voices; Tick then notices endings, clip
 * swaps and new devices. ApplyOutput turns volume, distance and direction into gain, pitch and
 * position for the voices. AL calls on existing voices depend on DeviceOwns, because names from a
 * closed device may belong to something else.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
namespace {

/// OpenAL wants a positive pitch; this low is standing still to the ear.
constexpr float kMinPitch = 1e-4f;
constexpr float kMaxPitch = 10.0f;

// Generations start at 1, so a source whose voiceDevice_ is 0 owns nothing. A silent device owns
// no voices either.
bool DeviceOwns(uint64_t generation) {
    AudioDevice* device = AudioDevice::Current();
    return device && device->HasSound() && device->Generation() == generation;
}

// Linear with range 10 to 50 at distance 20 gives 1 - 10/40 = 0.75 and reaches 0 at the far end.
// The other rolloff with minimum 2 at distance 8 gives 2/8 = 0.25; beyond maxDistance it holds its
// last value and does not fall silent. The minimum is raised to 0.001 so the division is defined.
float Attenuation(float distance, float minDistance, float maxDistance, AudioRolloff rolloff) {
    minDistance = std::max(minDistance, 1e-3f);
    maxDistance = std::max(maxDistance, minDistance);
    float d = std::clamp(distance, minDistance, maxDistance);
    if (rolloff == AudioRolloff::Linear) {
        return maxDistance > minDistance ? 1.0f - (d - minDistance) / (maxDistance - minDistance) : 1.0f;
    }
    return minDistance / d;
}

}  // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    ReleaseVoices();
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("mute", &AudioSource::mute);
    t.Field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume);
    t.Field("spatialBlend", &AudioSource::spatialBlend);
    t.Field("minDistance", &AudioSource::minDistance);
    t.Field("maxDistance", &AudioSource::maxDistance);
    t.Field("rolloff", &AudioSource::rolloff);
    t.Field("priority", &AudioSource::priority);
    t.Message("Play", &AudioSource::Play);
    t.Message("Stop", &AudioSource::Stop);
    t.Message("Pause", &AudioSource::Pause);
    t.Message("UnPause", &AudioSource::UnPause);
    t.Message("PlayOneShot", &AudioSource::PlayOneShotPath);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// Stop drops the position as well, so enabling again starts from the beginning, and only with
// playOnAwake.
void AudioSource::OnDisable() {
    Stop();
}

double AudioSource::ClipLength() const {
    return playing_ ? playing_->Length() : 0.0;
}

// ---- voices -------------------------------------------------------------------------------------

bool AudioSource::EnsureVoice(unsigned& voice) {
    // `voice` refers to voice_ or to a one-shot's voice, and is filled in when it is 0 or comes
    // from an earlier device. False means there is nothing to play on.
    AudioDevice* device = AudioDevice::Current();
    if (!device || !device->HasSound()) return false;
    if (voice != 0 && voiceDevice_ == device->Generation()) return true;
    // All names share voiceDevice_, so they are forgotten together; updating it for one alone
    // would make the other stale names look valid.
    if (voiceDevice_ != device->Generation()) {
        // Names from a device that has gone mean nothing now.
        voice_ = 0;
        for (OneShot& s : oneShots_) s.voice = 0;
        voiceDevice_ = device->Generation();
    }
    ALuint name = 0;
    alGetError();
    alGenSources(1, &name);
    if (alGetError() != AL_NO_ERROR) {
        // OpenAL has a limited number of sources. The flag keeps this to one warning per
        // AudioSource, however often playing is tried.
        if (!warnedNoVoice_)
            LogWarning("[Audio] {}: out of voices; this sound is not heard", GetObject().Name());
        warnedNoVoice_ = true;
        return false;
    }
    // Positions are read as offsets from the listener, the space in which ApplyOutput computes
    // them.
    alSourcei(name, AL_SOURCE_RELATIVE, AL_TRUE);
    if (unsigned slot = device->ReverbSlot())
        alSource3i(name, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(slot), 0, AL_FILTER_NULL);
    voice = name;
    return true;
}

bool AudioSource::StartVoice() {
    // Starts playing_ at time_, for Play at 0 and for Tick in mid-clip when a device appears.
    if (!playing_ || !EnsureVoice(voice_)) return false;
    ALuint voice = voice_;
    stream_.reset();
    // The voice has to be stopped before its buffer can change, and a plain buffer has to be
    // detached before a stream can queue its own.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    // Set before playback starts, so the first samples already have the right gain and position.
    ApplyOutput(detail::ListeningIn(GetWorld()));
    if (playing_->Streamed()) {
        // Looping is left to the stream: a source that loops over its queue does not hand buffers
        // back for refilling.
        alSourcei(voice, AL_LOOPING, AL_FALSE);
        stream_ = std::make_unique<detail::AudioStream>(voice, playing_);
        if (!stream_->Start(time_, loop)) {
            LogError("[Audio] {}: cannot stream {}", GetObject().Name(), playing_->Name());
            stream_.reset();
            return false;
        }
        return true;
    }
    unsigned buffer = playing_->Buffer();
    if (buffer == 0) return false;
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice, AL_SEC_OFFSET, static_cast<float>(time_));
    alSourcePlay(voice);
    return true;
}

// Silences everything but keeps the voices for reuse. Detaching matters because OpenAL will not
// delete a buffer that a source still holds. An empty clip marks a one-shot slot as free.
void AudioSource::StopVoice() {
    stream_.reset();
    if (DeviceOwns(voiceDevice_)) {
        if (voice_ != 0) {
            alSourceStop(voice_);
            alSourcei(voice_, AL_BUFFER, 0);
        }
        for (OneShot& s : oneShots_) {
            if (s.voice != 0) {
                alSourceStop(s.voice);
                alSourcei(s.voice, AL_BUFFER, 0);
            }
            s.clip.reset();
        }
    }
}

// Gives the voices back but leaves state_ alone, so a playing source carries on by Tick's clock or
// on the next device. The time has to be read first, while the voice or stream can still tell it.
// The stream goes before the voice it was built on.
void AudioSource::ReleaseVoices() {
    if (state_ == State::Playing || state_ == State::Paused) time_ = Time();
    stream_.reset();
    if (DeviceOwns(voiceDevice_)) {
        if (voice_ != 0) {
            ALuint v = voice_;
            alSourceStop(v);
            alDeleteSources(1, &v);
        }
        for (OneShot& s : oneShots_) {
            if (s.voice == 0) continue;
            ALuint v = s.voice;
            alSourceStop(v);
            alDeleteSources(1, &v);
        }
    }
    voice_ = 0;
    oneShots_.clear();
    voiceDevice_ = 0;
}

// ---- control ------------------------------------------------------------------------------------

void AudioSource::Play() {
    // Playing again restarts from zero and also cuts off one-shots, since StopVoice covers them.
    StopVoice();
    playing_ = clip;
    time_ = 0.0;
    if (!playing_) {
        state_ = State::Stopped;
        return;
    }
    state_ = State::Playing;
    // The result is ignored on purpose: with no voice the state remains Playing and Tick advances
    // the clock.
    StartVoice();
}

void AudioSource::Stop() {
    StopVoice();
    state_ = State::Stopped;
    time_ = 0.0;
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    // Saved before the state changes, because Time() asks the voice only while Playing and returns
    // time_ when paused.
    time_ = Time();
    state_ = State::Paused;
    if (!DeviceOwns(voiceDevice_)) return;
    if (voice_ != 0) alSourcePause(voice_);
    for (OneShot& s : oneShots_)
        if (s.voice != 0 && s.clip) alSourcePause(s.voice);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    // If the device changed during the pause, Tick starts a new voice from time_.
    if (!DeviceOwns(voiceDevice_)) return;
    if (voice_ != 0) alSourcePlay(voice_);
    for (OneShot& s : oneShots_)
        if (s.voice != 0 && s.clip) alSourcePlay(s.voice);
}

// Asks the voice as well as state_, so a clip that ended since the last Tick already reads as
// finished. With no usable voice the state alone decides.
bool AudioSource::IsPlaying() const {
    if (state_ != State::Playing) return false;
    // A streaming voice can stop merely because its queue ran dry, so the stream decides, not the
    // AL state.
    if (stream_) return !stream_->Finished();
    if (voice_ != 0 && DeviceOwns(voiceDevice_)) {
        ALint s = 0;
        alGetSourcei(voice_, AL_SOURCE_STATE, &s);
        return s == AL_PLAYING;
    }
    return true;
}

float AudioSource::Time() const {
    if (state_ == State::Stopped) return 0.0f;
    if (state_ == State::Playing && DeviceOwns(voiceDevice_)) {
        // For queued buffers AL_SEC_OFFSET counts from the start of the queue, not of the clip, so
        // the stream keeps its own time.
        if (stream_) return static_cast<float>(stream_->Time());
        if (voice_ != 0) {
            float seconds = 0.0f;
            alGetSourcef(voice_, AL_SEC_OFFSET, &seconds);
            return seconds;
        }
    }
    return static_cast<float>(time_);
}

void AudioSource::SetTime(float seconds) {
    // The clip being played sets the limit, then the assigned one; with neither, the time becomes
    // 0. On a 3 second clip, 5 becomes 3.
    double length = playing_ ? playing_->Length() : (clip ? clip->Length() : 0.0);
    time_ = std::clamp(static_cast<double>(seconds), 0.0, length);
    if (state_ != State::Playing || !DeviceOwns(voiceDevice_)) return;
    if (stream_) {
        // The queue holds data for the old position, so the stream is started afresh at the new
        // one.
        stream_->Start(time_, loop);
    } else if (voice_ != 0) {
        alSourcef(voice_, AL_SEC_OFFSET, static_cast<float>(time_));
    }
}

// The form reachable by message, with a path taken from the world's content root. A clip that does
// not load plays nothing.
void AudioSource::PlayOneShotPath(std::string_view path) {
    AudioClipHandle c = AudioClip::Load(path, GetWorld().ContentRoot());
    if (c) PlayOneShot(c);
}

void AudioSource::PlayOneShot(const AudioClipHandle& oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioDevice* device = AudioDevice::Current();
    if (!device || !device->HasSound()) return;  // nothing to hear, nothing to track
    // A one-shot plays from a single buffer, so a streamed clip qualifies only if its samples are
    // also in memory.
    if (oneShot->Streamed() && oneShot->Samples().empty()) {
        LogWarning("[Audio] {}: {} streams and cannot play as a one-shot", GetObject().Name(),
                   oneShot->Name());
        return;
    }
    if (voiceDevice_ != device->Generation()) EnsureVoice(voice_);
    // A finished one-shot's voice is reused; past the cap the oldest gives way.
    OneShot* slot = nullptr;
    for (OneShot& s : oneShots_) {
        if (!s.clip) {
            slot = &s;
            break;
        }
    }
    if (!slot && static_cast<int>(oneShots_.size()) < kMaxOneShots) slot = &oneShots_.emplace_back();
    if (!slot) {
        // Moves the front slot to the back: [A, B, C] becomes [B, C, A], and A is overwritten with
        // its voice kept. Further overflows therefore take the slots in turn.
        std::rotate(oneShots_.begin(), oneShots_.begin() + 1, oneShots_.end());
        slot = &oneShots_.back();
    }
    if (!EnsureVoice(slot->voice)) return;
    unsigned buffer = oneShot->Buffer();
    if (buffer == 0) return;
    // Has to be set before ApplyOutput, which skips slots without a clip; the sound would
    // otherwise start with the voice's earlier gain.
    slot->clip = oneShot;
    slot->scale = volumeScale;
    alSourceStop(slot->voice);
    alSourcei(slot->voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(slot->voice, AL_LOOPING, AL_FALSE);
    ApplyOutput(detail::ListeningIn(GetWorld()));
    alSourcePlay(slot->voice);
}

// ---- every frame --------------------------------------------------------------------------------

void AudioSource::Tick(float dt, const detail::Listening& listening) {
    // A new clip stops the old one, as content expects when it swaps clips.
    if (state_ != State::Stopped && clip != playing_) Stop();
    // Exactly one of the branches below handles the main sound. When StartVoice fails, the chain
    // falls through to the silent clock.
    bool sounding = DeviceOwns(voiceDevice_);
    AudioDevice* device = AudioDevice::Current();
    // The device came up while this was playing: carry on from where the clock is.
    if (state_ == State::Playing && !sounding && device && device->HasSound() && StartVoice()) {
        sounding = true;
    } else if (state_ == State::Playing && !sounding) {
        // Without a voice, time moves at dt * pitch, and a negative pitch stands still. A looping
        // 2 second clip at 2.3 wraps to 0.3; a clip of length 0 stops even when looping, as fmod
        // by 0 has no result.
        time_ += static_cast<double>(dt) * std::max(pitch, 0.0f);
        double length = ClipLength();
        if (time_ >= length) {
            if (loop && length > 0.0)
                time_ = std::fmod(time_, length);
            else
                Stop();
        }
    } else if (state_ == State::Playing && stream_) {
        stream_->Update(loop);
        if (stream_->Finished()) Stop();
    } else if (state_ == State::Playing && voice_ != 0) {
        ALint s = 0;
        alGetSourcei(voice_, AL_SOURCE_STATE, &s);
        if (s == AL_STOPPED) {
            // Only the state is reset here; Stop() would also cut off one-shots that are still
            // sounding.
            state_ = State::Stopped;
            time_ = 0.0;
        }
    }
    if (sounding) {
        for (OneShot& shot : oneShots_) {
            if (!shot.clip || shot.voice == 0) continue;
            ALint s = 0;
            alGetSourcei(shot.voice, AL_SOURCE_STATE, &s);
            // A paused one-shot reports AL_PAUSED, so it keeps its slot through a pause.
            if (s == AL_STOPPED) shot.clip.reset();  // frees the clip; the voice waits for the next one
        }
    }
    // Repeated on every tick, so changed fields and a moving listener are heard without restarting
    // the sound.
    ApplyOutput(listening);
}

void AudioSource::ApplyOutput(const detail::Listening& listening) {
    float gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (!ignoreListenerVolume) gain *= std::clamp(listening.masterVolume, 0.0f, 1.0f);
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    glm::vec3 position(0.0f);  // 2D: centred
    if (blend > 0.0f) {
        glm::vec3 world = GetTransform().Position();
        float distance = glm::length(world - listening.position);
        float attenuation = Attenuation(distance, minDistance, maxDistance, rolloff);
        // Blends between no attenuation and the full amount: attenuation 0.25 at blend 0.5 gives 1
        // - 0.75 * 0.5 = 0.625.
        gain *= 1.0f + (attenuation - 1.0f) * blend;
        // OpenAL is right-handed with -Z ahead; the game is left-handed with +Z ahead.
        glm::vec3 local = glm::vec3(listening.worldToListener * glm::vec4(world, 1.0f));
        glm::vec3 direction(local.x, local.y, -local.z);
        float length = glm::length(direction);
        // A sound right at the listener has no direction, so it is placed straight ahead. Length
        // carries no loudness here, because the device turns OpenAL's distance model off.
        direction = length > 1e-4f ? direction / length : glm::vec3(0.0f, 0.0f, -1.0f);
        // Part-3D sounds pan part of the way from straight ahead.
        glm::vec3 mixed = glm::vec3(0.0f, 0.0f, -1.0f) + (direction - glm::vec3(0.0f, 0.0f, -1.0f)) * blend;
        float mixedLength = glm::length(mixed);
        // A sound directly behind at blend 0.5 cancels to a zero vector, which cannot be
        // normalized and is played centred.
        position = mixedLength > 1e-4f ? mixed / mixedLength : glm::vec3(0.0f);
    }
    // Stored before the device check, so the computed gain is current even when nothing can be
    // heard.
    gain_ = gain;
    if (!DeviceOwns(voiceDevice_)) return;
    const float rate = std::clamp(pitch, kMinPitch, kMaxPitch);
    auto apply = [&](unsigned voice, float scale) {
        alSourcef(voice, AL_GAIN, gain * scale);
        alSourcef(voice, AL_PITCH, rate);
        alSource3f(voice, AL_POSITION, position.x, position.y, position.z);
    };
    // One-shots share the source's gain, pitch and position, times their own scale. A negative
    // scale counts as 0, since OpenAL rejects negative gain.
    if (voice_ != 0) apply(voice_, 1.0f);
    for (const OneShot& shot : oneShots_)
        if (shot.voice != 0 && shot.clip) apply(shot.voice, std::max(shot.scale, 0.0f));
}

}  // namespace engine
