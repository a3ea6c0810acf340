/*
 * Drives the interpolation by hand in the order it needs: BeforeStep, a change to the transform,
 * AfterStep, then DrawMatrix with a fraction. The fraction blends from the pose before the last
 * step to the pose after it. A change made outside such a pair counts as a teleport and is not
 * blended.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Interpolated.h"

namespace engine {
namespace {

TEST(InterpolatedTest, BlendsTheLastTwoStepsAndSnapsOnTeleports) {
    World world;
    Object* o = world.CreateObject("Heroine");
    auto* interpolated = o->AddComponent<Interpolated>();
    // Two physics steps moving it 1 along X each.
    for (int step = 1; step <= 2; ++step) {
        interpolated->BeforeStep();
        o->GetTransform().SetPosition({static_cast<float>(step), 0, 0});
        interpolated->AfterStep();
    }
    EXPECT_FALSE(interpolated->MovedOutsideStep());
    // The last step went from 1 to 2, so 0.25 gives 1.25. A fraction of 7 is held at the end pose,
    // not carried past it.
    EXPECT_NEAR(interpolated->DrawMatrix(0.0f)[3].x, 1.0f, 1e-6f);
    EXPECT_NEAR(interpolated->DrawMatrix(0.25f)[3].x, 1.25f, 1e-6f);
    EXPECT_NEAR(interpolated->DrawMatrix(1.0f)[3].x, 2.0f, 1e-6f);
    EXPECT_NEAR(interpolated->DrawMatrix(7.0f)[3].x, 2.0f, 1e-6f);

    // A respawn between steps: drawn where it is, and the next step starts from there.
    o->GetTransform().SetPosition({-50, 0, 0});
    EXPECT_TRUE(interpolated->MovedOutsideStep());
    interpolated->BeforeStep();
    o->GetTransform().SetPosition({-49, 0, 0});
    interpolated->AfterStep();
    EXPECT_NEAR(interpolated->DrawMatrix(0.0f)[3].x, -50.0f, 1e-6f);
    EXPECT_NEAR(interpolated->DrawMatrix(0.5f)[3].x, -49.5f, 1e-6f);
}

TEST(InterpolatedTest, TurnsTheShortWayAndKeepsScale) {
    World world;
    Object* o = world.CreateObject("Spinner");
    o->GetTransform().SetLocalScale({2, 2, 2});
    auto* interpolated = o->AddComponent<Interpolated>();
    interpolated->BeforeStep();
    o->GetTransform().SetEulerAngles({0, 90, 0});
    interpolated->AfterStep();
    // Halfway to 90 degrees is 45, so forward has equal x and z. Averaging the matrices instead
    // would shrink the axes from 2 to about 1.41.
    glm::mat4 half = interpolated->DrawMatrix(0.5f);
    glm::vec3 forward = glm::normalize(glm::vec3(half[2]));
    EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec3(half[0])), 2.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
