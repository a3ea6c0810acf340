/*
 * Loads sound files into clips, caches them by path, and gives each clip two ways to be played: a
 * decoder that reads frames in order, or an OpenAL buffer holding all its samples. Load reads the
 * file and passes the bytes to FromMemory, which ends in a clip with either decoded samples or,
 * for streamed Ogg, the encoded file. OpenDecoder and Buffer choose their behaviour by which of
 * the two is filled. Every clip is also listed in LiveClips from creation to destruction, so code
 * closing a device can reach them all. The cache and that list are shared, unlocked state.
 */
#include "engine/audio/AudioClip.h"

#include <nlohmann/json.hpp>

#include "engine/core/AssetFile.h"

#include <AL/al.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Cached by file, so two content folders never share a clip by path.
std::string ClipKey(std::string_view path, const std::filesystem::path& root) {
    // The key is the joined text, not a resolved path, so two spellings of one file make two
    // entries.
    return (root / std::string(path)).string();
}

// A failed load is kept as well, with a null clip and its message, so a bad file is not read again
// until ClearCache.
struct CacheEntry {
    AudioClipHandle clip;
    std::string error;
};

std::map<std::string, CacheEntry, std::less<>>& Cache() {
    static std::map<std::string, CacheEntry, std::less<>> cache;
    return cache;
}

// Never destroyed: cached clips may outlive any ordinary static at exit.
std::vector<AudioClip*>& LiveClips() {
    // Holds plain pointers that own nothing. At exit the cache may destroy clips, and each
    // destructor still edits this list.
    static auto* clips = new std::vector<AudioClip*>();
    return *clips;
}

// Plays from the clip's decoded samples without copying them all, so the clip must outlive the
// decoder.
class PcmDecoder : public detail::ClipDecoder {
  public:
    explicit PcmDecoder(const AudioClip& clip) : clip_(clip) {}
    int Read(int16_t* out, int frames) override {
        int64_t left = clip_.Frames() - position_;
        // With 1000 frames left and 4096 asked for, n is 1000 and the next call returns 0.
        // `frames` must not be negative, since clamp needs its bounds in order.
        int n = static_cast<int>(std::clamp<int64_t>(left, 0, frames));
        const int channels = clip_.Channels();
        // Positions count frames, while the vector counts single samples: frame 500 of a stereo
        // clip starts at sample 1000.
        std::memcpy(out, clip_.Samples().data() + position_ * channels, sizeof(int16_t) * n * channels);
        position_ += n;
        return n;
    }
    bool Seek(int64_t frame) override {
        // The end itself is a valid target, after which Read returns 0. A refused seek leaves the
        // position as it was.
        if (frame < 0 || frame > clip_.Frames()) return false;
        position_ = frame;
        return true;
    }

  private:
    const AudioClip& clip_;
    int64_t position_ = 0;
};

}  // namespace

namespace detail {
// `fn` must not create or destroy a clip, because that would change the list while it is being
// walked.
void ForEachClip(void (*fn)(AudioClip&)) {
    for (AudioClip* clip : LiveClips()) fn(*clip);
}
}  // namespace detail

AudioClip::~AudioClip() {
    ReleaseBuffer();
    auto& live = LiveClips();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<int16_t> samples, int channels, int sampleRate,
                                                  std::string name, bool streamed) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0) return nullptr;
    // The constructor is private, so make_shared cannot be used here.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    LiveClips().push_back(clip.get());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->sampleRate_ = sampleRate;
    // The division drops an incomplete last frame: 5 stereo samples give 2 frames, and the resize
    // below cuts the vector to 4 so that both agree.
    clip->frames_ = static_cast<int64_t>(samples.size()) / channels;
    samples.resize(static_cast<size_t>(clip->frames_) * channels);
    clip->samples_ = std::move(samples);
    clip->streamed_ = streamed;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromMemory(std::span<const uint8_t> bytes, std::string name,
                                                 std::string& error, ClipLoadMode mode) {
    // A WAV is decoded whole in every mode; Stream only sets the clip's flag, and OpenDecoder
    // still reads from the samples.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        WavData wav;
        if (!ParseWav(bytes, wav, error)) return nullptr;
        if (wav.samples.empty()) {
            error = "the data chunk is empty";
            return nullptr;
        }
        return FromSamples(std::move(wav.samples), wav.channels, wav.sampleRate, std::move(name),
                           mode == ClipLoadMode::Stream);
    }
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        detail::VorbisInfo info;
        if (!detail::ProbeVorbis(bytes, info, error)) return nullptr;
        // In Auto mode the probed length decides: 480000 frames at 48000 Hz are exactly 10 s and
        // are decoded whole, 960000 frames are 20 s and stream.
        bool stream =
            mode == ClipLoadMode::Stream ||
            (mode == ClipLoadMode::Auto &&
             static_cast<float>(info.frames) / static_cast<float>(info.sampleRate) > kStreamAboveSeconds);
        if (!stream) {
            std::vector<int16_t> samples;
            if (!detail::DecodeVorbis(bytes, samples, info, error)) return nullptr;
            return FromSamples(std::move(samples), info.channels, info.sampleRate, std::move(name));
        }
        if (info.frames <= 0) {
            error = "the Vorbis stream holds no samples";
            return nullptr;
        }
        std::shared_ptr<AudioClip> clip(new AudioClip());
        LiveClips().push_back(clip.get());
        clip->name_ = std::move(name);
        clip->channels_ = info.channels;
        clip->sampleRate_ = info.sampleRate;
        clip->frames_ = info.frames;
        clip->streamed_ = true;
        // Copied because the span belongs to the caller; Load's bytes are gone once FromMemory
        // returns. samples_ stays empty, which is how Buffer knows there is nothing to upload.
        clip->encoded_.assign(bytes.begin(), bytes.end());
        return clip;
    }
    error = "neither a WAV nor an Ogg Vorbis file";
    return nullptr;
}

AudioClipHandle AudioClip::Load(std::string_view path, const std::filesystem::path& root) {
    // Asked before loading, since afterwards the entry exists either way. Only the call that
    // creates a failed entry logs it.
    bool cached = Cache().contains(ClipKey(path, root));
    std::string error;
    AudioClipHandle clip = Load(path, error, root);
    if (!clip && !cached) LogError("[Audio] {}: {}", path, error);
    return clip;
}

AudioClipHandle AudioClip::Load(std::string_view path, std::string& error,
                                const std::filesystem::path& root) {
    auto& cache = Cache();
    const std::string key = ClipKey(path, root);
    if (auto it = cache.find(key); it != cache.end()) {
        error = it->second.error;
        return it->second.clip;
    }
    CacheEntry entry;
    if (auto bytes = ReadAssetFile(root, path, "clip", entry.error))
        entry.clip = FromMemory(*bytes, std::string(path), entry.error);
    error = entry.error;
    // The handle is copied out before `entry` is moved into the cache.
    AudioClipHandle clip = entry.clip;
    cache.emplace(key, std::move(entry));
    return clip;
}

void AudioClip::ClearCache() {
    // Clips still held elsewhere live on, but the next Load of their path reads the file again and
    // makes a second clip.
    Cache().clear();
}

std::unique_ptr<detail::ClipDecoder> AudioClip::OpenDecoder() const {
    if (!encoded_.empty()) return detail::OpenVorbis(encoded_);
    return std::make_unique<PcmDecoder>(*this);
}

unsigned AudioClip::Buffer() {
    AudioDevice* device = AudioDevice::Current();
    if (!device || !device->HasSound() || samples_.empty()) return 0;
    // A buffer belongs to the device it was made on. When the generation differs, the stored
    // number means nothing to the open device, so a new buffer is made.
    if (buffer_ != 0 && bufferDevice_ == device->Generation()) return buffer_;
    ALuint buffer = 0;
    // Clears any older error, so the check below sees only what alGenBuffers caused.
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples_.data(),
                 static_cast<ALsizei>(samples_.size() * sizeof(int16_t)), sampleRate_);
    if (alGetError() != AL_NO_ERROR) {
        // buffer_ has not been set yet, so the refused buffer must be deleted here or its number
        // is lost. The next call tries again.
        alDeleteBuffers(1, &buffer);
        LogError("[Audio] {}: OpenAL refused the samples", name_);
        return 0;
    }
    buffer_ = buffer;
    bufferDevice_ = device->Generation();
    return buffer_;
}

// Deletes only while the buffer's own device is open; on another device the same number could name
// a different clip's buffer. Otherwise the number is just forgotten, and a second call does
// nothing.
void AudioClip::ReleaseBuffer() {
    if (buffer_ == 0) return;
    AudioDevice* device = AudioDevice::Current();
    if (device && device->HasSound() && device->Generation() == bufferDevice_) {
        ALuint buffer = buffer_;
        alDeleteBuffers(1, &buffer);
    }
    buffer_ = 0;
    bufferDevice_ = 0;
}

void FieldTraits<AudioClipHandle>::Write(const AudioClipHandle& v, Json& out) {
    // Load names a clip by its path, so what is written here can be loaded again by Read.
    out = v ? Json(v->Name()) : Json(nullptr);
}

void FieldTraits<AudioClipHandle>::Read(const Json& v, AudioClipHandle& out, FieldReader& r) {
    // Cleared first, so every failure below leaves the field null and not with its former clip. A
    // JSON null is a valid way to say "no clip".
    out.reset();
    if (v.is_null()) return;
    if (!v.is_string()) {
        detail::ReadError(r, "a clip path such as \"sounds/jump.wav\"", v);
        return;
    }
    std::string error;
    // Uses the overload that returns the message, so the fault is reported against the field. The
    // cache hands the message back each time, so every field naming a bad clip gets its own
    // report.
    out = AudioClip::Load(v.get<std::string>(), error, r.GetWorld().ContentRoot());
    if (!out) r.Error("clip \"" + v.get<std::string>() + "\": " + error);
}

}  // namespace engine
