// The executable as a player or a tester runs it: command lines it refuses, stop signals, and a
// session played in the window that replays headless to the same place.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PreferencesStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(TAVO_SOURCE_DIR) / "content";
const fs::path kExample = fs::path(TAVO_SOURCE_DIR) / "tools" / "examples" / "run-and-jump.jsonl";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int CountLines(const fs::path& path) {
    std::ifstream in(path);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
}

// A scratch folder that is the executable's working directory and its XDG data folder, so no
// run ever touches the player's own preferences.
class ExecutableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tavo-exe-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Starts tavo with `args` in the scratch folder; its stderr goes to stderr.txt.
    pid_t Start(const std::vector<std::string>& args) {
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(dir_.c_str()) != 0) _exit(120);
            setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
            // In a sanitizer build Mesa's few leaked bytes per GL context would change the exit code.
            const char* asan = std::getenv("ASAN_OPTIONS");
            setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
            FILE* err = std::freopen("stderr.txt", "w", stderr);
            FILE* out = std::freopen("stdout.txt", "w", stdout);
            if (!err || !out) _exit(121);
            std::vector<std::string> all = {TAVO_EXE, "--content", kContent.string()};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (auto& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(TAVO_EXE, argv.data());
            _exit(122);
        }
        return pid;
    }
    // The exit code, or 128 + the signal that ended it.
    static int Wait(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    int Run(const std::vector<std::string>& args) { return Wait(Start(args)); }

    std::string Stderr() const { return ReadFile(dir_ / "stderr.txt"); }
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
            const std::string name = fs::relative(entry.path(), dir_).string();
            if (name != "stderr.txt" && name != "stdout.txt") names.insert(name);
        }
        return names;
    }
    nlohmann::json Dump(const std::string& name) const {
        std::ifstream in(dir_ / name);
        return nlohmann::json::parse(in, nullptr, false);
    }

    fs::path dir_;
};

// Each refusal: one line saying why, a non-zero exit, and not a file written (no dump, no trace,
// no preferences, not even a folder).
TEST_F(ExecutableTest, RefusedCommandLinesSayWhyAndWriteNothing) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    const std::string memory = ":memory:";
    const Case cases[] = {
        {{"--headless", "--input", "folder"}, 1, "--input folder is a folder, not an input script"},
        {{"--headless", "--input", "missing.jsonl"}, 1, "--input missing.jsonl: no such file"},
        {{"--headless", "--scene", ""}, 2, "--scene needs a value, not an empty text"},
        {{"--headless", "--prefs", ""}, 2, "--prefs needs a value, not an empty text"},
        {{"--headless", "--prefs", memory, "--dump", "out.json", "--trace", "out.json"},
         1,
         "--trace and --dump both name out.json"},
        {{"--headless", "--prefs", memory, "--record", "r.jsonl", "--dump", "./new/../r.jsonl"},
         1,
         "--record and --dump both name ./new/../r.jsonl"},
        {{"--prefs", memory, "--trace", "s.png", "--screenshot", "s.png"},
         1,
         "--trace and --screenshot both name s.png"},
        {{"--headless", "--prefs", memory, "--input", "script.jsonl", "--record", "script.jsonl"},
         1,
         "--record script.jsonl is the --input script; it would be overwritten"},
        {{"--headless", "--prefs", memory, "--input", "script.jsonl", "--trace", "folder/../script.jsonl"},
         1,
         "--trace folder/../script.jsonl is the --input script"},
        {{"--headless", "--prefs", "p.sqlite3", "--dump", "p.sqlite3"},
         1,
         "--dump p.sqlite3 is the preferences file"},
        {{"--headless", "--dump", "folder"}, 1, "--dump folder is a folder; name a file in it"},
        {{"--headless", "--prefs", memory, "--screenshot", "shot.png"}, 1, "--screenshot needs rendering"},
        {{"--headless", "--prefs", "notes.txt", "--dump", "d.json"},
         1,
         "notes.txt holds something else than preferences"},
        {{"--headless", "--prefs", memory, "--input", "bad.jsonl", "--dump", "d.json"},
         1,
         "bad.jsonl:1: not a JSON object"},
    };
    fs::create_directory(dir_ / "folder");
    std::ofstream(dir_ / "script.jsonl") << "{\"t\": 0}\n";
    std::ofstream(dir_ / "notes.txt") << "milk\neggs\n";
    std::ofstream(dir_ / "bad.jsonl") << "jump!\n";
    std::ofstream(dir_ / "typo.jsonl") << "{\"t\": 0}\n{\"t\": 1, \"held\": [\"Jmup\"]}\n";
    const std::set<std::string> before = Files();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_EQ(Run(c.args), c.exitCode);
        const std::string err = Stderr();
        const std::string firstLine = err.substr(0, err.find('\n'));
        EXPECT_NE(firstLine.find(c.message), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        EXPECT_EQ(Files(), before);
    }
    EXPECT_EQ(ReadFile(dir_ / "notes.txt"), "milk\neggs\n");
    EXPECT_EQ(ReadFile(dir_ / "script.jsonl"), "{\"t\": 0}\n");
}

// --trace, --dump and --record into folders that do not exist yet make them, as --screenshot does.
TEST_F(ExecutableTest, OutputsIntoMissingFoldersCreateThem) {
    EXPECT_EQ(Run({"--headless", "--scene", "Empty", "--frames", "3", "--prefs", ":memory:", "--dump",
                   "a/dump.json", "--trace", "b/c/trace.jsonl", "--record", "d/run.jsonl"}),
              0)
        << Stderr();
    EXPECT_EQ(Dump("a/dump.json")["scene"], "Empty");
    EXPECT_EQ(CountLines(dir_ / "b/c/trace.jsonl"), 3);
    EXPECT_EQ(CountLines(dir_ / "d/run.jsonl"), 3);
}

// A stop signal to a run without --frames ends the frame, flushes the preferences and writes the
// dump, and the exit code tells which signal it was.
TEST_F(ExecutableTest, StopSignalsFlushThePreferencesAndWriteTheDump) {
    for (const auto& [signal, exitCode] : {std::pair{SIGTERM, 143}, std::pair{SIGINT, 130}}) {
        SCOPED_TRACE(signal);
        fs::remove(dir_ / "trace.jsonl");
        fs::remove(dir_ / "dump.json");
        const pid_t pid = Start({"--headless", "--scene", "TestStage", "--prefs", "prefs.sqlite3", "--dump",
                                 "dump.json", "--trace", "trace.jsonl"});
        // Well past the reveal, when the stage has written its settings into the store.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (CountLines(dir_ / "trace.jsonl") < 120 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        kill(pid, signal);
        EXPECT_EQ(Wait(pid), exitCode) << Stderr();

        const std::string err = Stderr();
        const std::string warning = "running until stopped";
        ASSERT_NE(err.find(warning), std::string::npos) << err;
        EXPECT_EQ(err.find(warning), err.rfind(warning)) << "warned once";
        const nlohmann::json dump = Dump("dump.json");
        ASSERT_FALSE(dump.is_discarded()) << "the dump is complete";
        EXPECT_EQ(dump["scene"], "TestStage");
        EXPECT_TRUE(dump.contains("player"));
        ASSERT_FALSE(dump["prefs"].empty());
        PreferencesStore flushed((dir_ / "prefs.sqlite3").string());
        for (const auto& [key, value] : dump["prefs"].items()) {
            EXPECT_TRUE(flushed.HasKey(key)) << key << " was flushed";
            if (value.is_number_float()) {
                EXPECT_EQ(flushed.GetFloat(key), value.get<float>()) << key;
            }
        }
    }
}

// A session played in the window, at whatever frame times the machine gave it, replays headless
// to the very same place.
TEST_F(ExecutableTest, AWindowedRecordingReplaysHeadlessToTheSamePlace) {
    const std::string frames = "300";
    ASSERT_EQ(
        Run({"--scene", "TestStage", "--frames", frames, "--prefs", ":memory:", "--width", "320", "--height",
             "240", "--input", kExample.string(), "--record", "run.jsonl", "--dump", "window.json"}),
        0)
        << Stderr();
    std::set<float> frameTimes;
    std::ifstream recording(dir_ / "run.jsonl");
    for (std::string line; std::getline(recording, line);)
        frameTimes.insert(nlohmann::json::parse(line)["dt"].get<float>());
    ASSERT_GT(frameTimes.size(), 10u) << "the window's frame times vary";

    ASSERT_EQ(Run({"--headless", "--scene", "TestStage", "--frames", frames, "--prefs", ":memory:", "--input",
                   "run.jsonl", "--dump", "replay.json"}),
              0)
        << Stderr();
    const nlohmann::json window = Dump("window.json")["player"];
    const nlohmann::json replay = Dump("replay.json")["player"];
    ASSERT_TRUE(window.contains("position"));
    EXPECT_GT(window["position"][0].get<double>(), 5.0) << "she ran";
    EXPECT_EQ(replay["position"], window["position"]);
    EXPECT_EQ(replay["velocity"], window["velocity"]);
    EXPECT_EQ(replay["facing"], window["facing"]);
}

// The README's example runs as written, and the heroine jumps once the frozen start is over.
TEST_F(ExecutableTest, TheReadmeExampleRunsAndTheHeroineJumps) {
    ASSERT_EQ(Run({"--headless", "--scene", "TestStage", "--frames", "600", "--prefs", ":memory:", "--input",
                   kExample.string(), "--trace", "trace.jsonl", "--dump", "dump.json"}),
              0)
        << Stderr();
    std::ifstream trace(dir_ / "trace.jsonl");
    int takeOffs = 0;
    bool wasGrounded = true;
    double firstTakeOff = -1.0;
    for (std::string line; std::getline(trace, line);) {
        const nlohmann::json j = nlohmann::json::parse(line);
        if (!j.contains("player")) continue;
        const bool grounded = j["player"]["grounded"];
        if (wasGrounded && !grounded && j["player"]["velocity"][1].get<double>() > 1.0) {
            if (++takeOffs == 1) firstTakeOff = j["t"];
        }
        wasGrounded = grounded;
    }
    EXPECT_GE(takeOffs, 2);
    EXPECT_GT(firstTakeOff, 1.0) << "after the frozen start";
}

}  // namespace
}  // namespace engine
