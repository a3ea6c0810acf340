#pragma once
// The game's content folder with scenes of the test's own: "Stage", made of the objects a test
// names, and "Next", the scene it leaves for. Tests register the engine types their prefabs use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/RegisterAnimTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "game/levelplay/RegisterLevelplayTypes.h"
#include "tests/game/levelplay/LevelplayTestSupport.h"

namespace game::testing {

namespace fs = std::filesystem;

class ShippedContent : public LevelplayTest {
  protected:
    void SetUp() override {
        LevelplayTest::SetUp();
        engine::RegisterAnimTypes();
        RegisterLevelplayTypes();
        root_ = fs::temp_directory_path() / ("tavo-levelplay-content-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        fs::path shipped = fs::path(TAVO_SOURCE_DIR) / "content";
        for (const char* folder : {"prefabs", "animators", "clips", "sounds", "materials"})
            fs::create_directory_symlink(shipped / folder, root_ / folder);
        fs::create_symlink(shipped / "project.json", root_ / "project.json");
    }

    void TearDown() override {
        LevelplayTest::TearDown();
        fs::remove_all(root_);
    }

    // `objects` is a list of objects in the scene format, without the brackets.
    bool LoadStage(const std::string& objects, const std::string& nextObjects = "") {
        std::ofstream(root_ / "scenes" / "Stage.json") << R"({"objects": [)" << objects << "]}";
        std::ofstream(root_ / "scenes" / "Next.json") << R"({"objects": [)" << nextObjects << "]}";
        auto* library = world.AddSystem<engine::ContentLibrary>(root_);
        world.SetSceneSource(library);
        return world.LoadSceneNow("Stage");
    }

    engine::LogCapture log;

  private:
    fs::path root_;
};

}  // namespace game::testing
