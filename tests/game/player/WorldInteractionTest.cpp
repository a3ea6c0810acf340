// The heroine's world interaction on the built-in heroine: hits, invincibility and its blinking,
// slow motion and the time scale, death and the goal as the HUD hears them, power-ups, and the
// bop and stomp contacts with a real enemy core.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/collectibles/TavoPowerUpPickUp.h"
#include "game/enemies/TavoEnemy.h"
#include "game/player/TavoHurtTrigger.h"
#include "game/player/TavoWorldInteraction.h"
#include "tests/game/player/HeroineStage.h"

namespace game::test {
namespace {

// Stands in for the HUD on "HUDCanvas": counts what the heroine reports.
class HudProbe : public engine::Component {
    // Handlers are registered by name in Describe, so those strings are what a sender has to
    // match. Plain counters rather than flags let a test tell one report from two.
    ENGINE_COMPONENT(HudProbe, engine::Component)
  public:
    int playerDead = 0;
    int triggerSummary = 0;
    void PlayerDead() { ++playerDead; }
    void TriggerSummary() { ++triggerSummary; }
    static void Describe(engine::TypeBuilder<HudProbe>& t) {
        t.Message("PlayerDead", &HudProbe::PlayerDead);
        t.Message("TriggerSummary", &HudProbe::TriggerSummary);
    }
};

// Moves its kinematic body down at `speed` every physics step.
class Sinker : public engine::Component {
    // Needs a Rigidbody on the same object, since the result of GetComponent is used unchecked;
    // AddWalker therefore adds the body along with this component. At speed 40 and 0.02 s steps it
    // moves 0.8 down per step.
    ENGINE_COMPONENT(Sinker, engine::Component)
  public:
    float speed = 0.0f;
    void OnPhysicsStep() override {
        auto* body = GetComponent<engine::Rigidbody>();
        const float dt = GetWorld().GetTime().FixedDeltaTime();
        body->MovePosition(body->Position() - glm::vec3(0.0f, speed * dt, 0.0f));
    }
};

// Adds what the world interaction talks to: a HUD probe, effect entries, two body renderers for
// the blinking and the objects that show her power-ups. Tests then move tagged trigger volumes
// onto her and read the results from the probe, the shared TavoGlobalVariables and the component
// itself.
struct InteractionStage : HeroineStage {
    HudProbe* hud = nullptr;
    TavoWorldInteraction* interaction = nullptr;
    engine::Object* powerUp1 = nullptr;
    engine::MeshRenderer* dorlaBody = nullptr;
    engine::MeshRenderer* dorlaHead = nullptr;

    explicit InteractionStage(glm::vec3 spawn = glm::vec3(0.0f, 0.02f, 0.0f)) : HeroineStage(spawn) {
        hud = world.CreateObject("HUDCanvas")->AddComponent<HudProbe>();
        // The search that includes inactive objects runs when the plain one finds nothing, so the
        // parent turns up whether or not it is switched on.
        engine::Object* templates = world.Find("EffectTemplates");
        if (!templates) templates = world.FindIncludingInactive("EffectTemplates");
        for (const char* name :
             {"Player_Death_Effect", "Player_Hurt_Effect", "Bop_Effective_Effect", "Bop_Ineffective_Effect",
              "PowerUp_Gain_Effect", "PowerUp_Loss_Effect", "Coin_Medium_PickUp_Effect", "Jump_Effect"}) {
            EffectsList entry;
            entry.object = world.CreateObject(name, templates);
            entry.maxInstances = 2;
            effects->effectsNew.push_back(entry);
        }
        dorlaBody = model->FindChild("Body")->AddComponent<engine::MeshRenderer>();
        dorlaHead = model->FindChild("Head")->AddComponent<engine::MeshRenderer>();
        powerUp1 = world.CreateObject("PowerUp1", player);
        interaction = player->AddComponent<TavoWorldInteraction>();
        // The two lists are indexed differently. Power-up 1 is the first entry here and 2 the
        // second, because 0 means holding none. Timed ids index their list directly: id 1 is the
        // invincibility object and id 0 an empty reference.
        interaction->powerUpModels = {powerUp1, powerUp2};
        interaction->timedPowerUpModels = {engine::Ref<engine::Object>(), invincibility};
    }

    // A trigger volume with `tag`, parked far away until Touch moves it onto her.
    engine::Object* AddVolume(const char* name, const char* tag, glm::vec3 size = glm::vec3(1.0f)) {
        engine::Object* volume = world.CreateObject(name);
        volume->SetTag(tag);
        volume->GetTransform().SetPosition(glm::vec3(100.0f, 0.0f, 0.0f));
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        return volume;
    }
    // By default the volume's centre ends up one unit to her side and one above her origin, so a
    // unit box has its near face half a unit from her axis and a knockback has a clear sideways
    // direction. The step handles the contact before the method returns.
    void Touch(engine::Object* volume, glm::vec3 offset = glm::vec3(1.0f, 1.0f, 0.0f)) {
        volume->GetTransform().SetPosition(player->GetTransform().Position() + offset);
        Step();
    }
    // The step lets physics see the volume gone before a test moves it back onto her.
    void Leave(engine::Object* volume) {
        volume->GetTransform().SetPosition(glm::vec3(100.0f, 0.0f, 0.0f));
        Step();
    }
    engine::Object* AddPowerUpBox(const char* tag, int id) {
        engine::Object* box = AddVolume("Box", tag);
        box->AddComponent<TavoPowerUpPickUp>()->powerUpId = id;
        return box;
    }
    float TimeScale() const { return world.GetTime().TimeScale(); }
    // Both renderers have to be on, so a half-hidden heroine does not count as shown.
    bool Shown() const { return dorlaBody->Enabled() && dorlaHead->Enabled(); }
};

TEST(WorldInteraction, SlowMotionStartsAtAHundredthAndRecoversLinearlyOverSevenTenths) {
    InteractionStage stage;
    stage.Settle();
    stage.interaction->ScaleTimeForSeconds(0.01f, 0.7f);
    stage.Step();
    // After one 0.02 s step the progress is 0.02 / 0.7, about 0.029, which gives a scale near
    // 0.039.
    EXPECT_NEAR(stage.TimeScale(), 0.01f + 0.02f / 0.7f, 1e-3f);
    // The curve is read at amount + progress, in real time whatever the game clock does.
    while (stage.world.GetTime().RealTime() < stage.interaction->scaleTimeTransitionStart + 0.35 - 1e-6)
        stage.Step();
    // Half of 0.7 s is a progress of 0.5, plus the starting amount of 0.01.
    EXPECT_NEAR(stage.TimeScale(), 0.51f, 0.02f);
    while (stage.interaction->IsSlowMotion()) stage.Step();
    EXPECT_FLOAT_EQ(stage.TimeScale(), 1.0f);
    // The end is noticed on a step, so it may come up to one 0.02 s step late; the tolerance is
    // that step and a little rounding.
    EXPECT_NEAR(stage.world.GetTime().RealTime() - stage.interaction->scaleTimeTransitionStart, 0.7, 0.021);
}

TEST(WorldInteraction, TimeScaleIsLeftAloneWhenNoSlowMotionRuns) {
    InteractionStage stage;
    stage.Settle();
    // A scene's frozen start, or a pause closed with the menu still fading: not the heroine's.
    for (float held : {0.0f, 0.5f}) {
        // Neither value is the normal 1, so a component that wrote its own scale on every step
        // would be caught here.
        stage.world.GetTime().SetTimeScale(held);
        stage.Step();
        stage.Step();
        EXPECT_FLOAT_EQ(stage.TimeScale(), held);
    }
}

TEST(WorldInteraction, DeathEndsTheSlowMotionSoTheDeathWaitRunsAtFullSpeed) {
    InteractionStage stage;
    stage.Settle();
    stage.interaction->ScaleTimeForSeconds(0.01f, 0.7f);
    stage.Step();
    ASSERT_LT(stage.TimeScale(), 0.1f);
    engine::Object* pit = stage.AddVolume("Pit", "DeathTrigger");
    pit->GetTransform().SetPosition(stage.player->GetTransform().Position());
    // At a few hundredths of normal speed the next physics step is some frames away.
    ASSERT_TRUE(stage.RunUntil([&] { return !stage.player->ActiveSelf(); }, 0.1));
    // Dying well inside the 0.7 s window matters: the curve alone would have reached at most about
    // 0.72 by then, so the full speed checked next has to come from the death.
    ASSERT_LT(stage.world.GetTime().RealTime(), stage.interaction->scaleTimeTransitionStart + 0.5);
    EXPECT_FLOAT_EQ(stage.TimeScale(), 1.0f);
}

TEST(WorldInteraction, DeathReachesTheHudOnceAndShakesTheCamera) {
    InteractionStage stage;
    stage.Settle();
    TavoGlobalVariables::currentPowerUp = 2;  // power-ups do not help against a pit
    stage.invincibility->SetActive(true);
    // She is protected in both ways, by the active object and by a timer 15 s ahead, and the pit
    // has to ignore both.
    stage.interaction->invincibilityTimer = static_cast<float>(stage.Now()) + 15.0f;
    engine::Object* pitA = stage.AddVolume("PitA", "DeathTrigger");
    engine::Object* pitB = stage.AddVolume("PitB", "DeathTrigger");
    // Both pits are moved before the single step, so their contacts fall into the same one.
    pitA->GetTransform().SetPosition(stage.player->GetTransform().Position());
    pitB->GetTransform().SetPosition(stage.player->GetTransform().Position());
    stage.Step();
    EXPECT_EQ(stage.hud->playerDead, 1) << "two killers in one step cost one life";
    EXPECT_TRUE(stage.interaction->playerHasDied);
    EXPECT_FALSE(stage.player->ActiveSelf());
    EXPECT_EQ(TavoGlobalVariables::camShakeAmplitude, glm::vec2(2.0f, 1.0f));
    EXPECT_EQ(stage.Plays("Player_Death_Effect"), 1);
}

TEST(WorldInteraction, StageTimerRunningOutKillsEvenWhenInvincible) {
    InteractionStage stage;
    stage.Settle();
    stage.interaction->invincibilityTimer = static_cast<float>(stage.Now()) + 15.0f;
    // Just under zero, so the next frame already finds the time used up.
    TavoGlobalVariables::timer = -0.01f;
    stage.Frame();
    EXPECT_EQ(stage.hud->playerDead, 1);
}

struct HitCase {
    const char* name;
    // What she holds when the second hit comes, not the first; the first hit always takes power-up
    // 2.
    int powerUp;
    double secondsAfterFirstHit;
    bool dies;
    int powerUpAfter;
};
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class SecondHit : public ::testing::TestWithParam<HitCase> {};

// She holds power-up 2 and is hit: the power-up goes and three seconds of invincibility begin.
// A second hurter then touches her.
TEST_P(SecondHit, InvincibilityLastsThreeSecondsOfGameTime) {
    const HitCase& c = GetParam();
    InteractionStage stage;
    stage.Settle();
    TavoGlobalVariables::currentPowerUp = 2;
    stage.Step();
    engine::Object* spikes = stage.AddVolume("Spikes", "HurtTrigger");
    stage.Touch(spikes);
    ASSERT_EQ(TavoGlobalVariables::currentPowerUp, 0);
    ASSERT_TRUE(stage.interaction->IsInvincible());
    EXPECT_EQ(stage.hud->playerDead, 0);
    EXPECT_EQ(stage.Plays("Player_Hurt_Effect"), 1);
    EXPECT_FALSE(stage.powerUp2->ActiveSelf());
    const double hit = stage.Now();
    stage.Leave(spikes);

    // Writing the number directly avoids a power-up box, which would also start slow motion and so
    // disturb the wait that follows.
    TavoGlobalVariables::currentPowerUp = c.powerUp;
    while (stage.Now() < hit + c.secondsAfterFirstHit) stage.Step();
    // The wait ends on the first step at or past the mark and the touch takes one more. The 2.9 s
    // cases therefore hit at about 2.94 s at the latest, still inside the three seconds, and the
    // 3.1 s cases are clearly outside.
    stage.Touch(spikes);
    EXPECT_EQ(stage.hud->playerDead, c.dies ? 1 : 0);
    EXPECT_EQ(TavoGlobalVariables::currentPowerUp, c.powerUpAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, SecondHit,
                         ::testing::Values(HitCase{"NothingAt2_9", 0, 2.9, false, 0},
                                           HitCase{"DeathAt3_1", 0, 3.1, true, 0},
                                           HitCase{"PowerUpKeptAt2_9", 1, 2.9, false, 1},
                                           HitCase{"PowerUpLostAt3_1", 1, 3.1, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WorldInteraction, InvincibleHeroineBlinksEveryThirdFrameAndShowsAgainAfter) {
    InteractionStage stage;
    stage.Settle();
    stage.interaction->invincibilityTimer = static_cast<float>(stage.Now()) + 0.5f;
    int hidden = 0;
    for (int i = 0; i < 12; ++i) {
        stage.Frame();
        // Taken from the world's frame count and not from i, because settling has already used up
        // some number of frames.
        const bool expectShown = stage.world.GetTime().FrameCount() % 3 != 0;
        EXPECT_EQ(stage.Shown(), expectShown) << "frame " << stage.world.GetTime().FrameCount();
        hidden += stage.Shown() ? 0 : 1;
    }
    // Twelve frames in a row contain exactly four multiples of three, wherever the count started.
    EXPECT_EQ(hidden, 4);
    stage.Run(0.5);
    EXPECT_FALSE(stage.interaction->IsInvincible());
    EXPECT_TRUE(stage.Shown());
}

TEST(WorldInteraction, HurterAtHerCentrePushesHerBackNotIntoNowhere) {
    InteractionStage stage;
    stage.Settle();
    // Holding a power-up, she loses that instead of her life, so she is still there with a
    // velocity to read.
    TavoGlobalVariables::currentPowerUp = 1;
    stage.Step();
    stage.player->GetTransform().SetForward(glm::vec3(0.0f, 0.0f, 1.0f));
    engine::Object* blade = stage.AddVolume("Blade", "HurtTrigger");
    // The offset is purely vertical, so there is no horizontal direction from the blade to her.
    // Normalising that zero vector would give NaN, hence the finite check; the push has to fall
    // back on her own facing, which is +z, and send her towards -z.
    stage.Touch(blade, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::vec3 v = stage.motor->movement.velocity;
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    EXPECT_NEAR(v.z, -10.0f, 0.5f);  // 20 × 0.5 backwards
    EXPECT_GT(v.y, 0.0f);
}

TEST(WorldInteraction, KnockbackFromTheHurtersCentreAndAlongItsForward) {
    for (bool fromCentre : {true, false}) {
        SCOPED_TRACE(fromCentre);
        // A fresh stage for each pass, since the first hit leaves her invincible and without a
        // power-up.
        InteractionStage stage;
        stage.Settle();
        TavoGlobalVariables::currentPowerUp = 1;
        stage.Step();
        engine::Object* pusher = stage.AddVolume("Pusher", "HurtTrigger");
        auto* settings = pusher->AddComponent<TavoHurtTrigger>();
        settings->knockBackFromCentre = fromCentre;
        // Facing toward her: the push is flipped to point away.
        pusher->GetTransform().SetForward(glm::vec3(-1.0f, 0.0f, 0.0f));
        stage.Touch(pusher, glm::vec3(1.0f, 1.0f, 0.0f));
        const glm::vec3 v = stage.motor->movement.velocity;
        // She stands on the pusher's -x side and its forward is -x as well, so both settings must
        // give the same push and one pair of numbers serves both passes.
        EXPECT_NEAR(v.x, -10.0f, 0.3f);
        EXPECT_NEAR(v.y, 3.0f, 0.3f);
    }
}

// A box with a higher number than the one held replaces it. An equal or lower one changes nothing
// and plays the coin effect instead: holding 2, box 1 leaves 2.
struct PowerUpCase {
    const char* name;
    int held;
    int box;
    int after;
    bool consolation;
};
void PrintTo(const PowerUpCase& c, std::ostream* os) {
    *os << c.name;
}

class PowerUpBoxes : public ::testing::TestWithParam<PowerUpCase> {};

TEST_P(PowerUpBoxes, BoxGivesItsPowerUpOrAConsolationAndAlwaysSlowsTime) {
    const PowerUpCase& c = GetParam();
    InteractionStage stage;
    stage.Settle();
    TavoGlobalVariables::currentPowerUp = c.held;
    stage.interaction->UpdatePowerUps();
    stage.Touch(stage.AddPowerUpBox("PowerUp", c.box));
    EXPECT_EQ(TavoGlobalVariables::currentPowerUp, c.after);
    EXPECT_EQ(stage.Plays("Coin_Medium_PickUp_Effect"), c.consolation ? 1 : 0);
    EXPECT_TRUE(stage.interaction->IsSlowMotion());
    EXPECT_EQ(stage.powerUp1->ActiveSelf(), c.after == 1);
    EXPECT_EQ(stage.powerUp2->ActiveSelf(), c.after == 2);
}

INSTANTIATE_TEST_SUITE_P(Table, PowerUpBoxes,
                         ::testing::Values(PowerUpCase{"OneWhenEmpty", 0, 1, 1, false},
                                           PowerUpCase{"TwoOverOne", 1, 2, 2, false},
                                           PowerUpCase{"OneNeverReplacesTwo", 2, 1, 2, true},
                                           PowerUpCase{"SameAgain", 2, 2, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WorldInteraction, PowerUpBeyondTheModelsKeepsItsNumberShowsNothingAndLogs) {
    InteractionStage stage;
    // The capture has to exist before Settle, whose steps are where the message is expected.
    engine::LogCapture log;
    TavoGlobalVariables::currentPowerUp = 3;  // from an old save or another heroine
    stage.Settle();
    // The number is neither clamped to the two models nor reset to 0.
    EXPECT_EQ(TavoGlobalVariables::currentPowerUp, 3);
    EXPECT_FALSE(stage.powerUp1->ActiveSelf());
    EXPECT_FALSE(stage.powerUp2->ActiveSelf());
    EXPECT_TRUE(log.Contains("power-up 3")) << ::testing::PrintToString(log.Lines());
}

TEST(WorldInteraction, TimedPowerUps) {
    InteractionStage stage;
    stage.Settle();
    stage.Touch(stage.AddPowerUpBox("TimedPowerUp", 1));
    EXPECT_TRUE(stage.invincibility->ActiveSelf());
    EXPECT_NEAR(stage.interaction->invincibilityTimer, stage.Now() + 15.0, 0.05);

    // Id 7 lies beyond the two entries of the timed list, while id 0 is inside it but refers to no
    // object.
    engine::LogCapture log;
    stage.Touch(stage.AddPowerUpBox("TimedPowerUp", 7));  // no such model: logged, nothing else
    stage.Touch(stage.AddPowerUpBox("TimedPowerUp", 0));  // an empty slot
    EXPECT_TRUE(log.Contains("timed power-up 7")) << ::testing::PrintToString(log.Lines());
}

TEST(WorldInteraction, GoalOnAHiddenBlinkFrameShowsHerAndReportsTheSummary) {
    InteractionStage stage;
    stage.Settle();
    stage.interaction->invincibilityTimer = static_cast<float>(stage.Now()) + 5.0f;
    ASSERT_TRUE(stage.RunUntil([&] { return !stage.Shown(); }, 0.2));
    // Slow motion is started on purpose, so that the scale of 1 checked further down shows that
    // the goal ended it.
    stage.interaction->ScaleTimeForSeconds(0.01f, 0.7f);
    engine::Object* goal = stage.AddVolume("Goal", "Goal");
    goal->GetTransform().SetPosition(glm::vec3(1.0f, 0.5f, 0.0f));
    stage.Step();
    EXPECT_EQ(stage.hud->triggerSummary, 1);
    EXPECT_TRUE(stage.Shown());
    EXPECT_FALSE(stage.interaction->Enabled());
    EXPECT_FALSE(stage.motor->canControl);
    EXPECT_TRUE(TavoGlobalVariables::pauseTimers);
    EXPECT_FLOAT_EQ(stage.TimeScale(), 1.0f);
    // About 5 s of invincibility were set, so the timer is still running here; she stays visible
    // because the disabled component no longer blinks her.
    stage.Run(0.2);
    EXPECT_TRUE(stage.Shown());
}

// A walker's touch volume with the real enemy core under a body object.
struct Walker {
    engine::Object* body;
    engine::Object* touch;
    engine::Object* hurt;
    TavoEnemy* enemy;
};

// Builds body, touch volume and hurt volume as parent, child and grandchild, so moving the body
// carries both volumes. A sinkSpeed of 0 leaves out the rigidbody and the Sinker.
Walker AddWalker(HeroineStage& stage, glm::vec3 where, bool boppable, bool stompable, int hitPoints,
                 float sinkSpeed = 0.0f) {
    Walker w{};
    w.body = stage.world.CreateObject("Walker");
    w.body->GetTransform().SetPosition(where);
    if (sinkSpeed > 0.0f) {
        w.body->AddComponent<engine::Rigidbody>()->isKinematic = true;
        w.body->AddComponent<Sinker>()->speed = sinkSpeed;
    }
    w.touch = stage.world.CreateObject("Walker_Touch", w.body);
    w.touch->SetActive(false);  // wakes once set up, as a loaded enemy does
    w.touch->SetTag("EnemyTrigger");
    auto* box = w.touch->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = glm::vec3(1.4f, 1.0f, 1.4f);
    w.hurt = stage.world.CreateObject("Walker_Hurt", w.touch);
    w.hurt->SetTag("HurtTrigger");
    auto* hurtBox = w.hurt->AddComponent<engine::BoxCollider>();
    hurtBox->isTrigger = true;
    // Larger than the touch box by 0.1 on every side, so from beside the enemy she reaches the
    // hurt volume first.
    hurtBox->size = glm::vec3(1.6f, 1.2f, 1.6f);
    w.enemy = w.touch->AddComponent<TavoEnemy>();
    w.enemy->isBoppable = boppable;
    w.enemy->hurtByBopping = true;
    w.enemy->isStompable = stompable;
    w.enemy->hitPoints = hitPoints;
    w.enemy->hurtTrigger = w.hurt;
    // Far above the bounce a stomp gives, so a test can tell from her speed which of the two
    // happened.
    w.enemy->bopBounce = 30.0f;
    w.touch->SetActive(true);
    return w;
}

TEST(WorldInteraction, FallingOntoABoppableEnemyBopsItAndBouncesHer) {
    InteractionStage stage(glm::vec3(0.0f, 4.0f, 0.0f));
    Walker w = AddWalker(stage, glm::vec3(0.0f, 0.5f, 0.0f), true, true, 2);
    stage.Step();
    // She starts out falling and presses nothing, so an upward speed above 20 has to come from the
    // bounce.
    ASSERT_TRUE(stage.RunUntil([&] { return stage.VerticalSpeed() > 20.0f; }, 1.0));
    EXPECT_NEAR(stage.VerticalSpeed(), 30.0f, 2.0f);
    EXPECT_EQ(w.enemy->CurrentHitPoints(), 1);
    EXPECT_EQ(stage.Plays("Bop_Effective_Effect"), 1);
    // The hurt volume is off after the bop, so the same contact cannot hurt her as well.
    EXPECT_FALSE(w.hurt->ActiveSelf());
    EXPECT_EQ(stage.hud->playerDead, 0);
}

TEST(WorldInteraction, EnemySinkingFasterThanSheFallsIsNoBopButItsHurtVolumeWakes) {
    InteractionStage stage(glm::vec3(0.0f, 6.0f, 0.0f));
    // Placed five units to the side, so the two never meet on their own and the test makes the
    // contact itself through HitEnemy.
    Walker w = AddWalker(stage, glm::vec3(5.0f, 3.0f, 0.0f), true, true, 2, 40.0f);
    for (int i = 0; i < 3; ++i) stage.Step();
    // Three 0.02 s steps at a gravity of about 90 bring her to roughly 5.4 down, far less than the
    // walker's 40. Seen from the walker she is moving up, which is why this is no bop.
    ASSERT_LT(stage.capsule->Velocity().y, -0.5f);  // she is coming down, but slower than it sinks
    stage.interaction->HitEnemy(*w.touch->GetComponent<engine::Collider>());
    EXPECT_TRUE(w.hurt->ActiveSelf());
    EXPECT_EQ(w.enemy->CurrentHitPoints(), 2);
    EXPECT_EQ(stage.Plays("Bop_Effective_Effect"), 0);
    EXPECT_LT(stage.VerticalSpeed(), 0.0f);
}

TEST(WorldInteraction, TouchingAnUnboppableEnemyHurtsThroughItsHurtVolume) {
    InteractionStage stage;
    stage.Settle();
    TavoGlobalVariables::currentPowerUp = 1;
    stage.Step();
    Walker w = AddWalker(stage, glm::vec3(20.0f, 0.5f, 0.0f), false, false, 1);
    stage.Step();
    // At 0.8 to her side the hurt box, 0.8 wide from its centre, reaches her axis, while the touch
    // box with its 0.7 stops just short of it.
    w.body->GetTransform().SetPosition(stage.player->GetTransform().Position() + glm::vec3(0.8f, 0.5f, 0.0f));
    ASSERT_TRUE(stage.RunUntil([] { return TavoGlobalVariables::currentPowerUp == 0; }, 0.2));
    EXPECT_TRUE(stage.interaction->IsInvincible());
    EXPECT_EQ(stage.hud->playerDead, 0);
}

TEST(WorldInteraction, StompOnAStompableEnemyKillsItAndBouncesHerUp) {
    InteractionStage stage(glm::vec3(0.0f, 8.0f, 0.0f));
    // With the double jump available, the first press in the air would go to it and not to the
    // stomp.
    stage.powerUp2->SetActive(false);
    Walker w = AddWalker(stage, glm::vec3(0.0f, 0.5f, 0.0f), true, true, 1);
    ASSERT_TRUE(stage.RunUntil([&] { return stage.State() == "RiseAndFall"; }, 0.5));
    // A press in the first 0.05 s in the air does not stomp, and neither does one outside the
    // airborne animation states, so the test waits for both.
    stage.Run(0.1);
    stage.pad->jump = true;
    ASSERT_TRUE(stage.RunUntil([&] { return stage.groundPound->IsStomping(); }, 0.2));
    stage.pad->jump = false;
    ASSERT_TRUE(stage.RunUntil([&] { return w.enemy->CurrentHitPoints() != 1; }, 3.0));
    EXPECT_TRUE(w.enemy->WasKilledByStomping());
    // About 5 and not the 30 of bopBounce, so she was sent up by the stomp and not by a bop.
    EXPECT_NEAR(stage.VerticalSpeed(), 5.0f, 1.0f);
    EXPECT_EQ(stage.hud->playerDead, 0);
}

TEST(WorldInteraction, StompLandingOnAnEnemyWithNoHitPointsDoesNothing) {
    InteractionStage stage(glm::vec3(0.0f, 8.0f, 0.0f));
    stage.powerUp2->SetActive(false);
    // Same fall and same press as in the stomp test above; just the hit points differ, 0 instead
    // of 1.
    Walker w = AddWalker(stage, glm::vec3(0.0f, 0.5f, 0.0f), true, true, 0);
    ASSERT_TRUE(stage.RunUntil([&] { return stage.State() == "RiseAndFall"; }, 0.5));
    stage.Run(0.1);
    stage.pad->jump = true;
    ASSERT_TRUE(stage.RunUntil([&] { return stage.groundPound->IsStomping(); }, 0.2));
    stage.pad->jump = false;
    stage.RunUntil([&] { return stage.capsule->IsGrounded(); }, 3.0);
    EXPECT_FALSE(w.enemy->WasKilledByStomping());
    // An active hurt volume would touch her as she lands inside it, and with no power-up that hit
    // would kill her.
    EXPECT_FALSE(w.hurt->ActiveSelf());
    EXPECT_EQ(stage.hud->playerDead, 0);
}

}  // namespace
}  // namespace game::test
