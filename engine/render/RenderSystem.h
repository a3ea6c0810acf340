#pragma once
// Draws a world: every enabled camera in depth order (sky or colour clear, opaque meshes, then
// blended meshes, particles and 3D text back to front), a directional light with a shadow map that
// follows the main camera, ambient light, linear fog, debug lines, then the overlays (the user
// interface) and the developer overlay. Objects under an Interpolated component are drawn between
// their last two physics steps.
//
// Set-up (the window first, and the world torn down before it):
//   auto window = Window::Create({.title = "Tavo"});
//   World world;
//   world.AddSystem<VisibilitySystem>(world);          // headless runs too
//   auto* render = world.AddSystem<RenderSystem>(world, *window);
//   ... each frame: world.Step(dt); window->SwapBuffers();
// Tests draw offscreen: SetOffscreenSize(w, h), step, then ReadPixels().
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class World;
class Window;
class Scene;
class Camera;
class VisibilitySystem;
namespace detail {
struct CameraView;
struct DrawItem;
struct Run;
}  // namespace detail

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int renderersDrawn = 0;  // renderers visible to some camera
    int shadowCasters = 0;
    float frameMilliseconds = 0.0f;    // real time between the last two frames
    float framesPerSecond = 0.0f;      // smoothed
    float physicsMilliseconds = 0.0f;  // as reported by SetPhysicsMilliseconds
    float submitMilliseconds = 0.0f;   // main thread's time drawing the last frame, waits included
};

class RenderSystem : public System {
  public:
    RenderSystem(World& world, Window& window);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    int Priority() const override { return 1000; }
    void BeforePhysicsStep() override;
    void AfterPhysicsStep() override;
    void SceneLoaded(Scene& scene) override;
    void Render() override;

    // Where frames go: an offscreen target of that size, or the window again with (0, 0).
    void SetOffscreenSize(int width, int height);
    int TargetWidth() const;
    int TargetHeight() const;

    // The last frame drawn, top row first. From the window this must come before SwapBuffers.
    Bitmap ReadPixels();
    // Draws the current state again into an offscreen target `supersample` times the size and
    // returns it filtered down to the target size. The developer overlay is left out.
    Bitmap CaptureFrame(int supersample = 1);
    bool SaveScreenshot(const std::filesystem::path& path);
    // The screenshot key: a 2x supersampled PNG in ScreenshotFolder(); the file written, if any.
    std::optional<std::filesystem::path> SaveSupersampledScreenshot();

    // Shadow edges from four filtered lookups instead of one. On by default on GPUs, off on software
    // renderers (Mesa's llvmpipe), where the lookups cost a third of the frame.
    void SetSoftShadows(bool soft);
    bool SoftShadows() const;

    // The 3D view's resolution as a share of the target's, 0.25..1; the interface is always drawn
    // at full resolution over it, and screenshots at full resolution. 0 chooses automatically: on
    // phones, TV boxes and software GL, where pixels are what a frame costs, the 3D view is kept to
    // about 1280x720 pixels (never below half the target's size); elsewhere full resolution.
    void SetRenderScale(float scale);
    float RenderScale() const;  // the scale in use for the current target

    // The shadow map's texels per side as last drawn (0 before the first shadowed frame): the
    // light's resolution, capped per device class (software GL 512, GLES 1024).
    int ShadowMapSize() const;
    // How often the map of still shadow casters was redrawn: when the shadow window moves to
    // another cell, or a still caster moves, appears or goes.
    int StaticShadowRedraws() const;

    // The scene look. The active scene's settings are applied when it loads.
    const RenderSettings& Settings() const { return settings_; }
    void SetSettings(const RenderSettings& settings) { settings_ = settings; }

    // Drawn after the scene, in the order added, with the target size in pixels (the UI).
    int AddOverlay(std::function<void(int width, int height)> draw);
    void RemoveOverlay(int id);

    DebugDraw& Debug() { return debug_; }

    void SetDevOverlayVisible(bool visible);
    void ToggleDevOverlay() { SetDevOverlayVisible(!devOverlayVisible_); }
    bool DevOverlayVisible() const { return devOverlayVisible_; }
    void SetPhysicsMilliseconds(float milliseconds) { stats_.physicsMilliseconds = milliseconds; }
    const RenderStats& Stats() const { return stats_; }

    // Where between the last two physics steps this frame is drawn, 0..1.
    float InterpolationBlend() const;
    Window& GetWindow() { return window_; }
    // False when the GL resources could not be made (the reason was logged); nothing is drawn then.
    bool Ready() const;

  private:
    struct Impl;
    // One frame, as a sequence of named passes.
    void DrawFrame(unsigned framebuffer, int width, int height, bool withDevOverlay, float scale);
    void ApplyInterpolation();
    void CollectCameras();
    void DrawShadowMap(int width, int height);
    void DrawCamera(Camera& camera, unsigned target, int width, int height);
    void CollectDropShadows(const detail::CameraView& view);
    void CollectVisible(const detail::CameraView& view);
    bool ApplySurface(const detail::CameraView& view, const detail::DrawItem& item);
    void DrawMeshRun(const detail::CameraView& view, const std::vector<detail::DrawItem>& items,
                     const detail::Run& run);
    void DrawOpaque(const detail::CameraView& view);
    void DrawHidden(const detail::CameraView& view);
    void DrawSky(const detail::CameraView& view);
    void DrawTransparent(const detail::CameraView& view);
    void DrawParticles(const detail::CameraView& view, const detail::DrawItem& item);
    void DrawDebugLines(const detail::CameraView& view);
    void DrawOverlays(unsigned framebuffer, int width, int height, bool withDevOverlay);

    World& world_;
    Window& window_;
    VisibilitySystem* visibility_ = nullptr;  // keeps the world's renderers, cameras and lights
    std::unique_ptr<Impl> impl_;
    RenderSettings settings_;
    DebugDraw debug_;
    RenderStats stats_;
    std::vector<std::pair<int, std::function<void(int, int)>>> overlays_;
    int nextOverlayId_ = 1;
    bool devOverlayVisible_ = false;
};

}  // namespace engine
