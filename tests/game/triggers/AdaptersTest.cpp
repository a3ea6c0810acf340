// The adapters that turn trigger messages, clip events and contacts into other messages, and
// the counter's sound.
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "game/triggers/RegisterTriggerTypes.h"
#include "game/triggers/TavoAnimationEventRelay.h"
#include "game/triggers/TavoCollisionRelay.h"
#include "game/triggers/TavoCounterTrigger.h"
#include "game/triggers/TavoDelayedEnemyKill.h"
#include "game/triggers/TavoTriggerSendMessage.h"
#include "tests/game/triggers/TriggerTestSupport.h"

namespace game::test {
namespace {

// Calls the adapters with hand-made activations, events and contacts and compares what arrives
// with what was expected. A Handlers component on a receiving object turns each message into a
// string such as "Fan:SetCount 12" in one shared static list, and TakeCalls empties that list so
// an assertion sees only the calls made since the last one. The delayed kill is checked through
// the fixture's frame-stamped records instead, and undelivered messages through a captured log.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Records the operations the adapters call, with their parameter.
class Handlers : public engine::Component {
    ENGINE_COMPONENT(Handlers, engine::Component)
  public:
    void Open() { Note("Open"); }
    void SetLit(bool v) { Note(std::string("SetLit ") + (v ? "true" : "false")); }
    void SetCount(int32_t v) { Note("SetCount " + std::to_string(v)); }
    // std::to_string prints a float with six decimals, so 4.5 is recorded as "4.500000".
    void SetSpeed(float v) { Note("SetSpeed " + std::to_string(v)); }
    void SetLabel(std::string_view v) { Note("SetLabel " + std::string(v)); }
    void Follow(engine::Object* o) { Note("Follow " + (o ? o->Name() : "null")); }
    // The casts cut each component to a whole number: normal (0, 1, 0) and velocity (7, 0, 0) from
    // Ground give "OnCollision Ground y1 v7".
    void OnCollision(const engine::ContactInfo& c) {
        Note("OnCollision " + c.other->Name() + " y" + std::to_string(static_cast<int>(c.normal.y)) + " v" +
             std::to_string(static_cast<int>(c.relativeVelocity.x)));
    }
    // Messages find these methods by the registered string, so an operation left out here would go
    // unheard and show up as a missing receiver.
    static void Describe(engine::TypeBuilder<Handlers>& t) {
        t.Message("Open", &Handlers::Open);
        t.Message("SetLit", &Handlers::SetLit);
        t.Message("SetCount", &Handlers::SetCount);
        t.Message("SetSpeed", &Handlers::SetSpeed);
        t.Message("SetLabel", &Handlers::SetLabel);
        t.Message("Follow", &Handlers::Follow);
        t.Message("OnCollision", &Handlers::OnCollision);
    }

  private:
    // The owner's name comes first, so one message passing several objects leaves a trace of who
    // handled it and in which order.
    void Note(std::string call) { Calls().push_back(GetObject().Name() + ":" + call); }
};

class AdaptersTest : public TriggerTest {
  protected:
    void SetUp() override {
        TriggerTest::SetUp();
        // The list is a function static and outlives each test, so calls left unread by one test
        // would otherwise appear in the next.
        Calls().clear();
    }
    engine::Object* Handled(const char* name, engine::Object* parent = nullptr) {
        engine::Object* o = world.CreateObject(name, parent);
        o->AddComponent<Handlers>();
        return o;
    }
    static std::vector<std::string> TakeCalls() {
        std::vector<std::string> taken;
        taken.swap(Calls());
        return taken;
    }
    using Names = std::vector<std::string>;
};

TEST_F(AdaptersTest, SendMessageDeliversTheChosenParameter) {
    struct Case {
        parameterTypesEnum type;
        const char* message;
        const char* expected;  // null: nothing is called
    };
    // Every parameter field is filled before the loop and only parameterType and message change,
    // so passing the wrong field shows up as a different string. The value 9 matches none of the
    // types above it and must lead to no call at all.
    const Case cases[] = {
        {parameterTypesEnum::none_, "Open", "Fan:Open"},
        {parameterTypesEnum::bool_, "SetLit", "Fan:SetLit true"},
        {parameterTypesEnum::int_, "SetCount", "Fan:SetCount 12"},
        {parameterTypesEnum::float_, "SetSpeed", "Fan:SetSpeed 4.500000"},
        {parameterTypesEnum::string_, "SetLabel", "Fan:SetLabel fast"},
        {parameterTypesEnum::gameObject_, "Follow", "Fan:Follow Heroine"},
        {static_cast<parameterTypesEnum>(9), "Open", nullptr},
    };
    engine::Object* fan = Handled("Fan");
    engine::Object* heroine = world.CreateObject("Heroine");
    auto* adapter = world.CreateObject("Switch")->AddComponent<TavoTriggerSendMessage>();
    adapter->target = fan;
    adapter->triggerID = 3;
    adapter->boolParameter = true;
    adapter->intParameter = 12;
    adapter->floatParameter = 4.5f;
    adapter->stringParameter = "fast";
    adapter->goParameter = heroine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        adapter->parameterType = c.type;
        adapter->message = c.message;
        // Were this id accepted, the list would hold two entries and the comparison below would
        // fail.
        adapter->OnActivate(2);  // not its id
        // Goes through message dispatch rather than a direct call, so the adapter's own OnActivate
        // must be reachable under that name.
        adapter->GetObject().SendMessage("OnActivate", int32_t{3});
        EXPECT_EQ(TakeCalls(), c.expected ? Names{c.expected} : Names{});
    }
}

TEST_F(AdaptersTest, SendMessageReportsAMissingReceiverAndSkipsAnEmptyName) {
    engine::LogCapture log;
    auto* adapter = world.CreateObject("Switch")->AddComponent<TavoTriggerSendMessage>();
    adapter->target = world.CreateObject("Wall");
    adapter->message = "Open";
    adapter->OnActivate(0);
    EXPECT_TRUE(log.Contains("\"Open\" sent to Wall has no receiver"));
    adapter->target = nullptr;
    adapter->OnActivate(0);
    EXPECT_TRUE(log.Contains("has no target"));
    log.Clear();
    // The target is still null here, so the log stays empty only if the empty name ends the call
    // before the missing target is reported.
    adapter->message = "";
    adapter->OnActivate(0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AdaptersTest, DelayedEnemyKillSendsKillAfterItsDelayForEveryActivation) {
    engine::LogCapture log;
    auto* kill = world.CreateObject("Crusher")->AddComponent<TavoDelayedEnemyKill>();
    kill->targetToKill = Receiver("Enemy");
    kill->triggerID = 4;
    kill->OnActivate(4);
    // Six frames in, the first kill is still pending, so the second activation overlaps it.
    Frames(6);
    kill->OnActivate(4);
    kill->OnActivate(5);  // not its id
    Frames(30);
    // 0.2 s is 12 frames; the second kill was scheduled at frame 6, the first is not cancelled.
    EXPECT_EQ(Take(), (std::vector<Received>{{12, "Enemy", "Kill", 0}, {18, "Enemy", "Kill", 0}}));
    kill->targetToKill = world.CreateObject("Rock");  // no "Kill" handler: not an error
    kill->OnActivate(4);
    // One frame more than the 12-frame delay, so the kill has gone out before the log is checked.
    Frames(13);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AdaptersTest, AnimationEventRelayGoesToItsListenerOrUpwards) {
    engine::Object* root = Handled("Enemy");
    engine::Object* model = Handled("Model", root);
    engine::Object* mesh = world.CreateObject("Mesh", model);
    auto* relay = mesh->AddComponent<TavoAnimationEventRelay>();
    // The send begins at the listener, not at the relay's own object, and climbs from there: Model
    // is called first, then its parent Enemy.
    relay->eventListener = model;
    relay->SendEvent("Open");
    EXPECT_EQ(TakeCalls(), (Names{"Model:Open", "Enemy:Open"}));
    relay->sendEventUpward = false;
    relay->SendEvent("Open");
    EXPECT_EQ(TakeCalls(), Names{"Model:Open"});

    // Unset, the listener is the relay's own object from its first frame on.
    engine::Object* legs = Handled("Legs", root);
    auto* own = legs->AddComponent<TavoAnimationEventRelay>();
    Frames(1);
    own->SendEvent("Open");
    EXPECT_EQ(TakeCalls(), (Names{"Legs:Open", "Enemy:Open"}));

    engine::LogCapture log;
    // Neither Legs nor Enemy handles this name; the report names the object where the send began.
    own->SendEvent("Jump");
    EXPECT_TRUE(log.Contains("\"Jump\" sent to Legs has no receiver"));

    // A listener that is gone is reported like any other missing receiver, not dropped.
    relay->eventListener = {};
    // The relay's first frame has already passed, so the emptied listener is not replaced by the
    // relay's own object.
    relay->SendEvent("Open");
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_TRUE(log.Contains(
        "\"Open\" sent to the unset listener of Mesh's TavoAnimationEventRelay has no receiver"));
}

TEST_F(AdaptersTest, AnimationEventsReachTheRelayByName) {
    engine::Object* root = Handled("Enemy");
    engine::Object* mesh = world.CreateObject("Mesh", root);
    mesh->AddComponent<TavoAnimationEventRelay>();
    Frames(1);
    // Mesh has no handler of its own, so the single call comes from its parent after the climb.
    mesh->SendMessage("SendEvent", "Open");  // what a clip event does
    EXPECT_EQ(TakeCalls(), Names{"Enemy:Open"});
}

TEST_F(AdaptersTest, CollisionRelayForwardsEachNewContact) {
    engine::Object* rock = Handled("Rock");
    engine::Object* body = world.CreateObject("Body", rock);
    auto* relay = body->AddComponent<TavoCollisionRelay>();
    relay->target = rock;
    relay->message = "OnCollision";
    engine::Object* ground = world.CreateObject("Ground");
    // The collision is filled by hand, so no physics step is needed. The relay has to turn it into
    // the ContactInfo the handler takes, with the hit object as other and the contact's normal and
    // the velocity carried over.
    engine::Collision hit;
    hit.object = ground;
    hit.collider = ground->AddComponent<engine::BoxCollider>();
    hit.contacts = {{glm::vec3(0.0f), glm::vec3(0, 1, 0), -0.01f}};
    hit.relativeVelocity = glm::vec3(7, 0, 0);
    relay->OnCollisionEnter(hit);
    EXPECT_EQ(TakeCalls(), Names{"Rock:OnCollision Ground y1 v7"});

    engine::LogCapture log;
    relay->target = ground;
    relay->OnCollisionEnter(hit);
    EXPECT_TRUE(log.Contains("\"OnCollision\" sent to Ground has no receiver"));

    relay->target = {};
    relay->OnCollisionEnter(hit);
    EXPECT_TRUE(log.Contains(
        "\"OnCollision\" sent to the unset target of Body's TavoCollisionRelay has no receiver"));
}

TEST_F(AdaptersTest, CounterRaisesItsSoundOnEveryCount) {
    engine::Object* object = world.CreateObject("Counter");
    object->SetActive(false);  // fields are in place before creation, as a scene loads them
    auto* source = object->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->pitch = 0.8f;
    // 44100 mono samples at 44100 Hz make one second of silence, long enough for the half-second
    // position set in the loop.
    source->clip = engine::AudioClip::FromSamples(std::vector<int16_t>(44100, 0), 1, 44100, "tick");
    auto* counter = object->AddComponent<TavoCounterTrigger>();
    counter->count = 3;
    counter->sound = source;
    counter->playSoundOnActivate = true;
    counter->pitchIncrease = 0.25f;
    object->SetActive(true);
    for (int i = 1; i <= 4; ++i) {
        // Moves playback off zero first, so a time of zero afterwards proves a restart.
        source->SetTime(0.5f);
        counter->OnActivate(0);
        if (i <= 3) {
            // Each counted press adds 0.25 to the starting 0.8, giving 1.05, 1.30 and 1.55.
            EXPECT_FLOAT_EQ(source->pitch, 0.8f + 0.25f * i);
            EXPECT_TRUE(source->IsPlaying());
            EXPECT_FLOAT_EQ(source->Time(), 0.0f);  // from the start
        } else {
            EXPECT_FLOAT_EQ(source->pitch, 0.8f + 0.75f);  // a full counter ignores the press
        }
    }

    // Without a sound the flag is switched off at creation.
    auto* silent = world.CreateObject("Silent")->AddComponent<TavoCounterTrigger>();
    EXPECT_FALSE(silent->playSoundOnActivate);
}

TEST_F(AdaptersTest, EveryTriggerTypeIsNamedForContent) {
    RegisterTriggerTypes();
    for (const char* name : {"TavoGenericTrigger", "TavoEnterExitTrigger", "TavoTriggerOnEnable",
                             "TavoTriggerMessageRelay", "TavoCounterTrigger", "TavoLoopTrigger",
                             "TavoToggleTriggerRelay", "TavoToggleTriggerMonitor", "TavoTriggerSendMessage",
                             "TavoDelayedEnemyKill", "TavoCollisionRelay", "TavoAnimationEventRelay"}) {
        SCOPED_TRACE(name);
        const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(name);
        ASSERT_NE(type, nullptr);
        ASSERT_TRUE(type->create);
        const bool numbered = type->IsA(*engine::TypeRegistry::Of<TavoGenericTrigger>());
        // The comparison works both ways: numbered senders and the two named adapters must expose
        // target, and a type outside both groups must not.
        EXPECT_EQ(type->FindField("target") != nullptr, numbered ||
                                                            std::string(name) == "TavoTriggerSendMessage" ||
                                                            std::string(name) == "TavoCollisionRelay");
    }
}

}  // namespace
}  // namespace game::test
