// The shipped stomping bee and bombs, with the shipped explosion.
#include <gtest/gtest.h>

#include "game/enemies/TavoBeeStomp.h"
#include "game/enemies/TavoBomb.h"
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

}  // namespace
}  // namespace game::test
