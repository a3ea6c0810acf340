/*
 * Checks the scale a canvas derives from a screen size, the rects that layout gives to nested
 * objects, and which control a pointer ray hits. All but the scaling test build objects in a
 * UiTestWorld, whose canvas measures 1280 x 720 units, run Layout, then read Rect() or cast a ray.
 * A change to the tree or the screen is followed by another Layout, or by a full Step after
 * Destroy, before the next check. Rects are in canvas units with y up, while rays take normalised
 * window coordinates with y down.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestWorld.h"

namespace engine {
namespace {

using testing::UiTestWorld;

// Compares edge by edge, so a failure says which edge moved. The tolerance is a thousandth of a
// unit, enough for float rounding but not for a misplaced rect.
void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

TEST(CanvasScaling, ScaleWithScreenSizeMatchesWidthHeightOrABlend) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    // The scale is widthRatio^(1 - match) * heightRatio^match against a 1280 x 720 reference. For
    // 2560 x 720 the ratios are 2 and 1, so a match of 0.5 gives the square root of 2, not the
    // plain average 1.5.
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1.5f},  // same shape: every match gives the same scale
        {{1280, 1024}, 0.0f, 1.0f},  // matching width keeps the reference width
        {{1280, 1024}, 1.0f, 1024.0f / 720.0f},
        {{2560, 720}, 0.5f, std::sqrt(2.0f)},  // halfway in log space
    };
    World world;
    auto* canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();
    for (const auto& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        canvas->UpdateForScreen(c.screen);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
        // Size is in canvas units, so multiplying by the scale must give the screen's pixels back.
        EXPECT_NEAR(canvas->Size().x * canvas->ScaleFactor(), c.screen.x, 1e-2f);
    }
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 2.0f;
    canvas->UpdateForScreen({1000, 500});
    EXPECT_EQ(canvas->Size(), glm::vec2(500, 250));
}

TEST(RectLayout, AnchorsPivotSizeAndScaleNest) {
    UiTestWorld t;
    Object* root = &t.canvas->GetObject();

    auto* centred = t.world.CreateObject("Centred", root)->AddComponent<RectTransform>();
    // The default anchor and pivot are central: the centre lands at (640 + 100, 360 + 50) = (740,
    // 410), with half the size, (100, 50), on either side.
    centred->anchoredPosition = {100, 50};
    centred->sizeDelta = {200, 100};

    auto* stretched = t.world.CreateObject("Stretched", root)->AddComponent<RectTransform>();
    stretched->Stretch();
    stretched->sizeDelta = {-20, -40};  // 10 and 20 units of margin

    auto* corner = t.world.CreateObject("Corner", root)->AddComponent<RectTransform>();
    // The expected rect hangs right and down from (10, 710), so this call has to move the pivot to
    // the top-left corner along with the anchors.
    corner->SetAnchorPoint({0, 1});
    corner->anchoredPosition = {10, -10};
    corner->sizeDelta = {50, 50};

    auto* scaled = t.world.CreateObject("Scaled", root)->AddComponent<RectTransform>();
    scaled->sizeDelta = {100, 100};
    scaled->scale = {2, 2};
    auto* inner = t.world.CreateObject("Inner", &scaled->GetObject())->AddComponent<RectTransform>();
    // These anchors span the right half and bottom half of the parent. With no sizeDelta, the
    // local size is half of the unscaled 100 x 100, and the parent's scale doubles it only on the
    // canvas.
    inner->anchorMin = {0.5f, 0.0f};
    inner->anchorMax = {1.0f, 0.5f};
    inner->sizeDelta = {0, 0};

    t.ui->Layout();
    ExpectRect(centred->Rect(), {640, 360}, {840, 460});
    ExpectRect(stretched->Rect(), {10, 20}, {1270, 700});
    ExpectRect(corner->Rect(), {10, 660}, {60, 710});
    ExpectRect(scaled->Rect(), {540, 260}, {740, 460});
    ExpectRect(inner->Rect(), {640, 260}, {740, 360});  // its quarter of the scaled parent
    EXPECT_EQ(inner->LocalSize(), glm::vec2(50, 50));
    EXPECT_EQ(inner->LossyScale(), glm::vec2(2, 2));

    // A bigger screen keeps the layout in canvas units.
    t.ui->SetScreenSize({1920, 1080});
    t.ui->Layout();
    ExpectRect(centred->Rect(), {640, 360}, {840, 460});
    EXPECT_NEAR(t.canvas->ScaleFactor(), 1.5f, 1e-5f);
}

TEST(RectLayout, LaterSiblingsAreOnTopAndInactiveObjectsAreSkipped) {
    UiTestWorld t;
    // A covers x 540 to 740 and B covers 560 to 760, so x = 650 lies inside both and only the
    // drawing order can decide.
    auto* a = t.MakeButton("A", {640, 360});
    auto* b = t.MakeButton("B", {660, 360});
    t.ui->Layout();
    glm::vec2 overlap = UiTestWorld::Window({650, 360});
    ASSERT_TRUE(t.ui->Raycast(overlap));
    EXPECT_EQ(t.ui->Raycast(overlap)->control, b);

    // Moves A behind B in the child list, which puts it on top.
    a->GetObject().SetSiblingIndex(1);
    t.ui->Layout();
    EXPECT_EQ(t.ui->Raycast(overlap)->control, a);

    a->GetObject().SetActive(false);
    t.ui->Layout();
    EXPECT_EQ(t.ui->Raycast(overlap)->control, b);
    EXPECT_FALSE(t.ui->Raycast(UiTestWorld::Window({100, 100})).has_value());

    // A label over a button lets the pointer through to it.
    auto* label = t.Rect("Label", {660, 360}, {300, 100}, &b->GetObject());
    label->GetObject().AddComponent<Text>()->text = "B";
    t.ui->Layout();
    EXPECT_EQ(t.ui->Raycast(overlap)->control, b);
}

TEST(RectLayout, HigherSortOrderCanvasTakesThePointerFirst) {
    UiTestWorld t;
    auto* low = t.MakeButton("Low", {640, 360});
    Object* top = t.world.CreateObject("Top");
    auto* canvas = top->AddComponent<Canvas>();
    canvas->sortOrder = 5;
    auto* high = t.MakeButton("High", {640, 360}, {200, 80}, top);
    t.ui->Layout();
    EXPECT_EQ(t.ui->Raycast(UiTestWorld::Window({640, 360}))->control, high);
    // Sort order outranks creation order: the second canvas now falls below the first, whose order
    // was left at its default.
    canvas->sortOrder = -5;
    t.ui->Layout();
    EXPECT_EQ(t.ui->Raycast(UiTestWorld::Window({640, 360}))->control, low);
}

// A canvas is laid out while it is switched on and its object active: a switched-off or destroyed
// one leaves nothing behind to point at or navigate to.
TEST(RectLayout, OnlyLiveCanvasesAreLaidOut) {
    UiTestWorld t;
    auto* low = t.MakeButton("Low", {640, 200});
    Object* top = t.world.CreateObject("Top");
    auto* canvas = top->AddComponent<Canvas>();
    canvas->sortOrder = 5;
    top->AddComponent<RectTransform>();
    auto* high = t.MakeButton("High", {640, 500}, {200, 80}, top);
    t.ui->Layout();
    EXPECT_EQ(t.ui->FirstNavigable(), high) << "the highest control of all";

    canvas->SetEnabled(false);
    t.ui->Layout();
    EXPECT_EQ(t.ui->FirstNavigable(), low);
    EXPECT_FALSE(t.ui->Raycast(UiTestWorld::Window({640, 500})).has_value());
    canvas->SetEnabled(true);
    t.ui->Layout();
    EXPECT_EQ(t.ui->Raycast(UiTestWorld::Window({640, 500}))->control, high);

    // No Layout call follows, so the frame run by Step has to drop the destroyed canvas by itself.
    // The pointers top, canvas and high must not be used from here on.
    t.world.Destroy(top);
    t.Step();
    EXPECT_EQ(t.ui->FirstNavigable(), low);
    EXPECT_EQ(t.ui->Raycast(UiTestWorld::Window({640, 200}))->control, low);
}

}  // namespace
}  // namespace engine
