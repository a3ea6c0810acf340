// The shipped pickups as the heroine meets them in TestStage: coins, the power-up box with the
// wings, the magnet pulling coins in, the star, the extra life and the kick rock, each through its
// real prefab, the real heroine and the level's common effects.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/CharacterCapsule.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/player/TavoWorldInteraction.h"
#include "tests/support/HeadlessStage.h"

namespace game {
namespace {

class PickupPrefabs : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(stage.Ready()) << stage.Error();
        stage.Run(2.0);  // behind the scene transition until its reveal
        ASSERT_EQ(stage.World().GetTime().TimeScale(), 1.0f);
        capsule = stage.Player()->GetComponent<engine::CharacterCapsule>();
        ASSERT_NE(capsule, nullptr);
    }
    // Puts her feet at `where` and lets a few frames pass.
    void Visit(glm::vec3 where, double seconds = 0.3) {
        capsule->Teleport(where);
        stage.Run(seconds);
    }
    engine::Object* Get(const char* name) { return stage.World().FindIncludingInactive(name); }

    tavo::test::HeadlessStage stage{{.scene = "TestStage"}};
    engine::CharacterCapsule* capsule = nullptr;
};

TEST_F(PickupPrefabs, CoinsPayTheirValueOnce) {
    Visit({8, 0, -10});
    EXPECT_EQ(TavoGlobalVariables::coins, 1);
    EXPECT_FALSE(Get("TryCoin0")->ActiveSelf());
    Visit({18, 0, -10});
    Visit({20, 0, -10});
    EXPECT_EQ(TavoGlobalVariables::coins, 16);
}

TEST_F(PickupPrefabs, BoxTwoGivesTheWingsAndTheDoubleJump) {
    ASSERT_EQ(TavoGlobalVariables::currentPowerUp, 0);
    engine::Object* wings = stage.Player()->FindChild("PowerUp2");
    ASSERT_NE(wings, nullptr);
    EXPECT_FALSE(wings->ActiveSelf()) << "she starts without them";
    Visit({8, 0, -7}, 1.5);
    EXPECT_EQ(TavoGlobalVariables::currentPowerUp, 2);
    EXPECT_TRUE(wings->ActiveSelf());
    EXPECT_FALSE(Get("PowerUpBox_2")->ActiveSelf());
    EXPECT_EQ(stage.World().GetTime().TimeScale(), 1.0f) << "the slow motion has eased off";
}

TEST_F(PickupPrefabs, MagnetPullsCoinsInToBeCollected) {
    Visit({17, 0, -7});
    ASSERT_TRUE(stage.Player()->FindChild("PowerUp_Magnet")->ActiveSelf());
    const int before = TavoGlobalVariables::coins;
    // Close to the magnet coins, but touching none of them.
    Visit({14.5f, 0, -18.5f}, 3.0);
    EXPECT_GE(TavoGlobalVariables::coins - before, 4);
}

TEST_F(PickupPrefabs, StarIsFoundAndTheExtraLifeAddsOne) {
    Visit({23, 0, -10});
    EXPECT_EQ(TavoGlobalVariables::stars[0], kStarFound);
    const int lives = TavoGlobalVariables::lives;
    Visit({23, 0, -6});
    EXPECT_EQ(TavoGlobalVariables::lives, lives + 1);
}

TEST_F(PickupPrefabs, KickRockRollsAwayFromHer) {
    engine::Object* rock = Get("TryKickRock");
    ASSERT_NE(rock, nullptr);
    const glm::vec3 start = rock->GetTransform().Position();
    Visit(start + glm::vec3(-1.2f, 0, 0), 0.05);
    capsule->Teleport(start + glm::vec3(-6, 0, 0));  // out of its way
    stage.Run(0.6);
    EXPECT_GT(rock->GetTransform().Position().x - start.x, 1.0f);
}

}  // namespace
}  // namespace game
