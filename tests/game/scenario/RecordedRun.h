// Plays a stage's recorded run with the game's own binary, headless, as CI does, and reads back
// what the player would have seen: the scenes she went through, the slot the summary wrote, and
// her path through the stage.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "game/core/PrefsEncoding.h"
#include "game/core/StarCodes.h"
#include "tests/support/TempDir.h"

namespace game::test {

struct RecordedRun {
    int exitCode = -1;
    nlohmann::json dump;
    std::vector<glm::vec3> path;  // her position on every frame she was in the stage

    // The stage's stars as the slot holds them after the run (empty when unreadable).
    std::vector<int> SlotStars(const std::string& stage) const {
        const nlohmann::json& prefs = dump["prefs"];
        const std::string key = "slot0" + stage + "stars";
        if (!prefs.contains(key) || !prefs[key].is_string()) return {};
        auto decoded = DecodeIntArray(prefs[key].get<std::string>());
        return {decoded.values.begin(), decoded.values.end()};
    }
};

// The countdown the stage's scene file sets on its level config.
inline float StageStartTime(const std::string& stage) {
    nlohmann::json scene = nlohmann::json::parse(
        std::ifstream(std::string(TAVO_SOURCE_DIR) + "/content/scenes/" + stage + ".json"));
    for (const nlohmann::json& object : scene["objects"]) {
        if (object.value("name", "") != "LevelConfig") continue;
        for (const nlohmann::json& component : object["components"])
            if (component.value("type", "") == "TavoLevelConfig")
                return component.value("levelStartTime", 300.0f);
    }
    return 300.0f;
}

inline RecordedRun PlayRecordedRun(const std::string& stage, int frames) {
    namespace fs = std::filesystem;
    const engine::testing::TempDir out("tavo-" + stage + "-run");
    const std::string dump = (out / "dump.json").string();
    const std::string trace = (out / "trace.jsonl").string();
    const std::string command =
        std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null ") +
        TAVO_BINARY_DIR "/tavo --headless --scene " + stage + " --frames " + std::to_string(frames) +
        " --prefs :memory: --input " TAVO_SOURCE_DIR "/tests/data/" + stage + "-run.jsonl --dump " + dump +
        " --trace " + trace + " > " + (out / "stdout.txt").string() + " 2>&1";
    RecordedRun run;
    run.exitCode = std::system(command.c_str());
    if (fs::exists(dump)) run.dump = nlohmann::json::parse(std::ifstream(dump), nullptr, false);
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json frame = nlohmann::json::parse(line, nullptr, false);
        if (frame.is_discarded() || frame["scene"] != stage || !frame.contains("player")) continue;
        const nlohmann::json& p = frame["player"]["position"];
        run.path.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    }
    return run;
}

// What every stage's recording must show: the run went through without a death to the summary and
// on to the level select, the slot holds the stage as completed with the first star (the one on the
// main path) earned and counted, and the time is inside the countdown. Call it as
// ASSERT_NO_FATAL_FAILURE(ExpectFinishedWithTheFirstStar(run, stage)).
inline void ExpectFinishedWithTheFirstStar(const RecordedRun& run, const std::string& stage) {
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_FALSE(run.dump.is_discarded());
    ASSERT_FALSE(run.path.empty());
    EXPECT_EQ(run.dump["sceneLoads"], nlohmann::json::array({stage, "LevelSelect"}))
        << "no death on the way, and the summary leads on to the level select";
    EXPECT_EQ(run.dump["prefs"]["slot0" + stage + "isCompleted"], 1);
    const std::vector<int> stars = run.SlotStars(stage);
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_EQ(stars[0], kStarCounted)
        << "the star on the main path was found, earned at the summary and counted by the level select";
    EXPECT_EQ(run.dump["global"]["stars"][0], kStarEarned)
        << "the game state keeps the summary's code: the level select counts only the slot's record";
    const float completion = run.dump["global"]["completionTime"].get<float>();
    EXPECT_GT(completion, 0.0f);
    EXPECT_LT(completion, StageStartTime(stage)) << "finished inside the countdown";
}

}  // namespace game::test
