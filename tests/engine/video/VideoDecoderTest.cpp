#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/video/VideoDecoder.h"
#include "tests/engine/video/VideoTestWorld.h"

namespace engine {
namespace {

using testing::FlatColour;
using testing::FlatSpec;
using testing::Rgb;
using testing::TheoraSpec;
using testing::WriteTheora;

// Lossy coding and the round trip through studio-range colour move flat colours a little.
constexpr int kTolerance = 10;

void ExpectEveryPixel(const std::vector<uint8_t>& rgba, Rgb want, const std::string& what) {
    int worst = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        worst = std::max({worst, std::abs(rgba[i] - want.r), std::abs(rgba[i + 1] - want.g),
                          std::abs(rgba[i + 2] - want.b)});
        ASSERT_EQ(rgba[i + 3], 255);
    }
    EXPECT_LE(worst, kTolerance) << what;
}

struct FormatCase {
    const char* name;
    th_pixel_fmt format;
    int pictureX, pictureY, width, height;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class DecodedColours : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DecodedColours, EachFrameShowsItsOwnColour) {
    const FormatCase& c = GetParam();
    TheoraSpec spec = FlatSpec();
    spec.format = c.format;
    spec.pictureX = c.pictureX;
    spec.pictureY = c.pictureY;
    spec.width = c.width;
    spec.height = c.height;
    std::string error;
    auto video = VideoDecoder::Open(WriteTheora(spec), error);
    ASSERT_TRUE(video) << error;
    const VideoInfo& info = video->Info();
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    EXPECT_EQ(info.frameCount, 12);
    EXPECT_DOUBLE_EQ(info.framesPerSecond, 24.0);
    EXPECT_DOUBLE_EQ(info.Length(), 0.5);

    std::vector<uint8_t> rgba(static_cast<size_t>(c.width) * c.height * 4);
    for (int frame = 0; frame < 12; ++frame) {
        ASSERT_TRUE(video->DecodeNext(error)) << "frame " << frame << ": " << error;
        EXPECT_EQ(video->FrameIndex(), frame);
        ConvertToRgba(video->Picture(), rgba.data());
        ExpectEveryPixel(rgba, FlatColour(frame), "frame " + std::to_string(frame));
    }
    EXPECT_FALSE(video->DecodeNext(error));
    EXPECT_EQ(error, "");

    // Rewinding plays the same pictures again from the first.
    ASSERT_TRUE(video->Rewind(error)) << error;
    ASSERT_TRUE(video->DecodeNext(error));
    EXPECT_EQ(video->FrameIndex(), 0);
    ConvertToRgba(video->Picture(), rgba.data());
    ExpectEveryPixel(rgba, FlatColour(0), "after rewinding");
}

const FormatCase kFormats[] = {{"Yuv420", TH_PF_420, 0, 0, 64, 48},
                               {"Yuv422", TH_PF_422, 0, 0, 64, 48},
                               {"Yuv444", TH_PF_444, 0, 0, 64, 48},
                               {"Yuv420Offset", TH_PF_420, 6, 4, 50, 30},
                               {"Yuv444Offset", TH_PF_444, 5, 3, 41, 27}};

INSTANTIATE_TEST_SUITE_P(Formats, DecodedColours, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

class PictureRegion : public ::testing::TestWithParam<FormatCase> {};

// Smooth ramps across the picture, so a picture read from the wrong place in the coded frame (or
// colour read from the wrong place in its plane) is off by far more than the codec's error.
TEST_P(PictureRegion, ShowsThePictureWhereTheCodedFramePlacedIt) {
    const FormatCase& c = GetParam();
    TheoraSpec spec;
    spec.frames = 1;
    spec.format = c.format;
    spec.pictureX = c.pictureX;
    spec.pictureY = c.pictureY;
    spec.width = c.width;
    spec.height = c.height;
    spec.pixel = [](int, int x, int y) {
        return Rgb{static_cast<uint8_t>(40 + 3 * x), static_cast<uint8_t>(40 + 4 * y), 128};
    };
    std::string error;
    auto video = VideoDecoder::Open(WriteTheora(spec), error);
    ASSERT_TRUE(video) << error;
    ASSERT_TRUE(video->DecodeNext(error)) << error;
    std::vector<uint8_t> rgba(static_cast<size_t>(c.width) * c.height * 4);
    ConvertToRgba(video->Picture(), rgba.data());
    int worst = 0;
    // The edges are left out: the coder smooths the border it adds around the picture into them.
    for (int y = 2; y < c.height - 2; ++y) {
        for (int x = 2; x < c.width - 2; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * c.width + x) * 4];
            worst = std::max(
                {worst, std::abs(p[0] - (40 + 3 * x)), std::abs(p[1] - (40 + 4 * y)), std::abs(p[2] - 128)});
        }
    }
    EXPECT_LE(worst, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureRegion, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VideoDecoder, SkipsStreamsThatAreNotVideo) {
    TheoraSpec spec = FlatSpec();
    spec.withOtherStream = true;
    std::string error;
    auto video = VideoDecoder::Open(WriteTheora(spec), error);
    ASSERT_TRUE(video) << error;
    EXPECT_EQ(video->Info().frameCount, 12);
    int frames = 0;
    while (video->DecodeNext(error)) ++frames;
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(error, "");
}

TEST(VideoDecoder, PicturesThatMoveAreDecodedInOrder) {
    // A bar that moves a pixel a frame: every frame but the first is coded against the last.
    TheoraSpec spec;
    spec.frames = 30;
    spec.pixel = [](int frame, int x, int) { return x == frame ? Rgb{255, 255, 255} : Rgb{0, 0, 0}; };
    std::string error;
    auto video = VideoDecoder::Open(WriteTheora(spec), error);
    ASSERT_TRUE(video) << error;
    std::vector<uint8_t> rgba(64 * 48 * 4);
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_TRUE(video->DecodeNext(error)) << error;
        ConvertToRgba(video->Picture(), rgba.data());
        // The brightest column of the middle row is where the bar is.
        int best = 0;
        for (int x = 1; x < 64; ++x)
            if (rgba[(24 * 64 + x) * 4] > rgba[(24 * 64 + best) * 4]) best = x;
        EXPECT_EQ(best, frame);
    }
}

}  // namespace
}  // namespace engine
