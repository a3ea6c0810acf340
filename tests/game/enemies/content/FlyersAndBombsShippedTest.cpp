// The shipped stomping bee and bombs, with the shipped explosion.
#include <gtest/gtest.h>

#include "game/enemies/TavoBeeBehaviour.h"
#include "game/enemies/TavoBeeStomp.h"
#include "game/enemies/TavoBomb.h"
#include "game/enemies/TavoCannonShooter.h"
#include "game/enemies/TavoThrowerBehaviour.h"
#include "tests/game/enemies/content/ShippedEnemyStage.h"

namespace game::test {
namespace {

TEST_F(ShippedEnemies, TheStompingBeeDropsOntoGroundPoundsAndClimbsBackToItsHeight) {
    Block("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    engine::Object* bee = Spawn("StompBee", {0.0f, 3.4f, 0.0f});
    Seconds(0.5f);
    engine::Object* pound = bee->FindChild("PoundEffect");
    ASSERT_NE(pound, nullptr);
    EXPECT_FALSE(pound->ActiveSelf());
    bee->SendMessage("PlayerIsUnder", int32_t{0}, engine::Receiver::Required);
    Seconds(0.9f);
    EXPECT_LT(bee->GetTransform().Position().y, 0.1f) << "down on the ground";
    EXPECT_TRUE(pound->ActiveSelf());
    Seconds(3.0f);
    EXPECT_NEAR(bee->GetTransform().Position().y, 3.4f, 0.3f) << "back up where it hovers";
}

TEST_F(ShippedEnemies, ABombGoesOffAtFiveSecondsAndItsBlastSetsTheNextOffASecondAndAHalfLater) {
    Block("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    engine::Object* first = Spawn("Bomb", {0.0f, 0.0f, 0.0f});
    engine::Object* second = library->InstantiatePrefab(world, "Bomb", {1.7f, 0.0f, 0.0f}, engine::kIdentity);
    ASSERT_NE(second, nullptr);
    second->GetComponent<TavoBomb>()->isActive = false;
    Seconds(4.9f);
    EXPECT_TRUE(first->ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(first->ActiveSelf()) << "its own fuse of 5 s";
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_TRUE(second->GetComponent<TavoBomb>()->isActive) << "the blast lit it";
    Seconds(1.3f);
    EXPECT_TRUE(second->ActiveSelf());
    Seconds(0.3f);
    EXPECT_FALSE(second->ActiveSelf()) << "1.5 s after the blast";
}

// The dive's aim stays on her from the moment the dive is fired until the wind-up, even when it
// lies within the arrival distance of the patrol (her just below the bee).
TEST_F(ShippedEnemies, ABeeKeepsItsDiveAimUntilTheWindUp) {
    Block("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    engine::Object* bee = Spawn("Bee", {0.0f, 2.5f, 0.0f});
    auto* b = bee->GetComponent<TavoBeeBehaviour>();
    Seconds(0.3f);
    const glm::vec3 at = bee->GetTransform().Position();
    PutHeroine(at - glm::vec3(0.0f, 0.5f, 0.0f));
    b->PlayerIsClose();
    const glm::vec3 aim = b->TargetPosition();
    EXPECT_NEAR(aim.y, at.y - 1.0f, 1e-4f);
    PutHeroine({0.0f, 0.0f, -40.0f});
    ASSERT_TRUE(RunUntilState(bee, "dive_start", 1.0f));
    EXPECT_NEAR(glm::distance(b->TargetPosition(), aim), 0.0f, 1e-4f);
}

// Each throw fires the thrower's own cannon, which lobs a rock that comes down near her.
TEST_F(ShippedEnemies, AThrowLobsARockThatLandsNearTheHeroine) {
    Block("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    engine::Object* thrower = Spawn("Thrower", {0.0f, 0.0f, 0.0f});
    thrower->GetComponent<TavoThrowerBehaviour>()->active = false;  // thrown by hand below
    PutHeroine({0.0f, 0.0f, 8.0f});
    Seconds(0.2f);
    auto* cannon = thrower->GetComponentInChildren<TavoCannonShooter>();
    ASSERT_NE(cannon, nullptr);
    thrower->GetComponent<TavoThrowerBehaviour>()->LaunchProjectile();
    Seconds(0.1f);
    engine::Object* rock = cannon->PoolEntry(0);
    ASSERT_TRUE(rock->ActiveSelf());
    float highest = 0.0f;
    for (int i = 0; i < 90 && rock->ActiveSelf(); ++i) {
        highest = std::max(highest, rock->GetTransform().Position().y);
        Frames(1);
    }
    EXPECT_FALSE(rock->ActiveSelf()) << "it burst on the floor";
    EXPECT_GT(highest, 2.5f) << "a lob, not a throw along the ground";
    const glm::vec3 landed = rock->GetTransform().Position();
    EXPECT_NEAR(landed.z, 8.0f, 2.0f);
}

// She walks into range: after the wind-up the cannon fires at her, and its ball flies her way.
TEST_F(ShippedEnemies, TheCannonFiresAtTheHeroineOnceSheIsInRange) {
    Block("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    engine::Object* cannon = Spawn("Cannon", {0.0f, 0.0f, 0.0f});
    auto* shooter = cannon->GetComponent<TavoCannonShooter>();
    PutHeroine({0.0f, 0.0f, 9.0f});
    Seconds(1.4f);
    for (int i = 0; i < shooter->PoolSize(); ++i) EXPECT_FALSE(shooter->PoolEntry(i)->ActiveSelf());
    Seconds(0.6f);  // the first volley is due 1.5 s after she came in range
    engine::Object* ball = shooter->PoolEntry(0);
    ASSERT_TRUE(ball->ActiveSelf());
    EXPECT_GT(ball->GetTransform().Position().z, 2.0f) << "on its way to her";
}

}  // namespace
}  // namespace game::test
