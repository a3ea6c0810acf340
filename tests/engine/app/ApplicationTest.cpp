/*
 * Tests the command line parser on its own, then runs whole headless applications in this process.
 * Parsed or hand-filled options go into an Application, Init must succeed before Run, and Run's
 * return value is the exit code. What a run did is judged from the dump and trace files it leaves
 * behind. Preferences stay in memory, so these runs store none on disk.
 */
#include "engine/app/Application.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/prefs/PreferencesStore.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

TEST(CommandLine, ParsesTheDocumentedOptions) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(c.Parse({"--headless", "--scene", "TestStage", "--frames", "10", "--dt", "0.02", "--prefs",
                         ":memory:", "--seed", "7", "--dump", "d.json", "--trace", "t.jsonl", "--slot", "2"},
                        error))
        << error;
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.scene, "TestStage");
    EXPECT_EQ(*c.frames, 10);
    EXPECT_FLOAT_EQ(c.dt, 0.02f);
    EXPECT_EQ(c.prefs, ":memory:");
    EXPECT_EQ(*c.seed, 7u);
    EXPECT_EQ(*c.slot, 2);
    // This asks whether the option was given, not whether it is zero. The second parse shows the
    // difference: --max-fps 0 yields a value that is present and equal to 0.
    EXPECT_FALSE(c.maxFps) << "windowed frames follow the display unless capped";

    CommandLine bench;
    ASSERT_TRUE(bench.Parse({"--max-fps", "0", "--render-scale", "0.5"}, error)) << error;
    EXPECT_EQ(*bench.maxFps, 0);
    EXPECT_FLOAT_EQ(bench.renderScale, 0.5f);
}

TEST(CommandLine, RejectsBadOptionsWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    // Messages are matched in part, so the wording around them may change as long as the option or
    // the reason is still named.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},          {{"--frames", "ten"}, "needs a number"},
        {{"--frames", "-1"}, "cannot be negative"},        {{"--dt", "0"}, "--dt takes"},
        {{"--slot", "3"}, "--slot takes 0, 1 or 2"},       {{"--width", "1"}, "--width and --height"},
        {{"--bogus"}, "unknown option --bogus"},           {{"--max-fps", "-5"}, "--max-fps takes"},
        {{"--render-scale", "2"}, "--render-scale takes"},
    };
    for (const Case& c : cases) {
        CommandLine line;
        std::string error;
        EXPECT_FALSE(line.Parse(c.args, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(Application, HeadlessRunWritesTheDumpAndOneTraceLinePerFrame) {
    engine::testing::TempDir dir("tavo-app-test");
    CommandLine options;
    options.headless = true;
    options.scene = "Empty";
    options.frames = 10;
    options.prefs = ":memory:";
    options.content = std::string(TAVO_SOURCE_DIR) + "/content";
    options.dump = (dir / "dump.json").string();
    options.trace = (dir / "trace.jsonl").string();
    {
        // The inner scope destroys the application before its files are read, so anything it
        // finishes on the way out is on disk by then.
        Application app(options);
        ASSERT_TRUE(app.Init());
        // Set after Init and before Run; the value must come back under the dump's prefs section.
        app.Prefs().SetInt("answer", 42);
        // The callback's result becomes the dump section of that name.
        app.SetDumpSection("global", [] { return nlohmann::json{{"lives", 5}}; });
        // The third triple, {0, 0, 1}, is what the dump reports as facing.
        app.SetPlayerProbe([] { return PlayerProbe{{1, 2, 3}, {0, 0, 0}, {0, 0, 1}, true}; });
        EXPECT_EQ(app.Run(), 0);
    }
    std::ifstream dumpFile(options.dump);
    auto dump = nlohmann::json::parse(dumpFile);
    EXPECT_EQ(dump["scene"], "Empty");
    EXPECT_EQ(dump["sceneLoads"], nlohmann::json::array({"Empty"}));
    EXPECT_EQ(dump["global"]["lives"], 5);
    EXPECT_EQ(dump["prefs"]["answer"], 42);
    EXPECT_EQ(dump["player"]["facing"], nlohmann::json::array({0.0, 0.0, 1.0}));
    bool found = false;
    // One match among the dumped objects is enough, and it also proves that the dump gives full
    // parent/child paths.
    for (const auto& o : dump["objects"]) found = found || o["path"] == "RequiredLevelObjects/CommonEffects";
    EXPECT_TRUE(found);
    EXPECT_TRUE(dump["log"].is_array());

    std::ifstream traceFile(options.trace);
    std::string line;
    int lines = 0;
    while (std::getline(traceFile, line)) {
        auto j = nlohmann::json::parse(line);
        // Counted before the comparison because trace frames start at 1, which also catches a
        // skipped or repeated frame.
        ++lines;
        EXPECT_EQ(j["frame"], lines);
        EXPECT_EQ(j["scene"], "Empty");
        EXPECT_TRUE(j.contains("t") && j.contains("timeScale") && j["player"].contains("grounded"));
    }
    // Without this count an empty trace would pass, since the loop body would never run.
    EXPECT_EQ(lines, 10);
}

TEST(Application, AnUnknownFirstSceneFailsClearly) {
    CommandLine options;
    options.headless = true;
    options.scene = "NoSuchScene";
    options.prefs = ":memory:";
    options.content = std::string(TAVO_SOURCE_DIR) + "/content";
    Application app(options);
    // Init succeeds even though the scene does not exist. The failure shows in Run, which has to
    // return 1 by itself, as no frame limit is set.
    ASSERT_TRUE(app.Init());
    EXPECT_EQ(app.Run(), 1);
}

}  // namespace
}  // namespace engine
