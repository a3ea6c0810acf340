/*
 * Checks what a camera sees without drawing anything: first the projection and its reverse, then
 * which camera counts as the main one, and last what renderers and sphere groups report as
 * visible. The visibility tests place objects, call World::Step and only then ask, because the
 * answers follow the camera at the next step. A VisibilitySystem added to the world supplies the
 * main camera and the group results, and some tests ask before it is added, or leave it out, to
 * pin down what happens then.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VisibilityGroup.h"
#include "engine/render/VisibilitySystem.h"

namespace engine {
namespace {

// The name matters and is not just a label: the choice of the main camera looks at it.
Camera* AddCamera(World& world, const char* name, glm::vec3 position = {0, 0, 0}) {
    Object* o = world.CreateObject(name);
    o->GetTransform().SetPosition(position);
    return o->AddComponent<Camera>();
}

TEST(CameraTest, LooksAlongPlusZWithPlusXToTheRight) {
    World world;
    Camera* camera = AddCamera(world, "Main Camera");
    const float aspect = 16.0f / 9.0f;
    // Viewport points run from 0 to 1 with the centre at 0.5, while z is the distance along the
    // view direction in world units, here 10. Behind the camera z turns negative.
    glm::vec3 ahead = camera->WorldToViewportPoint({0, 0, 10}, aspect);
    EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_GT(camera->WorldToViewportPoint({1, 0, 10}, aspect).x, 0.5f);
    EXPECT_GT(camera->WorldToViewportPoint({0, 1, 10}, aspect).y, 0.5f);
    EXPECT_LT(camera->WorldToViewportPoint({0, 0, -10}, aspect).z, 0.0f);

    // The vertical field of view spans the viewport's height exactly.
    camera->fieldOfView = 90.0f;
    // Half of 90 degrees is 45, whose tangent is 1, so at depth 10 the view reaches 10 units up
    // and the point lies exactly on the top edge.
    EXPECT_NEAR(camera->WorldToViewportPoint({0, 10, 10}, aspect).y, 1.0f, 1e-4f);

    // Turned a quarter to the right it looks along +X.
    camera->GetTransform().SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(camera->WorldToViewportPoint({10, 0, 0}, aspect).x, 0.5f, 1e-4f);
    Ray ray = camera->ViewportPointToRay({0.5f, 0.5f}, aspect);
    EXPECT_NEAR(ray.direction.x, 1.0f, 1e-4f);
    Ray corner = camera->ViewportPointToRay({1.0f, 1.0f}, aspect);
    // Goes out through the corner and back again. The distance 7 is arbitrary, since each point on
    // the ray must land on the same viewport position.
    glm::vec3 back = camera->WorldToViewportPoint(corner.origin + corner.direction * 7.0f, aspect);
    EXPECT_NEAR(back.x, 1.0f, 1e-3f);
    EXPECT_NEAR(back.y, 1.0f, 1e-3f);
}

TEST(CameraTest, OrthographicSizeIsHalfTheHeight) {
    World world;
    Camera* camera = AddCamera(world, "Main Camera");
    camera->orthographic = true;
    camera->orthographicSize = 4.0f;
    // Size 4 puts the top edge at y = 4, and an aspect of 2 puts the right edge at x = 4 * 2 = 8.
    // The same x at depths 5 and 500 shows that distance does not shrink anything.
    EXPECT_NEAR(camera->WorldToViewportPoint({0, 4, 50}, 2.0f).y, 1.0f, 1e-5f);
    EXPECT_NEAR(camera->WorldToViewportPoint({8, 0, 5}, 2.0f).x, 1.0f, 1e-5f);
    EXPECT_NEAR(camera->WorldToViewportPoint({8, 0, 500}, 2.0f).x, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(camera->Aspect(800, 600), 800.0f / 600.0f);
    // The camera covers only half of the window's width, so its aspect comes from 400 by 600
    // pixels and not from the whole window.
    camera->viewport = {0, 0, 0.5f, 1};
    EXPECT_FLOAT_EQ(camera->Aspect(800, 600), 400.0f / 600.0f);
}

TEST(CameraTest, MainCameraIsFlaggedThenNamedThenLowestDepth) {
    World world;
    Camera* early = AddCamera(world, "Early");
    early->depth = 10;
    EXPECT_EQ(Camera::Main(world), nullptr) << "the world's VisibilitySystem keeps its cameras";
    world.AddSystem<VisibilitySystem>(world);
    EXPECT_EQ(Camera::Main(world), early) << "cameras enabled before the system count too";
    Camera* effects = AddCamera(world, "Effects Camera");
    effects->depth = 1;
    Camera* low = AddCamera(world, "Other");
    low->depth = -1;
    // With no flag and no matching name, the lowest depth wins: -1 against 1 and 10. "Effects
    // Camera" gets no preference for merely containing part of the name.
    EXPECT_EQ(Camera::Main(world), low);
    Camera* named = AddCamera(world, "Main Camera");
    named->depth = 5;
    // The name beats the depth, although 5 is higher than -1. The flag set next beats the name in
    // turn.
    EXPECT_EQ(Camera::Main(world), named);
    effects->main = true;
    EXPECT_EQ(Camera::Main(world), effects);
    // From here the candidates are taken away one by one, each in a different way: a disabled
    // component, an inactive object and a destroyed object. The choice falls back through the same
    // order each time.
    effects->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), named);
    named->GetObject().SetActive(false);
    EXPECT_EQ(Camera::Main(world), low);
    world.Destroy(&low->GetObject());
    EXPECT_EQ(Camera::Main(world), early) << "a destroyed camera is gone at once";

    World other;  // cameras of another world do not count
    other.AddSystem<VisibilitySystem>(other);
    EXPECT_EQ(Camera::Main(other), nullptr);
}

// Headless runs have no render system: what game code asks about visibility must still answer
// as the player would see it.
TEST(CameraTest, SeenByTheMainCameraAnswersWithoutARenderSystem) {
    World world;
    world.AddSystem<VisibilitySystem>(world);
    Camera* camera = AddCamera(world, "Main Camera");
    auto place = [&](glm::vec3 at) {
        Object* o = world.CreateObject("Rock");
        o->GetTransform().SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = MeshRef::Named("primitive:box");
        return r;
    };
    MeshRenderer* ahead = place({0, 0, 10});
    MeshRenderer* behind = place({0, 0, -10});
    MeshRenderer* culled = place({0, 0, 12});
    // This box stands straight ahead like the first one, so only its layer can hide it. The mask
    // below has all bits set except bit 7.
    culled->GetObject().SetLayer(7);
    camera->cullingMask = ~(1 << 7);
    // Visibility is worked out during the step, so the questions below need one step after the
    // objects are placed.
    world.Step(0.02f);
    EXPECT_TRUE(ahead->IsSeenByMainCamera());
    EXPECT_FALSE(behind->IsSeenByMainCamera());
    EXPECT_FALSE(culled->IsSeenByMainCamera()) << "on a layer the camera does not draw";
    EXPECT_FALSE(behind->IsVisible()) << "nothing was drawn";
    EXPECT_TRUE(behind->CountsAsVisible()) << "with nothing drawing, every enabled renderer counts";
    behind->SetEnabled(false);
    EXPECT_FALSE(behind->CountsAsVisible());

    // The camera turns round: the answer follows at the next frame.
    camera->GetTransform().LookAt(camera->GetTransform().Position() + glm::vec3(0, 0, -1));
    world.Step(0.02f);
    EXPECT_FALSE(ahead->IsSeenByMainCamera());
    camera->SetEnabled(false);
    world.Step(0.02f);
    EXPECT_FALSE(ahead->IsSeenByMainCamera()) << "no camera, nothing on screen";
}

TEST(VisibilityGroupTest, ReportsSpheresLeavingAndEnteringTheMainView) {
    World world;
    world.AddSystem<VisibilitySystem>(world);
    Camera* camera = AddCamera(world, "Main Camera");
    VisibilityGroup group(world);
    // Add returns the index that later calls and the callbacks use. The sphere is given as its
    // centre and radius.
    int ahead = group.Add({{0, 0, 20}, 1.0f});
    int behind = group.Add({{0, 0, -20}, 1.0f});
    std::vector<std::pair<int, bool>> changes;
    group.onBecameVisible = [&](int i) { changes.emplace_back(i, true); };
    group.onBecameInvisible = [&](int i) { changes.emplace_back(i, false); };

    world.Step(0.02f);
    EXPECT_TRUE(group.IsVisible(ahead));
    EXPECT_FALSE(group.IsVisible(behind));
    ASSERT_EQ(changes.size(), 1u);  // spheres start visible: only the one behind changed
    EXPECT_EQ(changes[0], std::make_pair(behind, false));

    // The camera turns round: both change, each reported once.
    changes.clear();
    camera->GetTransform().SetEulerAngles({0, 180, 0});
    world.Step(0.02f);
    // The second step changes nothing in the scene, so it would reveal a group that reports its
    // state on each step instead of only when it changes.
    world.Step(0.02f);
    EXPECT_FALSE(group.IsVisible(ahead));
    EXPECT_TRUE(group.IsVisible(behind));
    EXPECT_EQ(changes.size(), 2u);

    // A sphere that grows into view from the side, and one removed.
    int side = group.Add({{30, 0, 0}, 1.0f});
    world.Step(0.02f);
    EXPECT_FALSE(group.IsVisible(side));
    group.Set(side, {{30, 0, 0}, 40.0f});
    world.Step(0.02f);
    EXPECT_TRUE(group.IsVisible(side));
    group.Remove(behind);
    // A removed index and one that was never handed out both answer false, so asking with an old
    // index does no harm.
    EXPECT_FALSE(group.IsVisible(behind));
    EXPECT_FALSE(group.IsVisible(99));

    // Without any camera nothing is on screen.
    camera->GetObject().SetActive(false);
    world.Step(0.02f);
    // The enlarged sphere still surrounds the camera's position, so only the loss of the camera
    // can turn the answer to false.
    EXPECT_FALSE(group.IsVisible(side));
}

TEST(VisibilityGroupTest, WithoutTheSystemEverythingCountsAsVisible) {
    World world;
    AddCamera(world, "Main Camera");
    VisibilityGroup group(world);
    // The same position counted as hidden in the test above. With no system to update the group,
    // the sphere keeps the visible state it starts with, even after a step.
    int behind = group.Add({{0, 0, -20}, 1.0f});
    world.Step(0.02f);
    EXPECT_TRUE(group.IsVisible(behind));
}

}  // namespace
}  // namespace engine
