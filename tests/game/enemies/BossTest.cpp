// The boss fight's machine: phases in order, hits and what cannot count as one, the death and the
// hand-over to the stage's ending on the clock, and the intro skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Message.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/enemies/RegisterEnemyTypes.h"
#include "game/enemies/TavoBossActions.h"
#include "game/enemies/TavoBossHurtMessageRelay.h"
#include "game/enemies/TavoBossIntroSkip.h"
#include "game/enemies/TavoBossMasterBehaviour.h"
#include "game/enemies/TavoBossSequencer.h"
#include "game/input/RegisterGameInputTypes.h"
#include "game/input/TavoInputHandler.h"
#include "game/input/TavoPadlinkRelay.h"

namespace game::test {
namespace {

// Serves as both the frame step and the fixed step, so 50 calls of Step make one second of game
// time.
constexpr float kStep = 0.02f;

// Notes trigger messages and started moves with the game time they came at.
class Listener : public engine::Component {
    ENGINE_COMPONENT(Listener, engine::Component)
  public:
    // Runs parallel to at: entry i there is the game time of message i here.
    std::vector<std::string> got;
    std::vector<double> at;
    void OnActivate(int32_t id) { Note("OnActivate " + std::to_string(id)); }
    void OnDeactivate(int32_t id) { Note("OnDeactivate " + std::to_string(id)); }
    void ActionStart(std::string_view name) { Note(std::string(name)); }
    // Binds message names to handlers. ActionStart is noted under the bare move name, the other
    // two with their id, so a test can compare whole histories as strings.
    static void Describe(engine::TypeBuilder<Listener>& t) {
        t.Message("OnActivate", &Listener::OnActivate);
        t.Message("OnDeactivate", &Listener::OnDeactivate);
        t.Message("ActionStart", &Listener::ActionStart);
    }

  private:
    // The one place that appends, so the two vectors stay the same length.
    void Note(std::string what) {
        got.push_back(std::move(what));
        at.push_back(GetWorld().GetTime().GameTime());
    }
};

// Builds a small arena with a three-phase boss, a stomp target on its body, and Listeners in place
// of the stage's sequences. Tests drive it with the messages that animations and triggers would
// send, step the clock with Run, and read the Listeners' histories.
class Boss : public ::testing::Test {
  protected:
    void SetUp() override {
        // The globals are static and outlive each test's World, so they have to be reset here.
        TavoGlobalVariables::ResetToInitialValues();
        RegisterEnemyTypes();
        RegisterGameInputTypes();
        world.GetTime().SetFixedDeltaTime(kStep);
        engine::Object* container = world.CreateObject("PlayerContainer");
        world.CreateObject("Player", container)->GetTransform().SetPosition({3, 0, -2});
        engine::Object* relay = world.CreateObject("PadlinkInputRelay");
        relay->AddComponent<TavoPadlinkRelay>();
        input = relay->AddComponent<TavoInputHandler>();
        // Neither this object nor IntroSequence is handed to the boss code, which still has to
        // reach them, so their names must stay as they are.
        deathSequence = world.CreateObject("BossDeathSequence")->AddComponent<Listener>();
        intro = world.CreateObject("IntroSequence")->AddComponent<Listener>();

        boss = world.CreateObject("Boss");
        // Sits on the boss itself, so it records every ActionStart sent there, next to the action
        // components that respond to it.
        moves = boss->AddComponent<Listener>();
        master = boss->AddComponent<TavoBossMasterBehaviour>();
        body = world.CreateObject("Body", boss);
        master->bossGameObject = body;
        death = world.CreateObject("Death", boss);
        death->SetActive(false);
        master->bossDeath = death;
        // Phases from last to first: the third entry opens the fight.
        for (const char* first : {"phase1", "phase2", "phase3"}) {
            auto* sequence = boss->AddComponent<TavoBossSequencer>();
            // The opening move plays once when the phase begins; after it the actions list repeats
            // in order.
            sequence->firstAction = first;
            sequence->actions = {"idle", "bite"};
            master->sequences.push_back(sequence);
        }
        auto* idle = boss->AddComponent<TavoBossActionIdle>();
        idle->actionName = "idle";
        // The idle ends by itself after this second, while the bite lasts until something sends
        // ActionDone.
        idle->idleTime = 1.0f;
        boss->AddComponent<TavoBossActionBite>()->actionName = "bite";
        touch = world.CreateObject("Touch", body);
        // Passes stomps and bops on to the boss, so tests hit this object and never call the
        // master's hurt code directly.
        touch->AddComponent<TavoBossHurtMessageRelay>()->bossMasterObject = boss;
        world.Step(kStep);
    }

    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame count. Without it a quotient just below a whole
        // number, such as 14.999 for 0.3 s, would lose a frame.
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5); i < n; ++i) world.Step(kStep);
    }
    // A hit, and the hurt animation's end that makes the boss hittable again.
    void Stomp(bool recover = true) {
        touch->SendMessage("GotStomped", {}, engine::Receiver::Required);
        // Without this call the boss stays invulnerable, which is how a test holds it inside its
        // hurt animation.
        if (recover) master->SetInvulnerableFalse();
    }
    int Count(const Listener* l, const std::string& what) {
        return static_cast<int>(std::count(l->got.begin(), l->got.end(), what));
    }

    // The pointers below refer to objects in this world and are not owned by the fixture.
    engine::World world;
    TavoInputHandler* input = nullptr;
    Listener* deathSequence = nullptr;
    Listener* intro = nullptr;
    Listener* moves = nullptr;
    engine::Object* boss = nullptr;
    engine::Object* body = nullptr;
    engine::Object* death = nullptr;
    engine::Object* touch = nullptr;
    TavoBossMasterBehaviour* master = nullptr;
};

TEST_F(Boss, PhasesPlayLastSequenceFirstAndCycleTheirMoves) {
    EXPECT_EQ(master->HitPoints(), 3) << "one hit point per phase";
    boss->SendMessage("IntroDone");
    boss->SendMessage("IntroDone");   // the skip and the intro's own end both report it
    boss->SendMessage("ActionDone");  // the animation ends the opening move
    // Just past the idle's 1.0 s, so the idle has ended and the bite has started.
    Run(1.05);                        // the idle reports itself
    boss->SendMessage("ActionDone");  // the bite ends
    EXPECT_EQ(moves->got, (std::vector<std::string>{"phase3", "idle", "bite", "idle"}));
    Stomp();
    EXPECT_EQ(moves->got.back(), "phase2") << "the next phase begins at once";
    // Twice the idle time: a timer left over from the first phase would have fired by now and
    // moved the boss on from "phase2".
    Run(2.0);
    EXPECT_EQ(moves->got.back(), "phase2") << "the hit cancelled the pending idle";
    boss->SendMessage("ActionDone");
    EXPECT_EQ(moves->got.back(), "idle");
}

TEST_F(Boss, TheThirdStompKillsAndHandsOverOnTheClock) {
    boss->SendMessage("IntroDone");
    Stomp();
    Stomp();
    // The last hit, with the boss left invulnerable. The time taken next is the base for the
    // delays checked below.
    Stomp(false);
    const double hit = world.GetTime().GameTime();
    EXPECT_EQ(master->HitPoints(), 0);
    {
        SCOPED_TRACE("a stomp during the last hurt animation counts for nothing");
        // Lifts the invulnerability by hand, so the refused stomp can only be due to the boss
        // having no hit points left.
        master->SetInvulnerableFalse();
        Run(0.3);
        Stomp();
        EXPECT_EQ(master->HitPoints(), 0);
    }
    // Now about 0.45 s after the hit and still before the death; the next 0.1 s crosses it, which
    // places the death between 0.45 and 0.55 s.
    Run(0.15);
    EXPECT_TRUE(body->ActiveSelf()) << "the hurt animation plays before the death";
    EXPECT_TRUE(deathSequence->got.empty());
    Run(0.1);
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_TRUE(death->ActiveSelf());
    EXPECT_EQ(deathSequence->got, (std::vector<std::string>{"OnActivate 100"}));
    EXPECT_EQ(boss->GetTransform().Position(), glm::vec3(0.0f)) << "the boss dies at the arena's centre";
    // Measured after the death, so the comparison shows that a late ActionDone starts nothing.
    const size_t before = moves->got.size();
    boss->SendMessage("ActionDone");
    EXPECT_EQ(moves->got.size(), before) << "no move after the death";
    // Subtracts the time already passed to stop 0.1 s short of the 8.5 s mark, about 7.85 s more.
    // The 0.2 s run after it then crosses the mark.
    Run(8.5 - (world.GetTime().GameTime() - hit) - 0.1);
    EXPECT_EQ(deathSequence->got.size(), 1u);
    Run(0.2);
    ASSERT_EQ(deathSequence->got,
              (std::vector<std::string>{"OnActivate 100", "OnDeactivate 100", "OnActivate 200"}));
    // Each delayed call comes due at the end of the frame it falls in.
    EXPECT_NEAR(deathSequence->at[2] - hit, 8.5, kStep * 2.5);
    // Long enough for a second hand-over to appear if the refused stomp had scheduled one.
    Run(10.0);
    EXPECT_EQ(deathSequence->got.size(), 3u) << "one death, one hand-over";
}

TEST_F(Boss, BopsHurtOnlyABossThatTakesThem) {
    boss->SendMessage("IntroDone");
    master->hurtByBopping = false;
    for (int i = 0; i < 10; ++i) {
        touch->SendMessage("GotBopped", {}, engine::Receiver::Required);
        // Keeps the boss hittable after each bop, so the bops fail because of hurtByBopping alone.
        // Ten are more than its three hit points.
        master->SetInvulnerableFalse();
    }
    // Longer than the delay between the last hit and the death, so a death wrongly scheduled by a
    // bop would show.
    Run(1.0);
    EXPECT_EQ(master->HitPoints(), 3);
    EXPECT_TRUE(deathSequence->got.empty());
    master->hurtByBopping = true;
    // No recovery follows this bop, so the stomp after it meets a boss still invulnerable: both
    // kinds of hit share that state.
    touch->SendMessage("GotBopped", {}, engine::Receiver::Required);
    EXPECT_EQ(master->HitPoints(), 2);
    touch->SendMessage("GotStomped", {}, engine::Receiver::Required);
    EXPECT_EQ(master->HitPoints(), 2) << "invulnerable until the hurt animation ends";
}

TEST_F(Boss, AnEmptyPhaseSendsNothing) {
    // The last entry is the phase that opens the fight, so this empties the one that IntroDone
    // begins.
    auto* empty = master->sequences.back().Get();
    empty->firstAction.clear();
    empty->actions.clear();
    boss->SendMessage("IntroDone");
    // Asks for the next move from an empty list, which must neither index into it nor send an
    // empty name.
    boss->SendMessage("ActionDone");
    EXPECT_TRUE(moves->got.empty());
}

TEST_F(Boss, HoldingJumpSkipsTheIntroOnce) {
    auto* skip = world.CreateObject("IntroSkip")->AddComponent<TavoBossIntroSkip>();
    skip->bossObject = boss;
    boss->SetActive(false);  // hidden until its entrance
    world.Step(kStep);
    input->jumpOverride = true;
    // Three frames, too short a hold to skip the intro.
    Run(0.06);
    EXPECT_TRUE(intro->got.empty()) << "0.1 s after the press";
    // The jump stays held well past the skip, so the single message and single "phase3" below show
    // that it happens only once.
    Run(2.0);
    // The skip has to activate the hidden boss as well as start the fight.
    EXPECT_TRUE(boss->ActiveSelf());
    EXPECT_EQ(intro->got, (std::vector<std::string>{"OnActivate 200"}));
    EXPECT_TRUE(master->FightStarted());
    EXPECT_EQ(Count(moves, "phase3"), 1);
}

TEST_F(Boss, AnIntroThatEndedByItselfCannotBeSkipped) {
    auto* skip = world.CreateObject("IntroSkip")->AddComponent<TavoBossIntroSkip>();
    skip->bossObject = boss;
    world.Step(kStep);
    // The order matters: the fight has begun before the jump is held, so the skip must notice that
    // and do nothing.
    boss->SendMessage("IntroDone");
    Run(0.5);
    input->jumpOverride = true;  // jumping in the fight
    Run(1.0);
    EXPECT_TRUE(intro->got.empty());
    // This one start came from IntroDone; a skip would also have left a message on the intro's
    // Listener.
    EXPECT_EQ(Count(moves, "phase3"), 1);
}

// The spit moves count their shots on the boss's own animator, as the stage's boss does.
TEST_F(Boss, SpitsFireTheirVolleyAndDropsComeFiveSecondsLater) {
    auto* animator = boss->AddComponent<engine::Animator>();
    animator->controller = engine::AnimatorController::Load("Boss", TAVO_SOURCE_DIR "/content");
    // Stops the test when the controller cannot be loaded, since the counters read below live in
    // its parameters.
    ASSERT_NE(animator->controller, nullptr);
    auto* down = boss->AddComponent<TavoBossActionSpitDown>();
    down->actionName = "spitDown";
    down->bossAnimator = animator;
    auto* up = boss->AddComponent<TavoBossActionSpitUp>();
    up->actionName = "spitUp";
    up->bossAnimator = animator;
    engine::Object* cannon = world.CreateObject("Cannon");
    auto* shots = cannon->AddComponent<Listener>();
    // Both moves fire through the same cannon, so its history is cleared between the two halves.
    down->spitCannon = cannon;
    up->spitCannon = cannon;
    world.Step(kStep);
    {
        SCOPED_TRACE("spit down: three shots for three of five spit events");
        boss->SendMessage("ActionStart", "spitDown");
        EXPECT_EQ(animator->GetInteger("bossSpitDown"), 3);
        // The counter falls from 3 to 0 with the first three events, and the last two find it at
        // zero and fire nothing.
        for (int i = 0; i < 5; ++i) down->OnSpitDown();
        EXPECT_EQ(Count(shots, "OnActivate 0"), 3);
        EXPECT_EQ(animator->GetInteger("bossSpitDown"), 0);
        boss->SendMessage("ActionStart", "spitDown");
        down->OnSpitDown();
        boss->SendMessage("OnInterupt");
        EXPECT_EQ(animator->GetInteger("bossSpitDown"), 0) << "an interruption zeroes the counter";
        down->OnSpitDown();
        // Three shots from the first volley and one from the second; the event after the
        // interruption adds none.
        EXPECT_EQ(Count(shots, "OnActivate 0"), 4);
    }
    shots->got.clear();
    {
        SCOPED_TRACE("spit up: each drop 5 s after its spit, none after an interruption");
        boss->SendMessage("ActionStart", "spitUp");
        up->OnSpitUp();
        up->OnSpitUp();
        EXPECT_EQ(animator->GetInteger("bossSpitUp"), 4);
        // Both spits came in the same frame, so neither drop is due at 4.9 s and both have come by
        // 5.1 s.
        Run(4.9);
        EXPECT_TRUE(shots->got.empty());
        Run(0.2);
        EXPECT_EQ(Count(shots, "OnActivate 0"), 2);
        boss->SendMessage("ActionStart", "spitUp");
        up->OnSpitUp();
        boss->SendMessage("OnInterupt");
        // Goes past the 5 s delay, so a drop that survived the interruption would raise the count
        // to 3.
        Run(6.0);
        EXPECT_EQ(Count(shots, "OnActivate 0"), 2);
    }
}

// A hit in the middle of a lean-in lifts the head, so the animator leaves the lean and the next
// phase's opening move can play.
TEST_F(Boss, AHitDuringALeanInLiftsTheHead) {
    auto* animator = boss->AddComponent<engine::Animator>();
    animator->controller = engine::AnimatorController::Load("Boss", TAVO_SOURCE_DIR "/content");
    // The master needs the animator too, because the hit arrives there and has to clear the lean's
    // flag.
    master->bossAnimator = animator;
    auto* lean = boss->AddComponent<TavoBossActionLeanIn>();
    lean->actionName = "leanIn";
    lean->bossAnimator = animator;
    world.Step(kStep);
    boss->SendMessage("IntroDone");
    boss->SendMessage("ActionStart", "leanIn");
    EXPECT_TRUE(animator->GetBool("bossLeanIn"));
    Stomp();
    EXPECT_FALSE(animator->GetBool("bossLeanIn"));
    // Taken after the stomp, so it already includes the next phase's opening move.
    const size_t before = moves->got.size();
    // An end reported by the lean would count as ActionDone for the new phase and add its first
    // move to the list.
    Run(4.0);
    EXPECT_EQ(moves->got.size(), before) << "the cancelled lean reports no end of its own";
}

}  // namespace
}  // namespace game::test
