// The application's focus: the window's focus events, Android's background events and a script's
// "focus" lines change it, and every active object hears each change once, in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/InputScript.h"
#include "tests/engine/input/InputTestWorld.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using testing::InputTestWorld;

// Keeps the whole history of focus messages rather than the latest value, so a lost, doubled or
// swapped message shows up when a test compares the vector.
class FocusListener : public Component {
    ENGINE_COMPONENT(FocusListener, Component)
  public:
    std::vector<bool> heard;
    void OnApplicationFocus(bool focused) { heard.push_back(focused); }
    static void Describe(TypeBuilder<FocusListener>& t) {
        t.Message("OnApplicationFocus", &FocusListener::OnApplicationFocus);
    }
};

void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // number on failure. ASSERT_EQ leaves just this helper, so the calling test runs on after a
    // failure.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

struct FocusWorld : InputTestWorld {
    FocusWorld() {
        Object* root = world.CreateObject("Root");
        // Below a root, to show the message reaches the whole hierarchy.
        listener = world.CreateObject("Child", root)->AddComponent<FocusListener>();
        switchedOff = world.CreateObject("Off")->AddComponent<FocusListener>();
        switchedOff->GetObject().SetActive(false);
    }
    FocusListener* listener = nullptr;
    FocusListener* switchedOff = nullptr;
};

TEST(ApplicationFocus, WindowAndBackgroundEventsChangeItAndEveryActiveObjectHearsEachChange) {
    FocusWorld t;
    t.Step();
    EXPECT_TRUE(t.input->HasFocus());
    EXPECT_TRUE(t.listener->heard.empty()) << "starting focused is no change";

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    t.Step();
    EXPECT_FALSE(t.input->HasFocus());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    t.Step();
    EXPECT_TRUE(t.input->HasFocus());
    EXPECT_EQ(t.listener->heard, (std::vector<bool>{false, true}));

    // Android: both background events in one frame are one change.
    PushEvent(SDL_APP_WILLENTERBACKGROUND);
    PushEvent(SDL_APP_DIDENTERBACKGROUND);
    t.Step();
    EXPECT_FALSE(t.input->HasFocus());
    // Coming to the foreground gives focus back without a window event, so the three pushed events
    // add two entries, false and true.
    PushEvent(SDL_APP_DIDENTERFOREGROUND);
    t.Step();
    EXPECT_EQ(t.listener->heard, (std::vector<bool>{false, true, false, true}));

    // Away and back within one frame still tells both.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    t.Step();
    // Focus ends this frame as it began it, so comparing the state before and after would find no
    // change; the two new entries show that both events were told.
    EXPECT_EQ(t.listener->heard, (std::vector<bool>{false, true, false, true, false, true}));
    EXPECT_TRUE(t.switchedOff->heard.empty()) << "inactive objects get no messages";
}

TEST(ApplicationFocus, AScriptLineTakesItAwayWhileItHoldsAndARecordingKeepsIt) {
    const testing::TempDir folder("tavo-focus");
    const std::string path = (folder / "focus.jsonl").string();
    std::string error;
    auto script = InputScript::Parse(R"({"frame": 0}
{"frame": 2, "focus": false}
{"frame": 3, "focus": false, "held": ["Jump"]}
{"frame": 4, "focus": true})",
                                     error);
    ASSERT_TRUE(script) << error;
    {
        // The world lives in this inner block, so it is gone before the recorded file is loaded
        // below.
        FocusWorld t;
        ASSERT_TRUE(t.input->PlayScript(*script, error)) << error;
        ASSERT_TRUE(t.input->StartRecording(path, error, RecordTiming::Frames)) << error;
        std::vector<bool> focus;
        for (int frame = 0; frame < 6; ++frame) {
            t.Step();
            focus.push_back(t.input->HasFocus());
        }
        // The line for frame 0 has no "focus" and counts as focused, which lasts through frame 1.
        // Frames 2 and 3 are false, frame 4 turns true, and frame 5 keeps the last line's value.
        EXPECT_EQ(focus, (std::vector<bool>{true, true, false, false, true, true}));
        // Frame 3 says false again while adding Jump, and that repeat sends no second message.
        EXPECT_EQ(t.listener->heard, (std::vector<bool>{false, true}));
    }
    auto recorded = InputScript::Load(path, error);
    ASSERT_TRUE(recorded) << error;
    std::vector<bool> recordedFocus;
    for (const InputScriptLine& line : recorded->Lines()) recordedFocus.push_back(line.focus);
    // Six played frames leave four lines, one for each line of the script; the two false entries
    // differ in Jump, not in focus.
    EXPECT_EQ(recordedFocus, (std::vector<bool>{true, false, false, true}));
}

}  // namespace
}  // namespace engine
