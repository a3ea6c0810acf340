// Ray casts, sphere casts and overlaps: layer masks, triggers, ignore lists, meshes, the capsule.
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

// Fires rays, spheres and boxes at a row of three thin boxes along +X and checks which colliders
// come back, at what distance and in what order. SetUp builds the row and steps the world once, so
// a test starts from colliders that have been through a step. One table of rays varies the layer
// mask, the trigger setting and the ignore settings against that row, and the other tests add a
// mesh, a character capsule or an edited collider of their own. Several of them query right after
// a change with no step between, which pins down what must be visible at once.
class QueryTest : public PhysicsTest {
  public:
    Object* trigger = nullptr;
    Object* near = nullptr;
    Object* far = nullptr;
    // The boxes are 0.2 thick, so the faces toward the origin lie at 0.9, 1.9 and 3.9, the
    // distances the tests below expect. Moving or resizing a box means changing those numbers too.
    void SetUp() override {
        // Along +X from the origin: a trigger at 1, a box at 2, a box on layer 8 at 4.
        trigger = Box({1.0f, 0.0f, 0.0f}, {0.2f, 2.0f, 2.0f}, "Trigger");
        trigger->GetComponent<Collider>()->isTrigger = true;
        near = Box({2.0f, 0.0f, 0.0f}, {0.2f, 2.0f, 2.0f}, "Near");
        far = Box({4.0f, 0.0f, 0.0f}, {0.2f, 2.0f, 2.0f}, "Far");
        far->SetLayer(8);
        StepPhysics();
    }
    Collider* C(Object* o) { return o->GetComponent<Collider>(); }
};

// One ray along the row and what it must find. The name also becomes the end of the test's name,
// so it has to be unique and made of letters and digits.
struct RayCase {
    const char* name;
    int mask;
    QueryTriggers triggers;
    int ignore;            // 0 none, 1 the near box by list, 2 the near box by hierarchy
    const char* expected;  // nullptr: no hit
    // Measured to the face, not the centre: 2 - 0.1 = 1.9 for the near box. Not read when expected
    // is nullptr.
    float distance;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

// PhysicsTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class RayTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayTest, FindsTheNearestColliderThatCounts) {
    const RayCase& c = GetParam();
    // Declared outside the if so that the array is still alive when Raycast runs.
    Collider* list[] = {C(near)};
    QueryIgnore ignore;
    if (c.ignore == 1) ignore.colliders = list;
    if (c.ignore == 2) ignore.hierarchy = near;
    // The direction has length 3 on purpose. The expected distances are in world units, so the
    // cast must not scale them by that length: a hit at 0.9 may not come back as 0.3.
    std::optional<RaycastHit> hit = physics->Raycast({0, 0, 0}, {3, 0, 0}, 10.0f, c.mask, c.triggers, ignore);
    if (!c.expected) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetObject().Name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // The ray starts at the origin and runs along +X, so the x of the hit point equals the
    // distance.
    EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
}

// The two ignore cases also leave triggers out, otherwise the trigger at 0.9 would be hit first
// and hide whether the near box was skipped. With it skipped the ray goes on to 3.9. A mask of 0
// matches no layer, and layer 3 holds none of the boxes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayTest,
    ::testing::Values(RayCase{"TriggersCountByDefault", kAllLayers, QueryTriggers::Collide, 0, "Trigger",
                              0.9f},
                      RayCase{"TriggersIgnored", kAllLayers, QueryTriggers::Ignore, 0, "Near", 1.9f},
                      RayCase{"OnlyLayer8", LayerBit(8), QueryTriggers::Collide, 0, "Far", 3.9f},
                      RayCase{"IgnoreList", kAllLayers, QueryTriggers::Ignore, 1, "Far", 3.9f},
                      RayCase{"IgnoreHierarchy", kAllLayers, QueryTriggers::Ignore, 2, "Far", 3.9f},
                      RayCase{"NoLayers", 0, QueryTriggers::Collide, 0, nullptr, 0.0f},
                      RayCase{"OnlyEmptyLayer", LayerBit(3), QueryTriggers::Collide, 0, nullptr, 0.0f}),
    [](const auto& info) { return info.param.name; });

TEST_F(QueryTest, RaycastAllListsEveryColliderNearestFirst) {
    std::vector<RaycastHit> hits;
    EXPECT_EQ(physics->RaycastAll({0, 0, 0}, {1, 0, 0}, 10.0f, hits), 3);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, C(trigger));
    EXPECT_EQ(hits[1].collider, C(near));
    EXPECT_EQ(hits[2].collider, C(far));
    EXPECT_LT(hits[0].distance, hits[1].distance);
    // Ignoring triggers drops the box at 0.9 and the 3 m reach ends before 3.9, which leaves only
    // the near box.
    EXPECT_EQ(physics->RaycastAll({0, 0, 0}, {1, 0, 0}, 3.0f, hits, kAllLayers, QueryTriggers::Ignore), 1);
    // A direction of zero length gives no hits rather than an error.
    EXPECT_EQ(physics->RaycastAll({0, 0, 0}, {0, 0, 0}, 3.0f, hits), 0);
}

// No step runs between Destroy and the cast, so the query itself has to skip the destroyed box.
// Triggers are ignored to make that box the first candidate.
TEST_F(QueryTest, ADestroyedColliderIsPassedThroughAtOnce) {
    world.Destroy(near);
    std::optional<RaycastHit> hit =
        physics->Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, kAllLayers, QueryTriggers::Ignore);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, C(far));
}

TEST_F(QueryTest, RaysStartingInsideAndMeshBackFacesAreNotHits) {
    // Starts at the centre of the near box. The ray leaves through the top at y = 1, well within
    // its reach, and that exit must not count.
    EXPECT_EQ(physics->Raycast({2.0f, 0.0f, 0.0f}, {0, 1, 0}, 5.0f), std::nullopt);
    Object* floor = world.CreateObject("Floor");
    floor->GetTransform().SetPosition({0.0f, -5.0f, 0.0f});
    auto* mesh = floor->AddComponent<MeshCollider>();
    // Front face up: (b - a) x (c - a) = +Y.
    mesh->SetTriangles({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}, {0, 1, 2, 0, 2, 3});
    // The mesh was added without a step, so it has to be found at once. The point (0.2, 0.1) lies
    // off the diagonal x = z that the two triangles share, so the ray meets just one of them.
    std::optional<RaycastHit> down = physics->Raycast({0.2f, -4.0f, 0.1f}, {0, -1, 0});
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->collider, mesh);
    EXPECT_NEAR(down->distance, 1.0f, 1e-4f);
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-4f);
    EXPECT_GE(down->triangleIndex, 0);
    // From below, the floor is 1 m away and within reach, but the ray meets the back of the
    // triangles.
    EXPECT_EQ(physics->Raycast({0.2f, -6.0f, 0.1f}, {0, 1, 0}, 2.0f), std::nullopt);
}

// The distance is how far the centre travels, 1.9 - 0.5 = 1.4, while the hit point lies on the
// box's surface at 1.9.
TEST_F(QueryTest, SphereCastStopsWhereTheSphereTouchesAndIgnoresWhatItStartsIn) {
    std::optional<RaycastHit> hit =
        physics->SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, 10.0f, kAllLayers, QueryTriggers::Ignore);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, C(near));
    EXPECT_NEAR(hit->distance, 1.9f - 0.5f, 0.01f);
    EXPECT_NEAR(hit->point.x, 1.9f, 0.01f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 0.01f);
    // Starting inside the near box, the sphere sees only the far one.
    std::optional<RaycastHit> from = physics->SphereCast({2.0f, 0, 0}, 0.3f, {1, 0, 0}, 10.0f);
    ASSERT_TRUE(from.has_value());
    EXPECT_EQ(from->collider, C(far));
}

// The sphere at 1.5 has 0.4 to go to either box, from 1.1 on one side and 1.9 on the other, so
// radius 0.6 touches both and 0.3 neither. The vector is reused throughout, and the exact
// comparisons hold only if a call replaces its contents.
TEST_F(QueryTest, OverlapsFindWhatTouchesTheVolumeInCreationOrder) {
    std::vector<Collider*> found;
    EXPECT_EQ(physics->OverlapSphere({1.5f, 0, 0}, 0.6f, found), 2);
    EXPECT_EQ(found, (std::vector<Collider*>{C(trigger), C(near)}));
    EXPECT_EQ(physics->OverlapSphere({1.5f, 0, 0}, 0.6f, found, kAllLayers, QueryTriggers::Ignore), 1);
    EXPECT_EQ(physics->OverlapSphere({1.5f, 0, 0}, 0.3f, found), 0);
    EXPECT_FALSE(physics->CheckSphere({3.0f, 0, 0}, 0.5f));
    // The size is given as half extents: 1.2 about x = 3 spans 1.8 to 4.2 and reaches both boxes.
    // Read as a full size it would span 2.4 to 3.6 and miss them.
    EXPECT_EQ(physics->OverlapBox({3.0f, 0, 0}, {1.2f, 0.5f, 0.5f}, glm::quat(1, 0, 0, 0), found), 2);
    EXPECT_EQ(found, (std::vector<Collider*>{C(near), C(far)}));
    // Turned a quarter about Y, the long box no longer reaches either.
    glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    EXPECT_EQ(physics->OverlapBox({3.0f, 0, 0}, {1.2f, 0.5f, 0.5f}, turned, found), 0);
}

TEST_F(QueryTest, TheCapsuleIsFoundWithItsObjectsLayerAndTag) {
    CharacterCapsule* capsule = Capsule({0.0f, -1.0f, 3.0f});
    capsule->GetObject().SetLayer(9);
    // Nothing lies under the capsule, so its Walker would pull it down during the step.
    WalkerOf(capsule).SetEnabled(false);
    StepPhysics();
    std::optional<RaycastHit> hit = physics->Raycast({0, 0, 0}, {0, 0, 1}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, capsule);
    EXPECT_TRUE(hit->collider->GetObject().CompareTag("Player"));
    // The feet at y = -1 put the middle of the capsule level with the ray, and its radius of 0.5
    // brings the surface to 3 - 0.5 = 2.5.
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
    EXPECT_FALSE(physics->Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, ~LayerBit(9)).has_value());
    EXPECT_FALSE(physics
                     ->Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, kAllLayers, QueryTriggers::Collide,
                               {.hierarchy = &capsule->GetObject()})
                     .has_value());
    // Moved by a write of its transform, it is found at once where it went.
    capsule->Teleport({5.0f, -1.0f, 3.0f});
    EXPECT_FALSE(physics->Raycast({0, 0, 0}, {0, 0, 1}, 10.0f).has_value());
}

TEST_F(QueryTest, CollidersEditedAtRunTimeAreQueriedWithTheirNewShape) {
    Object* o = world.CreateObject("Shockwave");
    o->GetTransform().SetPosition({0.0f, 0.0f, -6.0f});
    auto* side = o->AddComponent<CapsuleCollider>();
    // Lays the capsule along X. A height of 2 then reaches x = 1, short of the probe, which starts
    // at 1.9.
    side->direction = 0;
    side->radius = 0.25f;
    side->height = 2.0f;
    StepPhysics();
    EXPECT_FALSE(physics->CheckSphere({2.0f, 0.0f, -6.0f}, 0.1f));
    side->height = 5.0f;  // now reaches x = 2.5
    StepPhysics();
    EXPECT_TRUE(physics->CheckSphere({2.0f, 0.0f, -6.0f}, 0.1f));
    o->GetTransform().SetLocalScale({1.0f, 3.0f, 1.0f});  // radius follows the larger cross axis
    StepPhysics();
    // The cross radius is now 0.25 * 3 = 0.75, so a probe at y = 0.6 that missed before is inside.
    // X keeps its scale of 1, so the length still ends at 2.5.
    EXPECT_TRUE(physics->CheckSphere({0.0f, 0.6f, -6.0f}, 0.05f));
    Aabb bounds = side->Bounds();
    EXPECT_NEAR(bounds.max.x, 2.5f, 1e-3f);
    EXPECT_NEAR(bounds.max.y, 0.75f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
