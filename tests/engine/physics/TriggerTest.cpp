// Trigger enter / stay / exit: sequences, switching things off inside, and who hears about it.
#include <functional>

#include "tests/engine/physics/PhysicsTestWorld.h"

namespace physics_test {
namespace {

using Strings = std::vector<std::string>;

// Moves a kinematic visitor in and out of a still trigger zone and checks what a Recorder on
// either side hears. In and Out only write the visitor's transform; the events come with the next
// step, and Take hands them over and empties the log so that the following step can be judged
// alone. The table of sequences runs through one shared test body, which makes a change, steps
// once and compares both logs. The remaining tests build scenes the table can't express, such as
// compound bodies, sleeping bodies and several visitors at once.
class TriggerTest : public PhysicsTest {
  public:
    Object* zone = nullptr;
    Object* visitor = nullptr;
    Recorder* zoneLog = nullptr;
    Recorder* visitorLog = nullptr;

    // The zone spans -1 to 1 in x and z and 0 to 2 in y. The visitor is kinematic so that gravity
    // leaves it where In and Out put it. No step is taken here, so a test can still change the
    // scene before the first one.
    void SetUp() override {
        zone = Box({0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, "Zone");
        zone->GetComponent<BoxCollider>()->isTrigger = true;
        zoneLog = zone->AddComponent<Recorder>();
        visitor = Box({5.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, "Visitor");
        visitor->AddComponent<Rigidbody>()->isKinematic = true;
        visitorLog = visitor->AddComponent<Recorder>();
    }
    // Events of one step, then forgotten.
    Strings Take(Recorder* r) {
        Strings out;
        // The swap leaves the recorder with an empty list.
        out.swap(r->events);
        return out;
    }
    // Half a metre wide at x = 0.3, the visitor spans 0.05 to 0.55 and lies wholly inside the
    // zone.
    void In() { visitor->GetTransform().SetPosition({0.3f, 1.0f, 0.0f}); }
    void Out() { visitor->GetTransform().SetPosition({5.0f, 1.0f, 0.0f}); }
};

// The change in before is made first, then one step runs, then both lists are compared in full, so
// an extra event fails as surely as a missing one.
struct Step {
    std::function<void(TriggerTest&)> before;  // done between frames
    Strings zone;                              // what the zone hears in the next step
    Strings visitor;                           // what the visitor hears
};

// Steps build on one another in the same world, so a later one relies on where the earlier ones
// left the visitor.
struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const Sequence& c, std::ostream* os) {
    *os << c.name;
}

// Fills before when a step changes nothing, since calling an empty std::function throws.
void Nothing(TriggerTest&) {}

// The last letter is the object named in the event, not the one that hears it: the V lists belong
// in the zone column and the Z lists in the visitor column.
const Strings kEnterV{"enter:Visitor"}, kStayV{"stay:Visitor"}, kExitV{"exit:Visitor"};
const Strings kEnterZ{"enter:Zone"}, kStayZ{"stay:Zone"}, kExitZ{"exit:Zone"};

class TriggerSequenceTest : public TriggerTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(TriggerSequenceTest, DeliversToBothSides) {
    const Sequence& sequence = GetParam();
    // A sequence may destroy the visitor. The Ref then gives null, where the plain visitorLog
    // pointer would dangle.
    Ref<Recorder> visitorRef(visitorLog);
    // Starts with the visitor outside. The logs are not emptied after this step, so an event sent
    // too early would show up in the first comparison.
    StepPhysics();
    int index = 0;
    for (const Step& step : sequence.steps) {
        step.before(*this);
        StepPhysics();
        EXPECT_EQ(Take(zoneLog), step.zone) << sequence.name << " step " << index;
        // A destroyed visitor's log is gone with it.
        if (Recorder* log = visitorRef.Get()) {
            EXPECT_EQ(Take(log), step.visitor) << sequence.name << " step " << index;
        }
        ++index;
    }
}

// The visitor column depends on what was switched off. With only its collider off, its recorder
// still hears the exit; with the whole object inactive or destroyed, only the zone hears it.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TriggerSequenceTest,
    ::testing::Values(
        Sequence{"TeleportInStayLeave",
                 {{[](TriggerTest& t) { t.In(); }, kEnterV, kEnterZ},
                  {Nothing, kStayV, kStayZ},
                  {Nothing, kStayV, kStayZ},
                  {[](TriggerTest& t) { t.Out(); }, kExitV, kExitZ},
                  {Nothing, {}, {}}}},
        Sequence{"KinematicMoveIn",
                 {{[](TriggerTest& t) {
                       // The move is carried out within the step, and the enter must come in that
                       // same step, not one later.
                       t.visitor->GetComponent<Rigidbody>()->MovePosition({-0.5f, 1.0f, 0.0f});
                   },
                   kEnterV, kEnterZ},
                  {Nothing, kStayV, kStayZ}}},
        Sequence{
            "ZoneColliderSwitchedOffInside",
            {{[](TriggerTest& t) { t.In(); }, kEnterV, kEnterZ},
             {[](TriggerTest& t) { t.zone->GetComponent<Collider>()->SetEnabled(false); }, kExitV, kExitZ},
             {Nothing, {}, {}},
             {[](TriggerTest& t) { t.zone->GetComponent<Collider>()->SetEnabled(true); }, kEnterV, kEnterZ}}},
        Sequence{"OffAndOnBetweenTwoStepsIsReportedAfresh",
                 {{[](TriggerTest& t) { t.In(); }, kEnterV, kEnterZ},
                  {[](TriggerTest& t) {
                       // By the next step the zone is active again and the two overlap as before.
                       // The break must still be reported, as an exit followed by an enter, rather
                       // than pass as a stay.
                       t.zone->SetActive(false);
                       t.zone->SetActive(true);
                   },
                   Strings{"exit:Visitor", "enter:Visitor"}, Strings{"exit:Zone", "enter:Zone"}}}},
        Sequence{"VisitorDeactivatedInside",
                 {{[](TriggerTest& t) { t.In(); }, kEnterV, kEnterZ},
                  {[](TriggerTest& t) { t.visitor->SetActive(false); }, kExitV, {}},
                  {Nothing, {}, {}},
                  {[](TriggerTest& t) { t.visitor->SetActive(true); }, kEnterV, kEnterZ}}},
        Sequence{"VisitorColliderSwitchedOffInside",
                 {{[](TriggerTest& t) { t.In(); }, kEnterV, kEnterZ},
                  {[](TriggerTest& t) { t.visitor->GetComponent<Collider>()->SetEnabled(false); }, kExitV,
                   kExitZ}}},
        Sequence{"VisitorDestroyedInside",
                 {{[](TriggerTest& t) { t.In(); }, kEnterV, kEnterZ},
                  {[](TriggerTest& t) { t.world.Destroy(t.visitor); }, kExitV, {}},
                  {Nothing, {}, {}}}},
        Sequence{"DisabledReceiverHearsNothing",
                 {{[](TriggerTest& t) {
                       // Disabling the recorder silences the zone's side only; the overlap is
                       // still tracked. Switched on again, the recorder hears a stay and not a
                       // late enter.
                       t.zoneLog->SetEnabled(false);
                       t.In();
                   },
                   {},
                   kEnterZ},
                  {[](TriggerTest& t) { t.zoneLog->SetEnabled(true); }, kStayV, kStayZ}}}),
    [](const auto& info) { return info.param.name; });

// A pickup that removes itself when touched: the toucher still hears the exit, before the
// pickup's memory goes at the end of the frame.
class DestroyOnEnter : public Component {
    ENGINE_COMPONENT(DestroyOnEnter, Component)
  public:
    // Runs while events are being delivered, so the object must remain usable until the visitor
    // has heard its exit.
    void OnTriggerEnter(Collider&) override { GetWorld().Destroy(&GetObject()); }
};

TEST_F(TriggerTest, SomethingDestroyedInItsOwnEnterCallbackStillEndsWithAnExit) {
    zone->AddComponent<DestroyOnEnter>();
    In();
    StepPhysics();
    // Both events arrive within one step, in this order. From here on zoneLog must not be touched,
    // because it belonged to the destroyed zone.
    EXPECT_EQ(Take(visitorLog), (Strings{"enter:Zone", "exit:Zone"}));
    StepPhysics(2);
    EXPECT_TRUE(visitorLog->events.empty());
    // No pair may be left behind for an object that is gone.
    EXPECT_EQ(physics->TriggerPairCount(), 0);
}

TEST_F(TriggerTest, BodyObjectHearsAboutItsChildrensTriggersToo) {
    Object* body = world.CreateObject("Body");
    body->GetTransform().SetPosition({5.0f, 1.0f, 3.0f});
    body->AddComponent<Rigidbody>()->isKinematic = true;
    auto* bodyLog = body->AddComponent<Recorder>();
    // The collider is on the child and the Rigidbody on the parent. Both recorders must hear the
    // enter, and exactly once.
    Object* part = world.CreateObject("Part", body);
    part->AddComponent<SphereCollider>()->radius = 0.3f;
    auto* partLog = part->AddComponent<Recorder>();
    body->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    StepPhysics();
    EXPECT_EQ(bodyLog->events, Strings{"enter:Zone"});
    EXPECT_EQ(partLog->events, Strings{"enter:Zone"});
    EXPECT_EQ(part->GetComponent<Collider>()->AttachedRigidbody(), body->GetComponent<Rigidbody>());
}

TEST_F(TriggerTest, TriggersMeetTriggersAndCapsulesButNeverTwoStillColliders) {
    // Two triggers, one on a moving body.
    visitor->GetComponent<Collider>()->isTrigger = true;
    // A still box inside the still zone: neither has moved, so they never meet.
    Box({0.0f, 1.0f, 0.5f}, {0.2f, 0.2f, 0.2f}, "Still");
    CharacterCapsule* capsule = Capsule({-3.0f, 0.0f, 0.0f});
    // Without gravity the Walker leaves the capsule where Teleport puts it.
    WalkerOf(capsule).gravity = 0.0f;
    auto* capsuleLog = capsule->GetObject().AddComponent<Recorder>();
    In();
    capsule->Teleport({0.0f, 0.0f, -0.3f});
    StepPhysics();
    // The visitor was created before the capsule, so it comes first. The exact list also shows
    // that the still box, though inside the zone, was not reported.
    EXPECT_EQ(Take(zoneLog), (Strings{"enter:Visitor", "enter:Player"}));
    EXPECT_EQ(Take(visitorLog), (Strings{"enter:Zone", "enter:Player"}));
    EXPECT_EQ(Take(capsuleLog), (Strings{"enter:Zone", "enter:Visitor"}));

    // Moved once, a collider without a body meets still ones from then on.
    Object* moved = Box({10.0f, 1.0f, 0.0f}, {0.2f, 0.2f, 0.2f}, "Moved");
    // Lets the new box be seen at its first place, so that the write below counts as a move.
    StepPhysics();
    // Throws away the stays of that step, so only events of the last step are counted.
    Take(zoneLog);
    moved->GetTransform().SetPosition({0.0f, 1.0f, 0.6f});
    StepPhysics();
    EXPECT_EQ(zoneLog->Count("enter:Moved"), 1);
    EXPECT_EQ(zoneLog->Count("enter:Still") + zoneLog->Count("stay:Still"), 0);
}

TEST_F(TriggerTest, ASleepingBodyInsideKeepsStaying) {
    Ground();
    Object* crate = Box({0.0f, 0.3f, 0.0f}, {0.5f, 0.5f, 0.5f}, "Crate");
    auto* body = crate->AddComponent<Rigidbody>();
    // Four seconds, enough for the crate to drop its 0.05 m and fall asleep.
    StepPhysics(200);
    // Must hold before going on: with the crate awake, the count below would prove nothing about
    // sleeping bodies.
    ASSERT_TRUE(body->IsSleeping());
    zoneLog->events.clear();
    StepPhysics(10);
    // One stay for each of the ten steps, though the crate no longer moves.
    EXPECT_EQ(zoneLog->Count("stay:Crate"), 10);
}

TEST_F(TriggerTest, EventsComeInCreationOrderWhateverTheGeometry) {
    std::vector<Object*> visitors;
    const char* names[] = {"V0", "V1", "V2", "V3", "V4", "V5"};
    for (int i = 0; i < 6; ++i) {
        Object* v = Box({20.0f + i, 1.0f, 0.0f}, {0.2f, 0.2f, 0.2f}, names[i]);
        v->AddComponent<Rigidbody>()->isKinematic = true;
        visitors.push_back(v);
    }
    // Steps once with all six outside, so that their enters fall together in the next step.
    StepPhysics();
    // Enter in reverse spatial order.
    for (int i = 0; i < 6; ++i)
        visitors[static_cast<size_t>(i)]->GetTransform().SetPosition({0.8f - 0.3f * i, 1.0f, 0.0f});
    // The boxes now stand from x = 0.8 down to -0.7, all inside the zone and 0.1 clear of one
    // another. V5 is leftmost, so a result sorted by place along X would come out reversed.
    StepPhysics();
    EXPECT_EQ(zoneLog->events,
              (Strings{"enter:V0", "enter:V1", "enter:V2", "enter:V3", "enter:V4", "enter:V5"}));
}

}  // namespace
}  // namespace physics_test
