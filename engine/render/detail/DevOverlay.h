#pragma once
// Internal: the developer overlay (Dear ImGui through its SDL2 and OpenGL 3 backends).
#include <string>

namespace engine {
class Window;
struct RenderStats;
}  // namespace engine

namespace engine::detail {

class DevOverlay {
  public:
    explicit DevOverlay(Window& window);
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    bool Ready() const { return ready_; }
    void Draw(const RenderStats& stats, int width, int height);

  private:
    Window& window_;
    bool ready_ = false;
    void* context_ = nullptr;
};

}  // namespace engine::detail
