/*
 * Drives the built-in heroine through the sprint's life: how long a run-up takes, what ends it,
 * and how a long sprint becomes an achievement. Each test builds its own stage, lets her settle,
 * changes the stick, the jump button, the slide flag or the invincibility object, then advances
 * time and reads the flags that the sprint handler shares with the motor. The last test puts a
 * recorder beside the relay on one object and reads the ids that arrive there.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/services/OrbelGamesideRelay.h"
#include "tests/game/player/HeroineStage.h"

namespace game::test {
namespace {

// The service side of the achievement call, as far as this test cares.
class AchievementRecorder : public engine::Component {
    ENGINE_COMPONENT(AchievementRecorder, engine::Component)
  public:
    // Repeated ids are kept, so a second report of the same achievement shows up in the size.
    std::vector<std::string> unlocked;
    void SvRelayUnlockAchievement(std::string_view id) { unlocked.emplace_back(id); }
    static void Describe(engine::TypeBuilder<AchievementRecorder>& t) {
        t.Message("SvRelayUnlockAchievement", &AchievementRecorder::SvRelayUnlockAchievement);
    }
};

struct SprintStage : HeroineStage {
    // With both air abilities off, a jump press in these tests can be nothing but a jump.
    SprintStage() {
        powerUp2->SetActive(false);
        groundPoundObject->SetActive(false);
    }
    float Speed() const { return sprint->currentVelocity; }
    // Runs forward until she is fast; the time she got there.
    double RunUpToSpeed() {
        pad->stick = glm::vec2(0.0f, 1.0f);
        // EXPECT and not ASSERT, because gtest's ASSERT macros need a function returning void and
        // this one returns the time.
        EXPECT_TRUE(RunUntil([this] { return Speed() >= 8.5f; }, 2.0));
        return Now();
    }
};

TEST(TavoPlayerSprintHandler, ThreeSecondsOfFastRunningStartTheSprint) {
    SprintStage stage;
    stage.Settle();
    const double fast = stage.RunUpToSpeed();
    // Stops 2.9 s after she became fast; the 0.15 s run further down carries her to about 3.05 s,
    // just over the limit.
    stage.Run(fast + 2.9 - stage.Now());
    EXPECT_FALSE(stage.sprint->sprinting);
    EXPECT_FALSE(stage.motor->sprinting);
    EXPECT_EQ(stage.Plays("Start_Sprint_Effect"), 0);

    stage.Run(0.15);
    EXPECT_TRUE(stage.sprint->sprinting);
    EXPECT_TRUE(stage.motor->sprinting);
    EXPECT_TRUE(stage.handler->sprinting);
    EXPECT_EQ(stage.Plays("Start_Sprint_Effect"), 1);
    stage.Run(0.5);
    EXPECT_EQ(stage.State(), "Sprint");
    EXPECT_GT(stage.Speed(), 10.5f);  // the motor's sprint bonus
    EXPECT_EQ(stage.Plays("Start_Sprint_Effect"), 1);
}

TEST(TavoPlayerSprintHandler, AJumpLosesTheRunUpButNotASprint) {
    SprintStage stage;
    stage.Settle();
    const double fast = stage.RunUpToSpeed();
    stage.Run(2.0);
    stage.JumpAndRelease();
    EXPECT_EQ(stage.sprint->sprintCounter, 0.0f);
    ASSERT_TRUE(stage.RunUntil([&] { return stage.capsule->IsGrounded(); }, 2.0));
    const double landed = stage.Now();
    // A count that survived the jump would have passed three seconds by now.
    stage.Run(fast + 3.2 - stage.Now());
    EXPECT_FALSE(stage.sprint->sprinting);
    ASSERT_TRUE(stage.RunUntil([&] { return stage.sprint->sprinting; }, 4.0));
    // The three seconds are counted from the landing, not from the take-off.
    EXPECT_NEAR(stage.Now() - landed, 3.0, 0.1);

    // Sprinting, a jump keeps it, in the air and after landing.
    ASSERT_TRUE(stage.RunUntil([&] { return stage.State() == "Sprint"; }, 0.5));
    stage.JumpAndRelease();
    EXPECT_TRUE(stage.sprint->sprinting);
    EXPECT_EQ(stage.State(), "RiseSprint");
    ASSERT_TRUE(stage.RunUntil([&] { return stage.capsule->IsGrounded(); }, 2.0));
    stage.Run(0.1);
    EXPECT_TRUE(stage.sprint->sprinting);

    // Slowing down on the ground ends it.
    stage.pad->stick = glm::vec2(0.0f);
    ASSERT_TRUE(stage.RunUntil([&] { return !stage.sprint->sprinting; }, 1.0));
    EXPECT_LT(stage.Speed(), 8.5f);
    EXPECT_EQ(stage.sprint->sprintCounter, 0.0f);
    EXPECT_FALSE(stage.motor->sprinting);
}

TEST(TavoPlayerSprintHandler, SlidingEndsTheSprint) {
    SprintStage stage;
    stage.Settle();
    stage.RunUpToSpeed();
    ASSERT_TRUE(stage.RunUntil([&] { return stage.sprint->sprinting; }, 4.0));
    // The stick is still pushed forward, so it is the slide that ends the sprint and not a loss of
    // speed.
    stage.handler->sliding = true;
    stage.Step();
    EXPECT_FALSE(stage.sprint->sprinting);
    EXPECT_FALSE(stage.motor->sprinting);
}

TEST(TavoPlayerSprintHandler, TwentySecondsOfOneSprintReportSprinterOnce) {
    SprintStage stage;
    engine::Object* services = stage.world.CreateObject("OrbelServices");
    auto* recorder = services->AddComponent<AchievementRecorder>();
    services->AddComponent<OrbelGamesideRelay>();
    stage.Settle();

    // Invincibility sprints her even standing still, and counts toward the achievement.
    stage.invincibility->SetActive(true);
    stage.Step();
    EXPECT_TRUE(stage.sprint->sprinting);
    EXPECT_TRUE(stage.motor->sprinting);
    stage.Run(15.0, HeroineStage::kStep);
    // It runs out: standing still ends the sprint, and the count starts again.
    stage.invincibility->SetActive(false);
    stage.Step();
    EXPECT_FALSE(stage.sprint->sprinting);
    stage.Step();
    EXPECT_EQ(stage.sprint->sprintingTime, 0.0f);

    stage.invincibility->SetActive(true);
    // 15 s before the break and 19.5 s after it add up to 34.5 s, so an empty list here proves
    // that the count restarted. One more second takes the new sprint to 20.5 s.
    stage.Run(19.5, HeroineStage::kStep);
    EXPECT_TRUE(recorder->unlocked.empty());
    stage.Run(1.0, HeroineStage::kStep);
    ASSERT_EQ(recorder->unlocked, std::vector<std::string>{"sprinter"});
    EXPECT_TRUE(stage.sprint->sprinterAchievementAwarded);
    // Long enough to pass twenty seconds a second time, which must not report again.
    stage.Run(25.0, HeroineStage::kStep);
    EXPECT_EQ(recorder->unlocked.size(), 1u);
}

}  // namespace
}  // namespace game::test
