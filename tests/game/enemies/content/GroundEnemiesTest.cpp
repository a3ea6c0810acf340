// The ground enemies as shipped: walkers patrol, turn and charge; the bully turns, runs and is
// shoved; the chaser bounces its heading off walls; the blocker rolls and jumps to stay in her way.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/VectorUtil.h"
#include "game/enemies/TavoBasicEnemyBehaviour.h"
#include "game/enemies/TavoBlockerBehaviour.h"
#include "game/enemies/TavoBullyBehaviour.h"
#include "game/enemies/TavoChaseBehaviour.h"
#include "game/enemies/TavoEnemy.h"
#include "game/enemies/TavoEnemyTurn.h"
#include "tests/game/enemies/content/ShippedEnemyStage.h"

namespace game::test {
namespace {

// Runs the ground enemy prefabs on floors, walls and platforms built from boxes, and checks their
// animator states, positions and headings, then the coins paid for stomp kills. A typical test
// builds the ground, spawns the enemy, sets its behaviour fields, moves the heroine and only then
// lets time run. Some tests send messages or call the behaviour directly, to check one reaction
// without waiting for the contact that would cause it. Waiting for a state steps a frame before
// each look, so successive waits must follow the order in which the states appear.
float Yaw(engine::Object* o) {
    return o->GetTransform().EulerAngles().y;
}

TEST_F(ShippedEnemies, AWalkerOnARaisedPlatformNeverWalksOff) {
    Block("Floor", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
    Block("Platform", {0.0f, 0.5f, 0.0f}, {6.0f, 1.0f, 6.0f});
    // The platform's top is at y = 1 and its edges at 3 either way, with the floor one unit lower,
    // so a fall shows in the height check as well. The 35 degree yaw keeps its first approach to
    // an edge from being square on.
    engine::Object* walker = Spawn("Walker", {0.0f, 1.0f, 0.0f}, 35.0f);
    float travelled = 0.0f;
    glm::vec3 last = walker->GetTransform().Position();
    for (int second = 0; second < 60; ++second) {
        Seconds(1.0f);
        const glm::vec3 p = walker->GetTransform().Position();
        // Adds the straight line between positions a second apart, so a turn within that second
        // makes the sum too short, never too long.
        travelled += glm::distance(p, last);
        last = p;
        ASSERT_LT(std::fabs(p.x), 3.0f) << "second " << second;
        ASSERT_LT(std::fabs(p.z), 3.0f) << "second " << second;
        ASSERT_NEAR(p.y, 1.0f, 1e-3f);
    }
    EXPECT_GT(travelled, 20.0f) << "it patrols rather than standing at the edge";
}

TEST_F(ShippedEnemies, AWalkerTurnsAwayFromAWall) {
    Block("Floor", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
    Block("Wall", {0.0f, 1.0f, 3.0f}, {10.0f, 2.0f, 0.4f});
    engine::Object* walker = Spawn("Walker", {0.0f, 0.0f, 0.0f});
    // With random turns off, the wall is the only thing left ahead to cause the turn awaited
    // below.
    walker->GetComponent<TavoBasicEnemyBehaviour>()->randomIntervalTurning = false;
    ASSERT_TRUE(RunUntilState(walker, "turn", 2.0f));
    Seconds(1.0f);
    const float turned = std::fabs(engine::DeltaAngle(0.0f, Yaw(walker)));
    // A turn of 260 reads as 100 the short way round, so 100 is the smallest value possible and 99
    // leaves a degree of slack.
    EXPECT_GE(turned, 99.0f);  // a random angle in 100..260, seen as its shortest way round
    EXPECT_LT(walker->GetTransform().Position().z, 2.0f) << "never walked into the wall";
    // Any turn of at least 100 degrees gives a forward z of cos(100) = -0.17 or lower, so the
    // walker must now be heading away from the wall.
    EXPECT_LT(glm::dot(walker->GetTransform().Forward(), glm::vec3(0, 0, 1)), 0.0f);
}

// A charger with the heroine in front charges; with her behind it turns to her first.
struct ChargeCase {
    const char* name;
    glm::vec3 heroine;
    bool charges;
};

void PrintTo(const ChargeCase& c, std::ostream* out) {
    *out << c.name;
}

class Charger : public ShippedEnemies, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(Charger, ChargesOnlyAtAHeroineInFront) {
    Block("Floor", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f});
    engine::Object* walker = Spawn("Walker", {0.0f, 0.0f, 0.0f});
    auto* behaviour = walker->GetComponent<TavoBasicEnemyBehaviour>();
    behaviour->rushPlayer = true;
    behaviour->randomIntervalTurning = false;
    PutHeroine(GetParam().heroine);
    Seconds(0.3f);
    const std::string state = State(walker);
    if (GetParam().charges) {
        // The spotted state may already have given way to the run after 0.3 s, so either one
        // counts as a charge.
        EXPECT_TRUE(state == "spotted" || state == "run") << state;
        ASSERT_TRUE(RunUntilState(walker, "run", 1.0f));
        Seconds(0.3f);
        EXPECT_GT(walker->GetTransform().Position().z, 0.5f) << "runs at her";
    } else {
        EXPECT_EQ(state, "turn");
        Seconds(0.4f);
        // A dot product above 0.9 means within about 26 degrees of her. Only the final facing is
        // checked, because with her directly behind the turn may go either way round.
        EXPECT_GT(glm::dot(walker->GetTransform().Forward(), glm::normalize(GetParam().heroine)), 0.9f)
            << "faces her once the turn is done";
    }
}

INSTANTIATE_TEST_SUITE_P(Walker, Charger,
                         ::testing::Values(ChargeCase{"InFront", {0.0f, 0.0f, 4.0f}, true},
                                           ChargeCase{"BehindRight", {1.5f, 0.0f, -4.0f}, false},
                                           ChargeCase{"Behind", {0.0f, 0.0f, -4.0f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShippedEnemies, AChargeEndsKnockedDownAtAWallAndSkiddingAtALedge) {
    // The floor ends at z = 15, ten units ahead of the second walker. The wall covers x from -7 to
    // -3, so it stands in the first walker's path only.
    Block("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 30.0f});
    Block("Wall", {-5.0f, 1.0f, 8.0f}, {4.0f, 2.0f, 0.4f});
    engine::Object* toWall = Spawn("Walker", {-5.0f, 0.0f, 0.0f});
    engine::Object* toLedge = Spawn("Walker", {5.0f, 0.0f, 5.0f});
    for (engine::Object* w : {toWall, toLedge}) {
        w->GetComponent<TavoBasicEnemyBehaviour>()->randomIntervalTurning = false;
        w->SendMessage("DoSkullStomp", 0);  // a walker has no stomp: nothing happens
    }
    // Spotted and charging, as her coming close would start it.
    for (engine::Object* w : {toWall, toLedge}) w->GetComponent<engine::Animator>()->SetTrigger("spotPlayer");
    // Both charge at the same time, so the shorter run is awaited first: 7.8 units to the wall's
    // face against 10 to the ledge. In the other order the dizzy state could come and go unseen.
    ASSERT_TRUE(RunUntilState(toWall, "dizzy", 3.0f));
    EXPECT_LT(toWall->GetTransform().Position().z, 8.0f);
    ASSERT_TRUE(RunUntilState(toLedge, "skid", 3.0f));
    Seconds(0.6f);
    EXPECT_LT(toLedge->GetTransform().Position().z, 15.0f) << "stopped on the ground";
}

// The bully, resting on a wide floor; the heroine stands 12 to its west, out of its sight.
class Bully : public ShippedEnemies {
  protected:
    void SetUp() override {
        // Must come first: it creates the heroine that PutHeroine moves below.
        ShippedEnemies::SetUp();
        Block("Floor", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f});
        bully = Spawn("Bully", {0.0f, 0.0f, 0.0f}, 90.0f);
        PutHeroine({-12.0f, 0.0f, 0.0f});
        Seconds(0.5f);
    }
    // Returns the signed distance moved along X, positive being away from the heroine in the west.
    // The slide has to finish within the 1.5 s, or the rest of it would count towards the next
    // shove.
    float Shove(const std::function<void()>& push) {
        const float before = bully->GetTransform().Position().x;
        push();
        Seconds(1.5f);
        return bully->GetTransform().Position().x - before;
    }
    engine::Object* bully = nullptr;
};

TEST_F(Bully, ShovesGoBopThreeStompFiveAndKnockbackTwoAndAHalfUnits) {
    engine::Object* touch = bully->FindChild("Touch");
    EXPECT_NEAR(Shove([&] { touch->SendMessage("GotBopped"); }), 3.0f, 0.1f);
    EXPECT_NEAR(Shove([&] { touch->SendMessage("GotStomped"); }), 5.0f, 0.1f);
    Seconds(1.0f);  // the survived stomp's second of intangibility
    EXPECT_NEAR(
        Shove([&] {
            engine::Object* blast = world.CreateObject("Blast");
            blast->SetTag("Knockback");
            // Placed from the bully's current position, since the two earlier shoves have already
            // moved it about 8 units from where it spawned.
            blast->GetTransform().SetPosition(bully->GetTransform().Position() + glm::vec3(-1.5f, 0.5f, 0));
            auto* s = blast->AddComponent<engine::SphereCollider>();
            s->isTrigger = true;
            s->radius = 2.0f;
        }),
        2.5f, 0.1f);
    EXPECT_TRUE(bully->ActiveSelf()) << "a bully is pushed, never killed by her";
    EXPECT_NEAR(bully->GetTransform().Position().z, 0.0f, 0.01f);
}

TEST_F(Bully, TurnsOnTheSpotAboveTwentyDegreesAndRunsBelow) {
    auto* behaviour = bully->GetComponent<TavoBullyBehaviour>();
    auto* animator = bully->GetComponent<engine::Animator>();
    // She is near (as its proximity volume says every step); bearings from its heading, +X.
    const struct {
        float bearing;
        int turn;
        bool running;
    } cases[] = {{25.0f, 25, false}, {15.0f, 0, true}, {-40.0f, -40, false}, {179.0f, 179, false}};
    for (const auto& c : cases) {
        // Yaw is measured from +Z, with sine on x and cosine on z, so a bearing from +X needs 90
        // added. A bearing of 25 gives 115 degrees and puts her at about (4.5, 0, -2.1) from the
        // bully.
        const float rad = engine::kDeg2Rad * (90.0f + c.bearing);
        PutHeroine(bully->GetTransform().Position() + 5.0f * glm::vec3(std::sin(rad), 0.0f, std::cos(rad)));
        // Heading and running flag carry over between cases, so both are reset; otherwise the 15
        // degree case would leave running set for the -40 one.
        bully->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        animator->SetBool("running", false);
        // Both calls are made by hand in this order, with no frame between, so the animator's
        // parameters are read before any state can act on them.
        behaviour->PlayerIsClose();
        behaviour->OnPhysicsStep();
        EXPECT_NEAR(behaviour->PlayerRelativeAngle(), c.bearing, 0.5f) << c.bearing;
        EXPECT_LE(std::fabs(behaviour->PlayerRelativeAngle()), 180.0f);
        // The parameter is an integer and the angle a float, so 24.99 could arrive as 24; hence
        // the tolerance of 1.
        EXPECT_NEAR(animator->GetInteger("turn"), c.turn, 1) << c.bearing;
        EXPECT_EQ(animator->GetBool("running"), c.running) << c.bearing;
    }
}

TEST_F(ShippedEnemies, AChaserBouncesOffWallsAndAClosedBoxDoesNotHangIt) {
    Block("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    engine::Object* chaser = Spawn("Chaser", {0.0f, 0.0f, 0.0f});
    auto* behaviour = chaser->GetComponent<TavoChaseBehaviour>();
    // A wall across its path, at 45 degrees: the heading reflects to +X.
    Block("Wall", {0.0f, 1.0f, 1.5f}, {6.0f, 2.0f, 0.3f})->GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    // No physics step has run since the wall was placed and rotated, so its pose is synced by hand
    // before the probe.
    physics->SyncTransforms();
    glm::vec3 heading = engine::Forward(behaviour->WallCheck());
    // Reflecting +Z off a 45 degree wall leaves all of the heading on the X axis. Its size is what
    // is tested, not its sign.
    EXPECT_GT(std::fabs(heading.x), 0.9f) << heading.x << " " << heading.z;

    // Shut in a box just bigger than itself: every probe hits, and the bounces still end.
    for (int side = 0; side < 4; ++side) {
        // The four panels stand 1.2 from the centre with their inner faces at 1.1, and at 3 wide
        // they overlap at the corners, leaving no gap for a probe.
        const float a = engine::kDeg2Rad * 90.0f * static_cast<float>(side);
        Block("Box" + std::to_string(side), {1.2f * std::sin(a), 1.0f, 1.2f * std::cos(a)},
              {3.0f, 2.0f, 0.2f})
            ->GetTransform()
            .SetEulerAngles({0.0f, 90.0f * static_cast<float>(side), 0.0f});
    }
    physics->SyncTransforms();
    // Returning at all is half the test, as endless bouncing would hang here; the NaN check covers
    // the heading it settles on.
    heading = engine::Forward(behaviour->WallCheck());
    EXPECT_FALSE(std::isnan(heading.x));
}

TEST_F(ShippedEnemies, AChaserSpotsHerRunsAfterHerAndStopsWhenSheLeaves) {
    Block("Floor", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
    engine::Object* chaser = Spawn("Chaser", {0.0f, 0.0f, 0.0f});
    PutHeroine({4.0f, 0.0f, 3.0f});
    ASSERT_TRUE(RunUntilState(chaser, "surprise", 0.5f));
    ASSERT_TRUE(RunUntilState(chaser, "running", 1.5f));
    Seconds(1.0f);
    // She stands 5 units from where it spawned, so it must have closed in by more than one.
    EXPECT_LT(glm::distance(chaser->GetTransform().Position(), glm::vec3(4.0f, 0.0f, 3.0f)), 4.0f);
    PutHeroine({0.0f, 0.0f, -30.0f});
    ASSERT_TRUE(RunUntilState(chaser, "idle", 1.0f));
}

TEST_F(ShippedEnemies, TheBlockerRollsToStayInFrontOfHerAndJumpsWhenSheIsAbove) {
    Block("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    engine::Object* blocker = Spawn("Blocker", {0.0f, 0.0f, 5.0f}, 180.0f);  // facing her, -Z
    // Messages go to the prefab's root, but the animator and the movement belong to this child, so
    // states and positions are read from it.
    engine::Object* drum = blocker->FindChild("Blocker_Enemy");
    auto* animator = drum->GetComponent<engine::Animator>();
    PutHeroine({-3.0f, 0.0f, 0.0f});  // to its right as it faces -Z
    Seconds(0.5f);
    EXPECT_EQ(animator->GetInteger("rollDirection"), 0) << "asleep until its trigger id";
    blocker->SendMessage("OnActivate", 0);
    ASSERT_TRUE(RunUntilState(drum, "Blocker_Roll_Right", 0.5f));
    Seconds(1.0f);
    EXPECT_NEAR(drum->GetTransform().Position().x, -3.0f, 1.1f) << "rolled across into her way";
    // Now straight in front of it: she jumps, and it jumps with her.
    PutHeroine({drum->GetTransform().Position().x, 1.0f, 0.0f});
    ASSERT_TRUE(RunUntilState(drum, "Blocker_Jump", 1.0f));
    blocker->SendMessage("OnDeactivate", 0);
    Frames(1);
    EXPECT_EQ(animator->GetInteger("rollDirection"), 0);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

class Rewards : public ShippedEnemies {
  protected:
    void SetUp() override {
        ShippedEnemies::SetUp();
        Block("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
        Frames(1);  // the effects pool is built on its first frame
    }
    // Sends the stomp straight to the touch child, so no test depends on the heroine actually
    // landing on the enemy.
    void Stomp(engine::Object* enemy) { enemy->FindChild("Touch")->SendMessage("GotStomped"); }
};

TEST_F(Rewards, AStompKillPaysAMultiCoinWorthTheCombo) {
    engine::Object* walker = Spawn("Walker", {2.0f, 0.0f, 2.0f});
    Frames(2);
    Stomp(walker);
    // Checked before any frame runs, so the combo has to rise while the message is handled. These
    // counters are global and compared as absolute values, so each test relies on them starting at
    // zero.
    EXPECT_EQ(TavoGlobalVariables::killCombo, 1);
    Frames(1);
    EXPECT_FALSE(walker->ActiveSelf()) << "gone by the end of the frame";
    Seconds(0.2f);
    EXPECT_EQ(TavoGlobalVariables::coins, 1);
    Seconds(1.0f);
    EXPECT_EQ(TavoGlobalVariables::coins, 1) << "paid once";
}

TEST_F(Rewards, TwoKillsInOneAirTimePayOneAndTwo) {
    engine::Object* first = Spawn("Walker", {2.0f, 0.0f, 2.0f});
    engine::Object* second = Spawn("Skull", {-2.0f, 0.0f, 2.0f});
    Frames(2);
    Stomp(first);
    Seconds(0.25f);
    Stomp(second);  // no landing between: the combo is still running
    EXPECT_EQ(TavoGlobalVariables::killCombo, 2);
    Seconds(0.6f);
    // The first kill pays 1 at a combo of 1 and the second pays 2 at a combo of 2, making 3.
    EXPECT_EQ(TavoGlobalVariables::coins, 3);
}

}  // namespace
}  // namespace game::test
