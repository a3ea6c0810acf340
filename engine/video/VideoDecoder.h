#pragma once
// Ogg Theora video decoded a frame at a time from the file's bytes (libtheoradec over libogg).
//
// Opening reads the whole file once: the Theora headers, every page's checksum and sequence, and
// its frames, so a damaged or cut-short file is refused before it plays and the length
// is known up front. Other streams in the file (sound) are skipped. Frames must be decoded in order
// (each one builds on the last); turning one into pixels is a separate, optional step, so frames
// that are never shown cost only their decoding.
//
//   std::string error;
//   auto video = VideoDecoder::Open(bytes, error);   // null, with `error` set, when unplayable
//   while (video->DecodeNext(error)) ConvertToRgba(video->Picture(), pixels);
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/YCbCr.h"

namespace engine {

struct VideoInfo {
    int width = 0;  ///< visible picture, pixels
    int height = 0;
    double framesPerSecond = 0.0;
    int64_t frameCount = 0;
    double pixelAspect = 1.0;  ///< width of a pixel over its height
    int chromaShiftX = 1, chromaShiftY = 1;
    double Length() const { return framesPerSecond > 0.0 ? frameCount / framesPerSecond : 0.0; }
    double DisplayAspect() const { return height > 0 ? width * pixelAspect / height : 1.0; }
};

class VideoDecoder {
  public:
    /// Larger pictures are refused: nothing the game ships is near it, and a damaged header must
    /// not make the decoder allocate gigabytes.
    static constexpr int kMaxSide = 4096;

    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    static std::unique_ptr<VideoDecoder> Open(std::vector<uint8_t> bytes, std::string& error);

    const VideoInfo& Info() const { return info_; }
    // Decodes the next frame. False at the end of the video (error empty) or on damaged data.
    bool DecodeNext(std::string& error);
    // The number of the last decoded frame, from 0; -1 before the first.
    int64_t FrameIndex() const { return frame_; }
    // The last decoded frame's planes, valid until the next DecodeNext or Rewind.
    YCbCrPicture Picture();
    // Back to before the first frame.
    bool Rewind(std::string& error);

  private:
    struct State;
    explicit VideoDecoder(std::vector<uint8_t> bytes);
    bool Start(std::string& error);
    bool Scan(std::string& error);

    std::vector<uint8_t> bytes_;
    std::unique_ptr<State> state_;
    VideoInfo info_;
    int64_t frame_ = -1;
};

}  // namespace engine
