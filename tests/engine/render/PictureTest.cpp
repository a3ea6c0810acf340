// Offscreen pictures on the software renderer: each test checks what matters (something drawn where
// expected, a colour in the right region), never exact pixels.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "engine/content/ContentLibrary.h"
#include "engine/render/Interpolated.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

// Used for both the top and the bottom of the sky, so a sky pixel has the same colour wherever it
// is sampled.
const glm::vec4 kSky{0.2f, 0.3f, 0.9f, 1.0f};

// Pixel of a world point in a frame drawn by the main camera.
glm::ivec2 PixelOf(World& world, const Bitmap& frame, glm::vec3 point) {
    Camera* camera = Camera::Main(world);
    glm::vec3 v = camera->WorldToViewportPoint(point, static_cast<float>(frame.width) / frame.height);
    // Viewport y grows upward while bitmap rows grow downward, hence the flip: y = 0.75 in a frame
    // 100 pixels high is row 25. The point must lie inside the view, or the result falls outside
    // the bitmap.
    return {static_cast<int>(v.x * frame.width), static_cast<int>((1.0f - v.y) * frame.height)};
}

// The weights add up to 1, so a grey keeps its own value: 0.6 in each channel gives 0.6.
float Luminance(const glm::vec4& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// Counts the pixels closer to an opaque colour than the tolerance, in columns x0 up to but not
// including x1. A negative x1 stands for the full width, so neighbouring halves can share a
// boundary without counting a column twice.
int CountNear(const Bitmap& image, glm::vec3 colour, float tolerance, int x0 = 0, int x1 = -1) {
    if (x1 < 0) x1 = image.width;
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = x0; x < x1; ++x)
            count += ColorDistance(image.ColorAt(x, y), glm::vec4(colour, 1)) < tolerance;
    }
    return count;
}

// Gives every picture test a flat sky in a known colour on top of the base fixture's world and
// renderer, so background pixels can be compared directly.
class PictureTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so it has to be
        // checked here before the renderer is used.
        if (IsSkipped()) return;
        RenderSettings settings;
        settings.skyTop = settings.skyBottom = kSky;
        render_->SetSettings(settings);
    }
    Material Unlit(glm::vec4 colour) {
        Material m;
        m.color = colour;
        m.lit = false;
        return m;
    }
};

TEST_F(PictureTest, LitBoxInFrontOfTheCameraFillsTheCentre) {
    AddCamera(world_, {0, 0, -5}, {0, 0, 0});
    AddMesh(world_, "box", {0, 0, 0}, {1.0f, 0.1f, 0.1f, 1.0f}, glm::vec3(2.0f));
    Light* sun = AddSun(world_, {30, 20, 0});

    Bitmap lit = Frame();
    ASSERT_EQ(lit.width, kWidth);
    // Averaging a 10 by 10 block keeps the check independent of any single pixel.
    glm::vec4 centre = lit.Average(kWidth / 2 - 5, kHeight / 2 - 5, kWidth / 2 + 5, kHeight / 2 + 5);
    EXPECT_GT(centre.r, 0.6f);
    EXPECT_GT(centre.r, centre.g + 0.4f);
    EXPECT_GT(centre.r, centre.b + 0.4f);
    EXPECT_LT(ColorDistance(lit.ColorAt(2, 2), kSky), 0.05f) << "the corners show the sky";

    // The scene is otherwise unchanged, so the drop in red can come from the sun alone. The face
    // need not turn black, just darker by 0.2.
    sun->intensity = 0.0f;
    glm::vec4 unlit = Frame().Average(kWidth / 2 - 5, kHeight / 2 - 5, kWidth / 2 + 5, kHeight / 2 + 5);
    EXPECT_LT(unlit.r, centre.r - 0.2f) << "the light brightens the face it shines on";
}

TEST_F(PictureTest, DrawsIntoTheWindowWhenNotOffscreen) {
    AddCamera(world_, {0, 0, -5}, {0, 0, 0});
    AddMesh(world_, "box", {0, 0, 0}, {1.0f, 0.1f, 0.1f, 1.0f}, glm::vec3(2.0f));
    // A size of zero by zero sends drawing to the window, so the frame takes the window's drawable
    // size instead of the fixture's constants.
    render_->SetOffscreenSize(0, 0);
    ASSERT_EQ(render_->TargetWidth(), window_->DrawableWidth());
    Bitmap frame = Frame();
    ASSERT_EQ(frame.width, window_->DrawableWidth());
    ASSERT_EQ(frame.height, window_->DrawableHeight());
    EXPECT_GT(frame.ColorAt(frame.width / 2, frame.height / 2).r, 0.3f);
    EXPECT_LT(ColorDistance(frame.ColorAt(1, 1), kSky), 0.05f);
    // The swap comes after the pixels were read, because a back buffer's contents are undefined
    // once it has been swapped.
    window_->SwapBuffers();
}

TEST_F(PictureTest, FogColourTakesOverTowardTheFarPlane) {
    AddCamera(world_, {0, 1, 0}, {0, 1, 10});
    AddMesh(world_, "plane", {0, 0, 0}, {0.2f, 0.8f, 0.2f, 1.0f}, glm::vec3(50.0f, 1.0f, 50.0f));
    AddSun(world_, {50, 0, 0});
    const glm::vec4 magenta{1, 0, 1, 1};
    for (bool fog : {true, false}) {
        // Starting from the current settings keeps the fixture's sky colours; a fresh settings
        // object would lose them and fail the sky check below.
        RenderSettings settings = render_->Settings();
        settings.fogEnabled = fog;
        settings.fogColor = magenta;
        settings.fogStart = 2.0f;
        settings.fogEnd = 30.0f;
        render_->SetSettings(settings);
        Bitmap frame = Frame();
        // The camera looks level from a height of 1, so the horizon lies at half height. The rows
        // just below it show distant ground, and the bottom rows sampled next show the ground
        // nearest to the camera.
        glm::vec4 far = frame.Average(kWidth / 2 - 10, kHeight / 2 + 1, kWidth / 2 + 10, kHeight / 2 + 3);
        glm::vec4 near = frame.Average(kWidth / 2 - 10, kHeight - 3, kWidth / 2 + 10, kHeight);
        if (fog) {
            EXPECT_LT(ColorDistance(far, magenta), 0.12f) << "far ground is lost in the fog";
            EXPECT_GT(ColorDistance(near, magenta), 0.6f) << "near ground keeps its colour";
        } else {
            // The control run: without fog the same rows must stay well away from magenta, which
            // shows that the fog made the difference.
            EXPECT_GT(ColorDistance(far, magenta), 0.6f);
        }
        EXPECT_LT(ColorDistance(frame.ColorAt(kWidth / 2, 2), kSky), 0.05f) << "the sky itself is not fogged";
    }
}

TEST_F(PictureTest, FadeOnASharedMaterialHidesEveryRendererUsingIt) {
    Camera* camera = AddCamera(world_, {0, 0, -5}, {0, 0, 0})->GetComponent<Camera>();
    // With unlit white boxes on a black background, the red channel of a box pixel equals the fade
    // itself: 0.5 must read as 0.5.
    camera->clearFlags = ClearFlags::Color;
    camera->backgroundColor = {0, 0, 0, 1};
    auto shared = MaterialLibrary::Create("PictureTestFade");
    shared->color = {1, 1, 1, 1};
    shared->lit = false;
    MeshRenderer* left = AddMesh(world_, "box", {-1.2f, 0, 0}, {1, 1, 1, 1});
    MeshRenderer* right = AddMesh(world_, "box", {1.2f, 0, 0}, {1, 1, 1, 1});
    // Both renderers refer to the one shared material, so a single SetFloat must change both
    // boxes.
    left->material = MaterialRef(shared, true);
    right->material = MaterialRef(shared, true);

    struct Case {
        float fade;
        float expected;
    };
    // Returning to 1.0 after 0.0 checks that boxes hidden by the fade come back, since the same
    // renderers are used throughout.
    for (Case c : {Case{1.0f, 1.0f}, Case{0.5f, 0.5f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}}) {
        shared->SetFloat("_fade", c.fade);
        Bitmap frame = Frame();
        for (glm::vec3 p : {glm::vec3(-1.2f, 0, 0), glm::vec3(1.2f, 0, 0)}) {
            glm::ivec2 px = PixelOf(world_, frame, p);
            EXPECT_NEAR(frame.ColorAt(px.x, px.y).r, c.expected, 0.05f) << "fade " << c.fade;
        }
        if (c.fade == 0.0f) {
            // The background is black too, so if nothing is drawn each pixel of the frame counts
            // as black.
            EXPECT_EQ(CountNear(frame, {0, 0, 0}, 0.01f), kWidth * kHeight) << "fade 0 draws nothing at all";
            EXPECT_FALSE(left->IsVisible());
        }
    }
    // The library is reached through static calls and not through this test's world, so its
    // entries are cleared here to keep them from later tests.
    MaterialLibrary::Clear();
}

// One arrangement of caster, sun and camera. The position must be above the ground at y = 0, and
// the sun angles must point the light downward, or there is no shadow point to compute.
struct ShadowCase {
    const char* name;
    const char* mesh;
    glm::vec3 position;
    glm::vec3 scale;
    glm::vec3 sun;
    glm::vec3 camera;
};
// GoogleTest finds this overload through the argument's namespace and prints the case by name
// instead of as raw bytes.
void PrintTo(const ShadowCase& c, std::ostream* os) {
    *os << c.name << " (" << c.mesh << ")";
}

class ShadowTest : public PictureTest, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(ShadowTest, CasterDarkensTheGroundUnderIt) {
    const ShadowCase& c = GetParam();
    // Multiplying by (1, 0, 1) drops the height, so the camera aims at the ground directly below
    // the caster.
    AddCamera(world_, c.camera, c.position * glm::vec3(1, 0, 1));
    // The ground casts no shadow itself, so any darkening at the sampled spot has to come from the
    // caster.
    AddMesh(world_, "plane", {0, 0, 0}, {0.6f, 0.6f, 0.6f, 1.0f}, glm::vec3(10.0f, 1.0f, 10.0f), "Ground")
        ->castShadows = false;
    MeshRenderer* caster = AddMesh(world_, c.mesh, c.position, {0.9f, 0.5f, 0.2f, 1.0f}, c.scale, "Caster");
    Light* sun = AddSun(world_, c.sun);
    // Where the caster's centre throws its shadow on the ground.
    glm::vec3 d = sun->Direction();
    // Follows the light from the caster's centre down to y = 0. With a position of (0, 2, 0) and
    // light along (0, -1, 0), the factor 2 / -1 is -2 and the result is (0, 0, 0). The division
    // needs a direction that is not horizontal.
    glm::vec3 under = c.position - d * (c.position.y / d.y);
    // A comparison point on the same ground, 3 units to the side and meant to be clear of the
    // shadow. Comparing two spots in one frame avoids relying on an absolute brightness.
    glm::vec3 away = under + glm::vec3(3.0f, 0.0f, 0.0f);

    for (int pass = 0; pass < 3; ++pass) {
        // Both shadow filters cast; then the control without a caster.
        bool casts = pass < 2;
        render_->SetSoftShadows(pass == 1);
        // In the last pass the caster is still drawn but casts nothing, so both spots must then
        // match; this rules out the caster's own image covering the sampled point.
        caster->castShadows = casts;
        Bitmap frame = Frame();
        // Setting this variable to a folder keeps larger pictures for a person to look at. The
        // checked frame was already read, and the size is put back afterwards so the next pass
        // draws at the test size.
        if (const char* keep = std::getenv("TAVO_KEEP_PICTURES")) {
            render_->SetOffscreenSize(640, 480);
            world_.Step(kFrame);
            render_->ReadPixels().SavePng(std::filesystem::path(keep) / (std::string("shadow_") + c.name +
                                                                         (casts ? "_on.png" : "_off.png")));
            render_->SetOffscreenSize(kWidth, kHeight);
        }
        glm::ivec2 a = PixelOf(world_, frame, under), b = PixelOf(world_, frame, away);
        float shadowed = Luminance(frame.ColorAt(a.x, a.y));
        float open = Luminance(frame.ColorAt(b.x, b.y));
        if (casts)
            EXPECT_LT(shadowed, open * 0.75f)
                << c.name << ": the shadow must read clearly (pass " << pass << ")";
        else
            EXPECT_NEAR(shadowed, open, 0.05f) << c.name << ": nothing else darkens that spot";
    }
}

// Each case's name becomes part of its test name, so names must be unique and use characters that
// GoogleTest accepts there: letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casters, ShadowTest,
    ::testing::Values(ShadowCase{"box", "box", {0, 2, 0}, glm::vec3(1.0f), {90, 0, 0}, {0, 6, -8}},
                      // A heroine-sized capsule mid-jump, seen from a follow camera's distance, slanting sun.
                      ShadowCase{
                          "heroine", "capsule", {1, 2.5f, 3}, glm::vec3(0.6f), {65, 25, 0}, {1, 6, -3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureTest, VisibleOnScreenMeansDrawnByACameraLastFrame) {
    Camera* camera = AddCamera(world_, {0, 0, -5}, {0, 0, 0})->GetComponent<Camera>();
    MeshRenderer* ahead = AddMesh(world_, "sphere", {0, 0, 0}, {1, 1, 1, 1});
    // The camera stands at z = -5 and looks toward +Z, so this sphere at z = -10 is behind it.
    MeshRenderer* behind = AddMesh(world_, "sphere", {0, 0, -10}, {1, 1, 1, 1});
    MeshRenderer* hidden = AddMesh(world_, "sphere", {1, 0, 0}, {1, 1, 1, 1});
    hidden->GetObject().SetLayer(9);
    // Clearing bit 9 leaves the other layers visible, so the third sphere is inside the view and
    // still not drawn.
    camera->cullingMask = ~(1 << 9);
    EXPECT_FALSE(ahead->IsVisible()) << "nothing is visible before a frame is drawn";
    Frame();
    EXPECT_TRUE(ahead->IsVisible());
    EXPECT_FALSE(behind->IsVisible());
    EXPECT_FALSE(hidden->IsVisible());
    ahead->SetEnabled(false);
    // Disabling takes effect at once: no frame is drawn between the two lines.
    EXPECT_FALSE(ahead->IsVisible());
    ahead->SetEnabled(true);
    ahead->GetObject().GetTransform().SetPosition({0, 0, -20});
    // Visibility after a move is judged by the next drawn frame, so one is needed before the
    // check. The bounds are then read at the new position as well.
    Frame();
    EXPECT_FALSE(ahead->IsVisible());
    EXPECT_NEAR(ahead->Bounds().Center().z, -20.0f, 1e-4f);
}

TEST_F(PictureTest, DepthOnlyCameraDrawsItsLayerOverTheMainView) {
    constexpr int kEffects = 15;
    Camera* main = AddCamera(world_, {0, 0, -5}, {0, 0, 0})->GetComponent<Camera>();
    main->cullingMask = ~(1 << kEffects);
    // The wall fills the view at z = 0 and the spark lies behind it at z = 3, so with a shared
    // depth buffer the wall would hide the spark.
    MeshRenderer* wall = AddMesh(world_, "box", {0, 0, 0}, {1, 0, 0, 1}, {20, 20, 0.1f}, "Wall");
    wall->material->lit = false;
    MeshRenderer* spark = AddMesh(world_, "box", {0, 0, 3}, {0, 1, 0, 1}, glm::vec3(1.0f), "Spark");
    spark->material->lit = false;
    spark->GetObject().SetLayer(kEffects);
    Object* effects = AddCamera(world_, {0, 0, -5}, {0, 0, 0}, "Effects Camera");
    Camera* fx = effects->GetComponent<Camera>();
    // Clearing depth but not colour keeps the main picture and lets the spark pass the depth test
    // against an empty buffer.
    fx->clearFlags = ClearFlags::Depth;
    fx->cullingMask = 1 << kEffects;
    // The greater depth puts this camera after the main one; drawn first, its picture would be
    // cleared or covered.
    fx->depth = 1;

    Bitmap frame = Frame();
    EXPECT_LT(ColorDistance(frame.ColorAt(kWidth / 2, kHeight / 2), {0, 1, 0, 1}), 0.05f)
        << "the effect shows through the wall it is behind";
    EXPECT_LT(ColorDistance(frame.ColorAt(5, 5), {1, 0, 0, 1}), 0.05f) << "the main view stays underneath";
    // Without the second camera the centre must be wall again, which shows that the main camera's
    // mask leaves the spark out.
    fx->SetEnabled(false);
    frame = Frame();
    EXPECT_LT(ColorDistance(frame.ColorAt(kWidth / 2, kHeight / 2), {1, 0, 0, 1}), 0.05f)
        << "the main camera alone does not draw the effects layer";
}

TEST_F(PictureTest, ViewportRectanglesSplitTheTarget) {
    Camera* left = AddCamera(world_, {0, 0, -5}, {0, 0, 0}, "Left")->GetComponent<Camera>();
    // The rectangle is x, y, width and height as fractions of the target. There are no meshes
    // here, so each camera's colour clear must itself stay within its own half.
    left->viewport = {0, 0, 0.5f, 1};
    left->clearFlags = ClearFlags::Color;
    left->backgroundColor = {1, 1, 0, 1};
    Camera* right = AddCamera(world_, {0, 0, -5}, {0, 0, 0}, "Right")->GetComponent<Camera>();
    right->viewport = {0.5f, 0, 0.5f, 1};
    right->clearFlags = ClearFlags::Color;
    right->backgroundColor = {0, 1, 1, 1};
    Bitmap frame = Frame();
    EXPECT_LT(ColorDistance(frame.ColorAt(10, kHeight / 2), {1, 1, 0, 1}), 0.02f);
    EXPECT_LT(ColorDistance(frame.ColorAt(kWidth - 10, kHeight / 2), {0, 1, 1, 1}), 0.02f);
}

TEST_F(PictureTest, TextAndParticlesShowUp) {
    Camera* camera = AddCamera(world_, {0, 0, -8}, {0, 0, 0})->GetComponent<Camera>();
    camera->clearFlags = ClearFlags::Color;
    camera->backgroundColor = {0, 0, 0, 1};

    Object* label = world_.CreateObject("Label");
    // With the camera on the axis, the label falls in the left half and the puff at x = 2.5 in the
    // right, so each can be counted apart from the other.
    label->GetTransform().SetPosition({-2.5f, 0, 0});
    auto* text = label->AddComponent<TextMesh>();
    text->text = "+10";
    text->size = 2.5f;
    text->color = {1, 1, 0, 1};

    Object* puff = world_.CreateObject("Puff");
    // Inactive until its settings are complete, because the burst at time zero goes out when the
    // system starts.
    puff->SetActive(false);
    puff->GetTransform().SetPosition({2.5f, 0, 0});
    auto* ps = puff->AddComponent<ParticleSystem>();
    ps->emissionRate = 0;
    // With no emission rate and no speed, these 40 particles stay inside the sphere around the
    // puff, so one frame is enough to see them.
    ps->bursts = {{0.0f, 40}};
    ps->startLifetime = 10;
    ps->startSpeed = 0;
    ps->startSize = 0.8f;
    ps->startColor = {0, 1, 1, 1};
    ps->shape = ParticleShape::Sphere;
    ps->shapeRadius = 1.0f;
    puff->SetActive(true);

    Bitmap frame = Frame();
    EXPECT_GT(CountNear(frame, {1, 1, 0}, 0.2f, 0, kWidth / 2), 100) << "the text's yellow glyphs";
    // No yellow in the right half shows that the glyphs stay on the label's side and that the puff
    // keeps its own colour.
    EXPECT_EQ(CountNear(frame, {1, 1, 0}, 0.2f, kWidth / 2, kWidth), 0);
    EXPECT_GT(CountNear(frame, {0, 1, 1}, 0.3f, kWidth / 2, kWidth), 50) << "the cyan puff";
    EXPECT_TRUE(text->IsVisible());
    EXPECT_TRUE(ps->IsVisible());

    // Facing the camera, text stays readable from behind too.
    text->faceCamera = true;
    // Half a turn would show the text from its back if it did not turn to the camera.
    label->GetTransform().SetEulerAngles({0, 180, 0});
    EXPECT_GT(CountNear(Frame(), {1, 1, 0}, 0.2f, 0, kWidth / 2), 100);
}

// Moves its object one unit along X every physics step.
class StepMover : public Component {
    ENGINE_COMPONENT(StepMover, Component)
  public:
    // Moving by exactly one unit per step makes the previous physics position always the current
    // one minus 1, which the drawing check relies on.
    void OnPhysicsStep() override { GetTransform().Translate({1, 0, 0}, Space::World); }
};

TEST_F(PictureTest, InterpolatedObjectsAreDrawnBetweenPhysicsSteps) {
    Camera* camera = AddCamera(world_, {0, 0, -10}, {0, 0, 0})->GetComponent<Camera>();
    // Without perspective, a distance in pixels is proportional to world units at any depth, so
    // the drawn position can be measured from the picture.
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    camera->clearFlags = ClearFlags::Color;
    camera->backgroundColor = {0, 0, 0, 1};
    MeshRenderer* box = AddMesh(world_, "box", {-6, 0, 0}, {1, 0, 0, 1}, glm::vec3(1.0f), "Runner");
    box->material->lit = false;
    box->GetObject().AddComponent<Interpolated>();
    box->GetObject().AddComponent<StepMover>();
    const float step = world_.GetTime().FixedDeltaTime();

    // The drawn box's centre in world units along X.
    auto drawnX = [&](const Bitmap& frame) {
        double sum = 0;
        int count = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                if (frame.ColorAt(x, y).r > 0.5f) {
                    // Adding 0.5 takes the centre of the pixel, so the average is not shifted by
                    // half a pixel to the left.
                    sum += x + 0.5;
                    ++count;
                }
            }
        }
        // An orthographic size of 5 is half the visible height, so the frame height covers 10
        // units.
        float pixelsPerUnit = static_cast<float>(kHeight) / 10.0f;
        // If no red pixel is found, the huge value makes the comparisons below fail instead of
        // passing as a box at the centre.
        return count ? static_cast<float>((sum / count - kWidth / 2.0) / pixelsPerUnit) : 1e9f;
    };
    float previous = -6.0f;
    for (int frame = 0; frame < 8; ++frame) {
        // Half a physics step per frame means that some frames run a step and others just draw,
        // which exercises the blending between steps.
        world_.Step(step * 0.5f);
        float actual = box->GetTransform().Position().x;
        float blend = render_->InterpolationBlend();
        // A changed position shows that a step ran in this frame. The first frame is left out of
        // the blend check.
        if (actual != previous && frame > 0) {
            // A step ran this frame: drawn between the last two steps' positions.
            EXPECT_NEAR(drawnX(render_->ReadPixels()), actual - 1.0f + blend, 0.1f) << "frame " << frame;
        }
        EXPECT_LE(drawnX(render_->ReadPixels()), actual + 0.1f) << "never ahead of physics";
        previous = actual;
    }
    // A teleport between steps is drawn at once where it lands.
    if (world_.GetTime().GameTime() - world_.GetTime().PhysicsTime() > step * 0.25) world_.Step(step * 0.5f);
    // The line above lowers the time left over since the last physics step, so the quarter step
    // below cannot complete another one; if it did, the mover would carry the box on to -2.
    box->GetObject().GetTransform().SetPosition({-3, 0, 0});
    world_.Step(step * 0.25f);  // no physics step this frame
    EXPECT_NEAR(drawnX(render_->ReadPixels()), -3.0f, 0.1f);
}

TEST_F(PictureTest, ScreenshotsWriteWhatWasDrawn) {
    AddCamera(world_, {0, 0, -5}, {0, 0, 0});
    AddMesh(world_, "sphere", {0, 0, 0}, {1, 0.5f, 0, 1}, glm::vec3(2.0f));
    AddSun(world_);
    Bitmap frame = Frame();
    auto dir = std::filesystem::temp_directory_path() / "tavo-render-shots";
    // Removes what an earlier run may have left, so a file found later must have been written by
    // this test. Saving also has to create the folder.
    std::filesystem::remove_all(dir);

    ASSERT_TRUE(render_->SaveScreenshot(dir / "frame.png"));
    Bitmap saved;
    ASSERT_TRUE(Bitmap::LoadPng(dir / "frame.png", saved));
    EXPECT_EQ(saved.width, kWidth);
    EXPECT_EQ(saved.height, kHeight);
    // Compares whole-picture averages, so the check covers what was drawn and not just the size of
    // the file.
    glm::vec4 difference =
        glm::abs(saved.Average(0, 0, kWidth, kHeight) - frame.Average(0, 0, kWidth, kHeight));
    EXPECT_LT(difference.r + difference.g + difference.b, 0.02f);

    // Capturing at a factor of 2 must still return a picture of the normal size, with the centre
    // colour nearly unchanged.
    Bitmap fine = render_->CaptureFrame(2);
    EXPECT_EQ(fine.width, kWidth);
    EXPECT_EQ(fine.height, kHeight);
    EXPECT_LT(ColorDistance(fine.ColorAt(kWidth / 2, kHeight / 2), frame.ColorAt(kWidth / 2, kHeight / 2)),
              0.05f);

    // Points the user's picture folder at the temporary one for this single call, so the test
    // writes nothing among real pictures.
    setenv("XDG_PICTURES_DIR", dir.c_str(), 1);
    auto written = render_->SaveSupersampledScreenshot();
    unsetenv("XDG_PICTURES_DIR");
    // The result is dereferenced right after this, so the test must end here if no path came back.
    ASSERT_TRUE(written);
    EXPECT_EQ(written->parent_path(), dir / "DorlaScreenshots");
    EXPECT_TRUE(Bitmap::LoadPng(*written, saved));
    EXPECT_EQ(saved.width, kWidth);
    std::filesystem::remove_all(dir);
}

TEST_F(PictureTest, OverlaysDrawOverTheSceneWithTheTargetSize) {
    AddCamera(world_, {0, 0, -5}, {0, 0, 0});
    AddMesh(world_, "box", {0, 0, 0}, {1, 0, 0, 1}, glm::vec3(4.0f));
    glm::ivec2 size(0);
    // The callback captures a local by reference, so it must be removed before the test returns.
    int id = render_->AddOverlay([&](int w, int h) {
        size = {w, h};
        // glClear ignores the geometry drawn but respects the scissor box, so this paints a 10 by
        // 10 square and leaves the scene around it.
        glEnable(GL_SCISSOR_TEST);
        // OpenGL counts window rows from the bottom, so the top ten rows start at h - 10. Bitmap
        // rows count from the top, which is why pixel (3, 3) lies in this square.
        glScissor(0, h - 10, 10, 10);  // the top-left corner
        glClearColor(1, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Left enabled, the scissor test would also restrict later clears and drawing to the
        // corner.
        glDisable(GL_SCISSOR_TEST);
    });
    Bitmap frame = Frame();
    EXPECT_EQ(size, glm::ivec2(kWidth, kHeight));
    EXPECT_LT(ColorDistance(frame.ColorAt(3, 3), {1, 1, 0, 1}), 0.02f);
    EXPECT_GT(frame.ColorAt(kWidth / 2, kHeight / 2).r, frame.ColorAt(kWidth / 2, kHeight / 2).g + 0.2f)
        << "the scene is still there under the corner";
    render_->RemoveOverlay(id);
    // Reset so that any further call of the removed overlay would show up as a nonzero size.
    size = {0, 0};
    frame = Frame();
    EXPECT_EQ(size, glm::ivec2(0));
    EXPECT_GT(ColorDistance(frame.ColorAt(3, 3), {1, 1, 0, 1}), 0.2f);
}

TEST_F(PictureTest, DebugLinesDrawForAFrameOrTheirSeconds) {
    Camera* camera = AddCamera(world_, {0, 0, -5}, {0, 0, 0})->GetComponent<Camera>();
    camera->clearFlags = ClearFlags::Color;
    camera->backgroundColor = {0, 0, 0, 1};
    DebugDraw* debug = DebugDraw::Of(world_);
    ASSERT_NE(debug, nullptr);
    // With no duration given, the line lasts for one frame; the box below passes 0.05 s and so
    // outlives it. The colours differ so that each can be counted separately.
    debug->DrawLine({-3, 0, 0}, {3, 0, 0}, {0, 1, 0, 1});
    debug->DrawBox({0, 1.5f, 0}, {1, 1, 1}, glm::quat(1, 0, 0, 0), {1, 0, 1, 1}, 0.05f);
    Bitmap frame = Frame();
    EXPECT_GT(CountNear(frame, {0, 1, 0}, 0.1f), 60) << "a horizontal line across the middle";
    EXPECT_GT(CountNear(frame, {1, 0, 1}, 0.1f), 20);
    frame = Frame();
    EXPECT_EQ(CountNear(frame, {0, 1, 0}, 0.1f), 0) << "a one-frame line is gone the next frame";
    EXPECT_GT(CountNear(frame, {1, 0, 1}, 0.1f), 20) << "the box lasts its 0.05 s";
    // The simulated clock moves on with each frame, and by the sixth one the box's time must be
    // over.
    for (int i = 0; i < 4; ++i) frame = Frame();
    EXPECT_EQ(CountNear(frame, {1, 0, 1}, 0.1f), 0);
}

TEST_F(PictureTest, DeveloperOverlayShowsOnKeyToggle) {
    Camera* camera = AddCamera(world_, {0, 0, -5}, {0, 0, 0})->GetComponent<Camera>();
    camera->clearFlags = ClearFlags::Color;
    // A white background makes the overlay's dark panel stand out and gives the plain picture a
    // steady reference.
    camera->backgroundColor = {1, 1, 1, 1};
    AddMesh(world_, "box", {0, 0, 0}, {1, 0, 0, 1});
    render_->SetPhysicsMilliseconds(0.4f);
    Bitmap plain = Frame();
    render_->ToggleDevOverlay();
    ASSERT_TRUE(render_->DevOverlayVisible());
    Frame();  // ImGui sizes a new window on its first frame and draws it from the second
    Bitmap overlaid = Frame();
    EXPECT_GT(ColorDistance(overlaid.Average(8, 8, 60, 30), plain.Average(8, 8, 60, 30)), 0.2f)
        << "the readout's dark panel sits in the top-left corner";
    EXPECT_GT(render_->Stats().drawCalls, 0);
    // The value handed in before the frames must come back unchanged in the statistics.
    EXPECT_FLOAT_EQ(render_->Stats().physicsMilliseconds, 0.4f);
    // Screenshots leave it out.
    EXPECT_LT(ColorDistance(render_->CaptureFrame().Average(8, 8, 60, 30), plain.Average(8, 8, 60, 30)),
              0.02f);
    render_->ToggleDevOverlay();
    // After the second toggle the corner must match the first picture again.
    EXPECT_LT(ColorDistance(Frame().Average(8, 8, 60, 30), plain.Average(8, 8, 60, 30)), 0.02f);
}

// The phone path: the same shaders built for OpenGL ES 3.0.
TEST(GlesPictureTest, SameSceneDrawsOnOpenGlEs) {
    // This test does not use the fixture, so it registers the component types and builds its own
    // window, world and renderer.
    RegisterRenderTypes();
    TestWindow();  // keeps the driver loaded after this test's window closes
    WindowOptions options;
    options.hidden = true;
    options.forceGles = true;
    options.width = 64;
    options.height = 64;
    std::string why;
    // A machine without an OpenGL ES driver yields no window; the test is then skipped with the
    // reported reason instead of failing.
    auto window = Window::Create(options, &why);
    if (!window) GTEST_SKIP() << "no OpenGL ES context: " << why;
    ASSERT_TRUE(window->IsGles());
    {
        // The inner block destroys the world and its render system while the window still exists,
        // since freeing OpenGL objects needs their context.
        World world;
        auto* render = world.AddSystem<RenderSystem>(world, *window);
        ASSERT_TRUE(render->Ready());
        render->SetOffscreenSize(96, 64);
        AddCamera(world, {0, 0, -5}, {0, 0, 0});
        AddMesh(world, "box", {0, 0, 0}, {1.0f, 0.1f, 0.1f, 1.0f}, glm::vec3(2.0f));
        AddSun(world, {30, 20, 0});
        AddMesh(world, "plane", {0, -1, 0}, {1, 1, 1, 1});
        Object* label = world.CreateObject("Label");
        label->GetTransform().SetPosition({0, 1.5f, -1});
        label->AddComponent<TextMesh>()->text = "ES";
        world.Step(kFrame);
        Bitmap frame = render->ReadPixels();
        glm::vec4 centre = frame.Average(40, 28, 56, 36);
        EXPECT_GT(centre.r, 0.6f);
        EXPECT_GT(centre.r, centre.g + 0.4f);
        EXPECT_GT(render->Stats().drawCalls, 3);

        render->ToggleDevOverlay();
        // Two frames are needed because the overlay's window is sized in the first and drawn from
        // the second.
        world.Step(kFrame);
        world.Step(kFrame);
        EXPECT_LT(Luminance(render->ReadPixels().Average(4, 4, 20, 12)),
                  Luminance(frame.Average(4, 4, 20, 12)) - 0.1f)
            << "the developer overlay's dark panel draws through the ES backend too";
    }
    // Only one context is current on a thread, and this test made its own current. Handing it back
    // lets later tests draw with the shared window.
    if (Window* shared = TestWindow()) shared->MakeCurrent();
}

TEST_F(PictureTest, DemoSceneLoadsAndLooksRight) {
    const auto root = std::filesystem::path(TAVO_SOURCE_DIR) / "content";
    // Validation returns a list of messages, and comparing it with an empty list makes a failure
    // print each of them.
    EXPECT_EQ(ContentLibrary::ValidateFile(root, root / "scenes" / "RenderDemo.json"),
              std::vector<std::string>{});
    auto* content = world_.AddSystem<ContentLibrary>(root);
    // The world asks its scene source for scenes by name, so this has to be set before the load
    // below.
    world_.SetSceneSource(content);
    ASSERT_TRUE(world_.LoadSceneNow("RenderDemo"));
    // Several frames give the scene's particles time to appear before the picture is taken.
    for (int i = 0; i < 20; ++i) world_.Step(kFrame);
    Bitmap frame = render_->ReadPixels();
    // The checked frame was read beforehand, so the optional larger picture does not affect the
    // colour checks.
    if (const char* keep = std::getenv("TAVO_KEEP_PICTURES")) {
        render_->SetOffscreenSize(960, 540);
        world_.Step(kFrame);
        render_->CaptureFrame(2).SavePng(std::filesystem::path(keep) / "demo.png");
        render_->SetOffscreenSize(kWidth, kHeight);
    }

    // Averages a strip across the full width, so one object reaching into it has little effect on
    // the result.
    glm::vec4 sky = frame.Average(0, 0, kWidth, 4);
    EXPECT_GT(sky.b, sky.r + 0.1f) << "blue sky at the top";
    glm::vec4 ground = frame.Average(0, kHeight - 6, kWidth, kHeight);
    EXPECT_GT(ground.g, ground.r + 0.15f) << "grass at the bottom";
    EXPECT_GT(ground.g, ground.b + 0.15f);
    // Counts pixels near the expected colour anywhere in the frame, so the crate may shift a
    // little without failing the test.
    EXPECT_GT(CountNear(frame, {0.95f, 0.28f, 0.24f}, 0.2f), 40) << "the red crate";
    EXPECT_GT(CountNear(frame, {1, 1, 1}, 0.08f), 15) << "the white label";
    EXPECT_TRUE(world_.Find("Fountain")->GetComponent<ParticleSystem>()->IsVisible());
    // The statistics describe the latest frame drawn, so this confirms that the loaded objects
    // really went through the shadow pass.
    EXPECT_GT(render_->Stats().shadowCasters, 5);
    EXPECT_TRUE(render_->Settings().fogEnabled) << "the scene's settings were applied";
}

}  // namespace
}  // namespace engine::test
