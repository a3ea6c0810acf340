/*
 * Reads input scripts into checked lines and supplies the device words and number format that
 * recording shares with them. Load hands a file's text to Parse, which takes one JSON object per
 * line and gives up at the first bad one, so a caller gets either a whole script or an error with
 * its line number. Action names are not checked here; that happens when the script is played
 * against an action set.
 */
#include "engine/input/InputScript.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

// Several classes share a word, so a round trip can change the class: a flight stick is written as
// "gamepad" and read back as Controller, a mouse as "keyboard" and read back as Keyboard.
std::string_view ScriptDeviceName(DeviceClass deviceClass) {
    switch (deviceClass) {
        case DeviceClass::None:
            return "touch";
        case DeviceClass::Controller:
        case DeviceClass::FlightStick:
            return "gamepad";
        case DeviceClass::Remote:
            return "remote";
        case DeviceClass::Keyboard:
        case DeviceClass::Mouse:
            return "keyboard";
    }
    return "keyboard";
}

std::optional<DeviceClass> ScriptDeviceFromName(std::string_view name) {
    if (name == "keyboard") return DeviceClass::Keyboard;
    if (name == "gamepad") return DeviceClass::Controller;
    if (name == "touch") return DeviceClass::None;
    if (name == "remote") return DeviceClass::Remote;
    return std::nullopt;
}

nlohmann::ordered_json ExactFloatJson(float value) {
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(value)) return nullptr;
    // The shortest float text, carried as the double it reads as: the JSON writer prints that
    // double in the same few digits. Where float and double rounding of the text could part, the
    // float's own double value is written instead (more digits, the same float).
    char text[32];
    // to_chars writes no terminating zero, so the string is cut at result.ptr. For 0.1f the text
    // is "0.1", which is carried as the double 0.1; the float's own double would print as
    // 0.10000000149011612.
    const auto result = std::to_chars(text, text + sizeof text, value);
    const double shortest = std::strtod(std::string(text, result.ptr).c_str(), nullptr);
    if (static_cast<float>(shortest) == value) return shortest;
    return static_cast<double>(value);
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = fmt::format("{}: cannot open the input script", path);
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), error, path);
}

// Blank lines are skipped but still counted, so messages name the line an editor shows. Text with
// no other lines gives an empty script, not an error.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error,
                                              std::string_view sourceName) {
    InputScript script;
    script.sourceName_ = sourceName;
    std::optional<double> lastTime;
    std::optional<long> lastFrame;
    int lineNumber = 0;
    size_t start = 0;
    // The last line needs no newline: for "a\nb" the second round finds none, takes end = 3 and
    // moves start to 4, past the size, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (raw.find_first_not_of(" \t\r") == std::string_view::npos) {
            if (end == text.size()) break;
            continue;
        }
        auto fail = [&](const std::string& what) {
            error = fmt::format("{}:{}: {}", sourceName, lineNumber, what);
            return std::nullopt;
        };
        // The false turns exceptions off; bad JSON comes back as a discarded value, tested next.
        nlohmann::json j = nlohmann::json::parse(raw, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");

        InputScriptLine line;
        line.lineNumber = lineNumber;
        for (const auto& [key, value] : j.items()) {
            if (key == "t") {
                if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0)
                    return fail("\"t\" must be a number of seconds, 0 or more");
                line.time = value.get<double>();
            } else if (key == "frame") {
                if (!value.is_number_integer() || value.get<long>() < 0)
                    return fail("\"frame\" must be a whole number, 0 or more");
                line.frame = value.get<long>();
            } else if (key == "device") {
                auto device =
                    value.is_string() ? ScriptDeviceFromName(value.get<std::string>()) : std::nullopt;
                if (!device)
                    return fail("\"device\" must be \"keyboard\", \"gamepad\", \"touch\" or \"remote\"");
                line.device = *device;
            } else if (key == "move") {
                if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
                    return fail("\"move\" must be [x, y]");
                line.move = {value[0].get<float>(), value[1].get<float>()};
                // A number that is finite as a double can be too large for a float, so this check
                // comes after the conversion.
                if (!std::isfinite(line.move.x) || !std::isfinite(line.move.y))
                    return fail("\"move\" must be finite");
                // A recorded full diagonal may measure a rounding over 1; it must replay unchanged.
                if (glm::length(line.move) > 1.0f + 1e-5f) line.move = glm::normalize(line.move);
            } else if (key == "dt") {
                if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0)
                    return fail("\"dt\" must be a frame time in seconds, 0 or more");
                line.dt = value.get<float>();
            } else if (key == "focus") {
                if (!value.is_boolean()) return fail("\"focus\" must be true or false");
                line.focus = value.get<bool>();
            } else if (key == "held") {
                if (!value.is_array()) return fail("\"held\" must be a list of action names");
                for (const auto& name : value) {
                    if (!name.is_string()) return fail("\"held\" must be a list of action names");
                    line.held.push_back(name.get<std::string>());
                }
            } else {
                return fail(
                    fmt::format("unknown key \"{}\" (known: t, frame, dt, device, move, held, focus)", key));
            }
        }
        // Equal answers mean that both are there or neither is.
        if (line.time.has_value() == line.frame.has_value())
            return fail("each line needs exactly one of \"t\" and \"frame\"");
        // Seconds and frames are each compared only with the last line of their own kind. Equal
        // values are allowed, so several lines may come due together.
        if (line.time) {
            if (lastTime && *line.time < *lastTime) return fail("\"t\" goes back in time");
            lastTime = line.time;
        } else {
            if (lastFrame && *line.frame < *lastFrame) return fail("\"frame\" goes back in time");
            lastFrame = line.frame;
        }
        script.lines_.push_back(std::move(line));
    }
    return script;
}

}  // namespace engine
