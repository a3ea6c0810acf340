/*
 * Plays a generated clip through the UI on an offscreen GL surface and checks single pixels of the
 * result. The test writes the clip into a temporary content folder, puts a player on a canvas,
 * steps the world, draws, and samples the pixels read back. Those rows run bottom first, so a
 * larger y is higher on the screen. The first draw checks fit and orientation, the second that the
 * picture moves on with time.
 */
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/video/VideoTestWorld.h"
#include "tests/support/OffscreenGl.h"

namespace engine {
namespace {

using testing::Rgb;
using testing::VideoTestWorld;
using testing::WriteTheora;

using testing::OffscreenGl;

// RGBA rows bottom first, after clearing to mid grey and drawing the interface.
std::vector<uint8_t> Draw(OffscreenGl& gl, UiSystem& ui) {
    gl.Clear(0.5f, 0.5f, 0.5f);
    ui.Draw(gl.Width(), gl.Height());
    return gl.Read();
}

constexpr int kWidth = 640, kHeight = 360;

// The buffer must be kWidth pixels wide with four bytes each: (320, 240) starts at (240 * 640 +
// 320) * 4 = 615680.
Rgb At(const std::vector<uint8_t>& pixels, int x, int y) {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
    return {p[0], p[1], p[2]};
}

// Sums the three channel differences and allows less than 40 in all, because Theora is lossy and
// stores YCbCr, not RGB.
void ExpectColour(const std::vector<uint8_t>& pixels, int x, int y, Rgb want, const char* what) {
    Rgb a = At(pixels, x, y);
    EXPECT_LT(std::abs(a.r - want.r) + std::abs(a.g - want.g) + std::abs(a.b - want.b), 40)
        << what << ": saw " << int(a.r) << "," << int(a.g) << "," << int(a.b);
}

TEST(VideoPicture, ShowsTheFrameUprightInsideBlackBandsAndFollowsThePlayback) {
    OffscreenGl gl(kWidth, kHeight);
    if (!gl.Ok()) GTEST_SKIP() << "no offscreen GL 3.3 context: " << SDL_GetError();

    // Two seconds of a picture that is red over blue, then green over white from frame 24.
    testing::TheoraSpec spec;
    spec.frames = 48;
    spec.pixel = [](int frame, int, int y) {
        bool top = y < 24;
        if (frame < 24) return top ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
        return top ? Rgb{0, 255, 0} : Rgb{255, 255, 255};
    };
    VideoTestWorld t;
    t.Write("video/halves.ogv", WriteTheora(spec));
    auto* ui = t.world.AddSystem<UiSystem>(t.world, UiSettings{t.root, {kWidth, kHeight}});
    Object* canvas = t.world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->referenceResolution = {kWidth, kHeight};
    canvas->AddComponent<RectTransform>();
    // A square screen in the middle: the 4:3 picture fills its width, 240 x 180 between bands.
    Object* screen = t.world.CreateObject("Screen", canvas);
    // Off until the rect and the clip are set, so the player starts with both in place.
    screen->SetActive(false);
    auto* rect = screen->AddComponent<RectTransform>();
    rect->SetAnchorPoint(glm::vec2(0.0f));
    rect->pivot = glm::vec2(0.5f);
    rect->anchoredPosition = {320, 180};
    rect->sizeDelta = {240, 240};
    screen->AddComponent<VideoPlayer>()->clip = "video/halves.ogv";
    screen->SetActive(true);
    t.Step(0.1f);

    std::vector<uint8_t> pixels = Draw(gl, *ui);
    const Rgb black{0, 0, 0}, grey{128, 128, 128};
    // The picture covers y 90 to 270 inside a rect from 60 to 300, so 240 and 120 fall in its
    // halves, 285 and 75 in the bands. The rect ends at x 440, so 450 shows the clear colour.
    ExpectColour(pixels, 320, 180 + 60, {255, 0, 0}, "the top half (y up)");
    ExpectColour(pixels, 320, 180 - 60, {0, 0, 255}, "the bottom half");
    ExpectColour(pixels, 320, 180 + 105, black, "the band above the picture");
    ExpectColour(pixels, 320, 180 - 105, black, "the band below");
    ExpectColour(pixels, 320 + 130, 180, grey, "outside the rect");
    ExpectColour(pixels, 320 - 110, 180 + 60, {255, 0, 0}, "the picture spans the width");

    // At 24 frames a second this is frame 38, past the change at frame 24.
    t.Step(0.1f, 15);  // 1.6 s
    pixels = Draw(gl, *ui);
    ExpectColour(pixels, 320, 180 + 60, {0, 255, 0}, "the top half later");
    ExpectColour(pixels, 320, 180 - 60, {255, 255, 255}, "the bottom half later");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ui->ReleaseGraphics();
}

}  // namespace
}  // namespace engine
