#pragma once
// Plays the real game headless, in this process, from a scene of the front end: a save file
// seeded by the test, a script of key presses, and the dump the executable would write. The
// application stays alive after the run, so a test can also read the store through the game's
// own accessors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/TavoGlobalVariables.h"
#include "game/core/TavoSaveSlotData.h"
#include "game/main/GameSetup.h"
#include "tests/support/TempDir.h"

namespace game::testing {

// A press: the actions go down at `t` seconds and up a tenth of a second later.
struct Press {
    float t = 0.0f;
    std::vector<std::string> actions;
    std::string device = "keyboard";
};

class FrontEndRun : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterGameTypes(); }

    void SetUp() override {
        dir_.emplace("tavo-frontend");
        TavoGlobalVariables::ResetToInitialValues();
        TavoSaveSlotData::saveSlot = 0;
    }

    void TearDown() override {
        app_.reset();
        SetPlayerPrefs(nullptr);
        TavoGlobalVariables::ResetToInitialValues();
        TavoSaveSlotData::saveSlot = 0;
        dir_.reset();
    }

    // Runs `seconds` of play from `scene`; `seed` fills the store first. Returns the dump.
    nlohmann::json Play(const std::string& scene, float seconds, const std::vector<Press>& presses,
                        const std::function<void(engine::PreferencesStore&)>& seed = {}) {
        return PlayScript(scene, seconds, presses.empty() ? std::string() : WriteScript(presses), seed);
    }

    // As Play, with an input script from a file.
    nlohmann::json PlayScript(const std::string& scene, float seconds, const std::string& script,
                              const std::function<void(engine::PreferencesStore&)>& seed = {}) {
        engine::CommandLine options;
        options.headless = true;
        options.scene = scene;
        options.frames = static_cast<long>(seconds * 60.0f);
        options.prefs = ScratchFile("prefs.sqlite3");
        options.content = content_.string();
        options.dump = ScratchFile("dump.json");
        options.seed = 7;
        options.input = script;
        app_ = std::make_unique<engine::Application>(options);
        EXPECT_TRUE(app_->Init());
        InstallGame(*app_);
        if (seed) seed(app_->Prefs());
        EXPECT_EQ(app_->Run(), 0);
        std::ifstream file(options.dump);
        return nlohmann::json::parse(file);
    }

    engine::Application& App() { return *app_; }

    // The content folder runs read; the game's own unless a test makes another.
    std::filesystem::path content_ = std::filesystem::path(TAVO_SOURCE_DIR) / "content";

    // Every stored key beginning with `prefix`.
    static std::map<std::string, nlohmann::json> KeysWithPrefix(const nlohmann::json& dump,
                                                                const std::string& prefix) {
        std::map<std::string, nlohmann::json> keys;
        for (const auto& [key, value] : dump["prefs"].items()) {
            if (key.rfind(prefix, 0) == 0) keys[key] = value;
        }
        return keys;
    }

    // The arguments of every request of this kind the services were sent.
    static std::vector<std::string> ServiceArguments(const nlohmann::json& dump, const std::string& message) {
        std::vector<std::string> out;
        for (const auto& request : dump["services"]) {
            if (request["message"] == message) out.push_back(request["argument"]);
        }
        return out;
    }

    static std::vector<std::string> SceneLoads(const nlohmann::json& dump) {
        return dump["sceneLoads"].get<std::vector<std::string>>();
    }

    static bool ObjectActive(const nlohmann::json& dump, const std::string& path) {
        for (const auto& o : dump["objects"]) {
            if (o["path"] == path) return o["active"].get<bool>();
        }
        ADD_FAILURE() << "no object " << path << " in the dump";
        return false;
    }

    static bool LogMentions(const nlohmann::json& dump, const std::string& text) {
        for (const auto& line : dump["log"]) {
            if (line.get<std::string>().find(text) != std::string::npos) return true;
        }
        return false;
    }

    // A file in the test's own folder (its save file, dump and input script live there too).
    std::string ScratchFile(const std::string& name) const { return (*dir_ / name).string(); }

  private:
    std::string WriteScript(const std::vector<Press>& presses) {
        const std::string path = ScratchFile("input.jsonl");
        std::ofstream out(path);
        out << nlohmann::json{{"t", 0.0},
                              {"device", presses.front().device},
                              {"move", {0, 0}},
                              {"held", nlohmann::json::array()}}
                   .dump()
            << "\n";
        for (const Press& press : presses) {
            out << nlohmann::json{{"t", press.t},
                                  {"device", press.device},
                                  {"move", {0, 0}},
                                  {"held", press.actions}}
                       .dump()
                << "\n";
            out << nlohmann::json{{"t", press.t + 0.1f},
                                  {"device", press.device},
                                  {"move", {0, 0}},
                                  {"held", nlohmann::json::array()}}
                       .dump()
                << "\n";
        }
        return path;
    }

    // A fresh folder for every SetUp: a table of cases starts each case with TearDown and SetUp.
    std::optional<engine::testing::TempDir> dir_;
    std::unique_ptr<engine::Application> app_;
};

}  // namespace game::testing
