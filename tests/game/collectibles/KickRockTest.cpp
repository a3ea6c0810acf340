// The kick rock: kicks push it away from the heroine and wear it down, contacts wear it further,
// and a worn-out rock breaks into its reward on its next contact while on screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "game/collectibles/TavoKickRock.h"
#include "tests/game/collectibles/PickupStage.h"

namespace game::test {
namespace {

// A rock whose camera always sees it (headless runs draw nothing, so nothing is ever on screen).
class SeenRock : public TavoKickRock {
    ENGINE_COMPONENT(SeenRock, TavoKickRock)
  public:
    // Cleared by a test to put the rock out of view.
    bool seen = true;

  protected:
    bool OnScreen() const override { return seen; }
};

// Adds ground and one settled rock to the pickup stage. The rock sits under a group object so that
// a test can see a kick detach it.
struct RockStage : PickupStage {
    engine::Object* group = nullptr;
    engine::Object* rock = nullptr;
    engine::Rigidbody* body = nullptr;
    SeenRock* kick = nullptr;

    RockStage() {
        engine::Object* ground = world.CreateObject("Ground");
        ground->GetTransform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
        ground->AddComponent<engine::BoxCollider>()->size = glm::vec3(200.0f, 1.0f, 200.0f);
        group = world.CreateObject("Rocks");
        rock = world.CreateObject("KickRock", group);
        // With a radius of 0.5 the rock rests exactly on the ground's top at y = 0.
        rock->GetTransform().SetPosition(glm::vec3(0.0f, 0.5f, 0.0f));
        body = rock->AddComponent<engine::Rigidbody>();
        rock->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        engine::Object* volume = world.CreateObject("KickVolume", rock);
        auto* trigger = volume->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        // The trigger reaches 0.25 beyond the solid sphere, so the heroine enters it before she is
        // stopped by the rock.
        trigger->radius = 0.75f;
        kick = rock->AddComponent<SeenRock>();
        kick->rockRigidbody = body;
        kick->kickForce = 9.0f;
        kick->kickUpForce = 5.0f;
        Run(0.6);  // settled, and past the quiet time after load
    }

    // A made-up contact carrying just a relative velocity, so that a test can pass an impact of
    // known speed to OnCollision without staging a crash.
    engine::ContactInfo Bump(float speed) {
        engine::ContactInfo contact;
        contact.relativeVelocity = glm::vec3(speed, 0.0f, 0.0f);
        return contact;
    }
};

TEST(KickRock, KickFromTheSideSendsItAwayAndCostsOneToThreeHitPoints) {
    RockStage stage;
    stage.MoveHeroineTo(glm::vec3(-1.0f, 0.0f, 0.0f));
    stage.Step();
    EXPECT_FALSE(stage.kick->parented);
    EXPECT_EQ(stage.rock->Parent(), nullptr);
    // The rock starts with 5 hit points. The loss varies between 1 and 3, so the test checks the
    // range; two kicks would cost at least 2 and could pass 3.
    const float lost = 5.0f - stage.kick->hp;
    EXPECT_GE(lost, 1.0f);
    EXPECT_LE(lost, 3.0f);  // her capsule and her volume both entered: still one kick
    // A further step lets the push show in the velocity. She stands on the -x side, so the rock
    // must leave towards +x with hardly any drift in z.
    stage.Step();
    const glm::vec3 v = stage.body->Velocity();
    EXPECT_GT(v.x, 3.0f);
    EXPECT_NEAR(v.z, 0.0f, 0.5f);
}

TEST(KickRock, HeroineStraightAboveKicksItTheWaySheFaces) {
    RockStage stage;
    stage.player->GetTransform().SetForward(glm::vec3(0.0f, 0.0f, 1.0f));
    // From straight above, the level direction from her to the rock has no length, and normalising
    // it would give NaN. Her facing is used in its place, so the rock must move along +z.
    stage.MoveHeroineTo(glm::vec3(0.0f, 0.6f, 0.0f));
    stage.Step(2);
    const glm::vec3 v = stage.body->Velocity();
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    ASSERT_TRUE(std::isfinite(stage.rock->GetTransform().Position().x));
    EXPECT_GT(v.z, 1.0f);
}

TEST(KickRock, ContactsWearItByStrengthAndQuietTimeIgnoresRattles) {
    RockStage stage;
    stage.kick->OnCollision(stage.Bump(0.0f));
    EXPECT_FLOAT_EQ(stage.kick->hp, 5.0f) << "a touch at rest does no damage";
    // Longer than the half second of quiet, so the next contact counts.
    stage.Run(0.6);
    stage.kick->OnCollision(stage.Bump(30.0f));
    const float afterHard = stage.kick->hp;
    // A hard hit costs 1 to 3, which leaves between 2 and 4 of the 5 hit points.
    EXPECT_LE(afterHard, 4.0f);
    EXPECT_GE(afterHard, 2.0f);
    stage.kick->OnCollision(stage.Bump(30.0f));  // inside the half second after an impact
    EXPECT_FLOAT_EQ(stage.kick->hp, afterHard);
    stage.Run(0.6);
    // Half strength at 7.5 puts full strength at 15, so the hits at 30 were capped. Without the
    // cap they would have cost 2 to 6.
    stage.kick->OnCollision(stage.Bump(7.5f));  // half strength: 0.5 to 1.5
    EXPECT_GE(afterHard - stage.kick->hp, 0.5f - 1e-4f);
    EXPECT_LE(afterHard - stage.kick->hp, 1.5f + 1e-4f);
}

TEST(KickRock, WornOutRockBreaksOnlyOnScreenAndPaysItsReward) {
    RockStage stage;
    // Being worn out is not enough to break the rock: it takes a further contact, and the rock
    // must be in view at that moment.
    stage.kick->hp = 0.0f;
    stage.kick->seen = false;
    stage.kick->OnCollision(stage.Bump(10.0f));
    EXPECT_TRUE(stage.rock->ActiveSelf()) << "off screen it only takes the impact";

    // The contact off screen started the quiet time as well, and without this wait the next one
    // would be ignored.
    stage.Run(0.6);
    stage.kick->seen = true;
    stage.kick->breakEffect = "";
    engine::LogCapture log;
    stage.kick->OnCollision(stage.Bump(10.0f));
    EXPECT_FALSE(stage.rock->ActiveSelf());
    EXPECT_EQ(TavoGlobalVariables::coins, 1);
    EXPECT_TRUE(log.Lines().empty()) << "an empty break effect plays nothing, quietly: "
                                     << ::testing::PrintToString(log.Lines());
}

TEST(KickRock, RockFallenOutOfTheWorldSwitchesOff) {
    RockStage stage;
    // Placed there directly, since falling so far would take a long run of steps.
    stage.rock->GetTransform().SetPosition(glm::vec3(0.0f, -10001.0f, 0.0f));
    stage.Step();
    EXPECT_FALSE(stage.rock->ActiveSelf());
}

}  // namespace
}  // namespace game::test
