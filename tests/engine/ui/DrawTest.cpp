/*
 * Checks drawing at two levels: the triangles that BuildMesh produces, which need no GL context,
 * and the pixels that Draw leaves in an offscreen buffer. The mesh tests set up components, build,
 * and compare areas, corners and texture coordinates in canvas units. The picture tests clear,
 * draw and read back, then use Find to measure the pixels of one colour, so shapes in one picture
 * are told apart by colour. They run at 640 x 360, where a canvas unit is half a pixel, and are
 * skipped without a context.
 */
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/TouchManager.h"
#include "engine/input/TouchStick.h"
#include "tests/engine/ui/UiTestWorld.h"
#include "tests/support/OffscreenGl.h"

namespace engine {
namespace {

using testing::UiTestWorld;

// Adds up half the cross product of two edges for each index triple. The absolute value makes
// winding irrelevant, but triangles that overlap are counted twice, so a matching total also
// speaks against doubled geometry.
float MeshArea(const UiMesh& mesh) {
    float area = 0.0f;
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    // Written as i + 2 < size because size - 2 would wrap around on an empty index list.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        glm::vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(ImageMesh, FillsCoverTheirShareOfTheRect) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
    };
    // Radial amounts that end at an edge middle or a corner, where the share of the turn is the
    // share of the area.
    const Case cases[] = {{FillMethod::Horizontal, 0, 0.3f}, {FillMethod::Vertical, 1, 0.75f},
                          {FillMethod::Radial360, 0, 0.25f}, {FillMethod::Radial360, 2, 0.625f},
                          {FillMethod::Radial360, 3, 1.0f},  {FillMethod::Radial360, 1, 0.0f}};
    UiTestWorld t;
    auto* image = t.Rect("Dial", {640, 360}, {200, 100})->GetObject().AddComponent<Image>();
    image->imageType = ImageType::Filled;
    // One mesh serves all the cases, which works only because BuildMesh replaces the old contents
    // and does not append.
    UiMesh mesh;
    for (const auto& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        t.ui->BuildMesh(mesh);
        // From the centre, the piece between an edge middle and the next corner is an eighth of
        // the area, 2500 here. An amount of 0.625 is five such pieces, 12500.
        EXPECT_NEAR(MeshArea(mesh), 200.0f * 100.0f * c.amount, 1.0f)
            << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
    // A quarter turn clockwise from the bottom covers the bottom-left quarter of the rect.
    image->fillMethod = FillMethod::Radial360;
    image->fillOrigin = 0;
    image->fillAmount = 0.25f;
    t.ui->BuildMesh(mesh);
    // The centre of the rect is (640, 360). Together with the area check above for the same
    // settings, this fixes which quarter is filled.
    for (const auto& v : mesh.Vertices()) {
        EXPECT_LE(v.position.x, 640.0f + 1e-3f);
        EXPECT_LE(v.position.y, 360.0f + 1e-3f);
    }
}

TEST(ImageMesh, SlicedBordersKeepTheirSizeAndShrinkInSmallRects) {
    UiTestWorld t;
    RectTransform* rect = t.Rect("Panel", {640, 360}, {300, 120});
    auto* image = rect->GetObject().AddComponent<Image>();
    image->sprite = "ui/button.png";  // 64 x 64
    image->imageType = ImageType::Sliced;
    image->border = glm::vec4(16.0f);
    UiMesh mesh;
    t.ui->BuildMesh(mesh);
    // Three by three patches, each a quad of two triangles, make 54 indices.
    ASSERT_EQ(mesh.Indices().size(), 9u * 6u);
    const auto& v = mesh.Vertices();
    // The bottom-left corner quad: 16 units on screen, the sprite's first quarter in texture.
    EXPECT_EQ(v[0].position, glm::vec2(490, 300));
    EXPECT_EQ(v[2].position, glm::vec2(506, 316));
    // The border is 16 of the sprite's 64 pixels, so u is 0.25. Texture v runs down from the top,
    // so 16 up from the bottom is 0.75.
    EXPECT_NEAR(v[2].uv.x, 0.25f, 1e-6f);
    EXPECT_NEAR(v[2].uv.y, 0.75f, 1e-6f);
    EXPECT_NEAR(MeshArea(mesh), 300.0f * 120.0f, 0.5f);

    // Two borders of 16 need 32 units but only 20 are there, so each shrinks to 10 and they meet
    // in the middle.
    rect->sizeDelta = {20, 20};  // smaller than both borders
    t.ui->BuildMesh(mesh);
    EXPECT_EQ(mesh.Vertices()[2].position - mesh.Vertices()[0].position, glm::vec2(10, 10));

    image->sprite = "../outside.png";  // content never reaches outside its folder
    LogCapture log;
    t.ui->BuildMesh(mesh);
    EXPECT_TRUE(log.Contains("not a path inside the content folder"));
    // A single quad, although the image type is still Sliced.
    EXPECT_EQ(mesh.Indices().size(), 6u);  // the plain colour instead
}

TEST(TouchControlsMesh, StickDrawsItsRingAndKnobWhereTheFingerIsAndNothingWhenHidden) {
    UiTestWorld t;
    Object* padlink = t.world.CreateObject("Padlink");
    auto* manager = padlink->AddComponent<TouchManager>();
    // Without this the controls might start out hidden and the mesh below would lack them.
    manager->startHidden = false;
    auto* stick = t.world.CreateObject("TouchStickControl", padlink)->AddComponent<TouchStick>();
    stick->ringIdleSprite = stick->ringBusySprite = "ui/stick_ring.png";
    stick->knobIdleSprite = "ui/stick_knob.png";
    stick->knobBusySprite = "ui/stick_knob.png";
    glm::vec2 at{0.25f, 0.5f};  // window coordinates, y down
    testing::InputTestWorld::Finger(SDL_FINGERDOWN, 1, at.x, at.y);
    t.Step();
    UiMesh mesh;
    t.ui->BuildMesh(mesh);
    // Two quads of four vertices: the ring comes first at 0 to 3, then the knob at 4 to 7.
    // Vertices 0 and 2 of a quad are opposite corners.
    ASSERT_EQ(mesh.Vertices().size(), 8u);
    // The radius is a fraction of the window's height, so it is scaled by 720 and not by the
    // width.
    float ring = stick->radius * 720.0f;
    glm::vec2 center{0.25f * 1280.0f, 0.5f * 720.0f};
    EXPECT_EQ((mesh.Vertices()[0].position + mesh.Vertices()[2].position) * 0.5f, center);
    EXPECT_NEAR(mesh.Vertices()[2].position.x - mesh.Vertices()[0].position.x, 2 * ring, 1e-3f);
    EXPECT_NEAR(mesh.Vertices()[6].position.x - mesh.Vertices()[4].position.x, 2 * ring * stick->knobSize,
                1e-3f);

    stick->ringIdleSprite = stick->ringBusySprite = stick->knobIdleSprite = stick->knobBusySprite = "";
    t.ui->BuildMesh(mesh);
    EXPECT_TRUE(mesh.Vertices().empty());  // invisible, though it still works
    EXPECT_TRUE(stick->IsBusy());

    stick->ringIdleSprite = "ui/stick_ring.png";
    manager->HideControls();
    t.ui->BuildMesh(mesh);
    EXPECT_TRUE(mesh.Vertices().empty());
}

using testing::OffscreenGl;

struct Ink {
    int count = 0;
    // The extremes are swapped at the start so that the first match sets both. If nothing matches,
    // min stays above max and count stays 0.
    glm::ivec2 min{1 << 30}, max{-1};
};

// Pixels in [lo, hi) (y up) that pass `test`.
template <typename Test>
Ink Find(const std::vector<uint8_t>& pixels, int width, glm::ivec2 lo, glm::ivec2 hi, Test test) {
    Ink ink;
    for (int y = lo.y; y < hi.y; ++y)
        for (int x = lo.x; x < hi.x; ++x) {
            // Pixels are four bytes each, row by row from the bottom. The width is that of the
            // whole picture even when a small region is searched, and the region must lie inside
            // the picture because nothing here clamps it.
            const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            if (!test(p[0], p[1], p[2])) continue;
            ++ink.count;
            ink.min = glm::min(ink.min, glm::ivec2(x, y));
            ink.max = glm::max(ink.max, glm::ivec2(x, y));
        }
    return ink;
}

TEST(Picture, LabelTextAndImagesAreDrawnWhereTheyBelong) {
    constexpr int kWidth = 640, kHeight = 360;
    OffscreenGl gl(kWidth, kHeight);
    if (!gl.Ok()) GTEST_SKIP() << "no offscreen GL 3.3 context: " << SDL_GetError();

    UiTestWorld t;
    t.canvas->referenceResolution = {1280, 720};  // drawn at half size: 0.5 pixels per unit
    RectTransform* labelRect = t.Rect("Label", {640, 360}, {600, 160});
    auto* label = labelRect->GetObject().AddComponent<Text>();
    label->text = "HELLO";
    label->fontSize = 96;
    label->alignment = TextAlignment::MiddleCenter;
    label->color = {1, 1, 1, 1};
    auto* box = t.Rect("Box", {150, 150}, {100, 100})->GetObject().AddComponent<Image>();
    box->color = {1, 0, 0, 1};
    auto* sprite = t.Rect("Sprite", {1100, 600}, {128, 128})->GetObject().AddComponent<Image>();
    sprite->sprite = "ui/button.png";
    sprite->color = {0, 1, 0, 1};
    t.Step();

    gl.Clear();
    t.ui->Draw(kWidth, kHeight);
    // Stops here on a GL error, since the pixel checks would say little after a failed draw.
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    auto pixels = gl.Read();
    // The limits leave slack for edges blended with the background and keep the three colours from
    // matching each other's pixels.
    auto white = [](int r, int g, int b) { return r > 160 && g > 160 && b > 160; };
    auto red = [](int r, int g, int b) { return r > 200 && g < 40 && b < 40; };
    auto green = [](int r, int g, int b) { return g > 150 && r < 60 && b < 60; };

    // The label's ink lies inside its rect (320 x 180 .. at half scale), centred, as wide as laid out.
    Ink text = Find(pixels, kWidth, {0, 0}, {kWidth, kHeight}, white);
    // The label's 600 x 160 rect at (640, 360) becomes x 170 to 470 and y 140 to 220 in pixels,
    // which are the limits below.
    EXPECT_GT(text.count, 400);
    EXPECT_GE(text.min.x, 170);
    EXPECT_LE(text.max.x, 470);
    EXPECT_GE(text.min.y, 140);
    EXPECT_LE(text.max.y, 220);
    float laidWidth = label->Layout().lines[0].width * 0.5f;
    EXPECT_NEAR(text.max.x - text.min.x, laidWidth, 12.0f);
    EXPECT_NEAR((text.max.x + text.min.x) / 2.0f, 320.0f, 8.0f);
    // Five letters: the ink has gaps between them, not one blob.
    int columnsWithInk = 0;
    for (int x = text.min.x; x <= text.max.x; ++x)
        columnsWithInk += Find(pixels, kWidth, {x, text.min.y}, {x + 1, text.max.y + 1}, white).count > 0;
    // The ink spans max - min + 1 columns, so passing means that at least six of them are blank.
    EXPECT_LT(columnsWithInk, text.max.x - text.min.x - 4);

    Ink boxInk = Find(pixels, kWidth, {0, 0}, {kWidth, kHeight}, red);
    // 100 units are 50 pixels, and the edges fall on whole pixels, so the count is exact. The
    // lower left corner is (150 - 50) / 2 = 50 both ways.
    EXPECT_EQ(boxInk.count, 50 * 50);
    EXPECT_EQ(boxInk.min, glm::ivec2(50, 50));

    Ink spriteInk = Find(pixels, kWidth, {0, 0}, {kWidth, kHeight}, green);
    EXPECT_GT(spriteInk.count, 64 * 64 * 8 / 10);  // the rounded corners are see-through
    // The sprite is centred on x = 550 and is 64 pixels wide, which gives 518 to 582.
    EXPECT_GE(spriteInk.min.x, 518);
    EXPECT_LE(spriteInk.max.x, 582);

    // Chinese, Japanese and Korean labels draw too.
    label->text = "中文 日本語 한국어";
    label->fontSlot = font_slots::kSimplifiedChinese;
    label->fontSize = 64;
    gl.Clear();
    t.ui->Draw(kWidth, kHeight);
    pixels = gl.Read();
    // Searches only the label's own rect, so text drawn elsewhere would not count.
    Ink cjk = Find(pixels, kWidth, {170, 140}, {470, 220}, white);
    EXPECT_GT(cjk.count, 600);
    // Done while the context still exists, since GL objects can only be deleted through it.
    t.ui->ReleaseGraphics();
}

TEST(Picture, ScrollViewClipsItsContent) {
    constexpr int kWidth = 640, kHeight = 360;
    OffscreenGl gl(kWidth, kHeight);
    if (!gl.Ok()) GTEST_SKIP() << "no offscreen GL 3.3 context";
    UiTestWorld t;
    RectTransform* viewRect = t.Rect("View", {640, 360}, {400, 200});
    auto* view = viewRect->GetObject().AddComponent<ScrollView>();
    // The position is relative to the view, so the content is centred on it and sticks out by 400
    // above and below.
    auto* content = t.Rect("Content", {200, 100}, {400, 1000}, &viewRect->GetObject());
    content->GetObject().AddComponent<Image>()->color = {1, 1, 1, 1};
    view->content = content;
    t.Step();
    gl.Clear();
    t.ui->Draw(kWidth, kHeight);
    auto pixels = gl.Read();
    Ink ink = Find(pixels, kWidth, {0, 0}, {kWidth, kHeight}, [](int r, int, int) { return r > 200; });
    EXPECT_EQ(ink.count, 200 * 100);  // only the viewport's part of a 1000-high content
    // The view's lower left corner is (440, 260) in canvas units, halved to pixels.
    EXPECT_EQ(ink.min, glm::ivec2(220, 130));
    t.ui->ReleaseGraphics();
}

}  // namespace
}  // namespace engine
