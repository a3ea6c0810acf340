// The input record as consumers read it: axes and overrides, the button record, and how often the
// input library is read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/input/InputTestStage.h"

namespace game::testing {
namespace {

// Each row sets the override and the stick, and the two axes are decided separately. In the third
// row the override's x is 0, so Horizontal takes 0.6 from the stick, while its y of -0.25 replaces
// the stick's 0.6. An override of exactly 0 therefore can't hold an axis still while the stick is
// pushed.
TEST(TavoInputHandler, AxesFollowTheStickExceptWhereTheOverrideIsNotZero) {
    struct Case {
        glm::vec2 override;
        glm::vec2 stick;
        float horizontal;
        float vertical;
    };
    // The stick stays inside the unit circle: the library clamps longer vectors to length 1.
    const Case cases[] = {
        {{0.5f, 0.0f}, {-0.9f, 0.3f}, 0.5f, 0.3f},
        {{0.0f, 0.0f}, {-0.9f, 0.3f}, -0.9f, 0.3f},
        {{0.0f, -0.25f}, {0.6f, 0.6f}, 0.6f, -0.25f},
        {{1.0f, 1.0f}, {0.0f, 0.0f}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "override (" << c.override.x << ", " << c.override.y
                                          << ") stick (" << c.stick.x << ", " << c.stick.y << ")");
        // A new stage for each row keeps the override and script of one row from leaking into the
        // next.
        InputTestStage t;
        t.handler->moveOverride = c.override;
        t.Script("gamepad", c.stick);
        t.Step();
        EXPECT_NEAR(t.handler->MyGetAxis("Horizontal"), c.horizontal, 1e-5f);
        EXPECT_NEAR(t.handler->MyGetAxis("Vertical"), c.vertical, 1e-5f);
        // Axis names must match exactly: the lower-case "horizontal" and the empty name read 0
        // even in rows where both the stick and the override are pushed.
        for (const char* other : {"horizontal", "Mouse X", "", "Jump"})
            EXPECT_EQ(t.handler->MyGetAxis(other), 0.0f);
    }
}

// The amplitude is x * x + y * y with no square root: 0.707 on both axes gives 0.9997, which is
// why the first check allows 1e-3.
TEST(TavoInputHandler, AmplitudeIsTheSquaredLengthOfThePlayersMove) {
    InputTestStage t;
    t.handler->moveOverride = {0.0f, -1.0f};  // ignored
    t.Script("gamepad", {0.707f, 0.707f});
    t.Step();
    EXPECT_NEAR(t.handler->MyGetAmplitude(), 1.0f, 1e-3f);

    // This step tells the cases apart: the stick gives 0.5 * 0.5 = 0.25, a plain length would give
    // 0.5, and the override still set above would give 1.
    t.Script("gamepad", {0.5f, 0.0f});
    t.Step();
    EXPECT_NEAR(t.handler->MyGetAmplitude(), 0.25f, 1e-5f);

    // Two keys at once make a full diagonal too, cut to length 1 by the library.
    t.Script("keyboard", {0.0f, 0.0f}, {"Move Right", "Move Up"});
    t.Step();
    // The horizontal override is 0, so this axis shows the clamped diagonal, 1 / sqrt(2). Vertical
    // would read the override's -1 instead.
    EXPECT_NEAR(t.handler->MyGetAxis("Horizontal"), 0.7071f, 1e-3f);
    EXPECT_NEAR(t.handler->MyGetAmplitude(), 1.0f, 1e-4f);
}

// While the override is set, the button name is not looked at, so even an empty name reads as held
// and as newly pressed, frame after frame.
TEST(TavoInputHandler, JumpOverrideReadsAsHeldAndPressedForAnyNameEveryFrame) {
    InputTestStage t;
    t.handler->jumpOverride = true;
    for (int frame = 0; frame < 4; ++frame) {
        // The library's jump changes under it: pressed, held, released, idle.
        if (frame == 0) t.Script("keyboard", {0.0f, 0.0f}, {"Jump"});
        if (frame == 2) t.Script("keyboard", {0.0f, 0.0f});
        t.Step();
        for (const char* name : {"Jump", "Fire1", "", "Submit"}) {
            SCOPED_TRACE(::testing::Message() << "frame " << frame << " \"" << name << "\"");
            EXPECT_TRUE(t.handler->MyGetButton(name));
            EXPECT_TRUE(t.handler->MyGetButtonDown(name));
        }
    }
    // No step follows the change, so the override must be looked up at query time. The queries
    // fall back at once to the record, which is idle since the release in frame 2.
    t.handler->jumpOverride = false;
    EXPECT_FALSE(t.handler->MyGetButton("Jump"));
    EXPECT_FALSE(t.handler->MyGetButtonDown("Jump"));
}

// Presses each action alone and asks all twelve queries, so an action wired to a second query
// fails as surely as one wired to none.
TEST(TavoInputHandler, EachActionReachesItsOwnQueryInThePressFrameOnly) {
    using Query = std::function<bool(TavoInputHandler&)>;
    struct Case {
        const char* action;
        Query query;
    };
    const std::vector<Case> cases = {
        {"Jump", [](TavoInputHandler& h) { return h.MyGetButtonDown("Jump"); }},
        {"Menu", [](TavoInputHandler& h) { return h.MyGetMenuButtonDown(); }},
        {"NextPage", [](TavoInputHandler& h) { return h.MyGetNextPageButtonDown(); }},
        {"PrevPage", [](TavoInputHandler& h) { return h.MyGetPrevPageButtonDown(); }},
        {"Submit", [](TavoInputHandler& h) { return h.MyGetSubmitButtonDown(); }},
        {"Cancel", [](TavoInputHandler& h) { return h.MyGetCancelButtonDown(); }},
        {"Option1", [](TavoInputHandler& h) { return h.MyGetOption1ButtonDown(); }},
        {"Option2", [](TavoInputHandler& h) { return h.MyGetOption2ButtonDown(); }},
        {"Move Up", [](TavoInputHandler& h) { return h.MyGetUpButtonDown(); }},
        {"Move Down", [](TavoInputHandler& h) { return h.MyGetDownButtonDown(); }},
        {"Move Right", [](TavoInputHandler& h) { return h.MyGetRightButtonDown(); }},
        {"Move Left", [](TavoInputHandler& h) { return h.MyGetLeftButtonDown(); }},
    };
    for (const Case& pressed : cases) {
        SCOPED_TRACE(pressed.action);
        InputTestStage t;
        // An idle frame comes first, so the scripted button goes from up to down in the next step.
        t.Step();
        t.Script("gamepad", {0.0f, 0.0f}, {pressed.action});
        t.Step();
        // Comparing addresses finds the row of the pressed action. It works because both loops
        // bind references into the same vector; a copied loop variable would never match.
        for (const Case& c : cases) EXPECT_EQ(c.query(*t.handler), &c == &pressed) << "query of " << c.action;
        EXPECT_EQ(t.handler->MyGetButton("Jump"), std::string(pressed.action) == "Jump");
        EXPECT_FALSE(t.handler->MyGetButton("Submit"));  // only the jump has a held query

        // Still held in the next frame: no longer pressed.
        t.Step();
        // The script is not changed between the steps, so the button stays down and only the press
        // edge has passed.
        for (const Case& c : cases) EXPECT_FALSE(c.query(*t.handler)) << "held " << c.action;
        EXPECT_EQ(t.handler->MyGetButton("Jump"), std::string(pressed.action) == "Jump");
    }
}

// Answers "SendInputMove" beside the relay, to count how often the library is read.
class MoveReadCounter : public engine::Component {
    ENGINE_COMPONENT(MoveReadCounter, engine::Component)
  public:
    int reads = 0;
    void SendInputMove() { ++reads; }
    static void Describe(engine::TypeBuilder<MoveReadCounter>& t) {
        // Registers under the message name the relay also answers, so a counter on the relay's
        // object is called whenever the move is requested there.
        t.Message("SendInputMove", &MoveReadCounter::SendInputMove);
    }
};

// A consumer that queries both axes once per frame, either in the update or in the late update.
// The handler must be set before the first step, as Read uses it unchecked.
class AxisReader : public engine::Component {
    ENGINE_COMPONENT(AxisReader, engine::Component)
  public:
    TavoInputHandler* handler = nullptr;
    bool inLateUpdate = false;
    float lastHorizontal = 0.0f;
    float lastVertical = 0.0f;
    void OnUpdate() override {
        if (!inLateUpdate) Read();
    }
    void OnLateUpdate() override {
        if (inLateUpdate) Read();
    }
    void Read() {
        lastHorizontal = handler->MyGetAxis("Horizontal");
        lastVertical = handler->MyGetAxis("Vertical");
    }
};

// The first query of a running frame fetches the move and later ones reuse it. Two early readers
// and a late one show that the fetched value lasts from the update through the late update.
TEST(TavoInputHandler, TheLibraryIsReadOncePerFrameExceptWhilePaused) {
    InputTestStage t;
    auto* counter = t.relayObject->AddComponent<MoveReadCounter>();
    std::vector<AxisReader*> readers;
    for (bool late : {false, false, true}) {
        auto* reader = t.world.CreateObject("Consumer")->AddComponent<AxisReader>();
        reader->handler = t.handler;
        reader->inLateUpdate = late;
        readers.push_back(reader);
    }
    t.Script("gamepad", {0.4f, 0.0f});
    t.Step(3);
    EXPECT_EQ(counter->reads, 3);  // two frame updates and a late update each frame, one read
    for (AxisReader* reader : readers) EXPECT_NEAR(reader->lastHorizontal, 0.4f, 1e-5f);
    EXPECT_FALSE(t.handler->moveWasUpdated);  // cleared once the frame is done

    t.world.GetTime().SetTimeScale(0.0f);
    // Restarting the count makes the paused figure stand alone: 2 frames * 3 consumers * 2 axes =
    // 12 reads.
    counter->reads = 0;
    t.Step(2);
    EXPECT_EQ(counter->reads, 12);  // paused: every query reads afresh, two per consumer

    // Running time again brings back the single read per frame, so the pause leaves no lasting
    // change in how the move is fetched.
    t.world.GetTime().SetTimeScale(1.0f);
    counter->reads = 0;
    t.Step(2);
    EXPECT_EQ(counter->reads, 2);
}

// Built without the stage, so the object has the expected name but no relay component to answer
// the message. The log must name that message, and the queries must still return 0 and false.
TEST(TavoInputHandler, AMissingRelayIsReportedAndTheRecordStaysIdle) {
    engine::World world;
    world.AddSystem<engine::InputSystem>(world);
    auto* handler = world.CreateObject("PadlinkInputRelay")->AddComponent<TavoInputHandler>();
    engine::LogCapture log;
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(handler->MyGetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(handler->MyGetButtonDown("Jump"));
    EXPECT_TRUE(log.Contains("SendInputMove"));
}

}  // namespace
}  // namespace game::testing
