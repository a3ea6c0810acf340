/*
 * Steps a world by exact amounts and checks what a video player shows, when it reports its end and
 * what it logs. Most timing checks use a clip of twelve flat colours, so the colour in the middle
 * of the current picture tells which frame is up and thus where playback stands. Other tests feed
 * it damaged, foreign or absent files, built by small functions that each spoil a good video in
 * one way. The last one reads the UI mesh to check the size, place and content of the drawn
 * picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/video/VideoTestWorld.h"

namespace engine {
namespace {

using testing::FlatColour;
using testing::FlatSpec;
using testing::Rgb;
using testing::VideoTestWorld;
using testing::WriteTheora;

// The listener keeps this counter's address, so the counter must stay where it is for as long as
// the player can still report an end.
struct EndCounter {
    explicit EndCounter(VideoPlayer& player) {
        player.AddEndListener([this] { ++ends; });
    }
    int ends = 0;
};

// Which of the flat frames a picture shows, by its colour; -1 when none is near.
int FrameShown(VideoPlayer& player) {
    // Compares the middle pixel, away from the picture's edges. The two closest colours, black (4)
    // and dark grey (11), differ by 90 in total, so a limit of 30 can't match two frames.
    const VideoPlayer::Frame* frame = player.CurrentFrame();
    if (!frame) return -1;
    size_t middle = (static_cast<size_t>(frame->height / 2) * frame->width + frame->width / 2) * 4;
    for (int i = 0; i < 12; ++i) {
        Rgb c = FlatColour(i);
        if (std::abs(frame->rgba[middle] - c.r) + std::abs(frame->rgba[middle + 1] - c.g) +
                std::abs(frame->rgba[middle + 2] - c.b) <
            30)
            return i;
    }
    return -1;
}

TEST(VideoPlayer, EndsOnceAfterItsLengthOfRealTimeEvenWhenTheGameIsPaused) {
    VideoTestWorld t;
    t.Write("video/flat.ogv", WriteTheora(FlatSpec()));  // 12 frames at 24 fps: 0.5 s
    // With the game's clock stopped, playback can only move on by the unscaled step time.
    t.world.GetTime().SetTimeScale(0.0f);
    VideoPlayer* player = t.Player("video/flat.ogv");
    EndCounter counter(*player);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_DOUBLE_EQ(player->Length(), 0.5);
    // The first picture is there before any step has run.
    EXPECT_EQ(FrameShown(*player), 0);

    t.Step(0.1f, 4);
    EXPECT_EQ(counter.ends, 0);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(FrameShown(*player), 9);  // 0.4 s in
    t.Step(0.1f);
    EXPECT_EQ(counter.ends, 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(FrameShown(*player), 11);  // the last picture stays
    t.Step(0.1f, 10);
    EXPECT_EQ(counter.ends, 1);
}

// A frame lasts 1/24 s, about 0.042 s. Four steps of 0.01 s stay inside frame 0, the fifth reaches
// 0.05 s and frame 1, and 0.3 s * 24 = 7.2 gives frame 7.
TEST(VideoPlayer, KeepsToItsOwnFrameRate) {
    VideoTestWorld t;
    t.Write("video/flat.ogv", WriteTheora(FlatSpec()));
    VideoPlayer* player = t.Player("video/flat.ogv");
    // Frames shorter than the video's hold its picture...
    t.Step(0.01f, 4);
    EXPECT_EQ(FrameShown(*player), 0);
    t.Step(0.01f);
    EXPECT_EQ(FrameShown(*player), 1);
    // ...and a long one skips the pictures it passed.
    t.Step(0.25f);
    EXPECT_EQ(FrameShown(*player), 7);  // 0.3 s in
}

TEST(VideoPlayer, PauseHoldsAndStopGoesBackToTheStart) {
    VideoTestWorld t;
    t.Write("video/flat.ogv", WriteTheora(FlatSpec()));
    VideoPlayer* player = t.Player("video/flat.ogv");
    EndCounter counter(*player);
    // 0.125 s is exactly three frames and exact in binary, so the sums below land on frame
    // boundaries without rounding.
    t.Step(0.125f);
    player->Pause();
    t.Step(0.125f, 10);
    EXPECT_EQ(FrameShown(*player), 3);
    EXPECT_EQ(counter.ends, 0);
    // Resumes from the held 0.125 s; the ten paused steps (1.25 s) must not count, or the video
    // would be over.
    player->Play();
    t.Step(0.125f);
    EXPECT_EQ(FrameShown(*player), 6);
    player->Stop();
    EXPECT_DOUBLE_EQ(player->Time(), 0.0);
    player->Play();
    EXPECT_EQ(FrameShown(*player), 0);
    // After the stop the full 0.5 s has to run again: three steps reach 0.375 s, the fourth ends
    // it.
    t.Step(0.125f, 3);
    EXPECT_EQ(counter.ends, 0);
    t.Step(0.125f);
    EXPECT_EQ(counter.ends, 1);
}

TEST(VideoPlayer, ALoopingVideoStartsAgainAndNeverEnds) {
    VideoTestWorld t;
    t.Write("video/flat.ogv", WriteTheora(FlatSpec()));
    VideoPlayer* player = t.Player("video/flat.ogv", true);
    EndCounter counter(*player);
    t.Step(0.1f, 6);  // 0.6 s: 0.1 s into the second pass
    EXPECT_EQ(FrameShown(*player), 2);
    // Four more seconds are eight more passes of 0.5 s, none of which may report an end.
    t.Step(0.1f, 40);
    EXPECT_EQ(counter.ends, 0);
    EXPECT_TRUE(player->IsPlaying());
}

// One way to spoil a file. The function takes the good bytes by value, so each case starts from an
// intact copy, and some ignore it and build their own.
struct Damage {
    const char* name;
    std::vector<uint8_t> (*make)(std::vector<uint8_t> good);
    const char* why;  // in the log line
};

// Pictures of noise code to many pages, so the damage below lands among the frames.
std::vector<uint8_t> NoisyVideo() {
    testing::TheoraSpec spec;
    spec.frames = 24;
    spec.pixel = [](int frame, int x, int y) {
        // The sum stays below 68 million for a 64 x 48 picture and 24 frames, so it fits an int;
        // the multiplication is unsigned and may wrap. The result depends only on frame and
        // position, so each run makes the same pictures.
        uint32_t h = static_cast<uint32_t>(frame * 7919 + x * 104729 + y * 1299709) * 2654435761u;
        return Rgb{static_cast<uint8_t>(h >> 24), static_cast<uint8_t>(h >> 16),
                   static_cast<uint8_t>(h >> 8)};
    };
    return WriteTheora(spec);
}

// Offsets of the file's pages.
std::vector<size_t> Pages(const std::vector<uint8_t>& bytes) {
    // An Ogg page has 27 fixed bytes, the last of them a segment count, then one length byte per
    // segment, then the body. Two segments of 255 and 10 bytes make 27 + 2 + 265 = 294. It needs
    // an intact file, since the loop condition covers only the fixed bytes.
    std::vector<size_t> pages;
    for (size_t at = 0; at + 27 <= bytes.size();) {
        pages.push_back(at);
        size_t length = 27 + bytes[at + 26];
        for (int i = 0; i < bytes[at + 26]; ++i) length += bytes[at + 27 + i];
        at += length;
    }
    return pages;
}

// Removes one whole page, so the remaining pages still match their checksums and only the gap in
// the page sequence shows the loss. It needs at least three pages, so that a page follows the
// middle one.
std::vector<uint8_t> PageDropped(std::vector<uint8_t> bytes) {
    std::vector<size_t> pages = Pages(bytes);
    size_t middle = pages.size() / 2;
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(pages[middle]),
                bytes.begin() + static_cast<std::ptrdiff_t>(pages[middle + 1]));
    return bytes;
}
// The smallest possible cut: just the final page is incomplete.
std::vector<uint8_t> LastByteCut(std::vector<uint8_t> bytes) {
    bytes.pop_back();
    return bytes;
}
std::vector<uint8_t> CutInHalf(std::vector<uint8_t> bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}
// Leaves the 27 fixed bytes of the first page alone and inverts ten bytes after them, so the page
// is still recognised as Ogg but fails its checksum.
std::vector<uint8_t> HeaderBytesFlipped(std::vector<uint8_t> bytes) {
    for (size_t i = 30; i < 40; ++i) bytes[i] ^= 0xff;
    return bytes;
}
// A single changed bit is enough for the page's checksum to fail.
std::vector<uint8_t> MiddleByteFlipped(std::vector<uint8_t> bytes) {
    bytes[bytes.size() / 2] ^= 0x10;
    return bytes;
}
std::vector<uint8_t> Empty(std::vector<uint8_t>) {
    return {};
}
std::vector<uint8_t> NotOgg(std::vector<uint8_t>) {
    std::string text = "<html>not a video</html>\n";
    return {text.begin(), text.end()};
}
std::vector<uint8_t> NoVideoStream(std::vector<uint8_t>) {
    // Only the other stream's pages.
    std::vector<uint8_t> out;
    testing::detail::AppendOtherStreamPage(out, true, false);
    testing::detail::AppendOtherStreamPage(out, false, true);
    return out;
}

TEST(VideoPlayer, AFileThatCannotPlayIsLoggedOnceAndEndsAtOnce) {
    const Damage cases[] = {
        {"cut in half", CutInHalf, "cut short"},
        {"its last byte cut", LastByteCut, "cut short"},
        {"a page dropped", PageDropped, "pages of the video are missing"},
        {"header bytes flipped", HeaderBytesFlipped, "damaged Ogg data in the headers"},
        {"a byte flipped in the middle", MiddleByteFlipped, "damaged Ogg data"},
        {"empty", Empty, "empty"},
        {"not Ogg", NotOgg, "not an Ogg file"},
        {"no video stream", NoVideoStream, "no Theora"},
    };
    const std::vector<uint8_t> good = NoisyVideo();
    // With eight pages or more, the middle of the file lies well past the headers, and PageDropped
    // has a page after the middle one.
    ASSERT_GE(Pages(good).size(), 8u);
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        VideoTestWorld t;
        t.Write("video/bad.ogv", c.make(good));
        LogCapture log;
        VideoPlayer* player = t.Player("video/bad.ogv");
        EndCounter counter(*player);  // subscribed after the failed start, as a story does
        t.Step(0.02f);
        EXPECT_EQ(counter.ends, 1);
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_EQ(player->CurrentFrame(), nullptr);
        // Asserted, not expected, because the message below reads the first log line.
        ASSERT_EQ(log.Count("video/bad.ogv"), 1);
        EXPECT_TRUE(log.Contains(c.why)) << log.Lines()[0];
        // Further steps must not report the end again.
        t.Step(0.02f, 10);
        EXPECT_EQ(counter.ends, 1);
    }
}

TEST(VideoPlayer, AMissingFileOrAPathOutsideTheContentEndsAtOnce) {
    VideoTestWorld t;
    t.Write("secret.ogv", WriteTheora(FlatSpec()));
    // The four clips share one world, so players that failed earlier are stepped again; a count of
    // one also shows that those log nothing more.
    for (const char* clip : {"video/missing.ogv", "../secret.ogv", "/etc/passwd", ""}) {
        SCOPED_TRACE(clip);
        LogCapture log;
        VideoPlayer* player = t.Player(clip);
        EndCounter counter(*player);
        t.Step(0.02f);
        EXPECT_EQ(counter.ends, 1);
        EXPECT_EQ(player->Length(), 0.0);
        EXPECT_EQ(log.Count("[Video]"), 1);
    }
}

TEST(VideoPlayer, DrawsItsPictureWithItsShapeKeptInTheRect) {
    VideoTestWorld t;
    t.Write("video/flat.ogv", WriteTheora(FlatSpec()));  // 64 x 48: 4:3
    auto* ui = t.world.AddSystem<UiSystem>(t.world, UiSettings{t.root, {1280, 720}});
    Object* canvasObject = t.world.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<RectTransform>();

    struct Case {
        glm::vec2 size;
        glm::vec2 picture;  // the picture's size inside
    };
    // The smaller scale wins: a 400 x 400 rect allows 400 / 64 = 6.25 across and 8.33 down, an 800
    // x 300 rect 12.5 across and 6.25 down. Both give 400 x 300.
    for (const Case& c : {Case{{400, 400}, {400, 300}}, Case{{800, 300}, {400, 300}}}) {
        Object* o = t.world.CreateObject("Screen", canvasObject);
        o->SetActive(false);
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetAnchorPoint(glm::vec2(0.0f));
        rect->pivot = glm::vec2(0.5f);
        rect->anchoredPosition = {640, 360};
        rect->sizeDelta = c.size;
        o->AddComponent<VideoPlayer>()->clip = "video/flat.ogv";
        o->SetActive(true);
        t.Step(0.1f);

        UiMesh mesh;
        ui->BuildMesh(mesh);
        const UiBatch* picture = nullptr;
        // Keeps the last sprite batch that has something to draw.
        for (const UiBatch& b : mesh.Batches())
            if (b.texture.kind == UiTextureKind::Sprite && b.indexCount > 0) picture = &b;
        ASSERT_NE(picture, nullptr);
        // Six indices are two triangles, one quad.
        ASSERT_EQ(picture->indexCount, 6u);
        // Starts inside out, so the first corner replaces both bounds.
        glm::vec2 lo{1e9f}, hi{-1e9f};
        for (uint32_t i = 0; i < picture->indexCount; ++i) {
            glm::vec2 p = mesh.Vertices()[mesh.Indices()[picture->firstIndex + i]].position;
            lo = glm::min(lo, p), hi = glm::max(hi, p);
        }
        EXPECT_EQ(hi - lo, c.picture);
        EXPECT_EQ((lo + hi) * 0.5f, glm::vec2(640, 360));
        // The sprite holds the frame showing now (frame 2 at 0.1 s).
        const SpriteCache::Sprite& sprite = ui->Sprites().Get(picture->texture.id);
        ASSERT_EQ(sprite.width, 64);
        ASSERT_EQ(sprite.height, 48);
        EXPECT_NEAR(sprite.rgba[0], FlatColour(2).r, 10);
        EXPECT_NEAR(sprite.rgba[2], FlatColour(2).b, 10);
        // Takes this screen away before the next case looks for its own picture.
        t.world.Destroy(o);
        t.Step(0.01f);
    }
}

}  // namespace
}  // namespace engine
