#pragma once
// The game's window and its GL context: OpenGL 3.3 core where the driver has it, else OpenGL ES
// 3.0 (phones, TV boxes), with one shader source for both. Works without a display through SDL's
// offscreen driver (SDL_VIDEODRIVER=offscreen) on Mesa's software renderer.
//
// The input module pumps SDL events; it hands each one to HandleEvent so the window learns of
// resizes and close requests. After each frame, SwapBuffers shows it.
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Tavo";
    int width = 1280;  ///< window size in screen coordinates
    int height = 720;
    bool fullscreen = false;  ///< desktop-resolution fullscreen
    bool resizable = true;
    bool hidden = false;     ///< no visible window: tests, screenshots, benchmarks
    bool vsync = true;       ///< wait for the display; off measures raw speed
    int msaaSamples = 0;     ///< multisampling of the window's framebuffer; costly on software GL
    bool forceGles = false;  ///< skip desktop GL (try the phone path on a desktop)
};

class Window {
  public:
    // Null (with `error`) when no window or no GL context can be made. A hidden window falls back
    // to SDL's offscreen driver when the default video driver cannot start (no display).
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Resizes, close requests. Returns true when the event was about this window.
    bool HandleEvent(const SDL_Event& event);
    // Shows the frame. On the offscreen driver it also waits for the frame to finish.
    void SwapBuffers();
    void MakeCurrent();

    bool CloseRequested() const { return closeRequested_; }
    void ClearCloseRequest() { closeRequested_ = false; }
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool IsFullscreen() const { return fullscreen_; }
    void SetVsync(bool on);

    // Pixels of the drawable (larger than the window size on high-DPI screens).
    int DrawableWidth() const;
    int DrawableHeight() const;
    // Screen coordinates, as SDL reports mouse and touch positions.
    int WindowWidth() const;
    int WindowHeight() const;

    bool IsGles() const { return gles_; }
    // "#version 330 core" or "#version 300 es" (what ImGui's backend and our shaders are built for).
    const char* GlslVersion() const { return gles_ ? "#version 300 es" : "#version 330 core"; }
    const std::string& Description() const { return description_; }  // GL version and renderer
    SDL_Window* Handle() const { return window_; }
    void* GlContext() const { return context_; }

  private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    bool fullscreen_ = false;
    bool closeRequested_ = false;
    bool ownsVideo_ = false;
    bool offscreen_ = false;  // SDL's offscreen driver: no display paces the frames
    std::string description_;
};

}  // namespace engine
