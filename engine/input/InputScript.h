#pragma once
// Scripted device states, one JSON object per line:
//   {"t": 0.5, "device": "keyboard", "move": [1, 0], "held": ["Jump"]}
// "t" is seconds of real time since the script started, or "frame": N (frames since it started)
// instead. "device" is "keyboard", "gamepad", "touch" or "remote"; "move" the two-axis move (as a
// left stick), "held" the names of the actions held, and "focus": false that the application is
// out of focus (in the background) while the line holds; lines without it have focus. Each line
// lasts until the next one. The same format is what recording writes, so a played session replays
// headless.
//
// A recording for exact replays has one line per frame, numbered by "frame", each with "dt": the
// length in seconds of the frame in which the line comes due. A replay runs those frames with those
// lengths, so it ends where the recorded session ended, bit for bit. Frames in which no line with
// "dt" comes due keep the player's own frame time (the real time, or --dt when headless). Numbers
// are written as the shortest text that reads back as the same float.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/DeviceClass.h"

namespace engine {

struct InputScriptLine {
    int lineNumber = 0;          // in the file, from 1, for messages
    std::optional<double> time;  // seconds since the start
    std::optional<long> frame;   // frames since the start
    DeviceClass device = DeviceClass::Keyboard;
    glm::vec2 move{0.0f};
    std::vector<std::string> held;  // action names
    std::optional<float> dt;        // length of the frame this line comes due in, when recorded
    bool focus = true;              // false: the application is in the background
};

class InputScript {
  public:
    // Reads a file; on failure returns nullopt and sets `error` to "FILE:LINE: what is wrong".
    static std::optional<InputScript> Load(const std::string& path, std::string& error);
    // The same from text; `sourceName` starts the messages.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error,
                                            std::string_view sourceName = "input");

    const std::vector<InputScriptLine>& Lines() const { return lines_; }
    const std::string& SourceName() const { return sourceName_; }

  private:
    std::vector<InputScriptLine> lines_;
    std::string sourceName_;
};

// A float as a JSON number whose text is the shortest that reads back as exactly this float.
nlohmann::ordered_json ExactFloatJson(float value);

// The device words of the format.
std::string_view ScriptDeviceName(DeviceClass deviceClass);
std::optional<DeviceClass> ScriptDeviceFromName(std::string_view name);

}  // namespace engine
