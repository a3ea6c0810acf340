// Settings documents, the collision matrix, ignore pairs, registration, debug lines, late systems.
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

// The fixture's physics system starts with default gravity and layers. The tests change it through
// settings documents or direct calls, then check it by reading values back, by simulating or by
// casting rays.
class SettingsTest : public PhysicsTest {};

TEST_F(SettingsTest, ASettingsDocumentSetsGravityNamesAndTheMatrix) {
    nlohmann::json doc = nlohmann::json::parse(R"({
        "gravity": [0, -20, 0],
        "layerNames": ["Default", "", "", "", "", "", "", "", "Player", "Enemy", "Pickup"],
        "collisionMatrix": [[8, 10], ["Enemy", "Pickup"]]})");
    ASSERT_TRUE(physics->LoadSettings(doc));
    EXPECT_EQ(physics->Gravity(), glm::vec3(0, -20, 0));
    // A layer's number is its place in the layerNames array, so the empty strings keep the places
    // between Default at 0 and Player at 8. Enemy is then 9 and Pickup is 10.
    EXPECT_EQ(physics->LayerFromName("Enemy"), 9);
    EXPECT_FALSE(physics->GetLayerCollision(8, 10));
    // Asked in the opposite order to the document, which lists Enemy before Pickup: a pair holds
    // both ways, and names and numbers may both be used in the matrix.
    EXPECT_FALSE(physics->GetLayerCollision(10, 9));
    EXPECT_TRUE(physics->GetLayerCollision(8, 9));
    EXPECT_EQ(physics->LayerMask({"Player", "Pickup"}), LayerBit(8) | LayerBit(10));

    // A new matrix replaces the old one.
    ASSERT_TRUE(physics->LoadSettings(nlohmann::json::parse(R"({"collisionMatrix": [[0, 0]]})")));
    // The matrix lists the pairs that don't collide, so leaving out [8, 10] turns that pair back
    // on. A layer may also be paired with itself, as [0, 0] is here.
    EXPECT_TRUE(physics->GetLayerCollision(8, 10));
    EXPECT_FALSE(physics->GetLayerCollision(0, 0));

    // Scenes carry it under "physics".
    Scene scene("Level");
    scene.SetSettings(nlohmann::json::parse(R"({"physics": {"gravity": [0, -5, 0]}})"));
    physics->SceneLoaded(scene);
    EXPECT_EQ(physics->Gravity(), glm::vec3(0, -5, 0));
}

struct BadDocument {
    const char* name;
    const char* json;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadDocument.
void PrintTo(const BadDocument& d, std::ostream* os) {
    *os << d.json;
}

class BadSettingsTest : public SettingsTest, public ::testing::WithParamInterface<BadDocument> {};

TEST_P(BadSettingsTest, IsReportedAndChangesNothing) {
    LogCapture log;
    // Sets a pair away from its default first. A refused document that cleared the matrix before
    // failing would switch 3 and 4 back on and be caught below.
    physics->SetLayerCollision(3, 4, false);
    // Each case must be well-formed JSON, since parse throws on a syntax error and LoadSettings
    // would never be reached.
    EXPECT_FALSE(physics->LoadSettings(nlohmann::json::parse(GetParam().json)));
    EXPECT_TRUE(log.Contains("[Physics]"));
    EXPECT_EQ(physics->Gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
    EXPECT_FALSE(physics->GetLayerCollision(3, 4));
}

// A document is taken whole or not at all: a good gravity beside a bad matrix is refused too.
INSTANTIATE_TEST_SUITE_P(
    Documents, BadSettingsTest,
    ::testing::Values(BadDocument{"NotAnObject", R"([1, 2])"},
                      BadDocument{"GravityOfTwoNumbers", R"({"gravity": [0, -9]})"},
                      BadDocument{"GravityAsAWord", R"({"gravity": "down"})"},
                      BadDocument{"GoodGravityBesideALayerOutOfRange",
                                  R"({"gravity": [0, -20, 0], "collisionMatrix": [[0, 32]]})"},
                      BadDocument{"UnknownLayerName", R"({"collisionMatrix": [["Nobody", 1]]})"},
                      BadDocument{"PairOfThreeLayers", R"({"collisionMatrix": [[1, 2, 3]]})"},
                      BadDocument{"LayerNameNotText", R"({"layerNames": [1]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, IgnoredPairsNeitherTouchNorTrigger) {
    Ground();
    Object* crate = Box({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, "Crate");
    crate->AddComponent<Rigidbody>();
    auto* crateLog = crate->AddComponent<Recorder>();
    // The zone reaches from -1.5 to 1.5 on each axis, so the crate starts inside it and then falls
    // out through it. Entering, staying and leaving would each have a chance to be recorded if the
    // ignore failed.
    Object* zone = Box({0.0f, 0.0f, 0.0f}, {3.0f, 3.0f, 3.0f}, "Zone");
    zone->GetComponent<Collider>()->isTrigger = true;
    Object* ground = world.Find("Ground");
    physics->IgnoreCollision(*crate->GetComponent<Collider>(), *ground->GetComponent<Collider>());
    physics->IgnoreCollision(*crate->GetComponent<Collider>(), *zone->GetComponent<Collider>());
    // Asked with the colliders swapped, because an ignored pair has no order.
    EXPECT_TRUE(
        physics->IsIgnoringCollision(*zone->GetComponent<Collider>(), *crate->GetComponent<Collider>()));
    StepPhysics(40);
    // Resting on the ground would leave the crate's centre near 0.5, so a height below -1 shows
    // that it fell through.
    EXPECT_LT(crate->GetTransform().Position().y, -1.0f);
    EXPECT_TRUE(crateLog->events.empty());
}

TEST_F(SettingsTest, DebugLinesOutlineEachColliderInItsColour) {
    Box({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    Box({5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, "Zone")->GetComponent<Collider>()->isTrigger = true;
    std::vector<DebugLine> lines;
    physics->DebugLines(lines);
    int grey = 0, green = 0;
    for (const DebugLine& l : lines) {
        if (l.color == glm::vec4(0.6f, 0.6f, 0.6f, 1.0f)) ++grey;
        if (l.color == glm::vec4(0.2f, 1.0f, 0.3f, 1.0f)) ++green;
        // The boxes have sides of 1, so an edge is never longer than that. A diagonal, at about
        // 1.41 or more, would fail here, and the counts of 12 below are the edges of one box each.
        EXPECT_LE(glm::length(l.to - l.from), 1.01f);
    }
    EXPECT_EQ(grey, 12);
    EXPECT_EQ(green, 12);
}

TEST_F(SettingsTest, BadMeshesAreReportedAndCollideWithNothing) {
    LogCapture log;
    Object* o = world.CreateObject("Broken");
    auto* mesh = o->AddComponent<MeshCollider>();
    // The last index is 7 but there are only three vertices, so the mesh is refused and keeps no
    // triangles. The ray below goes through (0.2, 0.2), inside the outline of those three points,
    // to check that no shape was left behind.
    mesh->SetTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
    EXPECT_TRUE(log.Contains("mesh collider on \"Broken\""));
    EXPECT_EQ(mesh->TriangleCount(), 0);
    StepPhysics();
    EXPECT_FALSE(physics->Raycast({0.2f, 1.0f, 0.2f}, {0, -1, 0}).has_value());
}

// A plain TEST with its own world, because the fixture already has a physics system and the order
// matters here: the collider comes first. No step is run before the checks, so adding the system
// must by itself register the collider and make it visible to rays.
TEST(PhysicsSystemLate, CollidersMadeBeforeTheSystemAreTakenIn) {
    World world;
    Object* ground = world.CreateObject("Ground");
    ground->AddComponent<BoxCollider>()->size = {10.0f, 1.0f, 10.0f};
    auto* physics = world.AddSystem<PhysicsSystem>(world);
    EXPECT_EQ(physics->ColliderCount(), 1);
    EXPECT_TRUE(physics->Raycast({0, 5, 0}, {0, -1, 0}).has_value());
    EXPECT_EQ(PhysicsSystem::Get(world), physics);
}

}  // namespace
}  // namespace physics_test
