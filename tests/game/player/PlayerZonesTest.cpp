// The level zones that act on the heroine, on the small code-built stage: pads and springs launch
// her, settings and control zones change and give back what they changed, doorways and teleporter
// exits move her.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/input/TavoInputHandler.h"
#include "game/player/TavoControlOverrideTrigger.h"
#include "game/player/TavoDoorway.h"
#include "game/player/TavoJumpPad.h"
#include "game/player/TavoPlayerControlTrigger.h"
#include "game/player/TavoPlayerSettingsTrigger.h"
#include "game/player/TavoSpringPad.h"
#include "game/player/TavoTeleporterExit.h"
#include "game/triggers/TriggerIds.h"
#include "tests/game/player/PlayerStage.h"
#include "tests/support/MessageProbe.h"

namespace game::test {
namespace {

// Switches an object on during a frame update, as a level trigger would.
class SwitchOn : public engine::Component {
    ENGINE_COMPONENT(SwitchOn, engine::Component)
  public:
    engine::Ref<engine::Object> what;
    // Works once: clearing the reference stops the next frame from switching the object on again
    // after it has hidden itself.
    void OnUpdate() override {
        if (engine::Object* o = what.Get()) o->SetActive(true);
        what = nullptr;
    }
    static void Describe(engine::TypeBuilder<SwitchOn>&) {}
};

// Builds a solid box first and then makes it a trigger, so she can stand inside it. The centre is
// the middle of the box: a height of 1 at y = 0.5 rests on the ground.
engine::Object* AddVolume(PlayerStage& stage, const char* name, glm::vec3 centre, glm::vec3 size) {
    engine::Object* volume = stage.AddBox(name, centre, size);
    volume->GetComponent<engine::BoxCollider>()->isTrigger = true;
    return volume;
}

TEST(JumpPad, LaunchesAlongItsUpAndSheClimbsToTheHeightTheSpeedGives) {
    // The pad below reaches from z = -1 to 1, so at z = -4 she settles well clear of it and only
    // the teleport brings her in.
    PlayerStage stage(glm::vec3(0.0f, 0.02f, -4.0f));
    stage.Settle();
    auto* pad =
        AddVolume(stage, "Pad", glm::vec3(0, 0.5f, 0), glm::vec3(2, 1, 2))->AddComponent<TavoJumpPad>();
    pad->jumpForce = 20.0f;
    stage.capsule->Teleport(glm::vec3(0, 0.02f, 0));
    float peak = 0.0f, takeOff = 0.0f;
    // The condition also does the sampling, since it is called as the frames run. It ends once she
    // falls faster than 1, when the top is already behind her. At 20 up against a gravity of 10
    // the climb takes about 2 s, well inside the 5 s limit.
    stage.RunUntil(
        [&] {
            takeOff = std::max(takeOff, stage.motor->movement.velocity.y);
            peak = std::max(peak, stage.Feet().y);
            return stage.motor->movement.velocity.y < -1.0f;
        },
        5.0);
    // The speed is sampled after a frame has run, and gravity takes about 10/60 = 0.17 per frame,
    // so the highest reading may fall a little short of 20.
    EXPECT_NEAR(takeOff, 20.0f, 1.0f);
    // v² / 2g with the motor's gravity of 10: 20 units up.
    EXPECT_NEAR(peak, 20.0f, 1.5f);
}

// The pad stands alone, with no world or heroine, because LaunchSpeed needs only the pad's fields
// and the landing speed.
TEST(JumpPad, ABouncePadGivesBackTheFallSpeedUpToItsCap) {
    TavoJumpPad pad;
    pad.padType = padTypeEnum::bouncePad;
    pad.jumpForce = 50.0f;
    pad.maxBounceForce = 60.0f;
    struct Case {
        float vy, launch;
    };
    // Falling at 5 gives 50 + 5 = 55. Falling at 20 would give 70 and is capped at 60. Rising at 5
    // or standing still adds nothing, so the launch stays at 50.
    for (Case c : {Case{-5, 55}, Case{-20, 60}, Case{5, 50}, Case{0, 50}})
        EXPECT_FLOAT_EQ(pad.LaunchSpeed(c.vy), c.launch) << "landing at " << c.vy;
    pad.padType = padTypeEnum::jumpPad;
    EXPECT_FLOAT_EQ(pad.LaunchSpeed(-20), 50.0f) << "a plain pad ignores the landing speed";
}

// Follows one lock cycle by the clock: the spring drops at 0 s, a second lock comes at 1 s, the
// tremble is sampled from 2.5 s to about 2.83 s, and the spring is back up at the last check,
// about 3.43 s.
TEST(SpringPad, ALockWhileSheIsAwayStillCyclesLaunchesNobodyAndLeavesTheSpringSolid) {
    PlayerStage stage(glm::vec3(0.0f, 0.02f, -6.0f));
    stage.Settle();
    engine::Object* padObject = AddVolume(stage, "SpringPad", glm::vec3(0, 1, 0), glm::vec3(2, 2, 2));
    auto* jump = padObject->AddComponent<TavoJumpPad>();
    jump->padType = padTypeEnum::springPad;
    engine::Object* top = stage.AddBox("SpringTop", glm::vec3(0, 0.25f, 0), glm::vec3(2, 0.5f, 2));
    auto* spring = padObject->AddComponent<TavoSpringPad>();
    // One object serves as both the moving model and the solid collider, so its height and its
    // collision state can be read from the same place.
    spring->springModel = top;
    spring->springCollider = top->GetComponent<engine::BoxCollider>();
    stage.Run(0.1);
    auto* physics = engine::PhysicsSystem::Get(stage.world);
    auto* springCollider = top->GetComponent<engine::BoxCollider>();

    spring->LockSpring();
    // Checked with no frame in between: the drop of 1.75 from the resting 0.25 to -1.5 happens
    // inside LockSpring itself, and so does the ignored collision below.
    EXPECT_NEAR(top->GetTransform().Position().y, 0.25f - 1.75f, 1e-4f);
    EXPECT_TRUE(physics->IsIgnoringCollision(*stage.capsule, *springCollider));
    stage.Run(1.0);
    // If this restarted the 3 s cycle, the spring would stay down until 4 s and the height check
    // at about 3.43 s would fail.
    spring->LockSpring();  // a second stomp in the same cycle
    stage.Run(1.5);        // shaking now
    // Starting values beyond any real height, so the first sample replaces both.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 20; ++i) {
        stage.world.Step(1.0f / 60.0f);
        low = std::min(low, top->GetTransform().Position().y);
        high = std::max(high, top->GetTransform().Position().y);
    }
    // The allowed band is 0.25 either side of -1.5, that is from -1.75 to -1.25, with a little
    // room for rounding.
    EXPECT_GE(low, -1.5f - 0.25f - 1e-3f) << "the tremble stays around the locked height";
    EXPECT_LE(high, -1.5f + 0.25f + 1e-3f);
    stage.Run(0.6);  // 3 s after the first lock; the second changed nothing
    EXPECT_NEAR(top->GetTransform().Position().y, 0.25f, 1e-4f);
    EXPECT_FALSE(physics->IsIgnoringCollision(*stage.capsule, *springCollider));
    EXPECT_TRUE(stage.motor->IsGrounded()) << "nobody was launched";
    EXPECT_FALSE(spring->IsLocked());
}

// A bare world with just the input handler. It is never stepped: the test calls the zones'
// OnActivate and OnDeactivate directly and reads the handler's overrides straight after.
struct OverrideStage {
    engine::World world;
    // The initializer uses `world`, so `world` has to stay declared above it.
    TavoInputHandler* input = world.CreateObject("PadlinkInputRelay")->AddComponent<TavoInputHandler>();
    TavoControlOverrideTrigger* Add(glm::vec2 move, bool jump, int32_t id) {
        auto* zone = world.CreateObject("Zone")->AddComponent<TavoControlOverrideTrigger>();
        zone->movement = move;
        zone->jump = jump;
        zone->triggerID = id;
        return zone;
    }
};

// Each zone must remember which axes it wrote itself. Without that, leaving one zone would also
// wipe the push of another that still holds her.
TEST(ControlOverride, OverlappingZonesAddUpAndLeavingOneTakesBackOnlyItsOwnAxes) {
    OverrideStage s;
    auto* east = s.Add({1, 0}, false, 1);
    auto* north = s.Add({0, 1}, true, 2);
    east->OnActivate(1);
    north->OnActivate(2);
    // East supplies x and north supplies y; a zero axis in a zone leaves the other zone's value
    // standing.
    EXPECT_EQ(s.input->moveOverride, glm::vec2(1, 1));
    EXPECT_TRUE(s.input->jumpOverride);
    north->OnDeactivate(2);
    EXPECT_EQ(s.input->moveOverride, glm::vec2(1, 0));
    EXPECT_FALSE(s.input->jumpOverride);

    // A zone that found its axis taken wrote nothing there, and clears nothing there.
    auto* alsoEast = s.Add({-1, 0}, false, 3);
    // Asks for -1 on an axis already held at 1. Adding would give 0 and overwriting would give -1,
    // so 1 shows that the first zone keeps the axis.
    alsoEast->OnActivate(3);
    EXPECT_EQ(s.input->moveOverride.x, 1.0f);
    alsoEast->OnDeactivate(3);
    EXPECT_EQ(s.input->moveOverride.x, 1.0f) << "the first zone's push stays";
    east->OnDeactivate(99);
    EXPECT_EQ(s.input->moveOverride.x, 1.0f) << "another id is not this zone's";
    east->OnDeactivate(1);
    EXPECT_EQ(s.input->moveOverride, glm::vec2(0, 0));
}

TEST(PlayerSettings, ZoneSpeedsHoldInsideAndEveryValueComesBackOutside) {
    PlayerStage stage(glm::vec3(0.0f, 0.02f, -6.0f));
    // Set before she enters, to a value of the test's own, so the check at the end proves that the
    // zone gives back what was in force on entry.
    stage.motor->sliding.sidewaysControl = 0.7f;
    stage.Settle();
    engine::Object* ice = AddVolume(stage, "Ice", glm::vec3(0, 1, 0), glm::vec3(3, 2, 3));
    auto* zone = ice->AddComponent<TavoPlayerSettingsTrigger>();
    zone->maxForwardSpeed = 4.0f;
    zone->maxGroundAcceleration = 3.0f;
    zone->sidewaysControl = 0.1f;
    zone->slopeLimit = 20.0f;
    zone->maxRotationSpeed = 30.0f;

    // Nothing has been saved yet, so a release that restored anyway would write values that never
    // came from the motor.
    zone->OnDeactivate(0);  // stray, before any use: changes nothing
    EXPECT_EQ(stage.motor->movement.maxForwardSpeed, 10.0f);

    // Entry and exit go through the physics here: the zone is 3 wide around the origin, she is
    // moved in and later out to z = 6, and the short runs let the trigger notice.
    stage.capsule->Teleport(glm::vec3(0, 0.02f, 0));
    stage.Run(0.1);
    ASSERT_TRUE(zone->HasActivated());
    EXPECT_EQ(stage.motor->movement.maxForwardSpeed, 4.0f);
    EXPECT_EQ(stage.motor->movement.maxGroundAcceleration, 3.0f);
    EXPECT_EQ(stage.motor->sliding.sidewaysControl, 0.1f);
    EXPECT_EQ(stage.capsule->slopeLimit, 20.0f);
    EXPECT_EQ(stage.controller->maxRotationSpeed, 30.0f);
    EXPECT_EQ(stage.motor->movement.maxSidewaysSpeed, 10.0f) << "0 keeps the value in force";

    stage.capsule->Teleport(glm::vec3(0, 0.02f, 6));
    stage.Run(0.1);
    EXPECT_FALSE(zone->HasActivated());
    EXPECT_EQ(stage.motor->movement.maxForwardSpeed, 10.0f);
    EXPECT_EQ(stage.motor->movement.maxGroundAcceleration, 30.0f);
    EXPECT_EQ(stage.motor->sliding.sidewaysControl, 0.7f);
    EXPECT_EQ(stage.capsule->slopeLimit, 45.0f);
    EXPECT_EQ(stage.controller->maxRotationSpeed, 360.0f);
}

TEST(PlayerControl, AStrayReleaseNeverHandsBackControlTheZoneDidNotTake) {
    PlayerStage stage;
    stage.Settle();
    auto* zone = stage.world.CreateObject("Cutscene")->AddComponent<TavoPlayerControlTrigger>();
    // The id matches the calls below, so the stray release cannot be turned away for a wrong id.
    // It has to be ignored because this zone holds nothing.
    zone->triggerID = 5;
    stage.motor->SetControllable(false);  // the goal took it
    zone->OnDeactivate(5);
    EXPECT_FALSE(stage.motor->canControl);
    stage.motor->SetControllable(true);
    zone->OnActivate(5);
    EXPECT_FALSE(stage.motor->canControl);
    // The freeze takes her automatic turning along with her control, and both must return
    // together.
    EXPECT_FALSE(stage.controller->autoRotate);
    // A zone that counted its activations would need two releases here and leave her frozen after
    // the single one.
    zone->OnActivate(5);  // twice: still one freeze, released by one release
    zone->OnDeactivate(5);
    EXPECT_TRUE(stage.motor->canControl);
    EXPECT_TRUE(stage.controller->autoRotate);
}

TEST(Doorway, OnlyNumber256TakesHerThroughAndControlAlwaysComesBack) {
    PlayerStage stage;
    stage.Settle();
    engine::Object* exit = stage.world.CreateObject("DoorExit");
    exit->GetTransform().SetPosition(glm::vec3(10, 0.02f, 10));
    engine::Object* camera = stage.world.CreateObject("ExitCamera");
    auto* probe = camera->AddComponent<tavo::test::MessageProbe>();
    auto* door = stage.world.CreateObject("Door")->AddComponent<TavoDoorway>();
    door->exitTransform = exit;
    door->exitCameraTrigger = camera;
    door->reappearDelay = 0.5f;

    door->OnActivate(255);
    EXPECT_TRUE(stage.motor->canControl);
    // Longer than the 0.5 s delay, so a passage wrongly started by 255 would have shown itself by
    // now.
    stage.Run(0.6);
    EXPECT_TRUE(probe->Ids("OnActivate").empty());

    // Control goes at the call itself, before any frame. After 0.3 s the delay of 0.5 s is still
    // running and she has not moved; after 0.6 s she stands at the exit.
    door->OnActivate(kTriggerIdDoorwayExit);
    EXPECT_FALSE(stage.motor->canControl);
    stage.Run(0.3);
    EXPECT_LT(glm::distance(stage.Feet(), glm::vec3(0, 0, 0)), 0.5f) << "still gone";
    stage.Run(0.3);
    EXPECT_LT(glm::distance(stage.Feet(), glm::vec3(10, 0, 10)), 0.2f);
    EXPECT_TRUE(stage.motor->canControl);
    // Exactly one message in the whole test so far: the camera is triggered once, with the
    // doorway's own id, and 255 was not passed on.
    EXPECT_EQ(probe->Ids("OnActivate"), std::vector<int32_t>{kTriggerIdDoorwayExit});

    // The passage has nowhere to put her, yet it must still end by giving control back, or she
    // would stay frozen for good.
    door->exitTransform = nullptr;  // a doorway without its marker
    door->OnActivate(kTriggerIdDoorwayExit);
    stage.Run(0.6);
    EXPECT_TRUE(stage.motor->canControl);
}

TEST(TeleporterExit, HidesAtLoadAndDropsHerInWhenSwitchedOnLater) {
    struct Case {
        const char* what;
        bool startsActive;
    };
    for (Case c : {Case{"loaded switched on", true}, Case{"loaded switched off", false}}) {
        SCOPED_TRACE(c.what);
        // A static that outlives each stage. The exit clears it during the run, so it is set again
        // for each case or the second one would prove nothing.
        TavoGlobalVariables::pauseTimers = true;
        PlayerStage stage(glm::vec3(0.0f, 0.02f, 0.0f));
        engine::Object* exitObject = stage.world.CreateObject("TeleporterExit");
        // Set before the component is added, so in the second case the component joins an object
        // that is already off.
        exitObject->SetActive(c.startsActive);
        exitObject->GetTransform().SetPosition(glm::vec3(6, 0, 6));
        auto* exit = exitObject->AddComponent<TavoTeleporterExit>();
        exit->animated = false;
        stage.Settle();
        EXPECT_FALSE(exitObject->ActiveSelf()) << "hidden until a trigger calls";
        EXPECT_LT(glm::distance(stage.Feet(), glm::vec3(0, 0, 0)), 0.1f);

        // The switch fires on its first update, and 0.05 s is about three frames. In that time the
        // exit must wake, move her, launch her and hide again.
        stage.world.CreateObject("LevelTrigger")->AddComponent<SwitchOn>()->what = exitObject;
        stage.Run(0.05);
        EXPECT_FALSE(exitObject->ActiveSelf()) << "it hides again once she is out";
        EXPECT_FALSE(TavoGlobalVariables::pauseTimers);
        EXPECT_NEAR(stage.Feet().x, 6.0f, 0.01f);
        EXPECT_GT(stage.Feet().y, 1.67f) << "placed above the exit and hopping up";
        EXPECT_GT(stage.motor->movement.velocity.y, 20.0f);
        // The speed is tested too, so a grounded flag while she is still rising does not count as
        // a landing. Leaving at more than 20 against a gravity of 10 means over 4 s in the air,
        // hence the 8 s limit.
        bool landed = stage.RunUntil(
            [&] { return stage.motor->IsGrounded() && stage.motor->movement.velocity.y <= 0.0f; }, 8.0);
        EXPECT_TRUE(landed) << stage.Feet().y << " " << stage.motor->movement.velocity.y;
        EXPECT_NEAR(stage.Feet().y, 0.0f, 0.1f) << "she drops in and lands";
    }
}

}  // namespace
}  // namespace game::test
