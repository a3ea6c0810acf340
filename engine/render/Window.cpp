/*
 * Opens an SDL window with a GL context and wraps the calls a frame loop needs. Create starts
 * video, then tries combinations of context kind and multisampling until one yields a context, and
 * describes what it got. Afterwards events raise a close flag that the owner polls, while sizes
 * are asked of SDL on each call rather than kept. The destructor gives back context, window and
 * video in that order, as each rests on the next.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {
namespace {

// SDL counts subsystem starts, so every window starts video once and quits it once.
bool StartVideo(bool hidden, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    error = SDL_GetError();
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // The fallback is skipped for a visible window, which would show nothing there, and when the
    // environment names a driver, so that an explicit choice is not overridden.
    if (!hidden || (driver && *driver)) return false;
    // No display: a hidden window can live on the offscreen driver (EGL on Mesa).
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    error += std::string("; offscreen: ") + SDL_GetError();
    return false;
}

void SetContextAttributes(bool gles, int msaa) {
    // SDL keeps these attributes globally between attempts. Without the reset, the
    // forward-compatible flag of a desktop attempt would carry over into the ES one.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    if (!gles) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaa > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaa > 0 ? msaa : 0);
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    std::string why;
    auto fail = [&](std::string message) -> std::unique_ptr<Window> {
        // Logged first, because the message is moved out on the next line.
        LogError("[Render] {}", message);
        if (error) *error = std::move(message);
        return nullptr;
    };
    if (!StartVideo(options.hidden, why)) return fail("no video: " + why);

    std::unique_ptr<Window> window(new Window());
    // From here on the destructor quits video, which pairs with the start above.
    window->ownsVideo_ = true;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::string attempts;
    // Desktop GL comes first, so ES is reached when that gave no context or when forceGles skips
    // it.
    for (bool gles : {false, true}) {
        if (!gles && options.forceGles) continue;
        for (int msaa : {options.msaaSamples, 0}) {
            // Must come before the window is created, since SDL picks the window's pixel format
            // from these attributes. For the same reason each attempt makes a new window.
            SetContextAttributes(gles, msaa);
            SDL_Window* handle =
                SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 std::max(options.width, 1), std::max(options.height, 1), flags);
            if (!handle) {
                attempts += std::string(gles ? " ES 3.0: " : " GL 3.3: ") + SDL_GetError();
                break;
            }
            SDL_GLContext context = SDL_GL_CreateContext(handle);
            if (!context) {
                attempts += std::string(gles ? " ES 3.0: " : " GL 3.3: ") + SDL_GetError();
                SDL_DestroyWindow(handle);
                // A failed context with multisampling is tried again with none. When the count was
                // already 0, a second pass would repeat the same attempt, so the loop ends.
                if (msaa == 0) break;
                continue;
            }
            window->window_ = handle;
            window->context_ = context;
            window->gles_ = gles;
            window->fullscreen_ = options.fullscreen;
            break;
        }
        // The break above leaves just the multisampling loop; this one stops the search before ES
        // replaces a working desktop context.
        if (window->context_) break;
    }
    if (!window->context_) {
        if (window->ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Video was just quit, so the flag is cleared to keep the destructor from quitting it a
        // second time.
        window->ownsVideo_ = false;
        return fail("no OpenGL 3.3 or OpenGL ES 3.0 context:" + attempts);
    }
    // Swap interval and GL strings need a current context; SDL_GL_CreateContext has made the new
    // one current.
    window->SetVsync(options.vsync);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    window->description_ = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
    const char* driver = SDL_GetCurrentVideoDriver();
    window->offscreen_ = driver && std::string_view(driver) == "offscreen";
    LogInfo("[Render] {} ({} video driver)", window->description_, driver ? driver : "?");
    return window;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        closeRequested_ = true;
        return true;
    }
    // SDL_QUIT concerns the whole program and is accepted above, but window events carry an id,
    // and those of other windows are left to their owners.
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) return false;
    // Raises a flag and destroys nothing; the owner decides when to close and may withdraw the
    // request with ClearCloseRequest.
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
    // Sizes are asked of SDL when needed, so a resize needs nothing more here.
    return true;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
    // Nothing shows an offscreen window, so nothing paces it: without a wait the driver queues
    // frames ahead (timings split into fast and stalled frames, and memory grows with the queue).
    if (offscreen_) glFinish();
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void Window::SetFullscreen(bool fullscreen) {
    // The flag follows SDL's success, so after a failed switch ToggleFullscreen still starts from
    // the real state.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = fullscreen;
    else
        LogWarning("[Render] fullscreen switch failed: {}", SDL_GetError());
}

void Window::SetVsync(bool on) {
    // Adaptive sync where the driver has it, so a late frame tears instead of halving the rate.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    // Reached when sync is off or when the driver refused the adaptive interval of -1; the latter
    // gets plain vsync.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// Mouse positions use these units, so reaching pixels takes the ratio to the drawable: 2560 over
// 1280 doubles them.
int Window::WindowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::WindowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

}  // namespace engine
