#pragma once
// The user interface system: each frame it lays out every canvas, runs the current event system
// on the frame's input and fades control colours, all on real time so menus work while the game
// is paused, and all headless too. Draw() renders every canvas (and the on-screen touch controls
// on top) with its own small batch renderer; it needs a current GL context and is called by the
// application after the 3D scene, never headless.
//
//   auto* ui = world.AddSystem<UiSystem>(world, UiSettings{contentRoot, {width, height}});
//   ...each frame, after the scene: ui->Draw(drawableWidth, drawableHeight);
//   ...before the GL context goes: ui->ReleaseGraphics();
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class World;
class Canvas;
class EventSystem;
class RectTransform;
class ScrollView;
class UiRenderer;
class Graphic;
class TouchControl;

struct UiSettings {
    std::filesystem::path contentRoot;      ///< where sprites and shipped fonts are found
    glm::vec2 screenSize{1280.0f, 720.0f};  ///< layout size until the first Draw (headless: always)
    /// searched for fonts after the content's fonts folder (FontLibrary::SystemFoldersFromSettings)
    std::vector<std::filesystem::path> systemFontFolders = FontLibrary::DesktopFontFolders();
};

class UiSystem : public System {
  public:
    explicit UiSystem(World& world, UiSettings settings = {});
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Of(World& world);

    int Priority() const override { return 100; }
    void BeforeUpdate() override;
    void ComponentEnabled(Component& component) override;
    void ComponentDisabled(Component& component) override;

    // Renders into the bound framebuffer, `width` x `height` pixels.
    void Draw(int width, int height);
    // Frees the GL objects; call while the context is still current.
    void ReleaseGraphics();

    void SetScreenSize(glm::vec2 pixels) { screenSize_ = glm::max(pixels, glm::vec2(1.0f)); }
    glm::vec2 ScreenSize() const { return screenSize_; }
    FontLibrary& Fonts() { return fonts_; }
    SpriteCache& Sprites() { return sprites_; }
    EventSystem* CurrentEventSystem() const;

    // Lays out every canvas now (also done each frame).
    void Layout();
    // Builds what Draw would render, without GL.
    void BuildMesh(UiMesh& out);

    struct Hit {
        RectTransform* rect = nullptr;
        Selectable* control = nullptr;  // the enabled control the hit belongs to, if any
        Canvas* canvas = nullptr;
        glm::vec2 canvasPoint{0.0f};
    };
    // The topmost element under a normalised window point (y down) that takes pointers.
    std::optional<Hit> Raycast(glm::vec2 windowPoint) const;
    // Where navigation goes from a control (nullptr: nowhere).
    Selectable* FindNavigationTarget(const Selectable& from, MoveDirection direction) const;
    // The top-left navigable control, on the given canvas if it has one.
    Selectable* FirstNavigable(const Canvas* canvas = nullptr) const;
    float ShortSidePixels() const { return std::min(screenSize_.x, screenSize_.y); }

  private:
    struct Entry {
        RectTransform* rect;
        int canvas;
    };
    struct Frame {
        glm::vec2 parentMin, parentMax;  // parent rect in its own units
        glm::vec2 scale, offset;         // parent units to canvas units
        bool clipped;
        UiRect clip;
    };
    void LayoutNode(Object& object, const Frame& frame, int canvasIndex);
    int CanvasIndexOf(const RectTransform& rect) const;
    UiRect PixelRect(const RectTransform& rect) const;
    void BuildTouchControls(UiMesh& mesh);

    World& world_;
    UiSettings settings_;
    glm::vec2 screenSize_;
    FontLibrary fonts_;
    SpriteCache sprites_;
    std::unique_ptr<UiRenderer> renderer_;
    UiMesh mesh_;

    // The enabled canvases and scroll views in creation order, as the world reports them.
    ComponentList<Canvas> liveCanvases_;
    ComponentList<ScrollView> liveScrollViews_;
    std::vector<Canvas*> canvases_;  // this frame's, in draw order
    std::vector<Entry> entries_;     // draw order
    std::vector<std::pair<Selectable*, int>> selectables_;
    std::vector<ScrollView*> scrollViews_;
    std::vector<RectTransform*> clipRects_;  // viewports that clip what is below them
    std::vector<Selectable*> scratch_;
    mutable std::vector<Selectable*> raycastScratch_;
    std::vector<Graphic*> graphicScratch_;
    std::vector<TouchControl*> touchScratch_;
    Ref<EventSystem> events_;
    bool warnedEvents_ = false;
};

}  // namespace engine
