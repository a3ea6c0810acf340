/*
 * Draws a small panel of frame statistics over the picture with Dear ImGui. The overlay has its
 * own ImGui context, and since ImGui works on one global current context, each method makes its
 * own current and puts back the one it found. Drawing does nothing if the backends did not start.
 * The window must outlive the overlay, which keeps a reference to it.
 */
#include "engine/render/detail/DevOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace engine::detail {

DevOverlay::DevOverlay(Window& window) : window_(window) {
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    context_ = context;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the executable
    ImGui::StyleColorsDark();
    // The backends attach to the current context, so it has to be set before this. If the SDL part
    // fails, the GL part is not tried.
    ready_ = ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.GlContext()) &&
             ImGui_ImplOpenGL3_Init(window.GlslVersion());
    if (!ready_) LogWarning("[Render] the developer overlay could not start");
    if (previous) ImGui::SetCurrentContext(previous);
}

DevOverlay::~DevOverlay() {
    auto* context = static_cast<ImGuiContext*>(context_);
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context);
    // The backends keep their data in the context, so they shut down while it is current and
    // before it is destroyed, in reverse order of their start.
    if (ready_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext(context);
    // If the overlay's own context was the current one, it is gone by now and must not be
    // restored.
    if (previous && previous != context) ImGui::SetCurrentContext(previous);
}

void DevOverlay::Draw(const RenderStats& stats, int width, int height) {
    if (!ready_) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(context_));
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // Follow the drawn target, which may be offscreen and not the window's size.
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // The SDL backend's new frame fills in the window's size and scale, so these overrides come
    // after it and before ImGui::NewFrame reads them. The size is already in pixels, hence a scale
    // of 1.
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                             ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("Developer", nullptr, flags)) {
        ImGui::Text("%.1f fps  %.2f ms", stats.framesPerSecond, stats.frameMilliseconds);
        ImGui::Text("physics %.2f ms", stats.physicsMilliseconds);
        ImGui::Text("draw calls %d  triangles %d", stats.drawCalls, stats.triangles);
        ImGui::Text("renderers %d  shadow casters %d", stats.renderersDrawn, stats.shadowCasters);
        ImGui::Text("%dx%d  %s", width, height, window_.Description().c_str());
    }
    // ImGui requires End for each Begin, even when Begin returned false, so it stands outside the
    // block.
    ImGui::End();
    ImGui::Render();
    // Renders into the framebuffer bound at this moment, so the caller must have bound the target
    // that width and height describe.
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (previous) ImGui::SetCurrentContext(previous);
}

}  // namespace engine::detail
