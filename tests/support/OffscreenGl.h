#pragma once
// A hidden window with a GL 3.3 core context and a framebuffer of its own, for tests that draw and
// read the pixels back. Without a display or a GL driver Ok() is false and the test skips.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace engine::testing {

class OffscreenGl {
  public:
    OffscreenGl(int width, int height) : width_(width), height_(height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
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
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool Ok() const { return ok_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void Clear(float r = 0.0f, float g = 0.0f, float b = 0.0f) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // RGBA rows bottom first, as GL reads them.
    std::vector<uint8_t> Read() {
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

}  // namespace engine::testing
