#pragma once
// Sound clips: WAV (PCM 8/16-bit, mono or stereo) or Ogg Vorbis. Effects are decoded whole when
// loaded; long music streams, decoded a chunk at a time while it plays.
//
// Clips are found by path relative to the content folder and loaded once:
//   AudioClip::Load("sounds/jump.wav"), AudioClip::Load("music/music_level.ogg")
// and a clip field in content is written the same way: {"type": "AudioSource", "clip": "sounds/jump.wav"}.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ContentRoot.h"
#include "engine/core/FieldTraits.h"

namespace engine {

namespace detail {
class ClipDecoder;
}

enum class ClipLoadMode {
    Auto,        // Ogg Vorbis longer than kStreamAboveSeconds streams; everything else is decoded
    Decompress,  // decoded whole at load
    Stream,      // decoded while playing
};

class AudioClip {
  public:
    /// Ogg clips longer than this stream in Auto mode: decoding a whole music track would hold
    /// about 10 MB a minute of PCM.
    static constexpr float kStreamAboveSeconds = 10.0f;

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // From the bytes of a file; the format is told by its first bytes. Null, with `error` set, for
    // anything malformed or unsupported.
    static std::shared_ptr<AudioClip> FromMemory(std::span<const uint8_t> bytes, std::string name,
                                                 std::string& error, ClipLoadMode mode = ClipLoadMode::Auto);
    // Interleaved 16-bit samples (tests and generated sounds).
    static std::shared_ptr<AudioClip> FromSamples(std::vector<int16_t> samples, int channels, int sampleRate,
                                                  std::string name, bool streamed = false);
    // A path under the content folder ("sounds/coin.wav"; a world's folder is World::ContentRoot),
    // loaded once and cached; null (logged once) when missing or malformed.
    static std::shared_ptr<AudioClip> Load(std::string_view path,
                                           const std::filesystem::path& root = DefaultContentRoot());
    static std::shared_ptr<AudioClip> Load(std::string_view path, std::string& error,
                                           const std::filesystem::path& root = DefaultContentRoot());
    static void ClearCache();

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    int64_t Frames() const { return frames_; }
    float Length() const { return sampleRate_ > 0 ? static_cast<float>(frames_) / sampleRate_ : 0.0f; }
    bool Streamed() const { return streamed_; }
    // Decoded samples, interleaved (empty for a streamed Ogg clip).
    const std::vector<int16_t>& Samples() const { return samples_; }

    // For the audio module: a decoder from the start, and the OpenAL buffer of the open device.
    std::unique_ptr<detail::ClipDecoder> OpenDecoder() const;
    unsigned Buffer();
    void ReleaseBuffer();

  private:
    AudioClip() = default;

    std::string name_;
    int channels_ = 0;
    int sampleRate_ = 0;
    int64_t frames_ = 0;
    bool streamed_ = false;
    std::vector<int16_t> samples_;
    std::vector<uint8_t> encoded_;  // the Ogg file of a streamed clip
    unsigned buffer_ = 0;
    uint64_t bufferDevice_ = 0;  // which device the buffer belongs to
};

using AudioClipHandle = std::shared_ptr<AudioClip>;

template <>
struct FieldTraits<AudioClipHandle> {
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(const Json& v, AudioClipHandle& out, FieldReader& r);
    static void Write(const AudioClipHandle& v, Json& out);
    static void Copy(const AudioClipHandle& source, AudioClipHandle& destination, const CloneMap&) {
        destination = source;
    }
};

namespace detail {

// Reads a clip's frames in order, a chunk at a time.
class ClipDecoder {
  public:
    virtual ~ClipDecoder() = default;
    // Up to `frames` interleaved frames into `out`; fewer only at the end, 0 past it.
    virtual int Read(int16_t* out, int frames) = 0;
    virtual bool Seek(int64_t frame) = 0;
};

// Ogg Vorbis through stb_vorbis.
struct VorbisInfo {
    int channels = 0;
    int sampleRate = 0;
    int64_t frames = 0;
};
bool ProbeVorbis(std::span<const uint8_t> bytes, VorbisInfo& info, std::string& error);
bool DecodeVorbis(std::span<const uint8_t> bytes, std::vector<int16_t>& samples, VorbisInfo& info,
                  std::string& error);
std::unique_ptr<ClipDecoder> OpenVorbis(std::span<const uint8_t> bytes);

// Every live clip, so closing the device can free their buffers.
void ForEachClip(void (*fn)(AudioClip&));

}  // namespace detail

}  // namespace engine
