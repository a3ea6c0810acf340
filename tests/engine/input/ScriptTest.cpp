/*
 * Checks input scripts from text to played frames and back to a recorded file. A script has one
 * JSON object per line, stamped in seconds with "t" or in frames with "frame"; it is parsed first,
 * then handed to an input system, which applies it as the world steps. The recording tests play a
 * session in one world, let that world go, then run the file in a second world and compare the two
 * frame by frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "tests/engine/input/InputTestWorld.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using testing::InputTestWorld;

// A file in a folder of this test process's own, removed when the process ends.
std::string TempPath(const std::string& name) {
    // Made on the first call and shared by later ones, so tests must pick different file names.
    static const testing::TempDir folder("tavo-input");
    return (folder / name).string();
}

TEST(InputScript, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each expected text is a part of the message, starting with the name given to Parse and a
    // line number counted from 1. Blank lines count too: the case with an empty second line
    // reports its error at in:3.
    const Case cases[] = {
        {"{\"t\": 0}\n{\"t\": 1, \"held\": [\"Jump\"]\n", "in:2: not a JSON object"},
        {"{\"held\": []}", "in:1: each line needs exactly one of \"t\" and \"frame\""},
        {"{\"t\": 0, \"frame\": 0}", "in:1: each line needs exactly one"},
        {"{\"t\": 0, \"device\": \"joystick\"}", "in:1: \"device\" must be"},
        {"{\"t\": 0, \"move\": [1]}", "in:1: \"move\" must be [x, y]"},
        {"{\"t\": 0, \"held\": \"Jump\"}", "in:1: \"held\" must be a list"},
        {"{\"t\": 0, \"jump\": true}", "in:1: unknown key \"jump\""},
        {"{\"t\": 1}\n\n{\"t\": 0.5}", "in:3: \"t\" goes back in time"},
        {"{\"frame\": -1}", "in:1: \"frame\" must be a whole number"},
        {"{\"t\": -0.5}", "in:1: \"t\" must be a number"},
        {"{\"frame\": 0, \"dt\": -0.01}", "in:1: \"dt\" must be a frame time"},
        {"{\"frame\": 0, \"dt\": \"fast\"}", "in:1: \"dt\" must be a frame time"},
        {"{\"t\": 0, \"focus\": \"no\"}", "in:1: \"focus\" must be true or false"},
        {"{\"t\": 0, \"focus\": 0}", "in:1: \"focus\" must be true or false"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by the previous one cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error, "in").has_value()) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
    std::string error;
    EXPECT_FALSE(InputScript::Load(TempPath("missing.jsonl"), error).has_value());
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(InputScript, UnknownActionIsRejectedWhenPlayed) {
    InputTestWorld t;
    std::string error;
    // Parse accepts the misspelt action, since it is given no list of actions; PlayScript is where
    // the name is refused. The script still knows its name and line by then, so the error can say
    // run.jsonl:2.
    auto script = InputScript::Parse("{\"t\": 0}\n{\"t\": 1, \"held\": [\"Jmup\"]}", error, "run.jsonl");
    ASSERT_TRUE(script) << error;
    EXPECT_FALSE(t.input->PlayScript(*script, error));
    EXPECT_NE(error.find("run.jsonl:2: unknown action \"Jmup\""), std::string::npos) << error;
    EXPECT_FALSE(t.input->IsScriptPlaying());
}

TEST(InputScript, FrameLinesLastUntilTheNextAndDriveTheScriptDevice) {
    InputTestWorld t;
    std::string error;
    auto script = InputScript::Parse(R"({"frame": 0, "device": "gamepad", "move": [1, 0]}
{"frame": 3, "device": "gamepad", "move": [0, 0], "held": ["Jump"]}
{"frame": 5, "device": "touch", "held": []})",
                                     error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(t.input->PlayScript(*script, error)) << error;
    std::vector<float> moveX;
    std::vector<int> jumpPressed, jumpHeld;
    for (int frame = 0; frame < 7; ++frame) {
        t.Step();
        moveX.push_back(t.input->Move().x);
        jumpPressed.push_back(t.input->WasPressed("Jump"));
        jumpHeld.push_back(t.input->IsHeld("Jump"));
        // Checked on the first frame because the script's last line changes the device to touch.
        if (frame == 0) {
            EXPECT_EQ(t.input->ActiveDevice().deviceClass, DeviceClass::Controller);
        }
    }
    EXPECT_EQ(moveX, (std::vector<float>{1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(jumpPressed, (std::vector<int>{0, 0, 0, 1, 0, 0, 0}));
    // The line for frame 3 also covers frame 4, so Jump is held twice but pressed once, and the
    // empty list at frame 5 releases it.
    EXPECT_EQ(jumpHeld, (std::vector<int>{0, 0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(t.input->ActiveDevice().deviceClass, kTouchClass);
    EXPECT_TRUE(t.input->ScriptFinished());
}

TEST(InputScript, TimedLineShorterThanAFrameStillPresses) {
    InputTestWorld t;
    std::string error;
    // At 60 frames a second, the press at 0.1 s and the release at 0.105 s fall between two frames.
    auto script = InputScript::Parse(R"({"t": 0}
{"t": 0.1, "held": ["Submit"]}
{"t": 0.105})",
                                     error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(t.input->PlayScript(*script, error));
    int presses = 0, heldFrames = 0;
    // Twelve frames cover 0.2 s, well past both lines.
    for (int frame = 0; frame < 12; ++frame) {
        t.Step();
        presses += t.input->WasPressed("Submit");
        heldFrames += t.input->IsHeld("Submit");
    }
    // Counted in frames, 0.1 s is 6.0 and 0.105 s is 6.3, so the release is due before another
    // frame comes. The press must still last one full frame, and the release must not be lost
    // after it.
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(heldFrames, 1);
}

TEST(InputScript, RecordedSessionReplaysTheSameActionsFrameByFrame) {
    std::string path = TempPath("record.jsonl");
    std::vector<std::string> played;
    // Turns a frame into text, two characters per action: "HP" when a press begins, "H." while it
    // is held on, ".." when idle. The stream prints six significant digits, so the stick is
    // compared to that precision.
    auto snapshot = [](const InputSystem& input) {
        std::ostringstream s;
        for (const auto& a : input.Actions().All())
            s << (a.IsHeld() ? 'H' : '.') << (a.WasPressed() ? 'P' : '.');
        s << ' ' << input.Move().x << ',' << input.Move().y;
        return s.str();
    };
    {
        InputTestWorld t;
        std::string error;
        ASSERT_TRUE(t.input->StartRecording(path, error)) << error;
        const std::vector<std::pair<int, std::pair<SDL_Scancode, bool>>> keys = {
            {2, {SDL_SCANCODE_D, true}}, {5, {SDL_SCANCODE_SPACE, true}}, {6, {SDL_SCANCODE_SPACE, false}},
            {9, {SDL_SCANCODE_W, true}}, {12, {SDL_SCANCODE_D, false}},   {14, {SDL_SCANCODE_W, false}},
        };
        for (int frame = 0; frame < 18; ++frame) {
            for (const auto& [when, key] : keys) {
                // Pushed before Step, so the key counts in that same frame. D and W overlap in
                // frames 9 to 11, which puts a diagonal into the recording.
                if (when == frame) InputTestWorld::Key(key.first, key.second);
            }
            t.Step();
            played.push_back(snapshot(*t.input));
        }
    }
    std::ifstream file(path);
    std::string first;
    std::getline(file, first);
    EXPECT_EQ(first, R"({"t":0.0,"device":"touch","move":[0.0,0.0],"held":[]})");

    InputTestWorld replay;
    std::string error;
    ASSERT_TRUE(replay.input->LoadScript(path, error)) << error;
    for (int frame = 0; frame < 18; ++frame) {
        replay.Step();
        EXPECT_EQ(snapshot(*replay.input), played[frame]) << "frame " << frame;
    }
    // No key is pushed in this world, so the keyboard here comes from the recorded "device".
    EXPECT_EQ(replay.input->ActiveDevice().deviceClass, DeviceClass::Keyboard);
    std::filesystem::remove(path);
}

// A frame-time recording has a line for every frame with its length and the stick's exact floats;
// played back, it hands each frame its recorded length and the same stick, bit for bit.
TEST(InputScript, FrameTimeRecordingGivesEveryFrameItsLengthAndExactStick) {
    const std::string path = TempPath("frametimes.jsonl");
    const std::vector<float> lengths = {0.016f, 0.0331f, 1e-7f, 0.1f, 0.0166667f, 0.02f};
    std::string error;
    // Sticks whose float text is long, and a full diagonal that measures a hair over 1.
    auto played = InputScript::Parse(R"({"frame": 0, "device": "gamepad", "move": [0.1, -0.3333333]}
{"frame": 2, "device": "gamepad", "move": [0.70710677, 0.70710677], "held": ["Jump"]}
{"frame": 4, "device": "gamepad", "move": [0.123456789, 0]})",
                                     error);
    ASSERT_TRUE(played) << error;
    std::vector<glm::vec2> moves;
    {
        InputTestWorld t;
        ASSERT_TRUE(t.input->PlayScript(*played, error)) << error;
        ASSERT_TRUE(t.input->StartRecording(path, error, RecordTiming::FrameTimes)) << error;
        for (float length : lengths) {
            // Tells the input system the frame's length before the Step it belongs to, so the
            // recorded line can carry it as "dt".
            t.input->SetFrameTime(length);
            t.world.Step(length);
            moves.push_back(t.input->Move());
        }
    }
    std::ifstream file(path);
    std::string first;
    std::getline(file, first);
    EXPECT_EQ(first, R"({"frame":0,"dt":0.016,"device":"gamepad","move":[0.1,-0.3333333],"held":[]})");

    auto recorded = InputScript::Load(path, error);
    ASSERT_TRUE(recorded) << error;
    // The played script has lines at frames 0, 2 and 4 alone, yet the recording needs all six to
    // keep the lengths.
    ASSERT_EQ(recorded->Lines().size(), lengths.size()) << "one line per frame, even when nothing changed";
    InputTestWorld replay;
    ASSERT_TRUE(replay.input->PlayScript(*recorded, error)) << error;
    for (size_t frame = 0; frame < lengths.size(); ++frame) {
        // Asked before Step, because it gives the length of the frame about to run.
        const std::optional<float> length = replay.input->ScriptFrameTime();
        ASSERT_TRUE(length) << "frame " << frame;
        EXPECT_EQ(*length, lengths[frame]) << "frame " << frame;
        replay.world.Step(*length);
        EXPECT_EQ(replay.input->Move(), moves[frame]) << "frame " << frame;
    }
    EXPECT_FALSE(replay.input->ScriptFrameTime()) << "past the recording the player's own frame time applies";
    // The comparison is exact, so the lengths are added in double and in playing order; a float
    // sum would round differently.
    EXPECT_EQ(replay.world.GetTime().RealTime(), [&] {
        double sum = 0.0;
        for (float length : lengths) sum += length;
        return sum;
    }());
    std::filesystem::remove(path);
}

// Lines without "dt" leave the frame time to the player, as scripts always did.
TEST(InputScript, ScriptWithoutFrameTimesLeavesTheFrameTimeAlone) {
    InputTestWorld t;
    std::string error;
    auto script = InputScript::Parse("{\"t\": 0, \"held\": [\"Jump\"]}\n{\"t\": 0.05}", error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(t.input->PlayScript(*script, error));
    // Five frames last about 0.083 s, so the check covers the time before the first line, both
    // lines and the time after the last one.
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(t.input->ScriptFrameTime());
        t.Step();
    }
}

}  // namespace
}  // namespace engine
