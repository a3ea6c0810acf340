// What keeps frames cheap without changing the picture: instanced draws, the choice of shadow
// casters, the cached map of still casters, and the render scale.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/DropShadow.h"
#include "engine/render/detail/ShadowCasting.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

// Projects a world point to the bitmap pixel that shows it, through the world's main camera, which
// has to exist by then. The viewport counts y from the bottom and bitmap rows count from the top,
// hence the 1 - v.y: a point at viewport height 0.75 in a 120-row frame lands on row 30. Nothing
// is clamped, so a point outside the view gives a pixel outside the frame, and callers must pick
// points that are in sight.
glm::ivec2 PixelOf(World& world, const Bitmap& frame, glm::vec3 point) {
    Camera* camera = Camera::Main(world);
    glm::vec3 v = camera->WorldToViewportPoint(point, static_cast<float>(frame.width) / frame.height);
    return {static_cast<int>(v.x * frame.width), static_cast<int>((1.0f - v.y) * frame.height)};
}

// The weights add up to 1, so white gives 1 and the thresholds below read as shares of full
// brightness.
float Luminance(const glm::vec4& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// Without lighting the drawn pixel can be compared with the material's own colour, whatever lights
// the scene has.
Material Unlit(glm::vec4 colour) {
    Material m;
    m.color = colour;
    m.lit = false;
    return m;
}

class FrameCostTest : public RenderTest {};

// The three boxes hold three separate inline materials that differ only in colour, so a single
// draw for them shows that neither a different material object nor a different colour splits the
// batch. The boxes are one unit wide and 2.5 apart, so each centre pixel belongs to one box alone.
TEST_F(FrameCostTest, CopiesOfAMeshShareOneDrawAndKeepTheirOwnColours) {
    AddCamera(world_, {0, 0, -8}, {0, 0, 0});
    const glm::vec4 colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    const glm::vec3 places[] = {{-2.5f, 0, 0}, {0, 0, 0}, {2.5f, 0, 0}};
    for (int i = 0; i < 3; ++i)
        AddMesh(world_, "box", places[i], colours[i])->material = MaterialRef::Inline(Unlit(colours[i]));
    // The draw counter is read after this, since it describes the frame just drawn.
    Bitmap frame = Frame();
    // One draw for the boxes, one for the sky.
    EXPECT_EQ(render_->Stats().drawCalls, 2);
    for (int i = 0; i < 3; ++i) {
        glm::ivec2 p = PixelOf(world_, frame, places[i]);
        EXPECT_LT(ColorDistance(frame.ColorAt(p.x, p.y), colours[i]), 0.05f) << "box " << i;
    }
}

// Runs the size rule by itself, without a window or a renderer. Each row gives bounds, a camera
// position and the expected answer, for a shadow map whose texels are 0.1 units wide.
TEST(ShadowCasting, SmallFarAndFlatThingsStayOutOfTheShadowMap) {
    struct Case {
        const char* what;
        Bounds bounds;
        glm::vec3 camera;
        bool casts;
    };
    const float texel = 0.1f;
    // Rows are paired so that one property decides. The post is only 0.16 wide but 2.2 tall, so a
    // thin object still casts when it has height; the ground and the pad are wide but low, 0.05
    // against 2 for the pad, and do not. The speck is 0.1 on each side, a single texel. The coin
    // has the same bounds in both of its rows and only the camera moves, from about 60 units away
    // to about 4.
    const Case cases[] = {
        {"a crate", {{-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}}, {0, 5, -10}, true},
        {"a thin tall post", {{-0.08f, 0, -0.08f}, {0.08f, 2.2f, 0.08f}}, {0, 5, -10}, true},
        {"the ground", {{-50, -0.5f, -50}, {50, 0.5f, 50}}, {0, 5, -10}, false},
        {"a pad on the floor", {{-1, 0, -1}, {1, 0.05f, 1}}, {0, 5, -10}, false},
        {"a speck smaller than the map's texels",
         {{-0.05f, 0, -0.05f}, {0.05f, 0.1f, 0.05f}},
         {0, 2, -2},
         false},
        {"a coin far off", {{-0.2f, 0, -0.05f}, {0.2f, 0.4f, 0.05f}}, {0, 5, -60}, false},
        {"the same coin close by", {{-0.2f, 0, -0.05f}, {0.2f, 0.4f, 0.05f}}, {0, 2, -4}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detail::CastsShadowBySize(c.bounds, c.camera, texel), c.casts) << c.what;
}

// A large ground, one box above it and a sun, so that a shadow can be measured as a difference in
// brightness between two ground pixels.
class ShadowCacheTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so without this check the
        // lines below would go on to build a scene for a test that is not going to run.
        if (IsSkipped()) return;
        AddCamera(world_, {0, 8, -8}, {0, 0, 0});
        AddMesh(world_, "plane", {0, 0, 0}, {0.7f, 0.7f, 0.7f, 1}, glm::vec3(20, 1, 20), "Ground");
        // The box spans x from -2.75 to -1.25 and its underside is at 2.25. The camera's line of
        // sight to the ground at x = -2 passes under it at a height below 1, so the shadowed
        // ground is in view and not the box.
        caster_ = AddMesh(world_, "box", {-2, 3, 0}, {0.9f, 0.5f, 0.2f, 1}, glm::vec3(1.5f), "Caster");
        AddSun(world_, {90, 0, 0});  // straight down: a shadow lies right under its caster
    }
    // How much darker the ground is at `x` than in the open.
    float Darkening(const Bitmap& frame, float x) {
        glm::ivec2 p = PixelOf(world_, frame, {x, 0, 0});  // under the caster, seen below it
        // This reference point stays lit for both places the caster takes, x = -2 and x = 2,
        // because the box reaches no nearer to x = 0 than 1.25. The sun lights the flat ground
        // evenly, so what remains of the difference comes from the shadow: near 0 in the open,
        // clearly positive under the box.
        glm::ivec2 open = PixelOf(world_, frame, {0, 0, 3});
        return Luminance(frame.ColorAt(open.x, open.y)) - Luminance(frame.ColorAt(p.x, p.y));
    }
    MeshRenderer* caster_ = nullptr;
};

// Follows one caster through standing still, moving, settling again and being switched off. The
// redraw counter shows whether the cached map was reused, and the brightness of the ground shows
// whether the picture stayed right while it was.
TEST_F(ShadowCacheTest, StillCastersAreDrawnOnceAndMovedOnesFollowAtOnce) {
    // A caster counts as still only after it has rested for some frames. These 40 let it settle
    // before the counter is saved, so that the next ten frames can be expected to add nothing.
    for (int i = 0; i < 40; ++i) Frame();
    int redraws = render_->StaticShadowRedraws();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(render_->StaticShadowRedraws(), redraws) << "nothing moved: the still casters' map is kept";
    EXPECT_EQ(render_->Stats().shadowCasters, 1) << "the ground does not cast";
    EXPECT_GT(Darkening(render_->ReadPixels(), -2), 0.1f);

    // A still caster moves: the same frame shows its shadow at the new place and none at the old.
    caster_->GetTransform().SetPosition({2, 3, 0});
    // A single frame is drawn after the move, with no time to settle. A stale cached map would
    // leave the old shadow at x = -2, and a caster left out of both maps would have none at x = 2,
    // so both places are checked.
    Bitmap moved = Frame();
    EXPECT_GT(Darkening(moved, 2), 0.1f);
    EXPECT_LT(Darkening(moved, -2), 0.03f);
    // Once it has stood still again it returns to the cached map, still in the right place.
    for (int i = 0; i < 40; ++i) Frame();
    // The counter only needs to have grown, not by a set amount: the cached map has to be drawn
    // again when the set of still casters changes.
    EXPECT_GT(render_->StaticShadowRedraws(), redraws);
    Bitmap settled = Frame();
    EXPECT_GT(Darkening(settled, 2), 0.1f);
    EXPECT_LT(Darkening(settled, -2), 0.03f);

    // A still caster switched off takes its shadow with it.
    caster_->SetEnabled(false);
    // Like the move, this has to show in the very next frame, although the box had settled into
    // the cached map by now.
    EXPECT_LT(Darkening(Frame(), 2), 0.03f);
}

// The ledge is a plane, so it has no height at all and the size rule leaves it out, though it
// floats two units above the ground. The flag on its material overrides that rule, which the
// caster count shows by going from 1, the box alone, to 2.
TEST_F(ShadowCacheTest, AMaterialCanAskAFloorToCast) {
    MeshRenderer* ledge =
        AddMesh(world_, "plane", {2, 2, 0}, {0.5f, 0.5f, 0.9f, 1}, glm::vec3(3, 1, 3), "Ledge");
    Frame();
    EXPECT_EQ(render_->Stats().shadowCasters, 1) << "a flat ledge is taken for floor";
    Material asks;
    asks.alwaysCastShadows = true;
    ledge->material = MaterialRef::Inline(asks);
    Frame();
    EXPECT_EQ(render_->Stats().shadowCasters, 2);
}

TEST_F(ShadowCacheTest, SoftwareGlUsesASmallerShadowMap) {
    // The size limit applies to the software rasteriser only, so on a hardware driver there is
    // nothing to check and the test is skipped, not passed.
    if (window_->Description().find("llvmpipe") == std::string::npos) GTEST_SKIP() << "not on software GL";
    Frame();
    EXPECT_EQ(render_->ShadowMapSize(), 512) << "the light asks for 1024";
}

// The scene is drawn at half size and stretched to the full frame, while overlays are drawn
// afterwards at full size. A one-pixel column tells the two apart: stretched along with the scene,
// it would spread into its neighbour.
TEST_F(FrameCostTest, ALowerRenderScaleKeepsTheOverlaysSharp) {
    AddCamera(world_, {0, 0, -5}, {0, 0, 0});
    AddMesh(world_, "box", {0, 0, 0}, {1, 0, 0, 1}, glm::vec3(3.0f))->material =
        MaterialRef::Inline(Unlit({1, 0, 0, 1}));
    render_->SetRenderScale(0.5f);
    EXPECT_FLOAT_EQ(render_->RenderScale(), 0.5f);
    render_->AddOverlay([](int w, int h) {
        // glClear ignores the viewport but obeys the scissor rectangle, which turns it into a way
        // to fill one column without a shader. The test is switched off again so that later
        // drawing is not clipped to that column.
        glEnable(GL_SCISSOR_TEST);
        glScissor(w / 4, 0, 1, h);  // a one-pixel column
        glClearColor(1, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    Bitmap frame = Frame();
    EXPECT_EQ(frame.width, kWidth);
    EXPECT_LT(ColorDistance(frame.ColorAt(kWidth / 2, kHeight / 2), {1, 0, 0, 1}), 0.05f)
        << "the scene, scaled up";
    // This is the same w / 4 as in the overlay, column 40 of 160. The two agree only if the
    // overlay is handed the full frame size; at half size it would have drawn at column 20.
    const int column = kWidth / 4, row = kHeight / 2;
    EXPECT_LT(ColorDistance(frame.ColorAt(column, row), {1, 1, 0, 1}), 0.02f);
    EXPECT_GT(ColorDistance(frame.ColorAt(column + 1, row), {1, 1, 0, 1}), 0.3f)
        << "not smeared by the scaling";
    // A scale of zero leaves the choice to the renderer, which settles on full size for a target
    // this small.
    render_->SetRenderScale(0.0f);
    EXPECT_FLOAT_EQ(render_->RenderScale(), 1.0f) << "a 160x120 target is within every pixel budget";
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// The sky's options: a sun where the light comes from, clouds, and fog over the horizon.
TEST_F(FrameCostTest, TheSkyShowsTheSunCloudsAndTheFogAtTheHorizon) {
    Object* eye = AddCamera(world_, {0, 1, 0}, {0, 1.35f, 10});  // looking a little up, toward +Z
    eye->GetComponent<Camera>()->fieldOfView = 70;
    // At 90 degrees the light points straight down; 160 tips it 70 degrees further, so it shines
    // back toward the camera from 20 degrees above the horizon ahead. That puts the sun inside the
    // view.
    Light* sun = AddSun(world_, {160, 0, 0});  // from ahead and above, toward the camera
    sun->shadows = false;
    RenderSettings look;
    look.skyTop = {0.1f, 0.3f, 0.8f, 1};
    look.skyBottom = {0.5f, 0.7f, 0.9f, 1};
    look.fogEnabled = true;
    look.fogColor = {0.9f, 0.6f, 0.5f, 1};
    render_->SetSettings(look);
    // Sun, clouds and horizon fog are all still off here. This frame is the baseline for the sun's
    // pixel.
    Bitmap plain = Frame();
    glm::vec3 toSun = -sun->Direction();
    // A directional light has no position, so the sun is looked up along its direction from the
    // eye. The distance of 100 does not matter, as points on one line through the eye share a
    // pixel.
    glm::ivec2 sunPixel = PixelOf(world_, plain, eye->GetTransform().Position() + toSun * 100.0f);
    // The pixel is read right after this, so the test stops here if the sun is out of the frame.
    ASSERT_TRUE(sunPixel.x > 0 && sunPixel.x < kWidth && sunPixel.y > 0 && sunPixel.y < kHeight);
    const glm::vec4 skyThere = plain.ColorAt(sunPixel.x, sunPixel.y);

    look.sunSize = 6;
    look.horizonFog = true;
    render_->SetSettings(look);
    Bitmap lookNow = Frame();
    EXPECT_GT(Luminance(lookNow.ColorAt(sunPixel.x, sunPixel.y)), Luminance(skyThere) + 0.2f) << "the sun";
    // A point level with the eye projects onto the horizon. Moving it 30 sideways per 100 ahead
    // turns it about 17 degrees away from the sun, whose brightness would otherwise disturb the
    // fog colour.
    glm::ivec2 horizon = PixelOf(world_, lookNow, eye->GetTransform().Position() + glm::vec3(30, 0, 100));
    EXPECT_LT(ColorDistance(lookNow.ColorAt(horizon.x, horizon.y), look.fogColor), 0.08f)
        << "fogged scenery melts into the horizon";

    look.cloudCover = 0.8f;
    render_->SetSettings(look);
    Bitmap cloudy = Frame();
    float brighter = 0;
    // Clouds are patchy, so no fixed pixel is sure to hold one. The largest gain over the top
    // third is taken instead, against a frame with the same sun and fog, which leaves the clouds
    // as the only change.
    for (int y = 0; y < kHeight / 3; ++y)
        for (int x = 0; x < kWidth; ++x)
            brighter = std::max(brighter, Luminance(cloudy.ColorAt(x, y)) - Luminance(lookNow.ColorAt(x, y)));
    EXPECT_GT(brighter, 0.2f) << "clouds overhead";
    if (const char* keep = std::getenv("TAVO_KEEP_PICTURES"))
        cloudy.SavePng(std::filesystem::path(keep) / "sky.png");
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Raises an object with no mesh of its own over a lit ground, so that the only thing that can
// darken the ground is the drop shadow. Heights 2 and 4 lie within the fade height of 5, 6 lies
// beyond it, and -1 puts the object under the ground.
TEST_F(FrameCostTest, ADropShadowDarkensWhatIsRightUnderItAndFadesWithHeight) {
    AddCamera(world_, {0, 8, -8}, {0, 0, 0});
    // Dark enough that the lit ground stays below white, so darkening shows in full.
    AddMesh(world_, "plane", {0, 0, 0}, {0.4f, 0.4f, 0.4f, 1}, glm::vec3(20, 1, 20), "Ground");
    AddSun(world_, {60, 30, 0})->shadows = false;  // only the drop shadow darkens anything
    Object* flyer = world_.CreateObject("Flyer");
    flyer->GetTransform().SetPosition({0, 2, 0});
    auto* drop = flyer->AddComponent<DropShadow>();
    drop->radius = 1.0f;
    drop->strength = 0.6f;
    drop->fadeHeight = 5.0f;
    auto darkening = [&](const Bitmap& frame) {
        // Three units to the side is well outside the shadow's radius of 1, so that point serves
        // as the undarkened reference.
        glm::ivec2 under = PixelOf(world_, frame, {0, 0, 0}), away = PixelOf(world_, frame, {3, 0, 0});
        return Luminance(frame.ColorAt(away.x, away.y)) - Luminance(frame.ColorAt(under.x, under.y));
    };
    float low = darkening(Frame());
    EXPECT_GT(low, 0.1f);
    flyer->GetTransform().SetPosition({0, 4, 0});
    float higher = darkening(Frame());
    EXPECT_GT(higher, 0.02f);
    EXPECT_LT(higher, low * 0.6f) << "fainter the higher it flies";
    flyer->GetTransform().SetPosition({0, 6, 0});
    EXPECT_LT(darkening(Frame()), 0.01f) << "above its fade height it is gone";
    flyer->GetTransform().SetPosition({0, -1, 0});
    EXPECT_LT(darkening(Frame()), 0.01f) << "nothing above it is darkened";
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(FrameCostTest, WhatAsksForItShowsInFlatColourWhereAWallHidesIt) {
    AddCamera(world_, {0, 0, -8}, {0, 0, 0});
    MeshRenderer* wall =
        AddMesh(world_, "box", {-1.5f, 0, -3}, {0.5f, 0.4f, 0.3f, 1}, glm::vec3(3, 4, 0.5f), "Wall");
    wall->material = MaterialRef::Inline(Unlit({0.5f, 0.4f, 0.3f, 1}));
    MeshRenderer* heroine =
        AddMesh(world_, "capsule", {-1.5f, 0, 0}, {1, 0.4f, 0.7f, 1}, glm::vec3(1), "Heroine");
    heroine->material = MaterialRef::Inline(Unlit({1, 0.4f, 0.7f, 1}));
    const glm::vec4 ghost{0.2f, 0.4f, 1.0f, 1.0f};
    heroine->occludedColor = ghost;
    Bitmap frame = Frame();
    glm::ivec2 behind = PixelOf(world_, frame, {-1.5f, 0, 0});
    EXPECT_LT(ColorDistance(frame.ColorAt(behind.x, behind.y), ghost), 0.05f) << "seen through the wall";

    // Out in the open she is drawn as she is, and the wall elsewhere stays a wall.
    heroine->GetTransform().SetPosition({1.5f, 0, 0});
    frame = Frame();
    glm::ivec2 open = PixelOf(world_, frame, {1.5f, 0, 0});
    EXPECT_LT(ColorDistance(frame.ColorAt(open.x, open.y), {1, 0.4f, 0.7f, 1}), 0.05f);
    // The point lies just in front of the wall's near face at z = -3.25. It checks that the flat
    // colour stays with the capsule and does not remain on the wall after it has moved away.
    glm::ivec2 bare = PixelOf(world_, frame, {-1.5f, 0, -3.3f});
    EXPECT_LT(ColorDistance(frame.ColorAt(bare.x, bare.y), {0.5f, 0.4f, 0.3f, 1}), 0.05f);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(FrameCostTest, AnOutlinedMaterialGetsADarkEdgeRoundItsSilhouette) {
    AddCamera(world_, {0, 0, -5}, {0, 0, 0});
    MeshRenderer* ball = AddMesh(world_, "sphere", {0, 0, 0}, {1, 1, 1, 1}, glm::vec3(2), "Pickup");
    Material look = Unlit({1, 1, 1, 1});
    ball->material = MaterialRef::Inline(look);
    // Just outside the unit-radius ball, and its middle.
    Bitmap plain = Frame();
    // Seen from 5 units away, perspective makes the unit ball look about 1.02 wide at its centre
    // plane. A point at 1.08 is therefore still sky without an outline, and within reach of one
    // 0.15 wide.
    glm::ivec2 edge = PixelOf(world_, plain, {1.08f, 0, 0}), middle = PixelOf(world_, plain, {0, 0, -1});
    const glm::vec4 sky = plain.ColorAt(edge.x, edge.y);

    look.outline = 0.15f;
    look.outlineColor = {0, 0, 0, 1};
    ball->material = MaterialRef::Inline(look);
    Bitmap outlined = Frame();
    EXPECT_LT(Luminance(outlined.ColorAt(edge.x, edge.y)), 0.05f) << "the outline, where the sky was";
    // The dark edge proves something only if the sky behind it was bright, which is checked here.
    EXPECT_GT(Luminance(sky), 0.3f);
    EXPECT_LT(ColorDistance(outlined.ColorAt(middle.x, middle.y), {1, 1, 1, 1}), 0.05f) << "the ball itself";
}

}  // namespace
}  // namespace engine::test
