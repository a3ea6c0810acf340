#pragma once
// What must hold for any bytes handed to the video decoder: it refuses them with a reason, or it
// decodes frames numbered 0, 1, 2... up to at most the count it promised, converting each, and
// stops with a reason if it stops short. Shared by the libFuzzer target and the suite's corpus test.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/video/VideoDecoder.h"

namespace engine::fuzz {

inline std::string CheckVideo(const uint8_t* data, size_t size) {
    std::string error;
    auto video = VideoDecoder::Open(std::vector<uint8_t>(data, data + size), error);
    if (!video) return error.empty() ? "refused without a reason" : std::string();
    const VideoInfo& info = video->Info();
    if (info.width <= 0 || info.height <= 0 || info.width > VideoDecoder::kMaxSide ||
        info.height > VideoDecoder::kMaxSide || info.frameCount <= 0 || !(info.framesPerSecond > 0.0))
        return "opened with an unplayable description";
    std::vector<uint8_t> rgba(static_cast<size_t>(info.width) * info.height * 4);
    int64_t frames = 0;
    while (video->DecodeNext(error)) {
        if (video->FrameIndex() != frames) return "frames out of order";
        if (++frames > info.frameCount) return "more frames than promised";
        YCbCrPicture picture = video->Picture();
        if (!picture.planes[0].data) return "a decoded frame without a picture";
        ConvertToRgba(picture, rgba.data());
    }
    if (error.empty() && frames != info.frameCount) return "fewer frames than promised, without a reason";
    return {};
}

}  // namespace engine::fuzz
