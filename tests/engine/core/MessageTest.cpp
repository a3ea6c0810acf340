// Named messages: reach, argument kinds, what receives and what does not, errors, routines started
// by messages, and the nesting cap.
#include <gtest/gtest.h>

#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

// Sends named messages to objects and checks which components answer, in what order and what is
// logged. Each component type ties message names to methods in Describe, and a send looks the name
// up on the components it reaches and calls the handler if the argument fits. Handlers write to
// the shared event record, which the tests read and empty through TakeEvents, while errors are
// counted in the captured log under "[Messages]". Besides the plain Listener there are types that
// remove a later receiver, re-send without end, or answer a different name.
class Listener : public Component {
    ENGINE_COMPONENT(Listener, Component)
  public:
    std::string label = "l";

    void Ping() { Record(label + ":Ping"); }
    void SetFlag(bool v) { Record(label + ":SetFlag " + (v ? "true" : "false")); }
    void SetCount(int32_t v) { Record(label + ":SetCount " + std::to_string(v)); }
    void SetSpeed(float v) { Record(label + ":SetSpeed " + std::to_string(v)); }
    // The text is copied into a std::string, so the record does not depend on the sender's buffer
    // after the call.
    void SetName(std::string_view v) { Record(label + ":SetName " + std::string(v)); }
    void SetTitle(const std::string& v) { Record(label + ":SetTitle " + v); }
    void SetTarget(Object* o) { Record(label + ":SetTarget " + (o ? o->Name() : "null")); }
    void Follow(Ref<Object> o) { Record(label + ":Follow " + (o ? o->Name() : "null")); }
    void Touch(const ContactInfo& c) {
        // The cast drops the decimals, so a normal of (0, 1, 0) is recorded as 1 and not 1.000000.
        // other is used without a null check, so the sender has to set it.
        Record(label + ":Touch " + c.other->Name() + " " + std::to_string(static_cast<int>(c.normal.y)));
    }
    // The part before co_await runs while the message is being delivered, the rest in the next
    // frame. label is read again after the wait, so the component has to be there still.
    Routine Blink() {
        Record(label + ":blink-start");
        co_await NextFrame();
        Record(label + ":blink-end");
    }

    static void Describe(TypeBuilder<Listener>& t) {
        t.Message("Ping", &Listener::Ping);
        t.Message("SetFlag", &Listener::SetFlag);
        t.Message("SetCount", &Listener::SetCount);
        t.Message("SetSpeed", &Listener::SetSpeed);
        t.Message("SetName", &Listener::SetName);
        t.Message("SetTitle", &Listener::SetTitle);
        t.Message("SetTarget", &Listener::SetTarget);
        t.Message("Follow", &Listener::Follow);
        t.Message("Touch", &Listener::Touch);
        t.Message("Blink", &Listener::Blink);
    }
};

// Answers "Ping" by switching off or destroying its victim.
class Saboteur : public Component {
    ENGINE_COMPONENT(Saboteur, Component)
  public:
    enum class Act { DeactivateObject, DestroyObject, DestroyComponent, DisableComponent };
    Act act = Act::DeactivateObject;
    // Must be set before "Ping" arrives, as every branch uses it unchecked. It may be on the same
    // object or on another one.
    Component* victim = nullptr;
    void Ping() {
        Record("saboteur:Ping");
        switch (act) {
            case Act::DeactivateObject:
                victim->GetObject().SetActive(false);
                break;
            case Act::DestroyObject:
                GetWorld().Destroy(&victim->GetObject());
                break;
            case Act::DestroyComponent:
                GetWorld().Destroy(victim);
                break;
            case Act::DisableComponent:
                victim->SetEnabled(false);
                break;
        }
    }
    static void Describe(TypeBuilder<Saboteur>& t) { t.Message("Ping", &Saboteur::Ping); }
};

// Passes "Echo" on to its target: two of these pointing at each other make a cycle.
class Echo : public Component {
    ENGINE_COMPONENT(Echo, Component)
  public:
    Object* target = nullptr;
    // One counter shared by all Echo components and kept between tests, so a test sets it to zero
    // before its send.
    static int& Calls() {
        static int calls = 0;
        return calls;
    }
    void OnEcho() {
        // Counted before sending on, so a call counts even if the send below it is refused by the
        // nesting cap.
        ++Calls();
        // Nothing here ends the chain; with targets in a loop, only the cap on nested sends does.
        // target has to be set first.
        target->SendMessage("Echo");
    }
    // The message name and the method name are independent: "Echo" is what senders use, OnEcho is
    // what runs.
    static void Describe(TypeBuilder<Echo>& t) { t.Message("Echo", &Echo::OnEcho); }
};

class Repeater : public Component {
    ENGINE_COMPONENT(Repeater, Component)
  public:
    // Does nothing by design of the tests that use it: they only need a name that can be
    // scheduled, or a component that does not answer "Ping".
    void Tick() {}
    static void Describe(TypeBuilder<Repeater>& t) { t.Message("Tick", &Repeater::Tick); }
};

Listener* AddListener(Object* o, std::string label) {
    auto* l = o->AddComponent<Listener>();
    l->label = std::move(label);
    return l;
}

class CoreMessages : public CoreTest {
  protected:
    // root -> mid -> leaf, each with a listener named after it.
    void BuildChain() {
        root = world.CreateObject("Root");
        mid = world.CreateObject("Mid", root);
        leaf = world.CreateObject("Leaf", mid);
        AddListener(root, "root");
        AddListener(mid, "mid");
        AddListener(leaf, "leaf");
    }
    Object* root = nullptr;
    Object* mid = nullptr;
    Object* leaf = nullptr;
    // A fixture member, so every test has its own capture. Tests that count errors in several
    // stages clear it in between.
    LogCapture log;
};

TEST_F(CoreMessages, EveryArgumentKindReachesItsHandler) {
    Object* target = world.CreateObject("Target");
    AddListener(target, "l");
    Object* other = world.CreateObject("Other");
    ContactInfo contact;
    contact.other = other;
    contact.normal = {0, 1, 0};
    std::string owned = "owned text";
    struct Row {
        const char* message;
        MessageArg arg;
        const char* expected;
    };
    // Several argument types can reach one parameter type: a literal and a std::string both arrive
    // as string_view, and a string_view reaches a const std::string&. The cast on the null row
    // gives the argument the type Object*, which a bare nullptr would not have.
    const Row rows[] = {
        {"Ping", {}, "l:Ping"},
        {"SetFlag", true, "l:SetFlag true"},
        {"SetCount", int32_t{-7}, "l:SetCount -7"},
        {"SetSpeed", 2.5f, "l:SetSpeed 2.500000"},
        {"SetName", "Bob", "l:SetName Bob"},
        {"SetName", owned, "l:SetName owned text"},
        {"SetTitle", std::string_view("Title"), "l:SetTitle Title"},
        {"SetTarget", other, "l:SetTarget Other"},
        {"SetTarget", static_cast<Object*>(nullptr), "l:SetTarget null"},
        {"Follow", other, "l:Follow Other"},
        {"Touch", contact, "l:Touch Other 1"},
    };
    for (const Row& row : rows) {
        // With Required a missing handler would be logged as an error, so the empty log checked
        // after the loop covers every row.
        EXPECT_TRUE(target->SendMessage(row.message, row.arg, Receiver::Required)) << row.message;
        EXPECT_EQ(TakeEvents(), row.expected) << row.message;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CoreMessages, ReachOfEachVariant) {
    BuildChain();
    EXPECT_TRUE(mid->SendMessage("Ping"));
    EXPECT_EQ(TakeEvents(), "mid:Ping");
    // Upwards starts with the object itself and then climbs to the root; a broadcast also starts
    // with itself and then goes down, so a broadcast from mid never reaches root.
    EXPECT_TRUE(leaf->SendMessageUpwards("Ping"));
    EXPECT_EQ(TakeEvents(), "leaf:Ping mid:Ping root:Ping");
    EXPECT_TRUE(root->BroadcastMessage("Ping"));
    EXPECT_EQ(TakeEvents(), "root:Ping mid:Ping leaf:Ping");
    EXPECT_TRUE(mid->BroadcastMessage("Ping"));
    EXPECT_EQ(TakeEvents(), "mid:Ping leaf:Ping");
}

TEST_F(CoreMessages, ComponentsOfOneObjectAnswerInComponentOrder) {
    Object* target = world.CreateObject("Target");
    AddListener(target, "first");
    target->AddComponent<Repeater>();  // does not answer "Ping"
    AddListener(target, "second");
    EXPECT_TRUE(target->SendMessage("Ping"));
    EXPECT_EQ(TakeEvents(), "first:Ping second:Ping");
}

TEST_F(CoreMessages, InactiveObjectsGetNothingAndDisabledComponentsStillAnswer) {
    BuildChain();
    mid->SetActive(false);
    // The result tells whether anything received the message. An inactive object receives nothing,
    // so this is false even though mid has a matching handler.
    EXPECT_FALSE(mid->SendMessage("Ping"));
    EXPECT_FALSE(leaf->SendMessage("Ping"));  // inactive through its parent
    EXPECT_TRUE(root->BroadcastMessage("Ping"));
    EXPECT_EQ(TakeEvents(), "root:Ping");
    mid->SetActive(true);
    // Only the component is switched off here, not its object, and it still answers in its place
    // between leaf and root.
    mid->GetComponent<Listener>()->SetEnabled(false);
    EXPECT_TRUE(leaf->SendMessageUpwards("Ping"));
    EXPECT_EQ(TakeEvents(), "leaf:Ping mid:Ping root:Ping");
}

TEST_F(CoreMessages, HandlerThatSwitchesOffALaterReceiverStopsItsCall) {
    struct Row {
        Saboteur::Act act;
        bool victimOnChild;
        const char* expected;
    };
    // Whether a receiver may still be called is decided when its turn comes, not when the send
    // starts. A destroyed component is skipped at once, though it is not removed until the end of
    // the frame. With victimOnChild false the victim is the root's own listener, so only the child
    // answers after the saboteur.
    const Row rows[] = {
        {Saboteur::Act::DeactivateObject, true, "saboteur:Ping root:Ping"},
        {Saboteur::Act::DestroyObject, true, "saboteur:Ping root:Ping"},
        {Saboteur::Act::DestroyComponent, false, "saboteur:Ping child:Ping"},
        {Saboteur::Act::DestroyComponent, true, "saboteur:Ping root:Ping"},
        // Disabled components still answer, so this one is served.
        {Saboteur::Act::DisableComponent, true, "saboteur:Ping root:Ping child:Ping"},
    };
    for (const Row& row : rows) {
        Object* r = world.CreateObject("Root");
        Object* child = world.CreateObject("Child", r);
        // Added before the root's listener, so it answers first and acts while both listeners are
        // still waiting for their turn.
        auto* saboteur = r->AddComponent<Saboteur>();
        Listener* rootListener = AddListener(r, "root");
        Listener* childListener = AddListener(child, "child");
        saboteur->act = row.act;
        saboteur->victim = row.victimOnChild ? childListener : rootListener;
        EXPECT_TRUE(r->BroadcastMessage("Ping"));
        EXPECT_EQ(TakeEvents(), row.expected) << static_cast<int>(row.act);
        // Clears this row's tree away before the next one is built, and the TakeEvents after the
        // step drops what that frame recorded, such as the end-of-frame mark.
        world.Destroy(r);
        world.Step(kStep);
        TakeEvents();
    }
}

TEST_F(CoreMessages, MissingRequiredReceiverLogsExactlyOneError) {
    BuildChain();
    EXPECT_FALSE(root->BroadcastMessage("Nobody", {}, Receiver::Required));
    // Three objects were tried, but the error belongs to the send as a whole, so there is one and
    // not three.
    EXPECT_EQ(log.Count("[Messages]"), 1);
    EXPECT_TRUE(log.Contains("Nobody"));
    log.Clear();
    EXPECT_FALSE(leaf->SendMessageUpwards("Nobody", {}, Receiver::Required));
    EXPECT_FALSE(leaf->SendMessage("Nobody", {}, Receiver::Optional));
    // The one error comes from the upward send; the Optional send also returns false but logs
    // nothing.
    EXPECT_EQ(log.Count("[Messages]"), 1);
    log.Clear();
    // The free function accepts a null target: it returns false and, even with Required, logs
    // nothing.
    EXPECT_FALSE(SendMessage(nullptr, "Ping", {}, Receiver::Required));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CoreMessages, WrongArgumentTypeIsLoggedAndNotCalled) {
    Object* target = world.CreateObject("Target");
    AddListener(target, "l");
    // Still true: a receiver with that name was found, although the float does not fit its int
    // parameter and the handler is not run. The mismatch shows only in the log.
    EXPECT_TRUE(target->SendMessage("SetCount", 1.5f));
    EXPECT_TRUE(target->SendMessage("Ping", int32_t{3}));  // an argument a no-argument handler ignores
    EXPECT_EQ(TakeEvents(), "l:Ping");
    ASSERT_EQ(log.Count("[Messages]"), 1);
    EXPECT_TRUE(log.Contains("\"SetCount\" on Listener takes an int, but was sent a float"));
}

TEST_F(CoreMessages, CancelInvokeIsAnsweredByEveryComponent) {
    Object* boss = world.CreateObject("Boss");
    Object* part = world.CreateObject("Part", boss);
    auto* a = boss->AddComponent<Repeater>();
    auto* b = part->AddComponent<Repeater>();
    auto* other = world.CreateObject("Elsewhere")->AddComponent<Repeater>();
    // No frame is run in this test, so all three calls are still waiting when the broadcast goes
    // out.
    a->InvokeRepeating("Tick", 1.0f, 1.0f);
    b->Invoke("Tick", 2.0f);
    other->Invoke("Tick", 2.0f);
    // Repeater lists only "Tick", yet this finds receivers and logs no error. It cancels the calls
    // waiting on boss and on part below it; the one on Elsewhere, outside the tree, stays.
    EXPECT_TRUE(boss->BroadcastMessage("CancelInvoke", {}, Receiver::Required));
    EXPECT_FALSE(a->IsInvoking());
    EXPECT_FALSE(b->IsInvoking());
    EXPECT_TRUE(other->IsInvoking());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CoreMessages, RoutineHandlerStartsInsideTheSend) {
    Object* target = world.CreateObject("Target");
    AddListener(target, "l");
    EXPECT_TRUE(target->SendMessage("Blink"));
    EXPECT_EQ(TakeEvents(), "l:blink-start");
    world.Step(kStep);
    // The wait for the next frame ends inside this Step, ahead of the end-of-frame mark.
    EXPECT_EQ(TakeEvents(), "l:blink-end |");
    // The routine belongs to the receiver: deactivating it ends the routine.
    target->SendMessage("Blink");
    target->SetActive(false);
    world.Step(kStep);
    EXPECT_EQ(TakeEvents(), "l:blink-start |");
}

TEST_F(CoreMessages, CyclicSendsStopAtTheNestingCap) {
    Object* a = world.CreateObject("A");
    Object* b = world.CreateObject("B");
    a->AddComponent<Echo>()->target = b;
    b->AddComponent<Echo>()->target = a;
    Echo::Calls() = 0;
    EXPECT_TRUE(a->SendMessage("Echo"));
    // Each handler call sends exactly one message further, so calls and nesting depth grow
    // together and the count equals the cap. Unwinding through all those levels adds no further
    // errors, hence the single one in the log.
    EXPECT_EQ(Echo::Calls(), kMessageNestingCap);
    EXPECT_EQ(log.Count("[Messages]"), 1);
    EXPECT_TRUE(log.Contains("nested"));

    // Two receivers each re-sending would double the work at every level without a stop on the
    // way back up; the cap ends the whole cascade instead.
    log.Clear();
    Object* loud = world.CreateObject("Loud");
    loud->AddComponent<Echo>()->target = loud;
    loud->AddComponent<Echo>()->target = loud;
    Echo::Calls() = 0;
    EXPECT_TRUE(loud->SendMessage("Echo"));
    // Two handlers per level is the most this allows. With a cap of 3, for example, unchecked
    // doubling would make 2 + 4 + 8 = 14 calls, while the bound here would be 6.
    EXPECT_LE(Echo::Calls(), 2 * kMessageNestingCap);
    EXPECT_EQ(log.Count("[Messages]"), 1);

    // After the cascade, sends work again.
    Echo::Calls() = 0;
    AddListener(b, "b");
    EXPECT_TRUE(b->SendMessage("Ping"));
    EXPECT_EQ(TakeEvents(), "b:Ping");
}

}  // namespace
}  // namespace engine::test
