// The enemy core: bops, stomps, kills, rewards and their messages, revival, and the hurt volume.
#include <gtest/gtest.h>

#include "engine/core/Message.h"
#include "game/enemies/EnemyMessages.h"
#include "game/enemies/TavoEnemyAnimationEventRelay.h"
#include "tests/game/enemies/EnemyTestStage.h"

namespace game::test {
namespace {

using enemy_messages::kGotBopped;
using enemy_messages::kGotStomped;

// Drives one enemy at a time, or two for the combo, through messages and tagged volumes and checks
// what a hit leaves behind: hit points, the body's state, the reward, the kill combo and the
// messages logged by a door. A test sets the enemy's fields while its body is still switched off,
// switches it on with Go, then steps the world, because a kill takes the body away when a frame
// ends and not inside the message. WireMessages creates the log that Count reads. EnemyRewards
// reuses this wiring to run one test over a table of ways to die.
class EnemyCore : public EnemyTest {
  protected:
    // The bop, stomp and death messages go to one logging receiver, with ids 1, 2 and 3.
    engine::Object* WireMessages(TavoEnemy& enemy) {
        engine::Object* door = world.CreateObject("Door");
        // The log belongs to the door object; the fixture only keeps a pointer to it for the
        // checks.
        log = door->AddComponent<MessageLog>();
        enemy.triggerOnBop = door;
        enemy.onBopMessage = "OnActivate";
        enemy.bopTargetID = 1;
        enemy.triggerOnStomp = door;
        enemy.onStompMessage = "OnActivate";
        enemy.stompTargetID = 2;
        enemy.triggerOnDeath = door;
        enemy.onDeathMessage = "OnActivate";
        enemy.targetID = 3;
        return door;
    }
    // Dereferences log, so WireMessages must have run first. It compares whole strings, id
    // included, which tells the three messages apart.
    int Count(const std::string& message) const {
        return static_cast<int>(std::count(log->got.begin(), log->got.end(), message));
    }
    MessageLog* log = nullptr;
};

TEST_F(EnemyCore, AStompKillsRewardsAndSwitchesTheBodyOffAtTheEndOfTheFrame) {
    EnemyParts e = Enemy({3.0f, 0.0f, 4.0f});
    engine::Object* reward = Reward(e);
    WireMessages(*e.enemy);
    Go(e);
    Frames(2);

    // Inside the frame, as the heroine's world interaction sends it.
    bool bodyActiveAfterMessage = false;
    world.AddEndOfFrameHook([] {});
    // The handler runs right here, between two world steps, so the effects checked below are
    // immediate and the body's switch-off is still waiting.
    e.touch->SendMessage(kGotStomped);
    bodyActiveAfterMessage = e.body->ActiveSelf();
    EXPECT_TRUE(bodyActiveAfterMessage) << "the body stays until the end of the frame";
    // After a kill the hit points hold a special mark instead of a remaining count.
    EXPECT_EQ(e.enemy->CurrentHitPoints(), TavoEnemy::kKilledMark);
    EXPECT_EQ(TavoGlobalVariables::killCombo, 1);
    EXPECT_TRUE(reward->ActiveSelf());
    EXPECT_EQ(reward->Parent(), nullptr) << "the reward outlives the switched-off body";
    EXPECT_NEAR(glm::distance(reward->GetTransform().Position(), glm::vec3(3.0f, 0.0f, 4.0f)), 0.0f, 1e-4f);
    // The exact comparison also fixes the order, stomp before death, and shows that a stomp sends
    // no bop message.
    EXPECT_EQ(log->got, (std::vector<std::string>{"OnActivate 2", "OnActivate 3"}));
    EXPECT_EQ(DeathEffectsPlayed(), 1);

    Frames(1);
    EXPECT_FALSE(e.body->ActiveSelf());
    // ActiveInHierarchy would be false here if the reward were still below the switched-off body,
    // even with its own flag on.
    EXPECT_TRUE(reward->ActiveInHierarchy());

    // A second kill request (the delayed kill of a crusher arriving late) changes nothing.
    e.touch->SendMessage("Kill");
    EXPECT_EQ(TavoGlobalVariables::killCombo, 1);
}

// The combo is a global that SetUp resets, so the 2 at the end comes from these two kills alone.
TEST_F(EnemyCore, KillsInOneAirTimeRaiseTheCombo) {
    EnemyParts first = Enemy({0.0f, 0.0f, 4.0f}, false, "First");
    EnemyParts second = Enemy({2.0f, 0.0f, 4.0f}, false, "Second");
    Go(first);
    Go(second);
    Frames(1);
    first.touch->SendMessage(kGotStomped);
    Frames(3);
    second.touch->SendMessage(kGotStomped);
    EXPECT_EQ(TavoGlobalVariables::killCombo, 2);
}

TEST_F(EnemyCore, ThreeHitPointsTakeThreeBopsAndTheDeathAnimationFinishesTheKill) {
    EnemyParts e = Enemy({0.0f, 0.0f, 4.0f}, true);
    // The relay sits on the body beside the animator, while TavoEnemy sits on the touch volume
    // below it.
    e.body->AddComponent<TavoEnemyAnimationEventRelay>();
    e.enemy->hitPoints = 3;
    e.enemy->hurtByBopping = true;
    e.enemy->deathIsAnimated = true;
    engine::Object* reward = Reward(e);
    WireMessages(*e.enemy);
    auto* animator = e.body->GetComponent<engine::Animator>();
    Go(e);
    Frames(2);

    // The first two bops leave 2 and 1 hit points. The state is read 9 frames after the bop (0.15
    // s at 60 frames a second), and 36 more frames pass before the next one, so no bop follows
    // directly on another.
    for (int bop = 1; bop <= 2; ++bop) {
        e.touch->SendMessage(kGotBopped);
        Seconds(0.15f);
        EXPECT_EQ(animator->CurrentStateName(), "hurt") << "bop " << bop;
        EXPECT_EQ(e.enemy->CurrentHitPoints(), 3 - bop);
        Seconds(0.6f);
    }
    e.touch->SendMessage(kGotBopped);
    // Checked before any frame is stepped: the killing bop itself must switch the touch volume
    // off, although the body stays for the animation.
    EXPECT_FALSE(e.touch->GetComponent<engine::BoxCollider>()->Enabled()) << "a dying enemy hurts no one";
    Seconds(0.15f);
    EXPECT_EQ(animator->CurrentStateName(), "death");
    EXPECT_TRUE(e.body->ActiveSelf()) << "the death plays out first";
    Seconds(0.5f);
    EXPECT_FALSE(e.body->ActiveSelf());
    // The killing bop still counts as a bop, so three bops send three messages, while the death
    // message goes out once.
    EXPECT_EQ(Count("OnActivate 1"), 3);
    EXPECT_EQ(Count("OnActivate 3"), 1);
    EXPECT_TRUE(reward->ActiveSelf());
    EXPECT_EQ(DeathEffectsPlayed(), 1);
}

// How the enemy dies, and whether doNotRewardBopping holds back the reward and the death message.
struct RewardCase {
    // Becomes part of the generated test name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    const char* kill;  // the message, or a tag of a volume that touches it
    bool animatedDeath;
    // Covers two things that must agree: whether the reward comes on and whether the death message
    // is sent.
    bool rewarded;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RewardCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const RewardCase& c, std::ostream* out) {
    *out << c.name;
}

class EnemyRewards : public EnemyCore, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(EnemyRewards, DoNotRewardBoppingHoldsBackOnlyTheHeroinesKills) {
    const RewardCase& c = GetParam();
    EnemyParts e = Enemy({0.0f, 0.0f, 4.0f}, c.animatedDeath);
    e.body->AddComponent<TavoEnemyAnimationEventRelay>();
    e.enemy->doNotRewardBopping = true;
    e.enemy->hurtByBopping = true;
    e.enemy->deathIsAnimated = c.animatedDeath;
    engine::Object* reward = Reward(e);
    WireMessages(*e.enemy);
    Go(e);
    Frames(2);
    // Copied into a std::string so that the comparisons below look at the text; comparing the char
    // pointer with a literal would compare addresses.
    const std::string kill = c.kill;
    if (kill == "GotBopped" || kill == "GotStomped" || kill == "HitByExplosion") {
        e.touch->SendMessage(kill);
    } else {
        engine::Object* volume = world.CreateObject("Volume");
        volume->SetTag(kill);
        // The touch box is centred 0.5 above the enemy's feet at (0, 0, 4), so this puts both
        // centres on the same point and the volumes overlap at the first physics step.
        volume->GetTransform().SetPosition({0.0f, 0.5f, 4.0f});
        volume->AddComponent<engine::BoxCollider>()->isTrigger = true;
    }
    // 60 frames, enough for the physics to report the overlap and for the animated death to play
    // to its end.
    Seconds(1.0f);
    EXPECT_FALSE(e.body->ActiveSelf());
    EXPECT_EQ(reward->ActiveSelf(), c.rewarded);
    EXPECT_EQ(Count("OnActivate 3"), c.rewarded ? 1 : 0);
    EXPECT_EQ(DeathEffectsPlayed(), 1) << "the death effect plays either way";
}

// The first three rows are the heroine's own kills and expect no reward; the other four are
// explosions and volumes and do. HitByExplosion is sent as a message, whereas Explosion is the tag
// of a touching volume, so both ways a blast can arrive are covered.
INSTANTIATE_TEST_SUITE_P(Kills, EnemyRewards,
                         ::testing::Values(RewardCase{"Bop", "GotBopped", false, false},
                                           RewardCase{"AnimatedBop", "GotBopped", true, false},
                                           RewardCase{"Stomp", "GotStomped", false, false},
                                           RewardCase{"Explosion", "HitByExplosion", false, true},
                                           RewardCase{"ExplosionVolume", "Explosion", false, true},
                                           RewardCase{"Pit", "DeathTrigger", false, true},
                                           RewardCase{"KillVolume", "EnemyDeathTrigger", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyCore, ReactivationRestoresHitPointsAndForgetsHowItDied) {
    EnemyParts e = Enemy({0.0f, 0.0f, 4.0f});
    e.enemy->hitPoints = 2;
    e.enemy->hurtByBopping = true;
    e.enemy->doNotRewardBopping = true;
    engine::Object* reward = Reward(e);
    Go(e);
    Frames(1);
    e.touch->SendMessage(kGotBopped);
    // The second bop follows with no frame between; without an animator both count, taking 2 hit
    // points to none.
    e.touch->SendMessage(kGotBopped);
    Frames(1);
    // The revival below means nothing unless the enemy is dead and its reward held back, so the
    // test stops here if either fails.
    ASSERT_FALSE(e.body->ActiveSelf());
    ASSERT_FALSE(reward->ActiveSelf());

    // Revived by a level's object activator, then blown up: that kill is the bomb's, rewarded.
    e.body->SetActive(true);
    // No frame has passed since the body was switched on, so the restoring happens during
    // activation itself.
    EXPECT_EQ(e.enemy->CurrentHitPoints(), 2);
    EXPECT_TRUE(e.touch->GetComponent<engine::BoxCollider>()->Enabled());
    // One explosion is enough despite the 2 restored hit points. If the enemy still remembered the
    // earlier bop, doNotRewardBopping would hold the reward back here too.
    e.touch->SendMessage("HitByExplosion");
    EXPECT_TRUE(reward->ActiveSelf());
}

TEST_F(EnemyCore, ASurvivedStompLeavesItIntangibleForASecond) {
    EnemyParts e = Enemy({0.0f, 0.0f, 4.0f});
    e.enemy->killedByStomping = false;
    auto* volume = e.touch->GetComponent<engine::BoxCollider>();
    Go(e);
    Frames(1);
    // Switched on by hand, so that finding it off at the end proves something.
    e.hurt->SetActive(true);
    e.touch->SendMessage(kGotStomped);
    EXPECT_FALSE(volume->Enabled());
    // The checks at 0.9 s and 1.1 s bracket the one-second pause without depending on the exact
    // frame.
    Seconds(0.9f);
    EXPECT_FALSE(volume->Enabled());
    Seconds(0.2f);
    EXPECT_TRUE(volume->Enabled());
    EXPECT_FALSE(e.hurt->ActiveSelf());
    EXPECT_TRUE(e.body->ActiveSelf());
    EXPECT_EQ(TavoGlobalVariables::killCombo, 0);
}

TEST_F(EnemyCore, StompsAreIgnoredWhenNotStompableAndBopsWhenDisabled) {
    EnemyParts e = Enemy({0.0f, 0.0f, 4.0f});
    e.enemy->isStompable = false;
    // Without this the bop would cost no hit points anyway, and the disabled component would not
    // be what is tested.
    e.enemy->hurtByBopping = true;
    Go(e);
    Frames(1);
    e.touch->SendMessage(kGotStomped);
    e.enemy->SetEnabled(false);
    e.touch->SendMessage(kGotBopped);
    Frames(1);
    EXPECT_TRUE(e.body->ActiveSelf());
    EXPECT_EQ(e.enemy->CurrentHitPoints(), 1);
}

// With no animator there is no death animation to finish the kill, so waiting for one would leave
// the enemy standing for good.
TEST_F(EnemyCore, AnAnimatedDeathWithoutAnAnimatorKillsAtOnce) {
    EnemyParts e = Enemy({0.0f, 0.0f, 4.0f});
    e.enemy->deathIsAnimated = true;
    e.enemy->hurtByBopping = true;
    Go(e);
    Frames(1);
    e.touch->SendMessage(kGotBopped);
    Frames(1);
    EXPECT_FALSE(e.body->ActiveSelf());
}

TEST_F(EnemyCore, WithoutAParentTheEnemyIsItsOwnBody) {
    // Built by hand because the Enemy helper puts the touch volume below a separate body.
    engine::Object* lone = world.CreateObject("Lone");
    lone->SetTag("EnemyTrigger");
    lone->AddComponent<engine::BoxCollider>()->isTrigger = true;
    auto* enemy = lone->AddComponent<TavoEnemy>();
    enemy->isStompable = true;
    // No effects catalogue, reward, hurt volume or message targets: the kill still goes through.
    world.Destroy(world.Find("RequiredLevelObjects"));
    Frames(1);
    lone->SendMessage(kGotStomped);
    Frames(1);
    EXPECT_FALSE(lone->ActiveSelf());
    EXPECT_EQ(TavoGlobalVariables::killCombo, 1);
}

TEST_F(EnemyCore, TheHurtVolumeGoesOffWhenTheHeroineLeaves) {
    EnemyParts e = Enemy({0.0f, 0.0f, 4.0f});
    Go(e);
    Frames(1);
    // The Enemy helper leaves this object switched on, so the enemy itself must have turned it off
    // at start-up.
    EXPECT_FALSE(e.hurt->ActiveSelf()) << "off from the start";
    PutHeroine({0.0f, 0.0f, 4.0f});
    // Two frames are about 0.033 s, longer than the 0.02 s physics step, so at least one step sees
    // the heroine's new position.
    Frames(2);
    e.hurt->SetActive(true);  // she touched it without a bop
    Frames(2);
    EXPECT_TRUE(e.hurt->ActiveSelf());
    PutHeroine({0.0f, 0.0f, -6.0f});
    Frames(2);
    EXPECT_FALSE(e.hurt->ActiveSelf());
}

TEST_F(EnemyCore, AlsoSendOnStompCopiesTheBopMessage) {
    EnemyParts e = Enemy({0.0f, 0.0f, 4.0f});
    engine::Object* door = world.CreateObject("Door");
    // Wired by hand instead of through WireMessages, which would also fill in the stomp and death
    // targets and hide where the message came from.
    log = door->AddComponent<MessageLog>();
    e.enemy->triggerOnBop = door;
    e.enemy->onBopMessage = "OnActivate";
    e.enemy->bopTargetID = 7;
    e.enemy->alsoSendOnStomp = true;
    Go(e);
    Frames(1);
    e.touch->SendMessage(kGotStomped);
    EXPECT_EQ(log->got, (std::vector<std::string>{"OnActivate 7"}));
}

}  // namespace
}  // namespace game::test
