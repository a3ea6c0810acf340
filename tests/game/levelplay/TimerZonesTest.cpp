// The timer zones: a timer trigger's count, display and message; extra-time pickups; the
// pause-time zone.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/levelplay/TavoExtraTimePickUp.h"
#include "game/levelplay/TavoPauseTimeTrigger.h"
#include "game/levelplay/TavoTimerTrigger.h"

namespace game {
namespace {

// Drives the timer zones by calling their activation methods directly and the pickups by moving a
// tagged collider through them, then reads the shared globals, the display and the messages that
// were sent. TimerStage holds the world for the timer trigger tests, with a FrameProbe as the
// target that records when the trigger fires. Time moves only in world steps, so expected moments
// are counted in frames of this length. The globals outlive a test, so each test sets the ones it
// relies on first.
constexpr float kFrame = 1.0f / 60.0f;

// Notes the frame of every trigger message.
class FrameProbe : public engine::Component {
    ENGINE_COMPONENT(FrameProbe, engine::Component)
  public:
    std::vector<uint64_t> frames;
    void OnActivate(int32_t) { frames.push_back(GetWorld().GetTime().FrameCount()); }
    // Registers the method under its message name, which is how the timer's activation gets to the
    // probe.
    static void Describe(engine::TypeBuilder<FrameProbe>& t) {
        t.Message("OnActivate", &FrameProbe::OnActivate);
    }
};

struct TimerStage {
    engine::World world;
    engine::Object* display = nullptr;
    engine::Text* label = nullptr;
    FrameProbe* probe = nullptr;
    TavoTimerTrigger* timer = nullptr;

    TimerStage() {
        TavoGlobalVariables::ResetToInitialValues();
        // As the HUD ships it: the display switched off until a timer shows it.
        display = world.CreateObject("TempTimerDisplay");
        label = world.CreateObject("Text", display)->AddComponent<engine::Text>();
        display->SetActive(false);
        engine::Object* door = world.CreateObject("Door");
        probe = door->AddComponent<FrameProbe>();
        auto* timerObject = world.CreateObject("Timer");
        // Switched off while its fields are filled in, so the trigger first becomes active with
        // its ids, target and display flag in place.
        timerObject->SetActive(false);
        timer = timerObject->AddComponent<TavoTimerTrigger>();
        // The timer answers to id 4 only; the 9 below is the id it passes on to the door, so the
        // two cannot be confused.
        timer->triggerID = 4;
        timer->displayTimer = true;
        timer->target = {door};
        timer->targetID = {9};
        timerObject->SetActive(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
};

// The untouched wait is 10 s, or 600 frames. After one frame 9.98 s are left and the label cuts
// that down to 9; after 599 frames about 0.02 s are left and it shows 0.
TEST(TimerTrigger, FiresOnTheFirstFrameAfterItsSecondsAndShowsTheWholeSecondsLeft) {
    TimerStage s;
    s.timer->OnActivate(3);  // another id
    EXPECT_FALSE(s.timer->isActive);
    s.timer->OnActivate(4);
    EXPECT_TRUE(s.display->ActiveSelf()) << "found though the HUD kept it switched off";
    const uint64_t start = s.world.GetTime().FrameCount();
    s.Frames(1);
    EXPECT_EQ(s.label->text, "9");
    s.Frames(300);
    // Comes after 301 frames; if it restarted the count, the trigger would fire near frame 901 and
    // the probe would still be empty below.
    s.timer->OnActivate(4);  // a second start while counting changes nothing
    s.Frames(298);
    EXPECT_EQ(s.label->text, "0");
    s.Frames(10);
    ASSERT_EQ(s.probe->frames.size(), 1u);
    const uint64_t after = s.probe->frames[0] - start;
    // Firing before 600 frames would be early; the two frames above that leave room for rounding
    // in the summed frame times.
    EXPECT_GE(after, 600u);
    EXPECT_LE(after, 602u);
    EXPECT_FALSE(s.display->ActiveSelf());
    s.timer->OnActivate(4);
    EXPECT_FALSE(s.timer->isActive) << "fired once; starting again needs resetAfterActivation";
}

TEST(TimerTrigger, ADeactivationAbandonsTheCountAndALaterStartBeginsFromZero) {
    TimerStage s;
    s.timer->timeToTrigger = 2.0f;
    s.timer->OnActivate(4);
    // 1.5 s of the 2 s wait. The 120 frames after the deactivation would be more than enough to
    // finish it, so an empty probe shows the count was dropped.
    s.Frames(90);
    s.timer->OnDeactivate(4);
    EXPECT_FALSE(s.display->ActiveSelf());
    s.Frames(120);
    EXPECT_TRUE(s.probe->frames.empty());
    s.timer->OnActivate(4);
    // 1.67 s, too short for a fresh count but past the end of one that went on from 1.5 s. The
    // last 30 frames bring it to 2.17 s.
    s.Frames(100);
    EXPECT_TRUE(s.probe->frames.empty()) << "counting from 0 again, not from 1.5 s";
    s.Frames(30);
    EXPECT_EQ(s.probe->frames.size(), 1u);
}

TEST(ExtraTimePickUp, TwoClocksAddTwentySecondsAndEachPaysOnce) {
    engine::World world;
    world.AddSystem<engine::PhysicsSystem>(world);
    TavoGlobalVariables::ResetToInitialValues();
    TavoGlobalVariables::timer = 3.5f;
    auto* heroine = world.CreateObject("Player");
    heroine->SetTag("Player");
    // Starts well away from both clocks, so the first contact comes from a move in the loop below.
    heroine->GetTransform().SetPosition({0, 0, -10});
    heroine->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    std::vector<engine::Object*> texts;
    for (float z : {0.0f, 3.0f}) {
        auto* clock = world.CreateObject("Clock");
        // Kept off until the collider, the text and the pickup are all set up, so the pickup
        // starts with its references filled in.
        clock->SetActive(false);
        clock->GetTransform().SetPosition({0, 0, z});
        auto* sphere = clock->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        auto* text = world.CreateObject("PlusTen", clock);
        text->AddComponent<engine::TextMesh>();
        text->SetActive(false);
        texts.push_back(text);
        auto* pickup = clock->AddComponent<TavoExtraTimePickUp>();
        // One object serves as both the effect to show and the text to write.
        pickup->timerEffect = text;
        pickup->timerEffectText = text;
        clock->SetActive(true);
    }
    // The text is there before anything is picked up, so it comes from the pickup's start and not
    // from the contact.
    EXPECT_EQ(texts[0]->GetComponent<engine::TextMesh>()->text, "+10");
    for (float z : {0.0f, 0.1f, 3.0f, 3.1f}) {  // two steps inside each
        heroine->GetTransform().SetPosition({0, 0, z});
        world.Step(0.02f);
    }
    // 3.5 + 10 + 10; a clock that paid on both of its steps would bring the sum above this.
    EXPECT_FLOAT_EQ(TavoGlobalVariables::timer, 23.5f);
    EXPECT_TRUE(texts[0]->ActiveSelf()) << "the +10 outlives its clock";
}

TEST(PauseTimeTrigger, StopsAndRestartsTheCountdownOnItsId) {
    engine::World world;
    auto* zone = world.CreateObject("Pause")->AddComponent<TavoPauseTimeTrigger>();
    zone->triggerID = 2;
    // The flag is global and may hold what an earlier test left, so the start value is set here.
    TavoGlobalVariables::pauseTimers = false;
    zone->OnActivate(1);
    EXPECT_FALSE(TavoGlobalVariables::pauseTimers);
    zone->OnActivate(2);
    EXPECT_TRUE(TavoGlobalVariables::pauseTimers);
    zone->OnDeactivate(2);
    EXPECT_FALSE(TavoGlobalVariables::pauseTimers);
}

}  // namespace
}  // namespace game
