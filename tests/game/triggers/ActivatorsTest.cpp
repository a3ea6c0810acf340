// The three activators and the proximity volume that wakes enemies.
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/triggers/TavoBehaviourActivatorTrigger.h"
#include "game/triggers/TavoColliderActivatorTrigger.h"
#include "game/triggers/TavoObjectActivator.h"
#include "game/triggers/TavoPlayerIsClose.h"
#include "tests/game/triggers/EffectRecorder.h"
#include "tests/game/triggers/TriggerTestSupport.h"

namespace game::test {
namespace {

// Checks the components that switch objects, behaviours and colliders on trigger messages, and the
// volume that reports the heroine to its parent. Each activator is set up by its fields, runs one
// frame so that its starting state is applied, and is then sent activations with matching and
// foreign ids. What counts is the state of the target afterwards, the effects recorded, or the log
// when there is no target. The proximity test needs the physics system and moves bodies in and out
// of a trigger box, counting the messages with a small listener component.
class ActivatorsTest : public TriggerTest {
  protected:
    EffectRecorder effects;
};

TEST_F(ActivatorsTest, ObjectActivatorHidesItsTargetAtStartThenTogglesItOnItsId) {
    engine::Object* bridge = world.CreateObject("Bridge");
    auto* activator = world.CreateObject("Switch")->AddComponent<TavoObjectActivator>();
    activator->targetObject = bridge;
    activator->triggerID = 5;
    activator->onActivate = activationEnum::enable;
    activator->onDeactivate = activationEnum::disable;
    activator->targetStarts = activationEnum::disable;
    // The starting state is applied in this frame, not when the fields are set.
    Frames(1);
    EXPECT_FALSE(bridge->ActiveSelf()) << "hidden from the first frame";

    struct Case {
        const char* message;
        int32_t id;
        bool expected;
    };
    // The cases build on each other: id 5 shows the bridge, 6 leaves it shown, 5 hides it, 4
    // leaves it hidden, 5 shows it again. A foreign id is therefore tried in both states.
    for (const Case& c :
         {Case{"OnActivate", 5, true}, Case{"OnDeactivate", 6, true}, Case{"OnDeactivate", 5, false},
          Case{"OnActivate", 4, false}, Case{"OnActivate", 5, true}}) {
        // Sent by name through the object, as the level does it, so the message's registration is
        // tested along with the method.
        activator->GetObject().SendMessage(c.message, c.id);
        EXPECT_EQ(bridge->ActiveSelf(), c.expected) << c.message << " " << c.id;
    }
}

TEST_F(ActivatorsTest, ObjectActivatorPlaysItsEffectAtTheTargetButNotForWhatIsAlreadyOff) {
    engine::Object* wall = world.CreateObject("Wall");
    wall->GetTransform().SetPosition({3, 1, 2});
    auto* activator = world.CreateObject("Switch")->AddComponent<TavoObjectActivator>();
    activator->targetObject = wall;
    // Here activation is what hides the wall, so the effect belongs to the disappearance.
    activator->onActivate = activationEnum::disable;
    activator->activationEffect = "Puff";
    Frames(1);
    activator->OnActivate(0);
    EXPECT_FALSE(wall->ActiveSelf());
    ASSERT_EQ(effects.played.size(), 1u) << "the wall goes in a puff";
    EXPECT_EQ(effects.played[0].name, "Puff");
    // The effect plays where the wall stood, not at the switch, which was left where it was
    // created.
    EXPECT_EQ(effects.played[0].position, glm::vec3(3, 1, 2));

    // The wall is already inactive, so the call changes nothing and the effect must stay away.
    activator->OnActivate(0);
    EXPECT_EQ(effects.played.size(), 1u) << "no puff for a wall already gone";
}

TEST_F(ActivatorsTest, BehaviourAndColliderActivatorsSwitchTheirComponents) {
    world.AddSystem<engine::PhysicsSystem>(world);
    engine::Object* door = world.CreateObject("Door");
    auto* collider = door->AddComponent<engine::BoxCollider>();
    auto* brain = door->AddComponent<Recorder>();
    auto* forCollider = world.CreateObject("A")->AddComponent<TavoColliderActivatorTrigger>();
    forCollider->targetCollider = collider;
    forCollider->targetStarts = activationTypeEnum::disable;
    forCollider->onActivate = activationTypeEnum::enable;
    // This one leaves targetStarts and onActivate unset, which makes it the control: neither the
    // first frame nor a matching activation may touch the brain.
    auto* forBrain = world.CreateObject("B")->AddComponent<TavoBehaviourActivatorTrigger>();
    forBrain->targetBehaviour = brain;
    forBrain->triggerID = 2;
    forBrain->onDeactivate = activationTypeEnum::disable;
    Frames(1);
    EXPECT_FALSE(collider->Enabled()) << "switched off at the start";
    EXPECT_TRUE(brain->Enabled()) << "none leaves it as it is";
    forCollider->OnActivate(0);
    forBrain->OnActivate(2);  // onActivate none: nothing
    EXPECT_TRUE(collider->Enabled());
    EXPECT_TRUE(brain->Enabled());
    // Id 1 against the trigger's 2, tried first, while the brain is still on and a wrong match
    // would show.
    forBrain->OnDeactivate(1);
    EXPECT_TRUE(brain->Enabled()) << "another id";
    forBrain->OnDeactivate(2);
    EXPECT_FALSE(brain->Enabled());
}

TEST_F(ActivatorsTest, ActivatorsWithoutATargetSayWhichAndDoNothingElse) {
    // Capturing starts before the first frame, so that a complaint made at the start would be
    // caught as well.
    engine::LogCapture log;
    auto* objects = world.CreateObject("LeverA")->AddComponent<TavoObjectActivator>();
    objects->onActivate = activationEnum::enable;
    auto* behaviours = world.CreateObject("LeverB")->AddComponent<TavoBehaviourActivatorTrigger>();
    behaviours->onActivate = activationTypeEnum::enable;
    auto* colliders = world.CreateObject("LeverC")->AddComponent<TavoColliderActivatorTrigger>();
    colliders->onActivate = activationTypeEnum::disable;
    Frames(1);
    EXPECT_TRUE(log.Lines().empty()) << "targetStarts none asks nothing of the target";
    // Each has an action set for activation, so the missing target is the only reason left for
    // doing nothing. The message names the object, which is how a level builder finds the lever.
    objects->OnActivate(0);
    behaviours->OnActivate(0);
    colliders->OnActivate(0);
    EXPECT_TRUE(log.Contains("LeverA does not have a target object to enable or disable"));
    EXPECT_TRUE(log.Contains("LeverB does not have a target behaviour to enable or disable"));
    EXPECT_TRUE(log.Contains("LeverC does not have a target collider to enable or disable"));
}

// Counts what a ground enemy would hear from its proximity volume.
class Listener : public engine::Component {
    ENGINE_COMPONENT(Listener, engine::Component)
  public:
    int close = 0;
    int notClose = 0;
    void PlayerIsClose() { ++close; }
    void PlayerIsNotClose() { ++notClose; }
    // Binds the message names to the counters; the volume knows nothing of this class and reaches
    // it by name alone.
    static void Describe(engine::TypeBuilder<Listener>& t) {
        t.Message("PlayerIsClose", &Listener::PlayerIsClose);
        t.Message("PlayerIsNotClose", &Listener::PlayerIsNotClose);
    }
};

TEST_F(ActivatorsTest, ProximityVolumeTellsItsParentEveryStepTheHeroineIsInsideAndWhenSheLeaves) {
    world.AddSystem<engine::PhysicsSystem>(world);
    engine::Object* enemy = world.CreateObject("Enemy");
    auto* listener = enemy->AddComponent<Listener>();
    // The volume is a child of the enemy while the listener sits on the enemy itself, so the
    // messages have to go to the parent to be counted.
    engine::Object* volume = world.CreateObject("Proximity", enemy);
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // Reaches 3 units from its middle along x and z: a body at x = 1 is inside, one at x = 20 well
    // out.
    box->size = {6, 2, 6};
    volume->AddComponent<TavoPlayerIsClose>();

    // Makes a kinematic body parked outside the volume. The player and the crate differ in name
    // and tag only, so any difference in the counts comes from those.
    auto mover = [&](const char* name, const char* tag) {
        engine::Object* o = world.CreateObject(name);
        o->SetTag(tag);
        o->GetTransform().SetPosition({20, 0, 0});
        o->AddComponent<engine::BoxCollider>();
        o->AddComponent<engine::Rigidbody>()->isKinematic = true;
        return o;
    };
    engine::Object* player = mover("Player", "Player");
    engine::Object* crate = mover("Crate", "Untagged");
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    };
    steps(3);
    // The crate goes to the very middle of the volume and stays there, so it is also inside while
    // the player comes and goes.
    crate->GetTransform().SetPosition({0, 0, 0});
    steps(5);
    EXPECT_EQ(listener->close, 0) << "only the heroine counts";
    player->GetTransform().SetPosition({1, 0, 0});
    steps(10);
    // One step of slack for the step in which the overlap is first noticed.
    EXPECT_NEAR(listener->close, 10, 1) << "once per physics step inside";
    EXPECT_EQ(listener->notClose, 0);
    player->GetTransform().SetPosition({20, 0, 0});
    steps(5);
    EXPECT_EQ(listener->notClose, 1);
    // Five more steps have run outside; had the messages gone on, the count would be near 15.
    EXPECT_NEAR(listener->close, 10, 1) << "nothing more once she has gone";
}

}  // namespace
}  // namespace game::test
