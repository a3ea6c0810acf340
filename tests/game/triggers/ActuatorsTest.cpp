// The receivers that do something to the level on a trigger message: animator parameters, spawns,
// the two tweens, the metal floor switch and the tumbling block.
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/math/QuatUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/triggers/TavoAnimatorParameterTrigger.h"
#include "game/triggers/TavoObjectMoverTrigger.h"
#include "game/triggers/TavoObjectScalerTrigger.h"
#include "game/triggers/TavoSpawnObjectTrigger.h"
#include "game/triggers/TavoSwitchMetal.h"
#include "game/triggers/TavoTumbler.h"
#include "tests/game/triggers/TriggerTestSupport.h"

namespace game::test {
namespace {

// Drives the receivers that act on the level and compares the outcome with values worked out by
// hand: animator parameters, a spawned copy, positions, scales and button heights. Every receiver
// is set up by its fields and then called with trigger ids; time passes only through Frames,
// Seconds or direct world steps, so timers and tweens can be checked at chosen moments. Messages
// sent on to other objects are gathered by receivers and fetched with Take, which also empties the
// list. The mover, floor switch and tumbler have fixtures of their own on top of the common one.
class ActuatorsTest : public TriggerTest {
  protected:
    // The half added before the cut rounds to the nearest frame: a quotient of 29.99 gives 30
    // frames, where a plain cast would give 29.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
};

TEST_F(ActuatorsTest, AnimatorParameterTriggerSetsAndClearsEachKind) {
    std::vector<std::string> errors;
    // One parameter of each kind and a single state without transitions, so nothing in the
    // controller can use up the trigger parameter while the test looks at it.
    auto controller = engine::AnimatorController::FromJson(
        engine::Json::parse(
            R"({"parameters": [{"name": "open", "type": "bool"}, {"name": "hit", "type": "trigger"},
                               {"name": "stage", "type": "int"}, {"name": "speed", "type": "float"}],
                               "layers": [{"name": "Base", "defaultState": "Idle",
                                           "states": [{"name": "Idle"}]}]})"),
        "Params", errors);
    ASSERT_TRUE(controller) << ::testing::PrintToString(errors);
    engine::Object* door = world.CreateObject("Door");
    auto* animator = door->AddComponent<engine::Animator>();
    animator->SetController(controller);
    auto* trigger = door->AddComponent<TavoAnimatorParameterTrigger>();
    trigger->animator = animator;
    trigger->triggerID = 3;
    // One value serves both number kinds: the integer parameter takes it rounded, the float one as
    // it is.
    trigger->parameterValue = 2.6f;

    trigger->parameterType = parameterTypeEnum::integer;
    trigger->parameterName = "stage";
    trigger->OnActivate(3);
    EXPECT_EQ(animator->GetInteger("stage"), 3) << "2.6 rounds to 3";
    // Deactivation writes zero; it does not bring back an earlier value.
    trigger->OnDeactivate(3);
    EXPECT_EQ(animator->GetInteger("stage"), 0);

    trigger->parameterType = parameterTypeEnum::floatparam;
    trigger->parameterName = "speed";
    trigger->OnActivate(2);
    EXPECT_EQ(animator->GetFloat("speed"), 0.0f) << "another id";
    trigger->OnActivate(3);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 2.6f);
    trigger->OnDeactivate(3);
    EXPECT_EQ(animator->GetFloat("speed"), 0.0f);

    trigger->parameterType = parameterTypeEnum::bool_;
    trigger->parameterName = "open";
    trigger->OnActivate(3);
    EXPECT_TRUE(animator->GetBool("open"));
    trigger->OnDeactivate(3);
    EXPECT_FALSE(animator->GetBool("open"));

    engine::LogCapture log;
    trigger->parameterType = parameterTypeEnum::trigger;
    trigger->parameterName = "hit";
    trigger->OnActivate(3);
    // A trigger parameter reads as true from being set until a transition takes it, and there is
    // none here.
    EXPECT_TRUE(animator->GetBool("hit")) << "fired and waiting";
    // For this kind, deactivating withdraws a trigger that is still waiting.
    trigger->OnDeactivate(3);
    EXPECT_FALSE(animator->GetBool("hit")) << "taken back before it could fire";
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

TEST_F(ActuatorsTest, SpawnTriggerShowsACopyAndNeverTheTemplate) {
    // The template is an inactive object in the same world, so a spawner that showed it instead of
    // a copy would be caught by ActiveSelf.
    engine::Object* crate = world.CreateObject("Crate");
    crate->SetActive(false);
    engine::Object* spot = world.CreateObject("Spot");
    spot->GetTransform().SetPosition({4, 2, 0});
    auto* spawner = world.CreateObject("Spawner")->AddComponent<TavoSpawnObjectTrigger>();
    spawner->objectToSpawn = crate;
    spawner->spawnLocation = spot;
    // The spot's position is read at each spawn; this is what lets the respawn below land at the
    // new place.
    spawner->useCurrentSpawnLocation = true;
    spawner->OnActivate(0);  // before its first frame: the copy is made for it
    engine::Object* copy = spawner->Spawned();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, crate);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_FALSE(crate->ActiveSelf()) << "the template stays a template";
    EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(4, 2, 0));
    // Start-up runs here, after the early activation, and must not make a second copy over the
    // first.
    Frames(1);
    EXPECT_EQ(spawner->Spawned(), copy) << "the first frame keeps the copy it has";

    // The copy is only hidden, not destroyed, so the pointer stays good and a respawn shows the
    // same object again.
    spawner->OnDeactivate(0);
    EXPECT_FALSE(copy->ActiveSelf());
    spawner->OnActivate(0);
    EXPECT_FALSE(copy->ActiveSelf()) << "spawned once already, and no respawn";
    spawner->allowRespawn = true;
    // Moved while the copy is hidden, so the old place and the new one cannot be confused.
    spot->GetTransform().SetPosition({-1, 0, 3});
    spawner->OnActivate(0);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(-1, 0, 3)) << "where the spot is now";
    EXPECT_FALSE(crate->ActiveSelf());

    engine::LogCapture log;
    auto* empty = world.CreateObject("EmptySpawner")->AddComponent<TavoSpawnObjectTrigger>();
    // Nothing to copy: a log line naming the spawner, and Spawned stays null.
    empty->OnActivate(0);
    EXPECT_TRUE(log.Contains("EmptySpawner: TavoSpawnObjectTrigger has no object to spawn"));
    EXPECT_FALSE(empty->Spawned());
}

// A gate and its target marker under one parent, moved by a lever: from local y = 0 to 4 in 2 s,
// turning from 170 to 190 degrees. Fields are set before the first frame, and the tests change
// only what they need.
class MoverTest : public ActuatorsTest {
  protected:
    void SetUp() override {
        ActuatorsTest::SetUp();
        world.GetTime().SetFixedDeltaTime(kFrame);  // one physics step a frame
        engine::Object* room = world.CreateObject("Room");
        // The parent stands away from the origin, so mixing up local and world positions would
        // throw the gate 100 units off.
        room->GetTransform().SetPosition({100, 0, 0});
        gate = world.CreateObject("Gate", room);
        gate->GetTransform().SetLocalPosition({0, 0, 0});
        // The same half turn about Y stored with the opposite sign: a component-wise blend of the
        // two would pass through zero.
        gate->GetTransform().SetLocalRotation(engine::AngleAxis(170, engine::kUp));
        marker = world.CreateObject("GateOpen", room);
        marker->GetTransform().SetLocalPosition({0, 4, 0});
        marker->GetTransform().SetLocalRotation(-engine::AngleAxis(190, engine::kUp));
        mover = world.CreateObject("Lever")->AddComponent<TavoObjectMoverTrigger>();
        mover->objectToMove = gate;
        mover->moveTarget = marker;
        mover->movementTime = 2;
        mover->triggerID = 9;
        mover->target = {Receiver("Lamp")};
        mover->targetID = {90};
        // The mover starts up here, with all fields in place, and switches the marker off.
        Frames(1);
    }
    engine::Object* gate = nullptr;
    engine::Object* marker = nullptr;
    TavoObjectMoverTrigger* mover = nullptr;
};

TEST_F(MoverTest, ReachesItsEndInItsTimeSendsOnceAndSnapsBack) {
    EXPECT_FALSE(marker->ActiveSelf()) << "the marker is switched off";
    mover->OnActivate(8);
    Seconds(0.5f);
    EXPECT_EQ(gate->GetTransform().LocalPosition(), glm::vec3(0, 0, 0)) << "another id";

    mover->OnActivate(9);
    Seconds(1.0f);
    // 1 s of 2 s over 4 units is y = 2; the tolerance covers a frame more or less.
    EXPECT_NEAR(gate->GetTransform().LocalPosition().y, 2.0f, 0.1f) << "half way after 1 s";
    // The middle of 170 and 190 is 180 degrees; turning the long way round would have the gate
    // facing 0 here.
    EXPECT_NEAR(engine::Angle(gate->GetTransform().LocalRotation(), engine::AngleAxis(180, engine::kUp)),
                0.0f, 1.0f)
        << "turning the short way, through 180";
    // A blend that is not brought back to unit length would also scale or skew the gate.
    EXPECT_NEAR(glm::length(gate->GetTransform().LocalRotation()), 1.0f, 1e-4f);
    EXPECT_TRUE(Take().empty());
    Seconds(1.0f);
    EXPECT_FALSE(mover->IsMoving()) << "done at 2 s";
    EXPECT_EQ(Take().size(), 1u) << "one end message";
    EXPECT_EQ(gate->GetTransform().LocalPosition(), glm::vec3(0, 0, 0)) << "resetAtEnd: back to the start";

    // canReactivate was left alone, so a finished run cannot be started again, even with the right
    // id.
    mover->OnActivate(9);
    Seconds(0.5f);
    EXPECT_EQ(gate->GetTransform().LocalPosition(), glm::vec3(0, 0, 0)) << "one run only";
}

TEST_F(MoverTest, HoldsItsEndPoseAndStopsWhereItIsOnDeactivate) {
    mover->resetAtEnd = false;
    mover->canReactivate = true;
    mover->OnActivate(9);
    Seconds(0.5f);
    mover->OnDeactivate(9);
    // 0.5 s of 2 s is a quarter of 4 units, so the gate stops near y = 1. The exact height is kept
    // to show that it does not creep afterwards.
    const float stopped = gate->GetTransform().LocalPosition().y;
    Seconds(0.5f);
    EXPECT_EQ(gate->GetTransform().LocalPosition().y, stopped);
    EXPECT_NEAR(stopped, 1.0f, 0.1f);
    mover->OnActivate(9);  // again from the start, as it may
    Seconds(2.1f);
    EXPECT_NEAR(gate->GetTransform().LocalPosition().y, 4.0f, 1e-4f) << "held at the end";
    // Two runs were started but one message came: the run that was stopped half way sends none.
    EXPECT_EQ(Take().size(), 1u);
}

TEST_F(MoverTest, ATimeOfZeroFinishesInOneStepWithoutNaN) {
    // Dividing elapsed time by this would be 0/0, so the mover has to go straight to its end.
    mover->movementTime = 0;
    mover->resetAtEnd = false;
    mover->OnActivate(9);
    // No frame has run since the activation: pose, end message and stop all happen inside the
    // call.
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_EQ(gate->GetTransform().LocalPosition(), glm::vec3(0, 4, 0));
    EXPECT_EQ(Take().size(), 1u);
}

TEST_F(ActuatorsTest, ScalerRestartsDuringARunOnlyWhenAskedAndZeroTimeEndsAtOnce) {
    world.GetTime().SetFixedDeltaTime(kFrame);
    engine::Object* bridge = world.CreateObject("Bridge");
    auto* scaler = world.CreateObject("Lever")->AddComponent<TavoObjectScalerTrigger>();
    scaler->objectToScale = bridge;
    scaler->scaleTime = 1;
    scaler->resetAtEnd = false;
    // Y keeps its 1 throughout, which separates an axis left alone from one scaled to the curve's
    // 0 at the start.
    scaler->applyToY = false;
    scaler->OnActivate(0);
    EXPECT_EQ(bridge->GetTransform().LocalScale(), glm::vec3(0, 1, 0)) << "the start applied at once";
    Seconds(0.5f);
    // Half way through a run of 1 s the scale is 0.5; a restart would have put it back to 0.
    scaler->OnActivate(0);
    EXPECT_NEAR(bridge->GetTransform().LocalScale().x, 0.5f, 0.05f) << "ignored while running";
    scaler->restartOnAcivate = true;
    scaler->OnActivate(0);
    EXPECT_EQ(bridge->GetTransform().LocalScale().x, 0.0f) << "restarted";
    // With this set, deactivation no longer cuts the run short: the bridge goes on to full scale
    // within the 1 s counted from the restart.
    scaler->forceCompletion = true;
    scaler->OnDeactivate(0);
    Seconds(1.1f);
    EXPECT_EQ(bridge->GetTransform().LocalScale(), glm::vec3(1, 1, 1)) << "forced to finish";

    // The run above is complete, so without this the next activation would be refused.
    scaler->canReactivate = true;
    scaler->scaleTime = 0;
    // Runs from 1 to 3, so the final scale must come from the curve's end and cannot be left over
    // from the earlier run, which ended at 1.
    scaler->scaleCurve = engine::Curve::Linear(0, 1, 1, 3);
    scaler->OnActivate(0);
    Frames(1);
    EXPECT_FALSE(scaler->IsScaling());
    EXPECT_EQ(bridge->GetTransform().LocalScale().x, 3.0f);
}

// A floor switch with its button mesh as a child and a gate listening for id 12. Presses come in
// as OpenGiftBox; the button's height, the collider and the messages sent show its state.
class SwitchMetalTest : public ActuatorsTest {
  protected:
    void SetUp() override {
        ActuatorsTest::SetUp();
        world.AddSystem<engine::PhysicsSystem>(world);
        engine::Object* root = world.CreateObject("SwitchMetal");
        // Kept inactive until the mesh, the target and the id are in place, so the component does
        // not start up half built.
        root->SetActive(false);
        root->GetTransform().SetPosition({0, 2, 0});
        root->GetTransform().SetLocalScale({2, 0.5f, 2});  // the sink is in world units all the same
        collider = root->AddComponent<engine::BoxCollider>();
        button = world.CreateObject("Button_Mesh", root);
        button->GetTransform().SetLocalPosition({0, 1, 0});
        sw = root->AddComponent<TavoSwitchMetal>();
        sw->target = {Receiver("Gate")};
        sw->targetID = {12};
        root->SetActive(true);
        Frames(1);
    }
    // World height, because the root is scaled and a local height would not show how far the
    // button really sinks.
    float ButtonY() const { return button->GetTransform().Position().y; }

    engine::BoxCollider* collider = nullptr;
    engine::Object* button = nullptr;
    TavoSwitchMetal* sw = nullptr;
};

TEST_F(SwitchMetalTest, ALandingSinksItOnceSendsOnceAndItPopsUpFiveSecondsLater) {
    const float rest = ButtonY();
    // The root's 2 plus the mesh's local 1 scaled by 0.5.
    EXPECT_FLOAT_EQ(rest, 2.5f);
    sw->GetObject().SendMessage("OpenGiftBox");
    // 0.7 in world units; taken as a local distance under the 0.5 scale, the drop would be only
    // 0.35.
    EXPECT_NEAR(ButtonY(), rest - 0.7f, 1e-5f);
    EXPECT_FALSE(collider->Enabled());
    // The second landing must not sink the button again, send again or start the wait anew.
    sw->GetObject().SendMessage("OpenGiftBox");  // landing on it while sunk
    EXPECT_EQ(Take(), (std::vector<Received>{{Frame(), "Gate", "OnActivate", 12}})) << "exactly one";
    // 4.9 s and 5.1 s bracket the 5 s wait, so both an early and a late pop-up would be caught.
    Seconds(4.9f);
    EXPECT_FALSE(sw->IsReady());
    Seconds(0.2f);
    EXPECT_TRUE(sw->IsReady()) << "up again after 5 s";
    EXPECT_NEAR(ButtonY(), rest, 1e-5f);
    EXPECT_TRUE(collider->Enabled());
    EXPECT_TRUE(Take().empty()) << "no pop-up message by default";
}

TEST_F(SwitchMetalTest, NeverClimbsHoweverPressesPopsAndTimersInterleave) {
    const float rest = ButtonY();
    sw->OpenGiftBox();
    Seconds(2.0f);
    // Activation raises a sunk switch whatever its id, and ends the wait of the press that sank
    // it.
    sw->OnActivate(77);  // popped early by the level, any id
    EXPECT_NEAR(ButtonY(), rest, 1e-5f);
    // A rise added to a button that is already up would lift it 0.7 above its rest each time.
    sw->ResetTrigger();  // already up: nothing
    sw->OnActivate(0);
    EXPECT_NEAR(ButtonY(), rest, 1e-5f) << "no climb";
    Seconds(1.0f);
    // Pressed at 0 s, popped at 2 s, pressed again at 3 s. The check at 5.5 s lies past the first
    // press's 5 s mark, and the one at 8.1 s just past the second's 8 s, so only the second timer
    // may raise the button.
    sw->OpenGiftBox();  // the second press, 3 s in
    Seconds(2.5f);      // the first press's timer would have fired here
    EXPECT_FALSE(sw->IsReady()) << "the first press's timer was cancelled by the pop-up";
    Seconds(2.6f);
    EXPECT_TRUE(sw->IsReady());
    EXPECT_NEAR(ButtonY(), rest, 1e-5f);
    EXPECT_EQ(Take().size(), 2u) << "one message per press";

    // Deactivation sinks the button like a press but tells the targets nothing, again for any id.
    sw->OnDeactivate(5);
    EXPECT_NEAR(ButtonY(), rest - 0.7f, 1e-5f) << "sunk by the level";
    EXPECT_TRUE(Take().empty()) << "without sending";
    sw->OnDeactivate(5);
    EXPECT_NEAR(ButtonY(), rest - 0.7f, 1e-5f) << "no sinking further";
}

// A block with edges of 8 that tips over its edges as its carrier is dragged along z, so 8 units
// of travel are one face. Its roll messages go to one receiver with id 4.
class TumblerTest : public ActuatorsTest {
  protected:
    void SetUp() override {
        ActuatorsTest::SetUp();
        world.AddSystem<engine::PhysicsSystem>(world);
        world.GetTime().SetFixedDeltaTime(0.02f);
        carrier = world.CreateObject("Carrier");
        engine::Object* cube = world.CreateObject("Tumbler");
        // Inactive while it is put together, so that the tumbler starts up with its carrier, body
        // and curve already set.
        cube->SetActive(false);
        cube->AddComponent<engine::BoxCollider>()->size = {8, 8, 8};
        body = cube->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        tumbler = cube->AddComponent<TavoTumbler>();
        tumbler->parentTransform = carrier;
        tumbler->messageTargetOnRoll = Receiver("Thud");
        tumbler->triggerID = 4;
        // The lift over one face: none when flat, full on the edge half way, none on the next
        // face. Looping both ways repeats it for every face.
        tumbler->heightCurve = engine::Curve({{0, 0}, {0.5f, 1}, {1, 0}});
        tumbler->heightCurve.postWrap = tumbler->heightCurve.preWrap = engine::WrapMode::Loop;
        cube->SetActive(true);
    }
    // Drags the carrier forward to z, a little each physics step.
    void DragTo(float z) {
        // Adding 0.1 over and over ends a hair beside z in floats; the small margin avoids an
        // extra step for the remainder. A z behind the carrier moves nothing, so calls have to go
        // forward.
        while (carrier->GetTransform().Position().z < z - 1e-4f) {
            glm::vec3 p = carrier->GetTransform().Position();
            p.z = std::min(z, p.z + 0.1f);
            carrier->GetTransform().SetPosition(p);
            world.Step(0.02f);
        }
        // One more step with the carrier at rest, so the body has followed the last move before it
        // is measured.
        world.Step(0.02f);
    }
    engine::Object* carrier = nullptr;
    engine::Rigidbody* body = nullptr;
    TavoTumbler* tumbler = nullptr;
};

TEST_F(TumblerTest, OneFaceTippedIsOneRollMessageAndItRearmsPastTheMiddleOfTheNext) {
    DragTo(4.0f);
    EXPECT_TRUE(Take().empty());
    // Half a face along, the middle stands half a diagonal above the floor, the root of 32 or
    // 5.66, instead of half an edge, 4. The body has risen by 1.66.
    EXPECT_NEAR(body->Position().y, std::sqrt(32.0f) - 4.0f, 0.05f) << "balanced on its edge";
    EXPECT_NEAR(engine::Angle(body->Rotation(), engine::AngleAxis(45, engine::kRight)), 0.0f, 0.5f);
    DragTo(8.0f);
    auto rolls = Take();
    ASSERT_EQ(rolls.size(), 1u) << "one face, one message";
    EXPECT_EQ(rolls[0].id, 4);
    EXPECT_NEAR(body->Position().y, 0.0f, 0.05f) << "flat on the next face";
    // 3 units into the second face, whose middle is at 12: the message of the first face must not
    // repeat.
    DragTo(11.0f);
    EXPECT_TRUE(Take().empty()) << "not yet past the middle of the next face";
    // Passes the middle at 12, which re-arms the message, and ends at 16, where the second face is
    // complete.
    DragTo(16.0f);
    EXPECT_EQ(Take().size(), 1u) << "re-armed at the middle, sent at the end";
}

TEST_F(TumblerTest, ACubeOfNoSizeRidesAlongWithoutTippingOrNaN) {
    // Travel measured in faces would be divided by zero here; the block is to follow its carrier
    // without turning.
    tumbler->size = 0;
    DragTo(3.0f);
    EXPECT_TRUE(Take().empty());
    EXPECT_NEAR(body->Position().z, 3.0f, 1e-4f);
    EXPECT_FALSE(std::isnan(body->Rotation().w));
    EXPECT_NEAR(engine::Angle(body->Rotation(), engine::kIdentity), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace game::test
