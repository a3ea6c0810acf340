#pragma once
// The executable's options. Every option is also what tests, benchmarks and acceptance checks use.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct CommandLine {
    std::string scene;        // --scene NAME: start here instead of the boot scene
    std::optional<int> slot;  // --slot N: the save slot to play (read by the game)
    std::string prefs;        // --prefs FILE or ":memory:"
    std::optional<uint64_t> seed;
    bool headless = false;
    std::optional<long> frames;  // --frames N: stop after N frames
    float dt = 1.0f / 60.0f;     // --dt SECONDS: frame time when headless
    std::string input;           // --input FILE: scripted device states
    std::string record;          // --record FILE
    std::string dump;            // --dump FILE: JSON document at exit
    std::string trace;           // --trace FILE: one JSON line per frame
    std::string screenshot;      // --screenshot FILE: PNG after the last frame
    std::string content;         // --content DIR: another content folder
    // --setting SECTION.KEY=VALUE, repeatable, in order: overrides of project settings sections,
    // read by whoever reads that section.
    std::vector<std::pair<std::string, std::string>> settings;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::optional<int> maxFps;  // --max-fps N: cap without vsync; 0 uncapped. Unset: paced to the display
    float renderScale = 0.0f;   // --render-scale S: the 3D view's share of the resolution; 0 automatic
    bool help = false;

    // Parses argv; on a bad option (or an empty value) returns false and sets `error`.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    // Why these options must not run, checked against the files before anything is written: an
    // --input that is a folder or missing; an output that is a folder, the --input script, the
    // preferences file or another output's file; --screenshot with --headless. Missing folders
    // of the outputs are not a reason: they are created.
    std::optional<std::string> Refusal() const;
    static const char* Usage();
};

}  // namespace engine
