// Rigid bodies: falling, contacts and their callbacks, kinematic moves, forces, constraints,
// layers and determinism.
#include "tests/engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

// Runs small scenes of rigid bodies through fixed steps of 0.02 s, then compares positions,
// velocities and recorded callbacks with values worked out by hand. Tests usually place objects,
// set the bodies up, step a set number of times and read the result, with a Recorder on an object
// where the callbacks matter. The number of steps is part of each expectation, since it decides
// how far a body falls or slides. The last test builds its own worlds through Pile and compares
// two runs with each other.
class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, AFallingBodyHitsTouchesAndLeavesTheGround) {
    Object* ground = Ground();
    auto* groundLog = ground->AddComponent<Recorder>();
    Object* crate = Box({0.0f, 2.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, "Crate");
    crate->AddComponent<Rigidbody>();
    auto* crateLog = crate->AddComponent<Recorder>();

    // The crate's underside starts 1.5 m up and lands after about 0.55 s, some 28 of the 60 steps.
    // What remains is enough for more than 30 touch events, so shortening the run breaks that
    // check.
    StepPhysics(60);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);
    ASSERT_EQ(crateLog->Count("hit:Ground"), 1);
    ASSERT_EQ(groundLog->Count("hit:Crate"), 1);
    EXPECT_GT(crateLog->Count("touch:Ground"), 30);

    // Refers into the recorder's vector, which grows when the exit is recorded below. Do not use
    // it after the crate has been moved away and stepped.
    const Collision& hit = crateLog->collisions.front();
    EXPECT_EQ(hit.collider, ground->GetComponent<Collider>());
    EXPECT_EQ(hit.thisCollider, crate->GetComponent<Collider>());
    // The ground has a collider but no Rigidbody, so the crate is told of none.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    for (const ContactPoint& cp : hit.contacts) {
        EXPECT_GT(cp.normal.y, 0.99f);  // toward the crate
        EXPECT_LT(cp.separation, 0.011f);
        EXPECT_NEAR(cp.point.y, 0.0f, 0.05f);
    }
    // Falling 1.5 m: about 5.4 m/s, read before the solver stopped it.
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 1.5f), 0.4f);
    EXPECT_GT(hit.impulse, 0.0f);
    // Both sides get their own record of the same contact, with the normal pointing toward the
    // receiver: up for the crate, down for the ground.
    const Collision& seenByGround = groundLog->collisions.front();
    EXPECT_LT(seenByGround.contacts.front().normal.y, -0.99f);
    EXPECT_EQ(seenByGround.rigidbody, crate->GetComponent<Rigidbody>());

    // Lifted clear in one write. The next step has to report the exit to both sides, and an exit
    // carries no contact points.
    crate->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    StepPhysics();
    EXPECT_EQ(crateLog->Count("leave:Ground"), 1);
    EXPECT_EQ(groundLog->Count("leave:Crate"), 1);
    EXPECT_TRUE(crateLog->collisions.back().contacts.empty());
}

// A kinematic body takes its velocity from MovePosition and MoveRotation, as distance over step
// time: 0.06 / 0.02 = 3 m/s and 0.04 / 0.02 = 2 rad/s. That velocity lasts for the step of the
// move.
TEST_F(RigidbodyTest, KinematicVelocityComesFromTheLastMoveOnly) {
    Object* platform = Box({0.0f, 0.0f, 0.0f}, {2.0f, 0.2f, 2.0f}, "Platform");
    auto* body = platform->AddComponent<Rigidbody>();
    body->isKinematic = true;
    StepPhysics();
    glm::quat turn = glm::angleAxis(0.04f, glm::vec3(0.0f, 1.0f, 0.0f));  // 2 rad/s at 50 steps a second
    body->MovePosition({0.06f, 0.0f, 0.0f});                              // 3 m/s
    body->MoveRotation(turn);
    EXPECT_EQ(platform->GetTransform().Position(), glm::vec3(0.0f));  // moves in the simulation
    StepPhysics();
    EXPECT_NEAR(platform->GetTransform().Position().x, 0.06f, 1e-5f);
    EXPECT_NEAR(glm::length(body->Velocity() - glm::vec3(3.0f, 0.0f, 0.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(body->AngularVelocity().y, 2.0f, 1e-3f);
    // The body now stands at x = 0.06, which makes the offset exactly 1. The spin adds (0, 2, 0) x
    // (1, 0, 0) = (0, 0, -2), so the point moves at (3, 0, -2).
    glm::vec3 edge(1.06f, 0.0f, 0.0f);  // 1 m from the axis along +X
    glm::vec3 expected =
        glm::vec3(3.0f, 0.0f, 0.0f) + glm::cross(glm::vec3(0.0f, 2.0f, 0.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(glm::length(body->GetPointVelocity(edge) - expected), 0.0f, 1e-3f);

    StepPhysics();  // no move this step
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
    // Counted as motion, this jump of 9.94 m in one step would read as 497 m/s and fling whatever
    // rides on the platform.
    platform->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});  // a teleport carries nothing
    StepPhysics();
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(body->Position(), glm::vec3(10.0f, 0.0f, 0.0f));
}

TEST_F(RigidbodyTest, AKinematicBodyShovesDynamicOnesAtItsOwnSpeed) {
    Ground();
    Object* crate = Box({0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, "Crate");
    auto* crateBody = crate->AddComponent<Rigidbody>();
    auto* crateLog = crate->AddComponent<Recorder>();
    // The front face starts at x = -1.1 and the crate's back at -0.5, a gap of 0.6 that takes 15
    // of the 50 moves to close. At y = 0.6 the pusher clears the ground by 0.1.
    Object* pusher = Box({-1.6f, 0.6f, 0.0f}, {1.0f, 1.0f, 3.0f}, "Pusher");
    auto* body = pusher->AddComponent<Rigidbody>();
    body->isKinematic = true;
    StepPhysics(10);
    for (int i = 0; i < 50; ++i) {
        body->MovePosition(body->Position() + glm::vec3(0.04f, 0.0f, 0.0f));  // 2 m/s
        StepPhysics();
    }
    EXPECT_GT(crate->GetTransform().Position().x, 0.5f);
    // In contact the centres are 1.0 apart, half a metre from each box. The limit of 1.2 fails if
    // the crate is knocked ahead instead of pushed along.
    EXPECT_LT(crate->GetTransform().Position().x - pusher->GetTransform().Position().x, 1.2f);
    EXPECT_NEAR(crateBody->Velocity().x, 2.0f, 0.5f);
    // A single enter shows that the contact held without breaking and forming again.
    EXPECT_EQ(crateLog->Count("hit:Pusher"), 1);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    glm::vec3 amount;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << c.name;
}

class ForceTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

// Gravity is off and nothing else is in the world, so the force alone sets the velocity.
TEST_P(ForceTest, EachModeGivesOneMetrePerSecondToATwoKilogramBody) {
    physics->SetGravity(glm::vec3(0.0f));
    Object* o = world.CreateObject("Ball");
    o->AddComponent<SphereCollider>();
    auto* body = o->AddComponent<Rigidbody>();
    body->mass = 2.0f;
    body->AddForce(GetParam().amount, GetParam().mode);
    StepPhysics();
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-4f);
    // 1 m/s for 0.02 s. The new velocity already moves the body in the step that applies it;
    // moving with the old one would leave it at 0.
    EXPECT_NEAR(o->GetTransform().Position().x, 0.02f, 1e-4f);
    // Continuous forces last one step only.
    StepPhysics();
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-4f);
}

// For 2 kg and a step of 0.02 s: 100 / 2 * 0.02 = 1, 50 * 0.02 = 1, 2 / 2 = 1, and 1 as it stands.
// A change of mass or step length needs new amounts.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceTest,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, {100.0f, 0.0f, 0.0f}},
                      ForceCase{"Acceleration", ForceMode::Acceleration, {50.0f, 0.0f, 0.0f}},
                      ForceCase{"Impulse", ForceMode::Impulse, {2.0f, 0.0f, 0.0f}},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, {1.0f, 0.0f, 0.0f}}),
    [](const auto& info) { return info.param.name; });

TEST_F(RigidbodyTest, FrozenAxesStayPutAndGravityCanBeSwitchedOff) {
    Ground();
    Object* o = Box({0.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, "Block");
    auto* body = o->AddComponent<Rigidbody>();
    body->constraints.freezePositionX = true;
    body->constraints.freezeRotationX = body->constraints.freezeRotationY =
        body->constraints.freezeRotationZ = true;
    body->SetVelocity({4.0f, 0.0f, 3.0f});
    body->AddTorque({0.0f, 50.0f, 50.0f}, ForceMode::Impulse);
    // In 0.4 s the block falls about 0.8 m of the 2.5 m below it, so no contact disturbs the
    // result. Unfrozen, it would have slid 1.6 m along X.
    StepPhysics(20);
    EXPECT_NEAR(o->GetTransform().Position().x, 0.0f, 1e-5f);
    EXPECT_GT(o->GetTransform().Position().z, 0.5f);
    // The absolute value is needed because q and -q are the same rotation.
    EXPECT_NEAR(std::abs(o->GetTransform().Rotation().w), 1.0f, 1e-5f);

    body->useGravity = false;
    // Turning gravity off leaves the speed already gained, so it is cleared before the height is
    // compared.
    body->SetVelocity(glm::vec3(0.0f));
    float height = o->GetTransform().Position().y;
    StepPhysics(20);
    EXPECT_NEAR(o->GetTransform().Position().y, height, 1e-4f);
}

TEST_F(RigidbodyTest, LayersThatDoNotCollideFallThroughEachOther) {
    Object* ground = Ground();
    ground->SetLayer(12);
    Object* ghost = Box({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, "Ghost");
    ghost->SetLayer(15);
    ghost->AddComponent<Rigidbody>();
    Object* solid = Box({3.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, "Solid");
    solid->AddComponent<Rigidbody>();
    physics->SetLayerCollision(12, 15, false);
    // One second of free fall is about 4.9 m, which takes the ghost from 1 to nearly -4, far below
    // the ground.
    StepPhysics(50);
    EXPECT_LT(ghost->GetTransform().Position().y, -2.0f);
    EXPECT_NEAR(solid->GetTransform().Position().y, 0.5f, 0.02f);
    // Only the solid box and the ground count as a pair; the filtered one is not even kept.
    EXPECT_EQ(physics->ContactPairCount(), 1);
}

TEST_F(RigidbodyTest, EachColliderOfACompoundBodyReportsItsOwnContacts) {
    Box({-2.0f, -0.5f, 0.0f}, {2.0f, 1.0f, 2.0f}, "LeftGround");
    Box({2.0f, -0.5f, 0.0f}, {2.0f, 1.0f, 2.0f}, "RightGround");
    Object* bench = world.CreateObject("Bench");
    bench->GetTransform().SetPosition({0.0f, 0.6f, 0.0f});
    // The body and the recorder sit on the parent, which has no collider of its own. Contacts of
    // the legs reach it through the body, and thisCollider tells which leg was touched.
    bench->AddComponent<Rigidbody>();
    auto* log = bench->AddComponent<Recorder>();
    Object* left = world.CreateObject("LeftLeg", bench);
    left->GetTransform().SetLocalPosition({-2.0f, 0.0f, 0.0f});
    left->AddComponent<BoxCollider>();
    Object* right = world.CreateObject("RightLeg", bench);
    right->GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    right->AddComponent<SphereCollider>();
    StepPhysics(30);
    // One enter for each leg. Exits are stored in the same list, so a leg that bounced off would
    // also break this.
    ASSERT_EQ(log->collisions.size(), 2u);
    for (const Collision& c : log->collisions) {
        const std::string& own = c.thisCollider->GetObject().Name();
        EXPECT_EQ(c.object->Name(), own == "LeftLeg" ? "LeftGround" : "RightGround");
    }
    EXPECT_EQ(left->GetComponent<Collider>()->AttachedRigidbody(), bench->GetComponent<Rigidbody>());
}

// A small pile of boxes, run in a fresh world.
std::vector<glm::vec3> Pile(int steps) {
    // A world of its own, so nothing is left over from an earlier run.
    World world;
    world.AddSystem<PhysicsSystem>(world);
    Object* ground = world.CreateObject("Ground");
    ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->size = {20.0f, 1.0f, 20.0f};
    std::vector<Object*> boxes;
    // Shifted sideways and tilted a little more each time, the boxes tumble onto one another and
    // make many contacts to solve, where a difference in order would show.
    for (int i = 0; i < 12; ++i) {
        Object* o = world.CreateObject("Box");
        o->GetTransform().SetPositionAndRotation(
            {0.3f * (i % 3), 0.6f + 1.1f * i, 0.2f * (i % 2)},
            glm::angleAxis(0.3f * i, glm::normalize(glm::vec3(1, 1, 0))));
        o->AddComponent<BoxCollider>();
        o->AddComponent<Rigidbody>();
        boxes.push_back(o);
    }
    for (int i = 0; i < steps; ++i) world.Step(0.02f);
    std::vector<glm::vec3> out;
    for (Object* o : boxes) out.push_back(o->GetTransform().Position());
    return out;
}

TEST_F(RigidbodyTest, TheSameSceneRunsTheSameBitForBit) {
    std::vector<glm::vec3> a = Pile(150);
    std::vector<glm::vec3> b = Pile(150);
    // Exact equality of the floats, with no tolerance, box by box in creation order.
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace physics_test
