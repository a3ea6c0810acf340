#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <random>
#include <string>
#include <vector>

#include "tests/engine/video/VideoTestWorld.h"
#include "tests/engine/video/fuzz/VideoFuzzTarget.h"

namespace engine {
namespace {

using testing::Rgb;

// Where each page starts and how long it is.
std::vector<std::pair<size_t, size_t>> PageSpans(const std::vector<uint8_t>& bytes) {
    std::vector<std::pair<size_t, size_t>> spans;
    for (size_t at = 0; at + 27 <= bytes.size();) {
        size_t header = 27 + bytes[at + 26], body = 0;
        for (size_t i = 0; i < bytes[at + 26]; ++i) body += bytes[at + 27 + i];
        spans.emplace_back(at, header + body);
        at += header + body;
    }
    return spans;
}

// Damaged copies whose pages still pass their checksums, so the damage reaches the Theora decoder
// itself (bytes of a frame or a header changed, as a bad copy or a faulty encoder would leave them).
TEST(VideoFuzzCorpus, DamageBehindGoodChecksumsIsRefusedOrDecodedNeverACrash) {
    testing::TheoraSpec spec;
    spec.frames = 16;
    spec.pixel = [](int frame, int x, int y) {
        return Rgb{static_cast<uint8_t>(x * 4 + frame * 8), static_cast<uint8_t>(y * 5),
                   static_cast<uint8_t>((x ^ y) * 4)};
    };
    const std::vector<uint8_t> good = testing::WriteTheora(spec);
    ASSERT_EQ(fuzz::CheckVideo(good.data(), good.size()), "");
    const auto spans = PageSpans(good);

    std::mt19937 random(20261226);
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> bytes = good;
        const auto [at, length] = spans[random() % spans.size()];
        const size_t header = 27 + bytes[at + 26];
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < flips; ++i) {
            // Mostly the body; now and then the page's own fields (granule, sequence, flags).
            size_t offset = random() % 4 == 0 ? 5 + random() % 17 : header + random() % (length - header);
            bytes[at + offset] ^= static_cast<uint8_t>(1 + random() % 255);
        }
        ogg_page page{bytes.data() + at, static_cast<long>(header), bytes.data() + at + header,
                      static_cast<long>(length - header)};
        ogg_page_checksum_set(&page);
        EXPECT_EQ(fuzz::CheckVideo(bytes.data(), bytes.size()), "") << "round " << round;
    }
}

}  // namespace
}  // namespace engine
