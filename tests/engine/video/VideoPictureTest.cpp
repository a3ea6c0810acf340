#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/video/VideoTestWorld.h"

namespace engine {
namespace {

using testing::Rgb;
using testing::VideoTestWorld;
using testing::WriteTheora;

// A hidden window's GL 3.3 core context drawing into a framebuffer of its own.
class OffscreenGl {
  public:
    OffscreenGl(int width, int height) : width_(width), height_(height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        window_ = SDL_CreateWindow("video", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (!context_) return;
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~OffscreenGl() {
        if (context_) {
            glDeleteRenderbuffers(1, &color_);
            glDeleteFramebuffers(1, &framebuffer_);
            SDL_GL_DeleteContext(context_);
        }
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool Ok() const { return ok_; }
    // RGBA rows bottom first, after clearing to mid grey and drawing.
    std::vector<uint8_t> Draw(UiSystem& ui) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ui.Draw(width_, height_);
        std::vector<uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

  private:
    int width_, height_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint framebuffer_ = 0, color_ = 0;
    bool ok_ = false;
};

constexpr int kWidth = 640, kHeight = 360;

Rgb At(const std::vector<uint8_t>& pixels, int x, int y) {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
    return {p[0], p[1], p[2]};
}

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
    screen->SetActive(false);
    auto* rect = screen->AddComponent<RectTransform>();
    rect->SetAnchorPoint(glm::vec2(0.0f));
    rect->pivot = glm::vec2(0.5f);
    rect->anchoredPosition = {320, 180};
    rect->sizeDelta = {240, 240};
    screen->AddComponent<VideoPlayer>()->clip = "video/halves.ogv";
    screen->SetActive(true);
    t.Step(0.1f);

    std::vector<uint8_t> pixels = gl.Draw(*ui);
    const Rgb black{0, 0, 0}, grey{128, 128, 128};
    ExpectColour(pixels, 320, 180 + 60, {255, 0, 0}, "the top half (y up)");
    ExpectColour(pixels, 320, 180 - 60, {0, 0, 255}, "the bottom half");
    ExpectColour(pixels, 320, 180 + 105, black, "the band above the picture");
    ExpectColour(pixels, 320, 180 - 105, black, "the band below");
    ExpectColour(pixels, 320 + 130, 180, grey, "outside the rect");
    ExpectColour(pixels, 320 - 110, 180 + 60, {255, 0, 0}, "the picture spans the width");

    t.Step(0.1f, 15);  // 1.6 s
    pixels = gl.Draw(*ui);
    ExpectColour(pixels, 320, 180 + 60, {0, 255, 0}, "the top half later");
    ExpectColour(pixels, 320, 180 - 60, {255, 255, 255}, "the bottom half later");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    ui->ReleaseGraphics();
}

}  // namespace
}  // namespace engine
