/*
 * Runs a back-and-forth platform and a timed switch-off in fixed steps of 0.02 s and checks both
 * at moments chosen around their changes. The shuttle is configured while inactive, started by
 * SetActive(true), and then read from its physics body by a helper whose calls add up on one
 * clock. The switch-off needs no physics: its object is turned on and off by hand, and the steps
 * between are counted against its wait.
 */
#include "game/platforms/TavoMovePlatform.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace game {
namespace {

class ShuttleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.AddSystem<engine::PhysicsSystem>(world);
        auto* marker = world.CreateObject("End");
        marker->GetTransform().SetPosition({10, 0, 0});
        platform = world.CreateObject("Platform");
        platform->SetActive(false);
        platform->AddComponent<engine::BoxCollider>();
        platform->AddComponent<engine::Rigidbody>()->isKinematic = true;
        shuttle = platform->AddComponent<TavoMovePlatform>();
        shuttle->target = marker;
        shuttle->moveDuration = 2;
        shuttle->waitTime = 1;
        shuttle->motionCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
        platform->SetActive(true);
    }
    float XAfter(float seconds) {
        // The added half rounds to the nearest step; plain truncation could drop one when the
        // quotient falls just below a whole number.
        int steps = static_cast<int>(seconds / 0.02f + 0.5f);
        for (int i = 0; i < steps; ++i) world.Step(0.02f);
        return platform->GetComponent<engine::Rigidbody>()->Position().x;
    }

    engine::World world;
    engine::Object* platform = nullptr;
    TavoMovePlatform* shuttle = nullptr;
};

// The readings fall at 0.4, 1.5, 3.0 and 4.5 s in total. Half the 1 s wait comes before a leg, so
// the first leg runs from 0.5 to 2.5 s and the second from 3.5 to 5.5 s.
TEST_F(ShuttleTest, RestsAtEachEndAndGoesBackAndForth) {
    EXPECT_FALSE(world.Find("End")) << "the end marker is switched off";
    EXPECT_NEAR(XAfter(0.4f), 0.0f, 1e-3f) << "resting at the start for half a second";
    EXPECT_NEAR(XAfter(1.1f), 5.0f, 0.3f) << "half way after 1.5 s";
    EXPECT_NEAR(XAfter(1.5f), 10.0f, 1e-3f) << "resting at the end";
    EXPECT_NEAR(XAfter(1.5f), 5.0f, 0.3f) << "half way back";
}

TEST_F(ShuttleTest, ADeactivatedShuttleResumesWhereItStopped) {
    float before = XAfter(1.5f);
    shuttle->OnDeactivate(0);
    float stopped = XAfter(3.0f);
    EXPECT_NEAR(stopped, before, 0.3f);
    shuttle->OnDeactivate(7);  // another number: ignored
    shuttle->OnActivate(0);
    EXPECT_NEAR(XAfter(0.02f), before, 0.3f) << "not 3 s further";
}

}  // namespace
}  // namespace game

#include "game/platforms/TavoDestroyDelay.h"

namespace game {
namespace {

// The wait is 10 steps: still on after 5, off after 11. Later, 8 and 8 steps make 0.32 s, so being
// on then proves the restart.
TEST(TavoDestroyDelay, SwitchesOffAfterEachEnablingAndRestartsItsClock) {
    engine::World world;
    auto* burst = world.CreateObject("Knockback");
    burst->SetActive(false);
    burst->AddComponent<TavoDestroyDelay>()->waitTime = 0.2f;
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) world.Step(0.02f);
    };
    burst->SetActive(true);
    run(5);
    EXPECT_TRUE(burst->ActiveSelf());
    run(6);
    EXPECT_FALSE(burst->ActiveSelf()) << "off 0.2 s after it came on";
    burst->SetActive(true);
    run(8);
    burst->SetActive(false);
    burst->SetActive(true);  // the clock starts again
    run(8);
    EXPECT_TRUE(burst->ActiveSelf());
    run(4);
    EXPECT_FALSE(burst->ActiveSelf());
}

}  // namespace
}  // namespace game
