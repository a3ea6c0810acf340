// The moving platforms on the physics clock: step turns, pendulums, waypoint loops, the collapse
// timeline, the tilter, the glide to a target and the spinner's bounces.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/QuatUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/platforms/TavoCollapsingPlatform.h"
#include "game/platforms/TavoMoveToPosition.h"
#include "game/platforms/TavoSingleAxisContinuousMotion.h"
#include "game/platforms/TavoSpinnerBehaviour.h"
#include "game/platforms/TavoStepRotatePlatform.h"
#include "game/platforms/TavoSwingMotion.h"
#include "game/platforms/TavoTilterPlatform.h"
#include "game/platforms/TavoWaypointMovement.h"

namespace game {
namespace {

// Fifty of these steps make one second, the unit in which the times and speeds below are counted.
constexpr float kStep = 0.02f;

// Shared ground for the tests that need real bodies. The physics system is added in SetUp, before
// a test creates its first object. A platform is then built switched off, configured and switched
// on, and the clock is driven by RunTo or Run.
class PlatformsTest : public ::testing::Test {
  protected:
    void SetUp() override { world.AddSystem<engine::PhysicsSystem>(world); }

    // An inactive platform with a box and a kinematic body; switch it on once configured.
    engine::Object* Platform(const char* name, engine::Object* parent = nullptr) {
        // Switched off before the components go on, because a component added to an active object
        // comes to life at once, with its fields still at their defaults. The caller's
        // SetActive(true) is what starts it with the values it was given.
        engine::Object* o = world.CreateObject(name, parent);
        o->SetActive(false);
        o->AddComponent<engine::BoxCollider>()->size = {4, 0.5f, 4};
        o->AddComponent<engine::Rigidbody>()->isKinematic = true;
        return o;
    }
    // Runs until the physics clock reads `seconds`.
    void RunTo(double seconds) {
        while (world.GetTime().PhysicsTime() < seconds - 1e-6) world.Step(kStep);
    }
    // Counts from the clock's present reading, so successive calls add up. The microsecond of
    // slack in RunTo keeps rounding in the summed steps from costing one step too many.
    void Run(float seconds) { RunTo(world.GetTime().PhysicsTime() + seconds); }
    // The whole angle between two orientations, so a stray lean about another axis counts as an
    // error too, and 0 and 360 degrees are the same heading.
    static float Degrees(const glm::quat& a, const glm::quat& b) { return engine::Angle(a, b); }

    // The test framework builds a new fixture for each test, so the physics clock starts afresh
    // and no object is left over from another test.
    engine::World world;
};

// The samples are 3.5 s apart, so they all fall at the same point of the turn-and-wait cycle, and
// the expected yaw grows by 90 from one to the next. The fourth step completes the circle: 12.5 s
// expects 0 and 16.0 s expects 90 again.
TEST_F(PlatformsTest, StepRotatorTurnsAQuarterEveryThreeAndAHalfSeconds) {
    engine::Object* bridge = Platform("Bridge");
    // rotationIncrements is not set here, so the quarter turns expected below also pin its
    // default.
    auto* rotator = bridge->AddComponent<TavoStepRotatePlatform>();
    rotator->rotationAxis = rotationAxisEnum::Y;
    bridge->SetActive(true);
    auto* body = bridge->GetComponent<engine::Rigidbody>();
    struct Case {
        double t;
        float yaw;
    };
    // The times have to rise, as RunTo cannot take the clock back: given an earlier time it
    // returns without a step.
    for (const Case& c : {Case{2.0, 90}, Case{5.5, 180}, Case{9.0, 270}, Case{12.5, 0}, Case{16.0, 90}}) {
        RunTo(c.t);
        world.Step(kStep);  // the move asked in the last step is made by the simulation
        EXPECT_NEAR(Degrees(body->Rotation(), engine::AngleAxis(c.yaw, engine::kUp)), 0.0f, 0.5f)
            << "at " << c.t;
    }
}

// Asks AngleAt for the angle at a chosen time instead of running a body there. 360 / 7 is 51.43,
// yet 51 is expected to within 0.001, so a step is a whole number of degrees. Four reversed steps
// give 360 - 90 = 270, and a count of zero or less gives no turn.
TEST_F(PlatformsTest, StepRotatorCurvesForOddCountsReverseAndNoSteps) {
    struct Case {
        int increments;
        bool reverse;
        float angleAt2s;
    };
    for (const Case& c : {Case{7, false, 51}, Case{4, true, 270}, Case{0, false, 0}, Case{-3, false, 0}}) {
        // A world of its own for each case, so no rotator sees another's clock. The fields are set
        // after the component has joined an active object, so one step runs before the angle is
        // asked for.
        engine::World local;
        auto* rotator = local.CreateObject("R")->AddComponent<TavoStepRotatePlatform>();
        rotator->rotationIncrements = c.increments;
        rotator->reverseDirection = c.reverse;
        local.Step(kStep);
        const float angle = rotator->AngleAt(2.0);
        // Dividing the circle by a count of 0 is the danger here; checked by itself, it shows up
        // as that and not as a merely wrong angle.
        EXPECT_FALSE(std::isnan(angle));
        EXPECT_NEAR(angle, c.angleAt2s, 1e-3f) << c.increments << (c.reverse ? " reversed" : "");
    }
    engine::World local;
    auto* reversed = local.CreateObject("R")->AddComponent<TavoStepRotatePlatform>();
    reversed->reverseDirection = true;
    local.Step(kStep);
    EXPECT_NEAR(reversed->AngleAt(0.5), 270.0f, 1e-3f)
        << "the other way: a quarter back in its first half second";
    // The first turn is over at 0.5 s and the next begins at 3.5 s, so both ends of the 3 s wait
    // read 270. Half a second later another 90 has come off, leaving 180 at 4.0 s.
    EXPECT_NEAR(reversed->AngleAt(3.5), 270.0f, 1e-3f) << "then its wait";
    EXPECT_NEAR(reversed->AngleAt(4.0), 180.0f, 1e-3f);
}

// The angle swings about angleOffset, not about zero: 10 + 60 = 70 on one side and 10 - 60 = -50
// on the other. From side to side takes twice swingDuration, which is left at its default, so 2 s
// to the first side and 2 + 4 = 6 s to the second.
TEST_F(PlatformsTest, SwingCoversPlusMinusItsAngleAroundTheOffsetAndZeroDurationStandsStill) {
    auto* swing = world.CreateObject("Pendulum")->AddComponent<TavoSwingMotion>();
    swing->swingAngle = 60;
    swing->angleOffset = 10;
    world.Step(kStep);
    EXPECT_NEAR(swing->AngleAt(0.0), 10.0f, 1e-3f) << "centre at the start";
    EXPECT_NEAR(swing->AngleAt(2.0), 70.0f, 1e-3f) << "one side after swingDuration";
    EXPECT_NEAR(swing->AngleAt(6.0), -50.0f, 1e-3f) << "the other side a full sweep later";
    // The duration divides the time, so zero needs a case of its own: the pendulum hangs at its
    // offset of 10 whatever time is asked.
    swing->swingDuration = 0;
    EXPECT_NEAR(swing->AngleAt(3.3), 10.0f, 1e-3f);
}

TEST_F(PlatformsTest, SingleAxisMotionFollowsItsCurveAndHoldsWithNoDuration) {
    engine::Object* piston = world.CreateObject("Piston");
    // A start away from the origin shows that the motion is added to the resting place, and that
    // the two axes not chosen keep their values.
    piston->GetTransform().SetLocalPosition({1, 2, 3});
    auto* motion = piston->AddComponent<TavoSingleAxisContinuousMotion>();
    motion->motionAxis = axisEnum::Y;
    motion->motionCurve = engine::Curve::Linear(0, 0, 1, 1);
    motion->motionDuration = 2;
    motion->motionMultiplier = 4;
    // One second of a 2 s motion is half way along the straight curve, so y is 2 + 4 * 0.5 = 4. A
    // frame moves it by 4 / 2 / 60 = 0.033, so the tolerance of 0.05 forgives one frame either
    // way.
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
    EXPECT_NEAR(piston->GetTransform().LocalPosition().y, 2.0f + 4.0f * 0.5f, 0.05f);
    EXPECT_EQ(piston->GetTransform().LocalPosition().x, 1.0f);
    // With no duration there is no progress to work out, so the curve is read at its start, 0, and
    // y falls back to the resting 2.
    motion->motionDuration = 0;
    world.Step(1.0f / 60);
    EXPECT_NEAR(piston->GetTransform().LocalPosition().y, 2.0f, 1e-5f) << "held at the curve's start";
}

// Adds waypoint paths to the platform fixture. Path fills the shared list and Mover hands a copy
// of it to a platform, so Path has to be called first.
class WaypointTest : public PlatformsTest {
  protected:
    // Appends to the shared list without clearing it: a second call in one test would lengthen the
    // path, not replace it.
    engine::Object* Path(std::initializer_list<glm::vec3> points) {
        engine::Object* path = world.CreateObject("Path");
        int i = 0;
        for (const glm::vec3& p : points) {
            engine::Object* w = world.CreateObject("W" + std::to_string(i++), path);
            w->GetTransform().SetPosition(p);
            mover_waypoints.emplace_back(w);
        }
        return path;
    }
    // Expects a platform that is still switched off, so that a test can change further fields
    // before the mover starts. Turning to face the waypoints is off unless a test asks for it, as
    // a turn would hold up the next leg and upset the sums of distance and time.
    TavoWaypointMovement* Mover(engine::Object* platform) {
        auto* mover = platform->AddComponent<TavoWaypointMovement>();
        mover->waypoints = mover_waypoints;
        mover->allignToWaypoint = false;
        return mover;
    }
    // Reads the body and not the transform, since it is the body that the mover drives through the
    // physics.
    glm::vec3 BodyPosition(engine::Object* platform) {
        return platform->GetComponent<engine::Rigidbody>()->Position();
    }
    std::vector<engine::Ref<engine::Object>> mover_waypoints;
};

// Each pre-step is a full 3 units, spent before normal movement begins. A step that reaches a
// waypoint stops there and loses what was left of it, which is why the fourth of the five ends at
// the corner and the fifth starts from it.
TEST_F(WaypointTest, PreStepsStaggerObjectsAlongTheirPath) {
    Path({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    engine::Object* lead = Platform("Lead");
    Mover(lead)->addOffset = 2;
    engine::Object* past = Platform("Past");
    Mover(past)->addOffset = 5;  // round the corner: a step that arrives goes no further
    lead->SetActive(true);
    past->SetActive(true);
    world.Step(kStep);
    EXPECT_NEAR(glm::distance(lead->GetTransform().Position(), glm::vec3(6, 0, 0)), 0.0f, 1e-4f)
        << "2 pre-steps of 3 units, not scaled by time";
    EXPECT_NEAR(glm::distance(past->GetTransform().Position(), glm::vec3(10, 0, 3)), 0.0f, 1e-4f)
        << "3, 6, 9, the corner at 10, then 3 along the next leg";
    // The field is also the counter: it has run down to 0, so the head start is not given again on
    // later steps.
    EXPECT_EQ(lead->GetComponent<TavoWaypointMovement>()->addOffset, 0);
    // From 6, one second at 3 units a second leads to 9. A step covers 0.06, so the tolerance of
    // 0.1 allows for one step more or less.
    Run(1.0f);
    EXPECT_NEAR(BodyPosition(lead).x, 9.0f, 0.1f) << "then 3 units a second";
}

TEST_F(WaypointTest, TurnsAtEachWaypointBeforeGoingOnAndJumpsToTheStart) {
    Path({{0, 0, 0}, {3, 0, 0}});
    // The second waypoint faces a quarter turn away from the first, so at 90 degrees a second the
    // turn on arrival takes one second.
    mover_waypoints[1]->GetTransform().SetRotation(engine::AngleAxis(90, engine::kUp));
    engine::Object* lift = Platform("Lift");
    auto* mover = Mover(lift);
    mover->allignToWaypoint = true;
    mover->turnSpeed = 90;
    mover->jumpToStart = true;
    lift->SetActive(true);
    Run(1.02f);  // 3 units at 3 a second: arrived
    EXPECT_EQ(mover->TargetWaypoint(), 1) << "waiting for its turn";
    // Half a second into the turn gives 45 degrees. A step turns it by 1.8, well inside the
    // tolerance of 3.
    Run(0.5f);
    EXPECT_NEAR(
        Degrees(lift->GetComponent<engine::Rigidbody>()->Rotation(), engine::AngleAxis(45, engine::kUp)),
        0.0f, 3.0f);
    EXPECT_EQ(mover->TargetWaypoint(), 1);
    Run(0.6f);
    EXPECT_EQ(mover->TargetWaypoint(), 1) << "jumped to 0 the step after the turn, heading for 1 again";
    // The target is 1 before the jump as well as after it, so the position is what proves the
    // jump: about 0.1 s at 3 units a second from the start, not the 3 units of the far end.
    EXPECT_LT(BodyPosition(lift).x, 0.5f);
}

TEST_F(WaypointTest, AnUnusablePathIdlesWithALogLineAndTheStartIsClamped) {
    // Has to exist before the platforms are switched on, or their complaints would be logged with
    // nothing listening.
    engine::LogCapture log;
    engine::Object* idle = Platform("Idle");
    idle->GetTransform().SetPosition({5, 5, 5});
    idle->AddComponent<TavoWaypointMovement>();
    idle->SetActive(true);
    Path({{0, 0, 0}, {4, 0, 0}});
    engine::Object* holed = Platform("Holed");
    // The unset entry goes into this mover's own copy, at index 2 behind the two good points. The
    // shared list stays whole for the platform after it.
    Mover(holed)->waypoints.emplace_back();
    holed->SetActive(true);
    engine::Object* clamped = Platform("Clamped");
    // An index of 9 on a path of two points is brought down to the last, 1. The platform therefore
    // starts at x = 4 and heads back: 4 - 3 * 0.5 = 2.5 after half a second.
    Mover(clamped)->startingWaypoint = 9;
    clamped->SetActive(true);
    Run(0.5f);
    EXPECT_TRUE(log.Contains("Idle: TavoWaypointMovement has no waypoints"));
    EXPECT_TRUE(log.Contains("Holed: TavoWaypointMovement waypoint 2 is not set"));
    EXPECT_EQ(BodyPosition(idle), glm::vec3(5, 5, 5));
    EXPECT_EQ(BodyPosition(holed), glm::vec3(0, 0, 0));
    EXPECT_EQ(clamped->GetComponent<TavoWaypointMovement>()->startingWaypoint, 1);
    EXPECT_NEAR(BodyPosition(clamped).x, 2.5f, 0.1f) << "from the last waypoint back toward the first";
}

// One collapse followed by the platform's own timer: the models change at once, the shake follows,
// the broken model goes at 1.5 s, the collider at 1.65 s, and everything is back 5 s after that.
TEST_F(PlatformsTest, CollapsingPlatformLosesItsColliderFrom165To665SecondsAfterTheTrigger) {
    engine::Object* root = world.CreateObject("Collapsing");
    root->GetTransform().SetPosition({0, 3, 0});
    engine::Object* intact = world.CreateObject("Intact", root);
    engine::Object* broken = world.CreateObject("Broken", root);
    broken->SetActive(false);
    engine::Object* solid = world.CreateObject("Collider", root);
    solid->AddComponent<engine::BoxCollider>();
    engine::Object* burst = world.CreateObject("Burst", root);
    burst->SetActive(false);
    auto* platform = root->AddComponent<TavoCollapsingPlatform>();
    platform->intactModel = intact;
    platform->brokenModel = broken;
    platform->platformCollider = solid;
    platform->breakEffect = burst;
    // A flat curve of 1 keeps the shake at its full height, so the position expected at 1.0 s does
    // not depend on which frame is caught.
    platform->shakeCurve = engine::Curve::Linear(0, 1, 1, 1);
    const float frame = 1.0f / 60;
    // Steps whole frames until the platform's timer reaches t. State 0 ends the loop too, as the
    // timer of a platform at rest might never get there; for the same reason a call before the
    // collapse has started does nothing.
    auto runTo = [&](float t) {
        while (platform->Timer() < t - 1e-4f && platform->CurrentState() != 0) world.Step(frame);
    };
    world.Step(frame);
    platform->OnStartCollapse(1);
    EXPECT_EQ(platform->CurrentState(), 0) << "only number 0 starts it";
    platform->OnStartCollapse(0);
    EXPECT_TRUE(broken->ActiveSelf());
    EXPECT_FALSE(intact->ActiveSelf());
    EXPECT_NEAR(broken->GetTransform().Position().y, 3.0f - 0.21f, 1e-5f);
    runTo(1.0f);
    EXPECT_EQ(platform->CurrentState(), 2);
    EXPECT_NEAR(broken->GetTransform().Position().y, 3.0f + 0.35f - 0.21f, 1e-4f) << "shaking";
    platform->OnStartCollapse(0);
    EXPECT_EQ(platform->CurrentState(), 2) << "a second trigger during the collapse does nothing";
    runTo(1.55f);
    EXPECT_FALSE(broken->ActiveSelf());
    EXPECT_TRUE(burst->ActiveSelf()) << "broken";
    EXPECT_TRUE(solid->ActiveSelf()) << "still holding her";
    // 1.67 is a little more than one frame of 0.0167 s past 1.65, so the change has had a frame to
    // happen in.
    runTo(1.67f);
    EXPECT_FALSE(solid->ActiveSelf()) << "gone at 1.65 s";
    runTo(6.6f);
    EXPECT_FALSE(solid->ActiveSelf());
    // 6.6 and 6.7 lie on either side of the return at 6.65. The loop may stop before 6.7, as soon
    // as the state is 0.
    runTo(6.7f);
    EXPECT_EQ(platform->CurrentState(), 0) << "back at 6.65 s";
    EXPECT_TRUE(solid->ActiveSelf());
    EXPECT_TRUE(intact->ActiveSelf());
    EXPECT_FALSE(burst->ActiveSelf());
}

TEST_F(PlatformsTest, TilterLeansTowardTheHeroineAndRightsItselfWithAProperRotation) {
    // The tilter is handed no reference to the heroine, so this container and the names are part
    // of what the test sets up.
    engine::Object* container = world.CreateObject("PlayerContainer");
    engine::Object* heroine = world.CreateObject("Player", container);
    engine::Object* parent = world.CreateObject("Mount");
    // A turned mount tells the mount's frame from the world's: a board that righted itself toward
    // the world would lose these 30 degrees.
    parent->GetTransform().SetRotation(engine::AngleAxis(30, engine::kUp));
    engine::Object* board = Platform("Board", parent);
    auto* tilter = board->AddComponent<TavoTilterPlatform>();
    tilter->dampening = 0.9f;
    tilter->triggerID = 6;
    board->SetActive(true);
    auto* body = board->GetComponent<engine::Rigidbody>();
    heroine->GetTransform().SetPosition(board->GetTransform().TransformPoint({1.5f, 0.3f, 0}));
    // The lean lasts as long as the messages keep coming, one for each step she stands there.
    // Twenty steps are 0.4 s, and once they stop the same board rights itself.
    for (int i = 0; i < 20; ++i) {
        tilter->OnActivate(6);
        world.Step(kStep);
    }
    const glm::quat leaning = body->Rotation();
    EXPECT_NEAR(glm::length(leaning), 1.0f, 1e-4f);
    const glm::vec3 up = engine::Up(leaning);
    // An up vector tipped toward the mount's right means the right side, where she stands, is the
    // low one. 0.05 is a lean of about 3 degrees.
    EXPECT_GT(glm::dot(up, parent->GetTransform().Right()), 0.05f) << "her side goes down";
    EXPECT_NEAR(engine::EulerFromQuat(leaning).y, 30.0f, 2.0f) << "the heading stays the mount's";
    Run(20.0f);
    EXPECT_LT(Degrees(body->Rotation(), parent->GetTransform().Rotation()), 2.0f) << "righted";

    engine::Object* loose = Platform("Loose");
    loose->GetTransform().SetRotation(engine::AngleAxis(20, engine::kRight));
    auto* rootTilter = loose->AddComponent<TavoTilterPlatform>();
    rootTilter->recenterFactor = 1.0f;
    loose->SetActive(true);
    Run(10.0f);
    EXPECT_LT(Degrees(loose->GetComponent<engine::Rigidbody>()->Rotation(), engine::kIdentity), 1.0f)
        << "no parent: rights itself toward level";
}

// The mover sits on an object of its own and moves another. Its speed is left at the default: 3
// units in the first second, so the 6 units take 2 s.
TEST_F(PlatformsTest, MoveToPositionGlidesAndStopsOrJumpsWithSpeedZero) {
    engine::Object* goal = world.CreateObject("Goal");
    goal->GetTransform().SetPosition({0, 0, 6});
    engine::Object* block = Platform("Block");
    block->SetActive(true);
    auto* mover = world.CreateObject("Mover")->AddComponent<TavoMoveToPosition>();
    mover->objectToMove = block;
    mover->moveTarget = goal;
    mover->triggerID = 2;
    Run(0.5f);
    mover->OnActivate(1);
    Run(0.5f);
    EXPECT_EQ(block->GetComponent<engine::Rigidbody>()->Position(), glm::vec3(0, 0, 0)) << "another id";
    mover->OnActivate(2);
    Run(1.0f);
    EXPECT_NEAR(block->GetComponent<engine::Rigidbody>()->Position().z, 3.0f, 0.1f);
    Run(1.5f);
    // Compared exactly, 2.5 s after the start: the last step must land on the target, neither
    // short of it nor past it.
    EXPECT_EQ(block->GetComponent<engine::Rigidbody>()->Position(), glm::vec3(0, 0, 6));
    EXPECT_FALSE(mover->isActive) << "stopped on arrival";

    goal->GetTransform().SetPosition({5, 0, 0});
    mover->speed = 0;
    mover->OnActivate(2);
    // Read from the transform with no step in between, so the jump has to happen inside OnActivate
    // itself.
    EXPECT_EQ(block->GetTransform().Position(), glm::vec3(5, 0, 0)) << "at once";
    EXPECT_FALSE(mover->isActive);
}

// There is no wall in the world: the collisions are made by hand and passed straight to
// OnCollisionEnter, which gives exact control of the normals. Gravity is off so that it adds
// nothing to the velocities compared.
TEST_F(PlatformsTest, SpinnerBouncesOffWallsAndSkipsContactsWithNoDirection) {
    engine::Object* spinner = world.CreateObject("Spinner");
    spinner->SetActive(false);
    spinner->AddComponent<engine::BoxCollider>();
    auto* body = spinner->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    auto* behaviour = spinner->AddComponent<TavoSpinnerBehaviour>();
    behaviour->active = true;
    behaviour->bounceEffect = "";
    spinner->SetActive(true);
    world.Step(kStep);
    EXPECT_NEAR(body->Velocity().z, 5.0f, 1e-3f) << "sliding forward from the start";

    engine::Collision hit;
    // Two contacts with one wall must make one bounce. Reflected contact by contact, the second
    // would turn -5 back into +5.
    hit.contacts = {{{0, 0, 1}, {0, 0, -1}, 0}, {{0.2f, 0, 1}, {0, 0, -1}, 0}};
    behaviour->OnCollisionEnter(hit);
    EXPECT_NEAR(body->Velocity().z, -5.0f, 1e-3f) << "back off the wall ahead";

    world.Step(kStep);
    const glm::vec3 before = body->Velocity();
    engine::Collision cancelling;  // pressed from both sides: the normals sum to nothing
    // Scaling a sum of zero to unit length would give NaN, and a NaN velocity would spoil the body
    // for good, so this contact must leave the velocity exactly as it was.
    cancelling.contacts = {{{0, 0, 1}, {0, 0, -1}, 0}, {{0, 0, -1}, {0, 0, 1}, 0}};
    behaviour->OnCollisionEnter(cancelling);
    EXPECT_EQ(body->Velocity(), before) << "no bounce, no NaN";

    body->SetVelocity({0, -2, 0});
    world.Step(kStep);
    engine::Collision floor;  // falling straight onto the floor: nothing horizontal to reflect
    floor.contacts = {{{0, -0.5f, 0}, {0, 1, 0}, 0}};
    behaviour->OnCollisionEnter(floor);
    EXPECT_FALSE(std::isnan(body->Velocity().x));
    EXPECT_FALSE(std::isnan(body->Velocity().z));
}

}  // namespace
}  // namespace game
