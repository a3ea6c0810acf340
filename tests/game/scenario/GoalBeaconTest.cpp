// Every world-1 stage ends at one goal; outside the boss's arena a beacon marks it: a tall column
// over the arch, bright at any distance, spinning, and never in the heroine's way.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cmath>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/CaseName.h"
#include "tests/support/HeadlessStage.h"

namespace game::test {
namespace {

// Every object tagged "Goal", active or not (the boss stage raises its goal late).
std::vector<engine::Object*> GoalTriggers(engine::World& world) {
    std::vector<engine::Object*> out;
    for (const auto& object : world.AllObjects())
        if (object->CompareTag("Goal")) out.push_back(object.get());
    // The pointers are borrowed from the world's own objects, so use them only while the stage
    // that holds the world is alive.
    return out;
}

// Looks only at the arch's direct children and knows the beacon by its mesh name. Returns null
// when there is none; a second match fails the test but lets it run on.
engine::MeshRenderer* BeaconOf(const engine::Object& arch) {
    engine::MeshRenderer* found = nullptr;
    for (engine::Object* child : arch.Children()) {
        auto* renderer = child->GetComponent<engine::MeshRenderer>();
        if (renderer && renderer->mesh.Name().find("goal_beacon") != std::string::npos) {
            EXPECT_EQ(found, nullptr) << "two beacons on one arch";
            found = renderer;
        }
    }
    return found;
}

// Two suites because their stage lists differ: the boss stage has a view to check but no beacon.
class GoalBeacon : public ::testing::TestWithParam<const char*> {};
class GoalView : public ::testing::TestWithParam<const char*> {};

TEST_P(GoalBeacon, OneGoalUnderATallBrightBeaconThatStaysOutOfTheWay) {
    tavo::test::HeadlessStage stage({.scene = GetParam()});
    ASSERT_TRUE(stage.Ready()) << stage.Error();
    engine::World& world = stage.World();
    const std::vector<engine::Object*> goals = GoalTriggers(world);
    ASSERT_EQ(goals.size(), 1u) << "a stage has exactly one goal";
    const engine::Object& goal = *goals[0];
    ASSERT_NE(goal.Parent(), nullptr);
    const engine::Object& arch = *goal.Parent();
    EXPECT_EQ(arch.Name(), "GoalArch");
    engine::MeshRenderer* beacon = BeaconOf(arch);
    ASSERT_NE(beacon, nullptr) << "the goal arch has no beacon";

    auto* box = goal.GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The box's centre is an offset from its object, added here without any rotation or scale.
    const glm::vec3 goalAt = goal.GetTransform().Position() + box->center;
    const float foot = arch.GetTransform().Position().y;
    // Half the box's height above its centre: a centre at y 2 with a height of 4 puts the top of
    // the opening at 4.
    const float openingTop = goalAt.y + box->size.y * 0.5f;
    const engine::Bounds bounds = beacon->Bounds();
    {
        SCOPED_TRACE("it rises straight over the goal, from above the opening to far over the arch");
        EXPECT_NEAR(bounds.Center().x, goalAt.x, 0.3f);
        EXPECT_NEAR(bounds.Center().z, goalAt.z, 0.3f);
        EXPECT_GT(bounds.min.y, openingTop) << "the beacon hangs into the opening she runs through";
        // Measured from the arch's foot because arches stand at different heights: with a foot at
        // y 10 the beacon must reach above 26.
        EXPECT_GT(bounds.max.y - foot, 16.0f) << "too short to stand over the scenery";
        EXPECT_LT(bounds.Size().x, 4.0f) << "a column, not a wall";
    }
    {
        SCOPED_TRACE("as bright at the far end of a stage as up close, and shown where scenery hides it");
        const engine::Material* material = beacon->MaterialFor(0);
        ASSERT_NE(material, nullptr);
        // Without lighting or fog the colour depends neither on the light around it nor on the
        // distance to the camera.
        EXPECT_FALSE(material->lit);
        EXPECT_FALSE(material->fog);
        EXPECT_GT(beacon->occludedColor.a, 0.0f);
        EXPECT_FALSE(beacon->castShadows) << "a shadow across the stage would read as a ledge";
    }
    const engine::Object& column = beacon->GetObject();
    EXPECT_EQ(column.GetComponentInChildren<engine::Collider>(true), nullptr)
        << "the beacon must not block a jump onto the arch";

    stage.Run(1.0);
    {
        SCOPED_TRACE("it spins while the stage runs");
        const glm::quat before = column.GetTransform().Rotation();
        stage.Run(0.25);
        // The dot product of two unit quaternions is the cosine of half the angle between them, so
        // below 0.9999 means a turn of more than about 1.6 degrees in the quarter second. The
        // absolute value is needed because q and -q are the same rotation.
        EXPECT_LT(std::abs(glm::dot(before, column.GetTransform().Rotation())), 0.9999f);
    }
}

// The follow camera looks so steeply down that the goal would show only once she is under it; on the
// last stretch of the recorded run the view has lifted, and looks at the arch as she reaches it.
TEST_P(GoalView, TheViewHasLiftedToTheArchWhenSheReachesIt) {
    // Each stage listed for GoalView needs its own recording, such as
    // tests/data/level1-1-run.jsonl.
    const std::string run = std::string(TAVO_SOURCE_DIR "/tests/data/") + GetParam() + "-run.jsonl";
    tavo::test::HeadlessStage stage({.scene = GetParam(), .inputScript = run});
    ASSERT_TRUE(stage.Ready()) << stage.Error();
    engine::World& world = stage.World();
    const std::vector<engine::Object*> goals = GoalTriggers(world);
    ASSERT_EQ(goals.size(), 1u);
    const engine::Object& goal = *goals[0];
    // Height is left out of the distance, so she counts as arrived within 1.5 units on the ground
    // plane. The goal must also be active, or running past the spot before the boss stage raises
    // it would count.
    const auto atGoal = [&] {
        const engine::Object* heroine = stage.Player();  // hidden until she is dropped in
        if (!heroine) return false;
        const glm::vec3 feet = heroine->GetTransform().Position();
        const glm::vec3 at = goal.GetTransform().Position();
        return goal.ActiveInHierarchy() && glm::length(glm::vec2(feet.x - at.x, feet.z - at.z)) < 1.5f;
    };
    // The camera checks below read the view as it stands when this wait ends, so no frames may be
    // run in between.
    ASSERT_TRUE(stage.RunUntil(atGoal, 120.0)) << "the recorded run never reached the goal";
    const engine::Object* camera = world.Find("Player_Camera/PitchDummy/Main Camera");
    ASSERT_NE(camera, nullptr);
    const glm::vec3 forward = camera->GetTransform().Forward();
    // Forward is a unit vector, so its y alone gives the pitch: a y of -0.34 is about 20 degrees
    // down, inside the 5 to 25 allowed. Looking up gives a negative angle, which fails the lower
    // bound.
    const float down = glm::degrees(std::asin(-forward.y));
    EXPECT_LT(down, 25.0f) << "the view still looks steeply down at her feet";
    EXPECT_GT(down, 5.0f) << "the view has swung up off the stage";
    const glm::vec3 toGoal = goal.GetTransform().Position() - camera->GetTransform().Position();
    // Both directions are flattened to x and z, so pitch plays no part here. A dot product above
    // 0.9 keeps the arch within about 26 degrees to either side of the view.
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(forward.x, forward.z)),
                       glm::normalize(glm::vec2(toGoal.x, toGoal.z))),
              0.9f)
        << "the camera looks away from the arch";
}

// GoogleTest takes only letters, digits and underscores in a case name, so a stage name with a
// hyphen, like level1-1, cannot be used as it stands.
std::string StageName(const ::testing::TestParamInfo<const char*>& info) {
    return tavo::test::CaseName(info.param);
}

// The boss stage's arena is small and its camera turns to the goal as it rises: no beacon there.
INSTANTIATE_TEST_SUITE_P(World1, GoalBeacon,
                         ::testing::Values("level1-1", "level1-2", "level1-3", "level1-4", "level1-S"),
                         StageName);
// The boss stage belongs here because this test never asks for a beacon, only for the goal and the
// camera.
INSTANTIATE_TEST_SUITE_P(World1, GoalView,
                         ::testing::Values("level1-1", "level1-2", "level1-3", "level1-4", "level1-B",
                                           "level1-S"),
                         StageName);

}  // namespace
}  // namespace game::test
