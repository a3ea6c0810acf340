// The plumbing senders: relay, counter, on-enable, toggle relay and monitor, and the cycle guard.
#include "game/triggers/TavoCounterTrigger.h"
#include "game/triggers/TavoToggleTriggerMonitor.h"
#include "game/triggers/TavoToggleTriggerRelay.h"
#include "game/triggers/TavoTriggerMessageRelay.h"
#include "game/triggers/TavoTriggerOnEnable.h"
#include "tests/game/triggers/TriggerTestSupport.h"

namespace game::test {
namespace {

// Common ground for the sender tests: a sender built by Make reports to the one recorder, and Sent
// empties the inbox, so each check sees only what came since the one before it.
class SendersTest : public TriggerTest {
  protected:
    // A sender of type T on a new object, aimed at a new recorder "Out" with id 42.
    template <typename T>
    T* Make(const char* name = "Sender") {
        engine::Object* object = world.CreateObject(name);
        auto* sender = object->AddComponent<T>();
        // The two lists run in parallel: targetID[i] is the id sent to target[i]. No test sends 42
        // to a sender, so one that passed on the id it received would show up as a wrong id.
        sender->target = {engine::Ref<engine::Object>(out)};
        sender->targetID = {42};
        return sender;
    }
    void SetUp() override {
        // Empties the inbox, which is static and so shared by every test in the process.
        TriggerTest::SetUp();
        out = Receiver("Out");
    }
    // The messages "Out" got since the last call.
    std::vector<std::string> Sent() {
        std::vector<std::string> names;
        // The id is folded into the name, so comparing plain message names also fails on a wrong
        // id.
        for (const auto& r : Take()) names.push_back(r.message + (r.id == 42 ? "" : " wrong id"));
        return names;
    }
    using Names = std::vector<std::string>;
    // Belongs to the world; MonitorTest's repeated SetUp calls replace it with a new recorder.
    engine::Object* out = nullptr;
};

TEST_F(SendersTest, RelayAnswersItsOwnIdAndRenamesTheMessage) {
    auto* relay = Make<TavoTriggerMessageRelay>();
    relay->triggerID = 5;
    relay->OnActivate(4);
    relay->OnDeactivate(4);
    EXPECT_EQ(Sent(), Names{});
    // Sent by name rather than called directly, so the relay's registration of both messages is
    // tested as well as the handlers.
    relay->GetObject().SendMessage("OnActivate", int32_t{5});
    relay->GetObject().SendMessage("OnDeactivate", int32_t{5});
    EXPECT_EQ(Sent(), (Names{"OnActivate", "OnDeactivate"}));

    // The names are crossed on purpose: the activation goes out as OnDeactivate and the
    // deactivation is silent, so exactly one message arrives from the two calls.
    relay->onActivateMessage = "OnDeactivate";
    relay->onDeactivateMessage = "";  // an empty name sends nothing
    relay->OnActivate(5);
    relay->OnDeactivate(5);
    EXPECT_EQ(Sent(), Names{"OnDeactivate"});
}

// The counter sends when a matching activation brings it up to count, then stays full and silent
// unless it is reset or a deactivation takes one back. With count 2 and subtract, "AAAADA" goes 1,
// 2 (sends), 2, 2, 1, 2 (sends), giving "010001". Were the extra activations counted, the single
// deactivation would not bring it below 2 and the last one would stay silent.
TEST_F(SendersTest, CounterCountsSubtractsAndResets) {
    struct Case {
        const char* name;
        int count;
        bool reset;
        bool subtract;
        const char* ops;    // 'A' a matching activation, 'D' a matching deactivation, 'x' a wrong id
        const char* fires;  // '1' where the counter sent, one character per op
    };
    const Case cases[] = {
        {"fires on the third", 3, false, false, "AAAA", "0010"},
        {"wrong ids do not count", 2, false, false, "xAxA", "0001"},
        {"reset counts again", 3, true, false, "AAAAAA", "001001"},
        {"deactivation takes one back", 3, false, true, "AAADA", "00101"},
        {"deactivation ignored without subtract", 3, false, false, "AAADA", "00100"},
        {"never below zero", 2, false, true, "DDAA", "0001"},
        {"full counter is not refilled twice", 2, false, true, "AAAADA", "010001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new counter for each case, so no count carries over. Earlier ones stay in the world
        // but get no more messages.
        auto* counter = Make<TavoCounterTrigger>();
        counter->triggerID = 9;
        counter->count = c.count;
        counter->resetAfterActivation = c.reset;
        counter->subtractOnDeactivate = c.subtract;
        std::string fires;
        for (const char* op = c.ops; *op; ++op) {
            // Only 'x' uses the wrong id; it is sent as an activation, so nothing but the id can
            // stop it from counting.
            const int32_t id = *op == 'x' ? 8 : 9;
            counter->GetObject().SendMessage(*op == 'D' ? "OnDeactivate" : "OnActivate", id);
            // Read after every op with no frame stepped: the send must reach its target within the
            // call, and the result belongs to this op alone.
            const Names sent = Sent();
            EXPECT_TRUE(sent.empty() || sent == Names{"OnActivate"});
            fires += sent.empty() ? '0' : '1';
        }
        EXPECT_EQ(fires, c.fires);
    }
}

// With count, triggerID and resetAfterActivation at their defaults, one activation with id 0 is
// enough to send, and the count stays at 1 afterwards instead of going back to 0.
TEST_F(SendersTest, CounterSendsItsActivationMessage) {
    auto* counter = Make<TavoCounterTrigger>();
    counter->activationMessage = "OnDeactivate";
    counter->OnActivate(0);
    EXPECT_EQ(Sent(), Names{"OnDeactivate"});
    EXPECT_EQ(counter->CurrentCount(), 1);
}

TEST_F(SendersTest, OnEnableSendsOnceOrOnEveryEnable) {
    for (bool single : {true, false}) {
        SCOPED_TRACE(single ? "single" : "every");
        engine::Object* room = world.CreateObject("Room");
        // The object stays off while the sender is set up; its first enable must find the target
        // and id already in place.
        room->SetActive(false);
        auto* onEnable = room->AddComponent<TavoTriggerOnEnable>();
        onEnable->target = {engine::Ref<engine::Object>(out)};
        onEnable->targetID = {42};
        onEnable->singleActivation = single;
        room->SetActive(true);
        EXPECT_EQ(Sent(), Names{"OnActivate"});
        room->SetActive(false);
        room->SetActive(true);
        // Switching the component counts as an enable just as switching its object does, so the
        // repeating sender owes two more messages here and the single one owes none.
        onEnable->SetEnabled(false);
        onEnable->SetEnabled(true);
        EXPECT_EQ(Sent(), single ? Names{} : (Names{"OnActivate", "OnActivate"}));
    }
}

TEST_F(SendersTest, OnEnableWithAnEmptyMessageSendsNothing) {
    engine::Object* room = world.CreateObject("Room");
    room->SetActive(false);
    auto* onEnable = room->AddComponent<TavoTriggerOnEnable>();
    onEnable->target = {engine::Ref<engine::Object>(out)};
    onEnable->targetID = {42};
    onEnable->onEnableMessage = "";
    room->SetActive(true);
    EXPECT_EQ(Sent(), Names{});
}

// Of the four messages only the first and last are presses: false to true sends OnActivate, true
// to false sends OnDeactivate. The final state of false confirms that the two in between flipped
// nothing.
TEST_F(SendersTest, TogglePressesAlternateAndIgnoreDeactivation) {
    auto* toggle = Make<TavoToggleTriggerRelay>();
    toggle->triggerID = 3;
    engine::Object& object = toggle->GetObject();
    object.SendMessage("OnActivate", int32_t{3});
    object.SendMessage("OnDeactivate", int32_t{3});  // no such handler: not a press
    object.SendMessage("OnActivate", int32_t{2});    // another switch's id
    object.SendMessage("OnActivate", int32_t{3});
    EXPECT_EQ(Sent(), (Names{"OnActivate", "OnDeactivate"}));
    EXPECT_FALSE(toggle->state);
}

// Enabling reports the current state without flipping it, which is why two enables give the same
// message twice. With uniqueEnableMessage the second enable is silent.
TEST_F(SendersTest, ToggleEnableMessage) {
    struct Case {
        bool sendOnEnable;
        bool unique;
        bool state;
        Names sent;  // over two enables
    };
    const Case cases[] = {
        {false, false, true, {}},
        {true, false, true, {"OnActivate", "OnActivate"}},
        {true, false, false, {"OnDeactivate", "OnDeactivate"}},
        {true, true, true, {"OnActivate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sendOnEnable << c.unique << c.state);
        engine::Object* object = world.CreateObject("Toggle");
        object->SetActive(false);
        auto* toggle = object->AddComponent<TavoToggleTriggerRelay>();
        toggle->target = {engine::Ref<engine::Object>(out)};
        toggle->targetID = {42};
        toggle->sendMessageOnEnable = c.sendOnEnable;
        toggle->uniqueEnableMessage = c.unique;
        toggle->state = c.state;
        object->SetActive(true);
        object->SetActive(false);
        object->SetActive(true);
        EXPECT_EQ(Sent(), c.sent);
    }
}

// Chains two senders: a press flips a switch, the switch messages the monitor, and the monitor
// reads the state of all its toggles and sends to "Out" if they agree. The switches do not report
// to "Out" themselves, so whatever Sent returns came from the monitor.
class MonitorTest : public SendersTest {
  protected:
    // Two switches that tell the monitor of every press; the monitor only looks again on
    // "OnActivate", so both states are reported to it under that name.
    void SetUp() override {
        // Must come first: it creates the recorder that Make aims the monitor at.
        SendersTest::SetUp();
        monitor = Make<TavoToggleTriggerMonitor>("Monitor");
        for (int i = 0; i < 2; ++i) {
            engine::Object* object = world.CreateObject("Switch" + std::to_string(i));
            auto* toggle = object->AddComponent<TavoToggleTriggerRelay>();
            toggle->target = {engine::Ref<engine::Object>(&monitor->GetObject())};
            toggle->targetID = {i};
            // A switch going off would otherwise report under a name the monitor does not act on,
            // and "all off" would go unnoticed.
            toggle->onFalseMessage = "OnActivate";
            switches[i] = toggle;
            monitor->toggles.emplace_back(toggle);
        }
    }
    // The switches keep their default triggerID, which 0 matches.
    void Press(int i) { switches[i]->OnActivate(0); }

    TavoToggleTriggerMonitor* monitor = nullptr;
    // Plain pointers into the world, overwritten by each SetUp; once a switch's object is
    // destroyed its entry must not be pressed.
    TavoToggleTriggerRelay* switches[2] = {};
};

// The states run on/off, on/on, off/on, off/off. The mixed ones send nothing; the second sends
// OnActivate and the last OnDeactivate.
TEST_F(MonitorTest, SendsWhenAllSwitchesAgree) {
    Press(0);
    EXPECT_EQ(Sent(), Names{});
    Press(1);
    EXPECT_EQ(Sent(), Names{"OnActivate"});
    Press(0);
    EXPECT_EQ(Sent(), Names{});
    Press(1);
    EXPECT_EQ(Sent(), Names{"OnDeactivate"});
}

TEST_F(MonitorTest, UniqueMessagesAreSentTheFirstTimeOnly) {
    struct Case {
        bool uniqueTrue;
        bool uniqueFalse;
        Names sent;
    };
    const Case cases[] = {
        {false, false, {"OnActivate", "OnDeactivate", "OnActivate", "OnDeactivate"}},
        {true, false, {"OnActivate", "OnDeactivate", "OnDeactivate"}},
        {false, true, {"OnActivate", "OnDeactivate", "OnActivate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.uniqueTrue << c.uniqueFalse);
        // Called again to get a fresh monitor and switches, since a monitor remembers which unique
        // message it has already sent. It also empties the inbox.
        SetUp();
        monitor->uniqueAllTrueMessage = c.uniqueTrue;
        monitor->uniqueAllFalseMessage = c.uniqueFalse;
        for (int round = 0; round < 2; ++round) {
            for (int i : {0, 1, 0, 1}) Press(i);  // all on, then all off
        }
        EXPECT_EQ(Sent(), c.sent);
    }
}

TEST_F(MonitorTest, LooksAgainOnAnyIdButOnlyOnActivate) {
    // Set directly rather than pressed, so the monitor is told nothing and the first message it
    // gets is the one sent below.
    switches[0]->state = true;
    switches[1]->state = true;
    engine::Object& object = monitor->GetObject();
    object.SendMessage("OnDeactivate", int32_t{0});
    EXPECT_EQ(Sent(), Names{});
    object.SendMessage("OnActivate", int32_t{1234});
    EXPECT_EQ(Sent(), Names{"OnActivate"});
}

TEST_F(MonitorTest, EmptyOrDestroyedTogglesAreLeftOut) {
    // With no toggles both "all on" and "all off" hold; all on wins until it is used up.
    monitor->toggles.clear();
    monitor->uniqueAllTrueMessage = true;
    monitor->OnActivate(0);
    // The first call used up the unique "all on" message, so this one falls through to "all off",
    // which also holds for an empty list.
    monitor->OnActivate(0);
    EXPECT_EQ(Sent(), (Names{"OnActivate", "OnDeactivate"}));

    monitor->uniqueAllTrueMessage = false;
    SetUp();
    // Switch 1 was off, so if it still counted, turning switch 0 on would leave the two in
    // disagreement and nothing would be sent. No frame runs in between: the reference must count
    // as empty straight away.
    world.Destroy(&switches[1]->GetObject());
    Press(0);
    EXPECT_EQ(Sent(), Names{"OnActivate"});
}

// Content can wire relays into a loop; the engine's nesting cap must end it with a report.
TEST_F(SendersTest, RelaysThatActivateEachOtherEndAtTheNestingCap) {
    // Set up before the loop starts, because the report is logged during the first OnActivate
    // call.
    engine::LogCapture log;
    auto* ping = Make<TavoTriggerMessageRelay>("Ping");
    auto* pong = Make<TavoTriggerMessageRelay>("Pong");
    // Pong comes before "Out", so each activation of Ping goes deeper into the loop before its own
    // message to "Out" is due.
    ping->target = {engine::Ref<engine::Object>(&pong->GetObject()), engine::Ref<engine::Object>(out)};
    ping->targetID = {0, 42};
    pong->target = {engine::Ref<engine::Object>(&ping->GetObject())};
    pong->targetID = {0};
    ping->OnActivate(0);
    EXPECT_EQ(log.Count("nested 64 deep"), 1);
    Frames(3);  // every send started on the way serves its remaining target, then ends
    EXPECT_EQ(log.Count("nested 64 deep"), 1);
    const size_t reached = Take().size();
    EXPECT_GE(reached, 1u);
    EXPECT_LE(reached, static_cast<size_t>(engine::kMessageNestingCap));
    // Ten more frames with no message, and no routine left running, show that the loop has ended
    // and is not merely spread over later frames.
    Frames(10);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace game::test
