// The character capsule: landing, slopes, steps, ceilings, corners, tunnelling, platforms and
// frame-rate independence.
#include <map>

#include "tests/engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

// No test in the suite sets the capsule's skin width, so this has to equal the component's
// default. Resting heights and wall gaps are all worked out with it, and a changed default would
// shift them together: feet on a floor at 0 are expected at 0.08.
constexpr float kSkin = 0.08f;

// Shared base of the plain and the parameterised tests below. A test either gives the capsule's
// Walker a velocity and lets StepPhysics drive it, or disables the Walker and calls Move itself,
// so that no second motion mixes with the one being measured. Expected places come from the box
// geometry plus the radius and kSkin.
class CapsuleTest : public PhysicsTest {};

TEST_F(CapsuleTest, LandingSetsBelowAndReportsEachTouchedColliderOncePerMove) {
    // Two floor tiles meeting under the capsule: both are touched by every ground contact.
    Box({-2.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f}, "Left");
    Box({2.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f}, "Right");
    CharacterCapsule* capsule = Capsule({0.0f, 1.0f, 0.0f});
    Walker& walker = WalkerOf(capsule);

    int landedAfter = -1;
    // Stops at the first grounded step, so walker.flags and walker.hits still describe the landing
    // move when they are checked. If she never lands, landedAfter stays -1 and the assertion ends
    // the test.
    for (int i = 0; i < 100 && landedAfter < 0; ++i) {
        StepPhysics();
        if (capsule->IsGrounded()) landedAfter = i;
    }
    ASSERT_GE(landedAfter, 0);
    EXPECT_TRUE(HasFlag(walker.flags, CollisionFlags::Below));
    EXPECT_FALSE(HasFlag(walker.flags, CollisionFlags::Sides | CollisionFlags::Above));

    // Looks at the hits first and steps afterwards, so the first round judges the landing itself
    // and the next four judge moves made while resting.
    for (int step = 0; step < 5; ++step) {
        std::map<std::string, int> perCollider;
        for (const CapsuleHit& hit : walker.hits) {
            ++perCollider[hit.object->Name()];
            EXPECT_GT(hit.normal.y, 0.99f);
            EXPECT_LT(hit.moveDirection.y, 0.0f);
            EXPECT_EQ(hit.capsule, capsule);
        }
        EXPECT_EQ(perCollider["Left"], 1);
        EXPECT_EQ(perCollider["Right"], 1);
        // Has to follow the two lookups: operator[] adds a missing name with a count of 0, which
        // fails its own check. What remains for the size to catch is a hit on some third collider.
        EXPECT_EQ(perCollider.size(), 2u);
        EXPECT_TRUE(capsule->IsGrounded());
        StepPhysics();
    }
    // It rests a skin above the ground, not on it and not sinking.
    EXPECT_NEAR(Feet(capsule).y, kSkin, 0.01f);
    // The hits above show that each move still pressed downward, so this velocity is the motion
    // achieved, not the motion asked for.
    EXPECT_NEAR(capsule->Velocity().y, 0.0f, 0.01f);
}

struct SlopeCase {
    float degrees;
    bool walkable;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const SlopeCase& c, std::ostream* os) {
    *os << c.degrees << " degrees";
}

class SlopeTest : public CapsuleTest, public ::testing::WithParamInterface<SlopeCase> {};

// The capsule's slope limit is left at its default, which must lie between the 42 and 48 degree
// cases for both branches to hold. The walkable threshold is the height gained by 3 units along
// the ramp: about 0.26 at 5 degrees and 2.0 at 42.
TEST_P(SlopeTest, WalksUpBelowTheLimitAndIsStoppedAbove) {
    const SlopeCase& c = GetParam();
    Ground();
    Slope(c.degrees, 1.0f);
    CharacterCapsule* capsule = Capsule({-1.0f, 0.0f, 0.0f});
    StepPhysics(10);
    ASSERT_TRUE(capsule->IsGrounded());
    WalkerOf(capsule).velocity = {4.0f, 0.0f, 0.0f};
    StepPhysics(150);
    glm::vec3 feet = Feet(capsule);
    if (c.walkable) {
        // Most of 12 units of walking went up the ramp.
        EXPECT_GT(feet.y, 3.0f * std::sin(glm::radians(c.degrees))) << c.degrees;
        EXPECT_TRUE(capsule->IsGrounded());
    } else {
        // Held at the foot: no climbing by stepping or sliding.
        EXPECT_LT(feet.y, 0.2f) << c.degrees;
        EXPECT_LT(feet.x, 1.0f) << c.degrees;
    }
}

INSTANTIATE_TEST_SUITE_P(Degrees, SlopeTest,
                         ::testing::Values(SlopeCase{5, true}, SlopeCase{15, true}, SlopeCase{25, true},
                                           SlopeCase{35, true}, SlopeCase{42, true}, SlopeCase{48, false},
                                           SlopeCase{55, false}, SlopeCase{65, false}, SlopeCase{75, false},
                                           SlopeCase{85, false}),
                         [](const auto& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores, so the fraction is cut off. Two cases that differ only
                             // after the decimal point, such as 42.2 and 42.7, would clash.
                             return std::to_string(static_cast<int>(info.param.degrees));
                         });

class StepTest : public CapsuleTest, public ::testing::WithParamInterface<float> {};

TEST_P(StepTest, ClimbsStepsUpToTheStepOffset) {
    float factor = GetParam();
    Ground();
    CharacterCapsule* capsule = Capsule({-1.0f, 0.0f, 0.0f});
    // Taken from the capsule's own offset, so the cases stay just under and just over the limit if
    // the default changes. With an offset of 0.3 the steps are 0.27 and 0.33 high.
    float height = capsule->stepOffset * factor;
    // Centred at half its height so that it stands on the ground, with its front face at x = 3 - 2
    // = 1 and its far edge at x = 5. The walk must be long enough to pass 1.5 but end before 5, or
    // she would drop off the far side and the height check would fail.
    Box({3.0f, height * 0.5f, 0.0f}, {4.0f, height, 6.0f}, "Step");
    StepPhysics(5);
    WalkerOf(capsule).velocity = {3.0f, 0.0f, 0.0f};
    StepPhysics(60);
    glm::vec3 feet = Feet(capsule);
    if (factor < 1.0f) {
        EXPECT_NEAR(feet.y, height + kSkin, 0.02f);
        EXPECT_GT(feet.x, 1.5f);
    } else {
        EXPECT_NEAR(feet.y, kSkin, 0.02f);
        EXPECT_LT(feet.x, 1.0f - capsule->radius);
    }
    EXPECT_TRUE(capsule->IsGrounded());
}

INSTANTIATE_TEST_SUITE_P(Heights, StepTest, ::testing::Values(0.9f, 1.1f),
                         [](const auto& info) { return info.param < 1.0f ? "Below" : "Above"; });

TEST_F(CapsuleTest, CeilingSetsAboveAndStopsTheRise) {
    Ground();
    Box({0.0f, 3.0f, 0.0f}, {4.0f, 1.0f, 4.0f}, "Ceiling");  // underside at 2.5
    CharacterCapsule* capsule = Capsule({0.0f, 0.0f, 0.0f});
    WalkerOf(capsule).SetEnabled(false);
    // The head goes from 2.0 to 2.2, still below 2.5 - 0.08 = 2.42, so nothing is touched. The
    // next move asks for a head height of 3.2 and has to be cut at 2.42.
    CollisionFlags free = capsule->Move({0.0f, 0.2f, 0.0f});
    EXPECT_FALSE(HasFlag(free, CollisionFlags::Above));
    CollisionFlags bumped = capsule->Move({0.3f, 1.0f, 0.0f});
    EXPECT_TRUE(HasFlag(bumped, CollisionFlags::Above));
    EXPECT_FALSE(HasFlag(bumped, CollisionFlags::Below));
    float top = Feet(capsule).y + 2.0f;
    EXPECT_NEAR(top, 2.5f - kSkin, 0.01f);
    // The sideways part of the motion still happened.
    EXPECT_NEAR(Feet(capsule).x, 0.3f, 0.01f);
}

// Guards against a step climb that lifts the capsule by the full step offset before moving it
// forward: the lift would meet the ceiling and could hold her at its edge, although she fits at
// walking height. The ceiling spans x from 1 to 5, so passing 4 means she is well under it.
TEST_F(CapsuleTest, WalksUnderACeilingLowerThanHerHeightPlusTheStepOffset) {
    Ground();
    // Underside at 2.2: above her head (2), below her head lifted by a step (2.3).
    Box({3.0f, 2.45f, 0.0f}, {4.0f, 0.5f, 4.0f}, "LowCeiling");
    CharacterCapsule* capsule = Capsule({0.0f, 0.0f, 0.0f});
    WalkerOf(capsule).velocity = {4.0f, 0.0f, 0.0f};
    StepPhysics(75);
    EXPECT_GT(Feet(capsule).x, 4.0f) << "she walked in under it";
    EXPECT_TRUE(capsule->IsGrounded());
}

// Positions of the last steps never move once the capsule has run into a corner.
void ExpectSettled(const std::vector<glm::vec3>& path, float tolerance) {
    // The size is unsigned, so size() - 20 would wrap to a huge index on a shorter path. The
    // assertion returns from this helper only; the calling test carries on.
    ASSERT_GE(path.size(), 20u);
    for (size_t i = path.size() - 20; i < path.size(); ++i) {
        // Compared with the final position, not with the neighbouring one, so a slow creep that
        // adds up over the 20 steps fails as well as a jitter.
        EXPECT_LT(glm::length(path[i] - path.back()), tolerance) << "step " << i;
    }
}

TEST_F(CapsuleTest, RunningIntoACornerSettlesWithoutJitter) {
    Ground();
    Box({5.0f, 1.5f, 0.0f}, {1.0f, 3.0f, 10.0f}, "WallX");  // face at x = 4.5
    Box({0.0f, 1.5f, 3.0f}, {10.0f, 3.0f, 1.0f}, "WallZ");  // face at z = 2.5
    CharacterCapsule* capsule = Capsule({0.0f, 0.0f, 0.0f});
    // The walk asks for far more travel than the room allows on both axes, so she reaches one
    // wall, slides along it into the other and then keeps pushing into the corner while the path
    // is recorded.
    WalkerOf(capsule).velocity = {5.0f, 0.0f, 3.0f};
    std::vector<glm::vec3> path;
    for (int i = 0; i < 100; ++i) {
        StepPhysics();
        path.push_back(Feet(capsule));
    }
    ExpectSettled(path, 1e-4f);
    // The centre stays a radius and a skin away from each face. With a radius of 0.5 the gap is
    // 0.58, so she settles near x = 3.92 and z = 1.92.
    float gap = capsule->radius + kSkin;
    EXPECT_NEAR(path.back().x, 4.5f - gap, 0.01f);
    EXPECT_NEAR(path.back().z, 2.5f - gap, 0.01f);
    EXPECT_TRUE(HasFlag(WalkerOf(capsule).flags, CollisionFlags::Sides));
}

TEST_F(CapsuleTest, RunningIntoAWedgeSettlesAtItsNarrowEnd) {
    Ground();
    // Two walls closing toward +X at 25 degrees each, meeting at x = 6.
    for (float side : {-1.0f, 1.0f}) {
        Object* wall = Box({0.0f, 1.5f, 0.0f}, {12.0f, 3.0f, 1.0f}, side < 0 ? "WallA" : "WallB");
        glm::quat turn = glm::angleAxis(glm::radians(25.0f * side), glm::vec3(0.0f, 1.0f, 0.0f));
        // Half the wall's thickness, turned with the wall. Added to the position below, it puts
        // the face that looks into the corridor on the line through (6, 0), where the wall's
        // middle plane would otherwise be. Without it the corridor would close half a thickness
        // too early and the expected x would be wrong.
        glm::vec3 inward = turn * glm::vec3(0.0f, 0.0f, side * 0.5f);
        wall->GetTransform().SetPositionAndRotation(
            glm::vec3(6.0f, 1.5f, 0.0f) - turn * glm::vec3(6.0f, 0.0f, 0.0f) + inward, turn);
    }
    // Starts 0.3 off the middle and walks straight along X, so only sliding on the walls can bring
    // z back to 0.
    CharacterCapsule* capsule = Capsule({0.0f, 0.0f, 0.3f});
    WalkerOf(capsule).velocity = {4.0f, 0.0f, 0.0f};
    std::vector<glm::vec3> path;
    for (int i = 0; i < 150; ++i) {
        StepPhysics();
        path.push_back(Feet(capsule));
    }
    ExpectSettled(path, 1e-4f);
    // Squeezed to the middle, as far in as its width allows.
    EXPECT_NEAR(path.back().z, 0.0f, 0.05f);
    float gap = capsule->radius + kSkin;
    // A circle of radius gap touching both walls has its centre gap / sin(25 degrees) from the
    // point where they meet. For a gap of 0.58 that is about 1.37, so x ends near 4.63.
    EXPECT_NEAR(path.back().x, 6.0f - gap / std::sin(glm::radians(25.0f)), 0.05f);
}

TEST_F(CapsuleTest, FallingAtSixtyUnitsPerSecondDoesNotPassThroughAThinPlatform) {
    // One step covers 1.2 units at 50 steps a second and 0.6 at 100, both many times the
    // platform's thickness of 0.1. Checking only the end position of each step could therefore
    // miss it.
    for (float step : {1.0f / 50.0f, 1.0f / 100.0f}) {
        SetStep(step);
        Object* platform = Box({0.0f, 0.0f, 0.0f}, {4.0f, 0.1f, 4.0f}, "Thin");
        CharacterCapsule* capsule = Capsule({0.3f, 12.0f, 0.0f});
        Walker& walker = WalkerOf(capsule);
        walker.gravity = 0.0f;
        walker.verticalSpeed = -60.0f;
        StepPhysics(static_cast<int>(0.5f / step));
        EXPECT_TRUE(capsule->IsGrounded()) << step;
        EXPECT_NEAR(Feet(capsule).y, 0.05f + kSkin, 0.01f) << step;
        // Both rounds build at the same place, so the old pair is destroyed and a step is run
        // before the next pair is made. Otherwise the second capsule could land on the first
        // round's platform.
        world.Destroy(&capsule->GetObject());
        world.Destroy(platform);
        StepPhysics();
    }
}

// Needs a Rigidbody on the same object, since the pointer is used unchecked. The start must match
// where the object was placed, or the first step would make the platform jump and give it a false
// velocity.
class PlatformMover : public Component {
    ENGINE_COMPONENT(PlatformMover, Component)
  public:
    glm::vec3 start{0.0f};
    glm::vec3 velocity{0.0f};
    float spin = 0.0f;  // rad/s about Y
    void OnPhysicsStep() override {
        auto* rb = GetComponent<Rigidbody>();
        // The pose is computed from the total physics time rather than added up step by step, so
        // rounding errors don't build up over the run.
        float t = static_cast<float>(GetWorld().GetTime().PhysicsTime());
        rb->MovePosition(start + velocity * t);
        rb->MoveRotation(glm::angleAxis(spin * t, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
};

struct PlatformCase {
    const char* name;
    glm::vec3 velocity;
    float spin;
};

void PrintTo(const PlatformCase& c, std::ostream* os) {
    *os << c.name;
}

class PlatformTest : public CapsuleTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(PlatformTest, RiderStaysOnAKinematicPlatformByItsPointVelocity) {
    const PlatformCase& c = GetParam();
    Object* platform = Box({0.0f, -0.25f, 0.0f}, {5.0f, 0.5f, 5.0f}, "Platform");
    auto* body = platform->AddComponent<Rigidbody>();
    body->isKinematic = true;
    auto* mover = platform->AddComponent<PlatformMover>();
    mover->start = {0.0f, -0.25f, 0.0f};
    mover->velocity = c.velocity;
    mover->spin = c.spin;
    // Placed off the spin axis, at a distance of about 1.34, so turning alone moves the point
    // under her: at 1.2 rad/s it travels about 1.6 units a second. At the centre, a rider who
    // ignored the spin would pass too.
    CharacterCapsule* capsule = Capsule({1.2f, kSkin, 0.6f});
    WalkerOf(capsule).carry = true;
    StepPhysics(5);
    Transform& pt = platform->GetTransform();
    // Measured in the platform's own space, where a rider who is carried properly stays still
    // whatever the platform does. It is taken after five steps, so that settling doesn't count as
    // drift.
    glm::vec3 localStart = pt.InverseTransformPoint(Feet(capsule));
    int grounded = 0;
    for (int i = 0; i < 150; ++i) {
        StepPhysics();
        grounded += capsule->IsGrounded() ? 1 : 0;
    }
    glm::vec3 local = pt.InverseTransformPoint(Feet(capsule));
    // Every step must be grounded, not just the last: a platform that sinks or turns away could
    // otherwise leave her in the air for single steps unnoticed.
    EXPECT_EQ(grounded, 150);
    EXPECT_LT(glm::length(glm::vec2(local.x - localStart.x, local.z - localStart.z)), 0.15f);
    EXPECT_NEAR(local.y, 0.25f + kSkin, 0.05f);
    // What the rider read was the platform's own velocity.
    EXPECT_NEAR(glm::length(body->Velocity() - c.velocity), 0.0f, 1e-3f);
    EXPECT_NEAR(body->AngularVelocity().y, c.spin, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Motions, PlatformTest,
                         ::testing::Values(PlatformCase{"Up", {0.0f, 1.5f, 0.0f}, 0.0f},
                                           PlatformCase{"Down", {0.0f, -1.5f, 0.0f}, 0.0f},
                                           PlatformCase{"Sideways", {2.5f, 0.0f, -1.5f}, 0.0f},
                                           PlatformCase{"Turning", {0.0f, 0.0f, 0.0f}, 1.2f},
                                           PlatformCase{"TurningWhileRising", {0.0f, 1.0f, 0.0f}, -0.8f}),
                         [](const auto& info) { return info.param.name; });

// One course, walked at two physics rates: along a wall at an angle, then up a step.
glm::vec3 WalkCourse(float step) {
    // Uses a world of its own instead of the fixture's, so each run starts fresh and nothing from
    // the first rate can affect the second.
    World world;
    world.GetTime().SetFixedDeltaTime(step);
    world.AddSystem<PhysicsSystem>(world);
    auto box = [&](glm::vec3 c, glm::vec3 s, float yaw) {
        Object* o = world.CreateObject("Box");
        o->GetTransform().SetPositionAndRotation(c, glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        o->AddComponent<BoxCollider>()->size = s;
    };
    box({0, -0.5f, 0}, {60, 1, 60}, 0);
    box({4, 1.5f, 2.5f}, {12, 3, 1}, 10);   // a wall the capsule slides along
    box({8, 0.125f, 0}, {4, 0.25f, 8}, 0);  // a step onto which it walks
    Object* o = world.CreateObject("Player");
    auto* capsule = o->AddComponent<CharacterCapsule>();
    capsule->center = {0, 1, 0};
    auto* walker = o->AddComponent<Walker>();
    walker->capsule = capsule;
    walker->velocity = {3.0f, 0.0f, 2.0f};
    // Rounded, because a quotient that lands just under a whole number would lose a step when
    // truncated and the runs would cover different times. It gives 125 steps at 1/50 and 250 at
    // 1/100.
    int steps = static_cast<int>(std::lround(2.5f / step));
    for (int i = 0; i < steps; ++i) world.Step(step);
    return o->GetTransform().Position();
}

TEST_F(CapsuleTest, TheSameMotionAtFiftyAndAHundredStepsASecondEndsInTheSamePlace) {
    glm::vec3 coarse = WalkCourse(1.0f / 50.0f);
    glm::vec3 fine = WalkCourse(1.0f / 100.0f);
    // The step's front face is at x = 8 - 2 = 6. Without this check, two runs that both got stuck
    // before it would agree with each other.
    EXPECT_GT(coarse.x, 6.5f);  // it got onto the step
    EXPECT_NEAR(coarse.y, 0.25f + kSkin, 0.02f);
    EXPECT_LT(glm::length(coarse - fine), 0.03f)
        << coarse.x << "," << coarse.z << " vs " << fine.x << "," << fine.z;
}

TEST_F(CapsuleTest, RecoversFromSmallOverlapsWithoutBeingLaunched) {
    Ground();
    CharacterCapsule* capsule = Capsule({0.0f, kSkin, 0.0f});
    WalkerOf(capsule).SetEnabled(false);
    StepPhysics();
    // A wall appears 0.1 into the capsule's side.
    Box({0.5f + kSkin - 0.1f + 1.0f, 1.5f, 0.0f}, {2.0f, 3.0f, 4.0f}, "Wall");
    // The wall's near face is at 1.48 - 1 = 0.48, while radius and skin need 0.58, so she must be
    // pushed to x = -0.1. The downward motion checks that the push stays sideways and she still
    // rests on the ground.
    capsule->Move({0.0f, -0.3f, 0.0f});
    EXPECT_NEAR(Feet(capsule).x, -0.1f, 0.01f);
    EXPECT_NEAR(Feet(capsule).y, kSkin, 0.01f);
    // Deep inside a block: it climbs out a bounded amount per move, never all at once.
    Object* block = Box({0.0f, 1.0f, 0.0f}, {0.6f, 0.6f, 0.6f}, "Block");
    // Moved onto the middle of the capsule. The block's half size of 0.3 is less than the radius,
    // so there is no shallow way out.
    block->GetTransform().SetPosition(Feet(capsule) + glm::vec3(0.0f, 1.0f, 0.0f));
    glm::vec3 before = Feet(capsule);
    capsule->Move({0.0f, -0.01f, 0.0f});
    // The bound is half a radius per move, plus a little for the motion and rounding: 0.27 for a
    // radius of 0.5.
    EXPECT_LE(glm::length(Feet(capsule) - before), 0.5f * capsule->radius + 0.02f);
}

TEST_F(CapsuleTest, IgnoredCollidersAndLayersThatDoNotMeetLetItThrough) {
    Ground(-5.0f);
    Object* platform = Box({0.0f, -0.25f, 0.0f}, {4.0f, 0.5f, 4.0f}, "JumpThrough");
    CharacterCapsule* capsule = Capsule({0.0f, 3.0f, 0.0f});
    physics->IgnoreCollision(*capsule, *platform->GetComponent<Collider>());
    StepPhysics(60);
    EXPECT_LT(Feet(capsule).y, -1.0f);

    // Lifting the ignore and landing on the platform comes before the layer part on purpose: when
    // she falls through again at the end, only the layer matrix can be the cause.
    physics->IgnoreCollision(*capsule, *platform->GetComponent<Collider>(), false);
    capsule->Teleport({0.0f, 3.0f, 0.0f});
    StepPhysics(60);
    EXPECT_NEAR(Feet(capsule).y, kSkin, 0.01f);

    platform->SetLayer(9);
    capsule->GetObject().SetLayer(8);
    physics->SetLayerCollision(8, 9, false);
    capsule->Teleport({0.0f, 3.0f, 0.0f});
    StepPhysics(60);
    EXPECT_LT(Feet(capsule).y, -1.0f);
}

TEST_F(CapsuleTest, DynamicBodiesBlockItAndAreNotPushed) {
    Ground();
    Object* crate = Box({2.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, "Crate");
    crate->AddComponent<Rigidbody>()->mass = 5.0f;
    CharacterCapsule* capsule = Capsule({0.0f, 0.0f, 0.0f});
    // Lets the crate and the capsule come to rest first, so settling isn't taken for a push. The
    // walk then asks for more distance than the crate's face at x = 1.5 allows.
    StepPhysics(20);
    WalkerOf(capsule).velocity = {3.0f, 0.0f, 0.0f};
    StepPhysics(50);
    EXPECT_LT(Feet(capsule).x, 1.5f - capsule->radius + 0.02f);
    EXPECT_NEAR(crate->GetTransform().Position().x, 2.0f, 0.05f);
}

}  // namespace
}  // namespace physics_test
